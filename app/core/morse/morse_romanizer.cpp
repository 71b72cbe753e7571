#include "morse_romanizer.h"

#include "latin_accent_stripper.h"
#include "platform_transliterator.h"
#include "romanizer_phrase_overrides.h"
#include "romanizer_syllable_scanners.h"
#include "romanizer_tables.h"

#include "core/text/code_point_text_table.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <string>

namespace zavrin {
namespace {

using detail::CodePoints;
using detail::ScannerResult;
using detail::ScanResult;

constexpr char32_t arabicShadda = 0x0651;

constexpr bool isArabicScript(char32_t c)
{
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF)
        || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

constexpr bool isHangulJamo(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

std::u32string toCodePoints(QStringView text)
{
    std::u32string cps;
    cps.reserve(size_t(text.size()));
    text::forEachCodePoint(text, [&](char32_t c) { cps.push_back(c); });
    return cps;
}

constexpr bool isKanaUnit(char16_t u)
{
    return (u >= 0x3040 && u <= 0x30FF) || (u >= 0x31F0 && u <= 0x31FF) || (u >= 0xFF66 && u <= 0xFF9F);
}

// Han ideographs, and any surrogate, since the supplementary Han planes are reached through them.
constexpr bool isHanUnit(char16_t u)
{
    return u == 0x3005 || u == 0x3007 || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF)
        || (u >= 0xF900 && u <= 0xFAFF) || QChar::isSurrogate(u);
}

} // namespace

namespace detail {

// No step of the pipeline changes a unit below Greek: phrases, scanners, tables and the
// platform transliterator all start there.
constexpr char16_t firstRomanizedUnit = 0x0370;

// A stretch of plain words this long, between words that need romanizing, is copied instead of
// going through the pipeline.
constexpr qsizetype minPlainStretch = 16;

QString romanizeBySegments(QStringView text, const PlatformTransliterator &transliterator)
{
    const qsizetype n = text.size();
    const char16_t *const units = text.utf16();
    bool needsWork = false;
    bool hasKana = false;
    bool hasHan = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = units[i];
        if (u < firstRomanizedUnit)
            continue;
        needsWork = true;
        hasKana = hasKana || isKanaUnit(u);
        hasHan = hasHan || isHanUnit(u);
    }
    if (!needsWork)
        return text.toString();
    // The platform step reads Han as Japanese when the text holds kana anywhere; pieces apart
    // could not see that.
    if (hasKana && hasHan)
        return MorseRomanizer::romanize(text, transliterator);

    // Pieces part only at whitespace below Greek that has a plain word beside it. No step looks
    // across such a place: phrases hold no character below Greek but an inner space, scanners
    // and the platform step stop at whitespace, and plain text passes every step unchanged.
    // So romanizing the pieces between plain stretches one by one gives the same text.
    const auto isPlainSpace = [](char16_t u) { return u < firstRomanizedUnit && text::isWhitespace(u); };
    QString out;
    out.reserve(n);
    qsizetype segmentStart = 0;  // start of the text not yet written
    qsizetype lastWorkEnd = -1;  // end of the last word that needs romanizing
    qsizetype plainWords = 0;    // plain words since then
    qsizetype i = 0;
    while (i < n) {
        while (i < n && isPlainSpace(units[i]))
            ++i;
        if (i == n)
            break;
        const qsizetype wordStart = i;
        bool plain = true;
        while (i < n && !isPlainSpace(units[i])) {
            plain = plain && units[i] < firstRomanizedUnit;
            ++i;
        }
        if (plain) {
            ++plainWords;
            continue;
        }
        // A word that needs romanizing: the plain stretch since the previous such word, from
        // the whitespace after it to the whitespace before this one, is copied when long enough.
        const qsizetype stretchStart = lastWorkEnd < 0 ? 0 : lastWorkEnd;
        if (plainWords > 0 && wordStart - stretchStart >= minPlainStretch) {
            if (lastWorkEnd >= 0)
                out += MorseRomanizer::romanize(text.sliced(segmentStart, lastWorkEnd - segmentStart), transliterator);
            out += text.sliced(stretchStart, wordStart - stretchStart);
            segmentStart = wordStart;
        }
        lastWorkEnd = i;
        plainWords = 0;
    }
    out += MorseRomanizer::romanize(text.sliced(segmentStart, lastWorkEnd - segmentStart), transliterator);
    out += text.sliced(lastWorkEnd);
    return out;
}

} // namespace detail

