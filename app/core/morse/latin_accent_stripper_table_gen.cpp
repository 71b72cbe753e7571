// Build-time tool: prints the accent stripper's table, every letter that has a plain ASCII
// form with that form, as C++ initialisers sorted by code point. Running ICU here instead of
// in the app means no Latin text ever pays for creating a transliterator.
//
// usage: latin_accent_stripper_table_gen OUTPUT
#include <unicode/translit.h>
#include <unicode/uclean.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <memory>
#include <string>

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

int generate(std::FILE *out)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    const std::unique_ptr<icu::Transliterator> strip(
        icu::Transliterator::createInstance(icu::UnicodeString(strippingId), UTRANS_FORWARD, parseError, status));
    icu::UnicodeSet candidates(icu::UnicodeString(candidatePattern), status);
    if (U_FAILURE(status) || !strip) {
        std::fprintf(stderr, "latin_accent_stripper_table_gen: ICU failed: %s\n", u_errorName(status));
        return 1;
    }
    std::fprintf(out, "// Generated at build time by latin_accent_stripper_table_gen from ICU %s.\n", U_ICU_VERSION);
    const int32_t ranges = candidates.getRangeCount();
    for (int32_t r = 0; r < ranges; ++r) {
        for (UChar32 c = candidates.getRangeStart(r); c <= candidates.getRangeEnd(r); ++c) {
            icu::UnicodeString s(c);
            strip->transliterate(s);
            if (!isAsciiLetters(s))
                continue;
            std::string plain;
            s.toUTF8String(plain);
            std::fprintf(out, "{0x%05X, \"%s\"},\n", unsigned(c), plain.c_str());
        }
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: latin_accent_stripper_table_gen OUTPUT\n");
        return 2;
    }
    std::FILE *out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    int status = generate(out);
    if (std::fclose(out) != 0)
        status = 1;
    u_cleanup();
    return status;
}
