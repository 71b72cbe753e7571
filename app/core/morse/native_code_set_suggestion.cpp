/*
 * Picks the native Morse code set that fits a text, or none. One pass flags which scripts occur,
 * with Vietnamese recognised by its letters and marks instead of a code range. Exactly one flag
 * must be set, and the text is then checked against that set's table, so a suggestion is made only
 * when each non-whitespace character can be sent.
 */
#include "native_code_set_suggestion.h"

#include "core/morse/morse_code_tables.h"
#include "core/morse/native_script_folding.h"
#include "core/text/unicode_text.h"

namespace zavrin {

namespace {

bool isKanaRune(char32_t c) { return c >= 0x3040 && c <= 0x30FF; }
bool isCyrillicRune(char32_t c) { return c >= 0x400 && c <= 0x52F; }
bool isGreekRune(char32_t c) { return (c >= 0x370 && c <= 0x3FF) || (c >= 0x1F00 && c <= 0x1FFF); }
bool isHebrewLetterRune(char32_t c) { return c >= 0x5D0 && c <= 0x5EA; }
// U+0640, the tatweel, only stretches a word, so it does not count as a letter.
bool isArabicLetterRune(char32_t c) { return c >= 0x621 && c <= 0x64A && c != 0x640; }
bool isKoreanHangulOrJamoRune(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xD7B0 && c <= 0xD7FF);
}

bool canEncodeWithNativeTable(QStringView text, const MorseTable &table, MorseCodeSetId set)
{
    bool ok = true;
    text::forEachCodePoint(text, [&](char32_t c) {
        if (!ok || text::isWhitespace(c))
            return;
        // Folding may turn one character into several, and each must be in the table; an empty
        // folding passes.
        text::forEachCodePoint(foldedMorseCharacter(set, c), [&](char32_t s) { ok = ok && table.contains(s); });
    });
    return ok;
}

bool canEncodeWithVietnameseTelexMorse(QStringView text)
{
    // The lookup runs on the Telex spelling, not the text itself, so accented letters are judged
    // by what they are rewritten to.
    const QString source = vietnameseTelexMorseSource(text);
    const MorseTable &table = morseByText();
    bool ok = true;
    text::forEachCodePoint(source, [&](char32_t c) {
        if (!ok || text::isWhitespace(c))
            return;
        const QString upper = text::toUpper(c);
        ok = table.patternFor(upper) != nullptr;
    });
    return ok;
}

bool isVietnameseOnlyLetter(char32_t lower)
{
    static const QString letters = QStringLiteral("ăắằẳẵặâấầẩẫậêếềểễệôốồổỗộơớờởỡợưứừửữự");
    // Without the range test the cast would drop the high bits: U+10103 would become U+0103 and
    // match "ă".
    return lower < 0x10000 && letters.contains(QChar(char16_t(lower)));
}

bool isVietnameseSignalMark(char32_t m)
{
    // Grave, acute and tilde are absent, so "e" followed by U+0301 gives no signal.
    return m == 0x302 || m == 0x306 || m == 0x309 || m == 0x31B || m == 0x323;
}

} // namespace

bool hasVietnameseTelexMorseSignal(QStringView text)
{
    const std::vector<char32_t> cps = text::codePoints(text);
    size_t i = 0;
    while (i < cps.size()) {
        const char32_t c = cps[i++];
        if (!text::isLatinLetter(c))
            continue;
        const char32_t lower = text::singleCodePoint(text::toLower(c));
        bool signal = isVietnameseOnlyLetter(lower);
        // The call holding i++ stands left of ||, so it runs even when signal is already true;
        // swapped, i would stop advancing and the loop would not end.
        while (i < cps.size() && text::isCombiningMark(cps[i]))
            signal = isVietnameseSignalMark(cps[i++]) || signal;
        if (signal)
            return true;
    }
    return false;
}

std::optional<MorseCodeSetId> suggestNativeMorseCodeSet(QStringView text)
{
    if (text::trimmed(text).isEmpty())
        return std::nullopt;

    bool kana = false, cyrillic = false, greek = false, hebrew = false, arabic = false, korean = false;
    text::forEachCodePoint(text, [&](char32_t c) {
        kana = kana || isKanaRune(c);
        cyrillic = cyrillic || isCyrillicRune(c);
        greek = greek || isGreekRune(c);
        hebrew = hebrew || isHebrewLetterRune(c);
        arabic = arabic || isArabicLetterRune(c);
        korean = korean || isKoreanHangulOrJamoRune(c);
    });
    const bool vietnamese = hasVietnameseTelexMorseSignal(text);
    // Plain "hello" sums to 0 and Greek mixed with Cyrillic to 2, so neither gets a suggestion.
    // Unaccented Latin letters set no flag, so Cyrillic with "abc" still sums to 1 and is left to
    // the table check.
    if (int(kana) + int(cyrillic) + int(greek) + int(hebrew) + int(arabic) + int(vietnamese) + int(korean) != 1)
        return std::nullopt;

    const auto suggestIf = [](bool encodable, MorseCodeSetId set) {
        return encodable ? std::optional(set) : std::nullopt;
    };
    if (kana)
        return suggestIf(canEncodeWithNativeTable(text, wabunMorseByText(), MorseCodeSetId::japaneseWabun),
                         MorseCodeSetId::japaneseWabun);
    if (cyrillic)
        return suggestIf(canEncodeWithNativeTable(text, cyrillicMorseByText(), MorseCodeSetId::cyrillic),
                         MorseCodeSetId::cyrillic);
    if (greek)
        return suggestIf(canEncodeWithNativeTable(text, greekMorseByText(), MorseCodeSetId::greek),
                         MorseCodeSetId::greek);
    if (hebrew)
        return suggestIf(canEncodeWithNativeTable(text, hebrewMorseByText(), MorseCodeSetId::hebrew),
                         MorseCodeSetId::hebrew);
    if (arabic)
        return suggestIf(canEncodeWithNativeTable(text, arabicMorseByText(), MorseCodeSetId::arabic),
                         MorseCodeSetId::arabic);
    if (vietnamese)
        return suggestIf(canEncodeWithVietnameseTelexMorse(text), MorseCodeSetId::vietnameseTelex);
    // The sum was 1 and the other six flags are ruled out above, so korean must be the one set.
    return suggestIf(canEncodeWithNativeTable(text, koreanSkatsMorseByText(), MorseCodeSetId::koreanSkats),
                     MorseCodeSetId::koreanSkats);
}

} // namespace zavrin