QString MorseRomanizer::romanize(QStringView text)
{
    return detail::romanizeBySegments(text, PlatformTransliterator::system());
}

QString MorseRomanizer::romanize(QStringView text, const PlatformTransliterator &transliterator)
{
    // Whether the text is Japanese is read from what the user wrote: a phrase override may
    // take every kana away ("こんにちは世界"), and the platform step would then read the kanji
    // left as Chinese.
    const bool hasKana = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return isKanaUnit(c.unicode()); });
    QString result = _applyPhraseOverrides(text.toString());
    result = _romanizeArabicScriptRuns(result);
    result = _safePackageRomanize(result, transliterator,
                                  hasKana ? PlatformTransliterator::HanReading::japanese
                                          : PlatformTransliterator::HanReading::byKanaInText);
    result = _applyPhraseOverrides(std::move(result));
    return _romanizeAdditionalScripts(result);
}

void MorseRomanizer::warmUp()
{
    detail::romanizerTables();
    detail::applyPhraseOverrides(QString());
    warmUpLatinAccentStripper();
    PlatformTransliterator::warmUp();
}

QString MorseRomanizer::_applyPhraseOverrides(QString text)
{
    return detail::applyPhraseOverrides(std::move(text));
}

QString MorseRomanizer::_romanizeArabicScriptRuns(QStringView text)
{
    bool hasArabic = false;
    for (const QChar c : text)
        hasArabic = hasArabic || isArabicScript(c.unicode());
    if (!hasArabic)
        return text.toString();
    const std::u32string cps = toCodePoints(text);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < qsizetype(cps.size()); ++i) {
        if (ScanResult r = _romanizeArabicScriptAt(cps, i)) {
            out += r->text;
            i = r->nextIndex;
        } else {
            text::appendCodePoint(out, cps[size_t(i)]);
        }
    }
    return out;
}

QString MorseRomanizer::_safePackageRomanize(const QString &text, const PlatformTransliterator &transliterator,
                                            PlatformTransliterator::HanReading hanReading)
{
    // The transliterator is outside the app's control; whatever goes wrong in it, the text
    // goes on unchanged and the app's own scanners still run.
    try {
        return transliterator.transliterate(text, hanReading);
    } catch (...) {
        return text;
    }
}

namespace {

// Whether a scanner below may match at c: the blocks of Arabic script, Hangul jamo, Thai,
// Devanagari, the South Asian scripts, Myanmar, Khmer, Lao and Armenian.
constexpr bool mayStartScan(char32_t c)
{
    return (c >= 0x0530 && c <= 0x058F) || (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F)
        || (c >= 0x08A0 && c <= 0x08FF) || (c >= 0x0900 && c <= 0x0DFF) || (c >= 0x0E00 && c <= 0x0EFF)
        || (c >= 0x1000 && c <= 0x109F) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x1780 && c <= 0x17FF)
        || (c >= 0x3130 && c <= 0x318F) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// A character no scanner takes: its entry in the character table, or itself.
QString characterTableValue(char32_t c)
{
    const detail::RomanTable &characters = detail::romanizerTables().characters;
    const auto it = characters.constFind(c);
    return it != characters.cend() ? *it : text::fromCodePoint(c);
}

QStringView characterTableValueOf(char32_t c)
{
    static const text::CodePointTextTable table(&characterTableValue);
    return table(c);
}

} // namespace

QString MorseRomanizer::_romanizeAdditionalScripts(QStringView text)
{
    const std::u32string cps = toCodePoints(text);
    QString out;
    out.reserve(text.size());
    using Scanner = ScanResult (*)(CodePoints, qsizetype);
    static constexpr Scanner scanners[] = {
        _romanizeArabicScriptAt,        _romanizeKoreanJamoRunAt,      detail::romanizeThaiWordAt,
        detail::romanizeDevanagariWordAt, detail::romanizeSouthAsianAt, detail::romanizeMyanmarWordAt,
        detail::romanizeKhmerWordAt,    detail::romanizeLaoWordAt,     _romanizeArmenianAt,
    };
    const qsizetype n = qsizetype(cps.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t c = cps[size_t(i)];
        // Nothing below Greek has a scanner or a table entry: Latin, digits, punctuation.
        if (c < 0x0370) {
            out += QChar(char16_t(c));
            continue;
        }
        bool scanned = false;
        if (mayStartScan(c)) {
            for (const Scanner scanner : scanners) {
                if (ScanResult r = scanner(cps, i)) {
                    out += r->text;
                    i = r->nextIndex;
                    scanned = true;
                    break;
                }
            }
        }
        if (!scanned)
            out += characterTableValueOf(c);
    }
    return out;
}

