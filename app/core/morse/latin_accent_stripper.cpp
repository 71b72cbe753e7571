#include "latin_accent_stripper.h"

#include "core/text/unicode_text.h"

#include <unicode/translit.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <memory>
#include <unordered_map>

namespace zavrin {
namespace {

// Letters that may have a plain form: Latin-script letters and the stylised Latin letters of
// the letterlike, enclosed and mathematical blocks.
constexpr const char16_t *candidatePattern =
    u"[[:Alphabetic:]&[[:Latin:][\\u2100-\\u214F][\\u24B6-\\u24E9][\\U0001D400-\\U0001D7FF]"
    u"[\\U0001F130-\\U0001F189]]-[A-Za-z]]";
// Compatibility decomposition removes styles and ligatures, the mark removal drops accents,
// and Latin-ASCII handles the letters that do not decompose ("Æ", "ø", "ß", "ł").
constexpr const char16_t *strippingId = u"NFKD; [:Nonspacing Mark:] Remove; NFC; Latin-ASCII";

bool isAsciiLetters(const icu::UnicodeString &s)
{
    if (s.isEmpty())
        return false;
    for (int32_t k = 0; k < s.length(); ++k) {
        const char16_t u = s.charAt(k);
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')))
            return false;
    }
    return true;
}

// Every letter that has a plain ASCII form, mapped to it; computed once.
std::unordered_map<char32_t, QString> buildTable()
{
    std::unordered_map<char32_t, QString> table;
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    const std::unique_ptr<icu::Transliterator> strip(
        icu::Transliterator::createInstance(icu::UnicodeString(strippingId), UTRANS_FORWARD, parseError, status));
    icu::UnicodeSet candidates(icu::UnicodeString(candidatePattern), status);
    if (U_FAILURE(status) || !strip)
        return table;
    const int32_t ranges = candidates.getRangeCount();
    for (int32_t r = 0; r < ranges; ++r) {
        for (UChar32 c = candidates.getRangeStart(r); c <= candidates.getRangeEnd(r); ++c) {
            icu::UnicodeString s(c);
            strip->transliterate(s);
            if (isAsciiLetters(s))
                table.emplace(char32_t(c), QString(reinterpret_cast<const QChar *>(s.getBuffer()), s.length()));
        }
    }
    return table;
}

const std::unordered_map<char32_t, QString> &table()
{
    static const std::unordered_map<char32_t, QString> instance = buildTable();
    return instance;
}

} // namespace

QString stripLatinAccents(char32_t c)
{
    if (c < 0x80)
        return QString(QChar(char16_t(c)));
    const auto &t = table();
    const auto it = t.find(c);
    return it != t.end() ? it->second : text::fromCodePoint(c);
}

QString stripLatinAccents(QStringView text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype start = i;
        const char32_t c = text::nextCodePoint(text, i);
        if (c < 0x80) {
            out += QChar(char16_t(c));
            continue;
        }
        const auto &t = table();
        const auto it = t.find(c);
        if (it != t.end())
            out += it->second;
        else
            out += text.sliced(start, i - start);
    }
    return out;
}

void warmUpLatinAccentStripper()
{
    table();
}

} // namespace zavrin
