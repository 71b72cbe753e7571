#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

// Code-point level helpers shared by the code model. Text is UTF-16; a high surrogate
// followed by a low surrogate is one code point, an unpaired surrogate is a code point
// of its own.
namespace zavrin::text {

// Reads the code point at index i and advances i past it.
inline char32_t nextCodePoint(QStringView s, qsizetype &i)
{
    const char16_t u = s[i].unicode();
    ++i;
    if (QChar::isHighSurrogate(u) && i < s.size() && QChar::isLowSurrogate(s[i].unicode())) {
        const char16_t low = s[i].unicode();
        ++i;
        return QChar::surrogateToUcs4(u, low);
    }
    return u;
}

template <typename F>
void forEachCodePoint(QStringView s, F &&f)
{
    qsizetype i = 0;
    while (i < s.size())
        f(nextCodePoint(s, i));
}

std::vector<char32_t> codePoints(QStringView s);

// The code point when s is exactly one code point, else U+FFFFFFFF (never a code point).
inline constexpr char32_t notASingleCodePoint = 0xFFFFFFFFu;
char32_t singleCodePoint(QStringView s);

inline void appendCodePoint(QString &out, char32_t cp)
{
    if (QChar::requiresSurrogates(cp)) {
        out.append(QChar(QChar::highSurrogate(cp)));
        out.append(QChar(QChar::lowSurrogate(cp)));
    } else {
        out.append(QChar(char16_t(cp)));
    }
}

inline QString fromCodePoint(char32_t cp)
{
    QString s;
    appendCodePoint(s, cp);
    return s;
}

// The characters the standard trim removes; the app's one definition of whitespace.
constexpr bool isWhitespace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F
        || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Removes leading and trailing whitespace in the sense of isWhitespace.
QStringView trimmed(QStringView s);
// Without the whitespace at its end (QChar::isSpace), as the players take a pattern.
QStringView withoutTrailingWhitespace(QStringView s);

// Splits at runs of whitespace; no empty parts.
QList<QStringView> splitWords(QStringView s);

// Full Unicode case mapping of one code point ("ß" upper-cases to "SS").
QString toUpper(char32_t c);
QString toLower(char32_t c);
// The same texts from tables filled as characters are first seen: for walks over long texts.
QStringView upperCase(char32_t c);
QStringView lowerCase(char32_t c);

// Latin letters as the Vietnamese and Latin-input rules count them.
constexpr bool isLatinLetter(char32_t c)
{
    return (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A) || (c >= 0xC0 && c <= 0x24F)
        || (c >= 0x1E00 && c <= 0x1EFF);
}

// Combining marks that may follow a Latin letter.
constexpr bool isCombiningMark(char32_t c)
{
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF)
        || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

} // namespace zavrin::text