ScanResult MorseRomanizer::_romanizeArabicScriptAt(CodePoints cps, qsizetype i)
{
    if (!isArabicScript(cps[size_t(i)]))
        return std::nullopt;
    const detail::RomanizerTables &t = detail::romanizerTables();
    const qsizetype n = qsizetype(cps.size());
    QString out;
    QString lastConsonant;
    qsizetype k = i;
    for (; k < n && isArabicScript(cps[size_t(k)]); ++k) {
        const char32_t c = cps[size_t(k)];
        if (c == arabicShadda) {
            out += lastConsonant;
            continue;
        }
        if (const auto vowel = t.arabicVowelMarks.constFind(c); vowel != t.arabicVowelMarks.cend()) {
            // A vowel mark written before the shadda: the doubled consonant comes first.
            if (k + 1 < n && cps[size_t(k + 1)] == arabicShadda && !lastConsonant.isEmpty()) {
                out += lastConsonant + *vowel;
                ++k;
            } else {
                out += *vowel;
            }
            continue;
        }
        const QString *letter = nullptr;
        if (const auto it = t.arabicLetters.constFind(c); it != t.arabicLetters.cend())
            letter = &*it;
        else if (const auto punctuation = t.characters.constFind(c); punctuation != t.characters.cend())
            letter = &*punctuation;
        // A shadda doubles the letter it sits on. A letter that is not doubled (alif, waw, ya,
        // hamza) clears the remembered consonant, so that the shadda on the ya of "sayyid"
        // does not repeat the "s" before it.
        if (letter) {
            out += *letter;
            lastConsonant = t.arabicDoublingConsonants.contains(c) ? *letter : QString();
        } else {
            text::appendCodePoint(out, c);
            lastConsonant.clear();
        }
    }
    return ScannerResult{k - 1, out};
}

ScanResult MorseRomanizer::_romanizeKoreanJamoRunAt(CodePoints cps, qsizetype i)
{
    if (!isHangulJamo(cps[size_t(i)]))
        return std::nullopt;
    const detail::RomanizerTables &t = detail::romanizerTables();
    qsizetype end = i;
    while (end < qsizetype(cps.size()) && isHangulJamo(cps[size_t(end)]))
        ++end;
    const auto isVowel = [&](qsizetype k) { return k >= i && k < end && t.jamoVowels.contains(cps[size_t(k)]); };
    QString out;
    for (qsizetype k = i; k < end; ++k) {
        const char32_t c = cps[size_t(k)];
        if (const auto vowel = t.jamoVowels.constFind(c); vowel != t.jamoVowels.cend()) {
            out += *vowel;
            continue;
        }
        const auto initial = t.jamoInitials.constFind(c);
        const auto final = t.jamoFinals.constFind(c);
        const bool hasInitial = initial != t.jamoInitials.cend();
        const bool hasFinal = final != t.jamoFinals.cend();
        if (!hasInitial && !hasFinal) {
            text::appendCodePoint(out, c);
            continue;
        }
        // A consonant after a vowel and not before one closes the syllable.
        const bool closesSyllable = isVowel(k - 1) && !isVowel(k + 1);
        if (closesSyllable)
            out += hasFinal ? *final : *initial;
        else
            out += hasInitial ? *initial : *final;
    }
    return ScannerResult{end - 1, out};
}

ScanResult MorseRomanizer::_romanizeArmenianAt(CodePoints cps, qsizetype i)
{
    const char32_t c = cps[size_t(i)];
    if (c < 0x0530 || c > 0x058F)
        return std::nullopt;
    if (i + 1 < qsizetype(cps.size())) {
        const char32_t next = cps[size_t(i + 1)];
        const bool nextIsYiwn = next == U'Ւ' || next == U'ւ';
        const bool upper = c >= 0x0531 && c <= 0x0556;
        if (nextIsYiwn && (c == U'Ե' || c == U'ե'))
            return ScannerResult{i + 1, upper ? QStringLiteral("Ev") : QStringLiteral("ev")};
        if (nextIsYiwn && (c == U'Ո' || c == U'ո'))
            return ScannerResult{i + 1, upper ? QStringLiteral("U") : QStringLiteral("u")};
    }
    QString out;
    detail::appendCharacterTableValue(out, cps, i);
    return ScannerResult{i, out};
}

} // namespace zavrin
