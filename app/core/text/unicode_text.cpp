/*
 * Walks UTF-16 text by code point where surrogate pairs matter, and by single unit where only
 * whitespace is sought. Trimming and splitting return views into the caller's text, which must
 * outlive them. toUpper and toLower build a string per call; upperCase and lowerCase hand them to
 * static tables and return views that last as long as those tables.
 */
#include "unicode_text.h"

#include "code_point_text_table.h"

namespace zavrin::text {

std::vector<char32_t> codePoints(QStringView s)
{
    std::vector<char32_t> out;
    // The number of UTF-16 units is the upper bound, as a surrogate pair yields one code point.
    out.reserve(size_t(s.size()));
    forEachCodePoint(s, [&](char32_t c) { out.push_back(c); });
    return out;
}

char32_t singleCodePoint(QStringView s)
{
    if (s.isEmpty())
        return notASingleCodePoint;
    qsizetype i = 0;
    const char32_t c = nextCodePoint(s, i);
    // Units left over mean more than one code point: "ab" stops at i = 1 of 2, a surrogate pair
    // reaches 2 of 2.
    return i == s.size() ? c : notASingleCodePoint;
}

QStringView trimmed(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    // Every whitespace character is a single UTF-16 unit.
    while (begin < end && isWhitespace(s[begin].unicode()))
        ++begin;
    while (end > begin && isWhitespace(s[end - 1].unicode()))
        --end;
    return s.mid(begin, end - begin);
}

QList<QStringView> splitWords(QStringView s)
{
    QList<QStringView> words;
    // Start of the current word, or -1 between words: " a bc" yields the views at index 1 (length
    // 1) and index 3 (length 2).
    qsizetype start = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (isWhitespace(s[i].unicode())) {
            if (start >= 0) {
                words.append(s.mid(start, i - start));
                start = -1;
            }
        } else if (start < 0) {
            start = i;
        }
    }
    if (start >= 0)
        words.append(s.mid(start));
    return words;
}

QString toUpper(char32_t c)
{
    if (c < 0x80) {
        const char16_t u = (c >= 'a' && c <= 'z') ? char16_t(c - 32) : char16_t(c);
        return QString(QChar(u));
    }
    return fromCodePoint(c).toUpper();
}

QString toLower(char32_t c)
{
    if (c < 0x80) {
        const char16_t u = (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : char16_t(c);
        return QString(QChar(u));
    }
    return fromCodePoint(c).toLower();
}

QStringView upperCase(char32_t c)
{
    static const CodePointTextTable table(&toUpper);
    return table(c);
}

QStringView lowerCase(char32_t c)
{
    static const CodePointTextTable table(&toLower);
    return table(c);
}

QStringView withoutTrailingWhitespace(QStringView s)
{
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1).isSpace())
        --end;
    return s.left(end);
}

} // namespace zavrin::text
