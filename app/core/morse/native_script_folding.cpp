/*
 * Turns typed text into the symbols of national Morse tables, and decoded Wabun and SKATS text
 * back into ordinary writing. Six scripts are folded one character at a time through lookup tables
 * and code point ranges; foldedMorseCharacter picks the fold for a code set and keeps one table
 * per set. Vietnamese is rewritten a whole text at a time, because a tone letter has to wait for
 * the end of its word. The way back joins kana with voicing marks and regroups jamo into
 * syllables, using the same jamo strings and compound table that took them apart.
 */
#include "native_script_folding.h"

#include "core/text/code_point_text_table.h"
#include "core/text/unicode_text.h"

#include <QHash>

#include <unicode/normalizer2.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace zavrin {

namespace {

using text::fromCodePoint;
using text::notASingleCodePoint;
using text::singleCodePoint;

// The targets are zero-terminated literals that fromUtf16 copies, so the table owns its text. A
// key listed twice keeps its last entry.
QHash<char32_t, QString> buildFoldTable(std::initializer_list<std::pair<char32_t, const char16_t *>> entries)
{
    QHash<char32_t, QString> table;
    table.reserve(qsizetype(entries.size()));
    for (const auto &[from, to] : entries)
        table.insert(from, QString::fromUtf16(to));
    return table;
}

// ---- Greek ----

const QHash<char32_t, QString> &greekFoldTable()
{
    // Letter keys are capitals plus the final sigma, since foldGreekMorseCharacter also looks up
    // the upper-case form. Both ";" and U+037E give "?", because the Greek question mark is
    // written like a semicolon.
    static const auto table = buildFoldTable({
        {U'\u0386', u"\u0391"}, {U'\u0388', u"\u0395"}, {U'\u0389', u"\u0397"}, {U'\u038A', u"\u0399"},
        {U'\u03AA', u"\u0399"}, {U'\u038C', u"\u039F"}, {U'\u038E', u"\u03A5"}, {U'\u03AB', u"\u03A5"},
        {U'\u038F', u"\u03A9"}, {U'\u03C2', u"\u03A3"}, {U';', u"?"},           {U'\u037E', u"?"},
    });
    return table;
}

// ---- Japanese Wabun ----

const QHash<char32_t, QString> &wabunFoldTable()
{
    // Keys are katakana only; foldWabunMorseCharacter shifts hiragana onto them first. A voiced
    // kana gives two symbols, which composeWabunText joins again.
    static const auto table = buildFoldTable({
        // small kana
        {U'ァ', u"ア"}, {U'ィ', u"イ"}, {U'ゥ', u"ウ"}, {U'ェ', u"エ"}, {U'ォ', u"オ"},
        {U'ャ', u"ヤ"}, {U'ュ', u"ユ"}, {U'ョ', u"ヨ"}, {U'ッ', u"ツ"}, {U'ヮ', u"ワ"},
        // voiced kana: plain kana and the dakuten sign
        {U'ガ', u"カ゛"}, {U'ギ', u"キ゛"}, {U'グ', u"ク゛"}, {U'ゲ', u"ケ゛"}, {U'ゴ', u"コ゛"},
        {U'ザ', u"サ゛"}, {U'ジ', u"シ゛"}, {U'ズ', u"ス゛"}, {U'ゼ', u"セ゛"}, {U'ゾ', u"ソ゛"},
        {U'ダ', u"タ゛"}, {U'ヂ', u"チ゛"}, {U'ヅ', u"ツ゛"}, {U'デ', u"テ゛"}, {U'ド', u"ト゛"},
        {U'バ', u"ハ゛"}, {U'ビ', u"ヒ゛"}, {U'ブ', u"フ゛"}, {U'ベ', u"ヘ゛"}, {U'ボ', u"ホ゛"},
        {U'ヴ', u"ウ゛"},
        // semi-voiced kana: plain kana and the handakuten sign
        {U'パ', u"ハ゜"}, {U'ピ', u"ヒ゜"}, {U'プ', u"フ゜"}, {U'ペ', u"ヘ゜"}, {U'ポ', u"ホ゜"},
        // fullwidth punctuation
        {U'\uFF0C', u"、"}, {U'\uFF0E', u"。"}, {U'\uFF08', u"("}, {U'\uFF09', u")"},
    });
    return table;
}

// ---- Korean SKATS ----

constexpr char16_t hangulInitials[] = u"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
// The position in each of these three strings is the index Unicode uses to number Hangul syllables
// (19 initials, 21 medials, 27 finals). Reordering one breaks both the decomposition and the
// composition.
constexpr char16_t hangulMedials[] = u"ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ";
constexpr char16_t hangulFinals[] = u"ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ"; // final index 1 to 27

const QHash<char32_t, QString> &koreanCompoundJamoTable()
{
    // One table serves initials, medials and finals. Each sequence must stay unique, because
    // koreanJamoBySequence inverts the table and a repeated sequence would lose one of its jamo.
    static const auto table = buildFoldTable({
        {U'ㄲ', u"ㄱㄱ"}, {U'ㄳ', u"ㄱㅅ"}, {U'ㄵ', u"ㄴㅈ"}, {U'ㄶ', u"ㄴㅎ"}, {U'ㄸ', u"ㄷㄷ"},
        {U'ㄺ', u"ㄹㄱ"}, {U'ㄻ', u"ㄹㅁ"}, {U'ㅆ', u"ㅅㅅ"}, {U'ㄼ', u"ㄹㅂ"}, {U'ㄽ', u"ㄹㅅ"},
        {U'ㄾ', u"ㄹㅌ"}, {U'ㄿ', u"ㄹㅍ"}, {U'ㅀ', u"ㄹㅎ"}, {U'ㅃ', u"ㅂㅂ"}, {U'ㅄ', u"ㅂㅅ"},
        {U'ㅉ', u"ㅈㅈ"}, {U'ㅐ', u"ㅏㅣ"}, {U'ㅒ', u"ㅑㅣ"}, {U'ㅔ', u"ㅓㅣ"}, {U'ㅖ', u"ㅕㅣ"},
        {U'ㅘ', u"ㅗㅏ"}, {U'ㅙ', u"ㅗㅏㅣ"}, {U'ㅚ', u"ㅗㅣ"}, {U'ㅝ', u"ㅜㅓ"}, {U'ㅞ', u"ㅜㅓㅣ"},
        {U'ㅟ', u"ㅜㅣ"}, {U'ㅢ', u"ㅡㅣ"},
    });
    return table;
}

QString foldKoreanCompatibilityJamo(char32_t jamo)
{
    const auto &table = koreanCompoundJamoTable();
    const auto it = table.constFind(jamo);
    return it != table.constEnd() ? *it : fromCodePoint(jamo);
}

// The caller must pass a syllable from U+AC00 to U+D7A3; anything else indexes outside the jamo
// strings.
QString decomposeHangulSyllableToKoreanSkatsSource(char32_t syllable)
{
    // Each initial covers 588 syllables (21 medials times 28 finals, "no final" included). For
    // "닭", s is 1773: initial 3 is "ㄷ", the remainder 9 gives medial 0 "ㅏ" and final 9 "ㄺ", so the
    // result is "ㄷㅏㄹㄱ".
    const char32_t s = syllable - 0xAC00;
    QString out = foldKoreanCompatibilityJamo(hangulInitials[s / 588]);
    out += foldKoreanCompatibilityJamo(hangulMedials[(s % 588) / 28]);
    // Index 0 means no final and has no entry in hangulFinals, hence the step down by one.
    if (const char32_t finalIndex = s % 28; finalIndex != 0)
        out += foldKoreanCompatibilityJamo(hangulFinals[finalIndex - 1]);
    return out;
}

// Conjoining jamo to the compatibility jamo of the same name.
std::optional<char32_t> compatibilityJamoFor(char32_t c)
{
    if (c >= 0x1100 && c <= 0x1112) // initials: same order as the syllable initials
        return hangulInitials[c - 0x1100];
    if (c >= 0x1161 && c <= 0x1175) // medials
        return hangulMedials[c - 0x1161];
    // Conjoining finals have no code for "no final", so unlike in a syllable the offset is used
    // without subtracting one.
    if (c >= 0x11A8 && c <= 0x11C2) // finals
        return hangulFinals[c - 0x11A8];
    if (c >= 0x3131 && c <= 0x3163)
        return c;
    return std::nullopt;
}

// ---- Vietnamese Telex ----

bool containsCodePoint(QStringView set, char32_t c)
{
    // The sets passed here must be written with precomposed letters. In decomposed form they would
    // contain the bare vowel, and a plain "a" would match as if it were accented.
    bool found = false;
    text::forEachCodePoint(set, [&](char32_t x) { found = found || x == c; });
    return found;
}

// Expects a lower-case letter, and gives an empty string when the letter itself carries no tone.
QString vietnameseToneFor(char32_t l)
{
    if (containsCodePoint(u"áắấéếíóốớúứý", l)) return QStringLiteral("s");
    if (containsCodePoint(u"àằầèềìòồờùừỳ", l)) return QStringLiteral("f");
    if (containsCodePoint(u"ảẳẩẻểỉỏổởủửỷ", l)) return QStringLiteral("r");
    if (containsCodePoint(u"ãẵẫẽễĩõỗỡũữỹ", l)) return QStringLiteral("x");
    if (containsCodePoint(u"ạặậẹệịọộợụựỵ", l)) return QStringLiteral("j");
    return {};
}

// Covers tones typed as separate combining marks. Marks that shape the vowel (breve, circumflex,
// horn) are not listed and so give no tone.
QString vietnameseToneForMarks(const std::vector<char32_t> &marks)
{
    // In this order of precedence, whatever order the marks were typed in.
    const std::pair<char32_t, const char *> tones[] = {
        {0x301, "s"}, {0x300, "f"}, {0x309, "r"}, {0x303, "x"}, {0x323, "j"}};
    for (const auto &[mark, tone] : tones) {
        if (std::find(marks.begin(), marks.end(), mark) != marks.end())
            return QString::fromLatin1(tone);
    }
    return {};
}

// Gives the Telex keys of the letter without its tone: "ấ" and "a" followed by a combining
// circumflex both give "aa". An empty result means the letter needs no rewriting, and the caller
// falls back to its lower-case form.
QString vietnameseSourceFor(char32_t l, const std::vector<char32_t> &marks)
{
    const auto hasMark = [&](char32_t m) { return std::find(marks.begin(), marks.end(), m) != marks.end(); };
    if (l == U'đ') return QStringLiteral("dd");
    if (containsCodePoint(u"ăắằẳẵặ", l) || (l == U'a' && hasMark(0x306))) return QStringLiteral("aw");
    if (containsCodePoint(u"âấầẩẫậ", l) || (l == U'a' && hasMark(0x302))) return QStringLiteral("aa");
    if (containsCodePoint(u"êếềểễệ", l) || (l == U'e' && hasMark(0x302))) return QStringLiteral("ee");
    if (containsCodePoint(u"ôốồổỗộ", l) || (l == U'o' && hasMark(0x302))) return QStringLiteral("oo");
    if (containsCodePoint(u"ơớờởỡợ", l) || (l == U'o' && hasMark(0x31B))) return QStringLiteral("ow");
    if (containsCodePoint(u"ưứừửữự", l) || (l == U'u' && hasMark(0x31B))) return QStringLiteral("uw");
    if (containsCodePoint(u"áàảãạ", l)) return QStringLiteral("a");
    if (containsCodePoint(u"éèẻẽẹ", l)) return QStringLiteral("e");
    if (containsCodePoint(u"íìỉĩị", l)) return QStringLiteral("i");
    if (containsCodePoint(u"óòỏõọ", l)) return QStringLiteral("o");
    if (containsCodePoint(u"úùủũụ", l)) return QStringLiteral("u");
    if (containsCodePoint(u"ýỳỷỹỵ", l)) return QStringLiteral("y");
    return {};
}

} // namespace

namespace detail {

struct VietnameseLetterInfo {
    QString source;
    QString tone; // empty: none
    // How many code points after the letter belong to it; the caller must step over them as well.
    int combiningMarkCount = 0;
};

VietnameseLetterInfo vietnameseLetterInfo(char32_t letter, const std::vector<char32_t> &marks,
                                          int combiningMarkCount = 0)
{
    const QString lower = text::toLower(letter);
    const char32_t l = singleCodePoint(lower);
    // A tone built into the letter wins over one among the combining marks. Where lower-casing
    // gives more than one code point, the Vietnamese lookups are skipped and the lower-case text
    // is used whole.
    QString tone = l == notASingleCodePoint ? QString() : vietnameseToneFor(l);
    if (tone.isEmpty())
        tone = vietnameseToneForMarks(marks);
    QString source = l == notASingleCodePoint ? QString() : vietnameseSourceFor(l, marks);
    if (source.isEmpty())
        source = lower;
    return {source, tone, combiningMarkCount};
}

// Reads the letter at i with all combining marks directly after it. It gives nullopt at the end of
// the text or on anything but a Latin letter, so callers may look ahead without a bounds check.
std::optional<VietnameseLetterInfo> nextVietnameseLetterInfo(const std::vector<char32_t> &cps, size_t i)
{
    if (i >= cps.size() || !text::isLatinLetter(cps[i]))
        return std::nullopt;
    std::vector<char32_t> marks;
    for (size_t j = i + 1; j < cps.size() && text::isCombiningMark(cps[j]); ++j)
        marks.push_back(cps[j]);
    return vietnameseLetterInfo(cps[i], marks, int(marks.size()));
}

} // namespace detail

QString foldCyrillicMorseCharacter(QStringView c)
{
    // Case mapping is the whole fold; QString::toUpper does not depend on the user's locale.
    return c.toString().toUpper();
}

QString foldGreekMorseCharacter(QStringView c)
{
    const QString u = c.toString().toUpper();
    const auto &table = greekFoldTable();
    if (const char32_t cp = singleCodePoint(c); cp != notASingleCodePoint) {
        if (auto it = table.constFind(cp); it != table.constEnd())
            return *it;
    }
    // Finds the accented lower-case letters: "ά" (U+03AC) is no key, but its capital U+0386 is and
    // gives "Α". A capital that is not a single code point skips the lookup and is returned as it
    // is.
    if (const char32_t ucp = singleCodePoint(u); ucp != notASingleCodePoint) {
        if (auto it = table.constFind(ucp); it != table.constEnd())
            return *it;
    }
    return u;
}

QString foldHebrewMorseCharacter(QStringView c)
{
    const char32_t cp = singleCodePoint(c);
    // Vowel points and cantillation marks are dropped. The gaps in the ranges let punctuation such
    // as the maqaf (U+05BE) through.
    if ((cp >= 0x591 && cp <= 0x5BD) || cp == 0x5BF || cp == 0x5C1 || cp == 0x5C2 || cp == 0x5C4
        || cp == 0x5C5 || cp == 0x5C7)
        return {};
    // The five final letter forms become their ordinary forms, each of which is the next code
    // point.
    switch (cp) {
    case 0x5DA: return QStringLiteral("\u05DB");
    case 0x5DD: return QStringLiteral("\u05DE");
    case 0x5DF: return QStringLiteral("\u05E0");
    case 0x5E3: return QStringLiteral("\u05E4");
    case 0x5E5: return QStringLiteral("\u05E6");
    default: return c.toString();
    }
}

QString foldArabicMorseCharacter(QStringView c)
{
    const char32_t cp = singleCodePoint(c);
    // Drops the tatweel, which only stretches a word, and the vowel and Quranic marks. The second
    // mark range has to end at 0x65F because the digits start at 0x660.
    if (cp == 0x640 || (cp >= 0x610 && cp <= 0x61A) || (cp >= 0x64B && cp <= 0x65F) || cp == 0x670
        || (cp >= 0x6D6 && cp <= 0x6DC) || (cp >= 0x6DF && cp <= 0x6E8) || (cp >= 0x6EA && cp <= 0x6ED)
        || (cp >= 0x8D3 && cp <= 0x8FF))
        return {};
    // Arabic-Indic digits and, below, the extended ones used for Persian and Urdu become ASCII
    // digits: U+0663 and U+06F3 both give "3".
    if (cp >= 0x660 && cp <= 0x669)
        return QString(QChar(char16_t(u'0' + (cp - 0x660))));
    if (cp >= 0x6F0 && cp <= 0x6F9)
        return QString(QChar(char16_t(u'0' + (cp - 0x6F0))));
    switch (cp) {
    case 0x60C: return QStringLiteral(",");
    case 0x61F: return QStringLiteral("?");
    case 0x61B: return QStringLiteral(";");
    default: return c.toString();
    }
}

QString foldWabunMorseCharacter(QStringView c)
{
    char32_t cp = singleCodePoint(c);
    if (cp == notASingleCodePoint)
        return c.toString();
    // Shifting before the lookup lets one table serve both kana: "が" (U+304C) becomes "ガ"
    // (U+30AC), which the table splits into "カ゛".
    if (cp >= 0x3041 && cp <= 0x3096) // hiragana to its katakana twin
        cp += 0x60;
    const auto &table = wabunFoldTable();
    if (auto it = table.constFind(cp); it != table.constEnd())
        return *it;
    return fromCodePoint(cp);
}

QString foldKoreanSkatsMorseCharacter(QStringView c)
{
    const char32_t cp = singleCodePoint(c);
    if (cp >= 0xAC00 && cp <= 0xD7A3)
        return decomposeHangulSyllableToKoreanSkatsSource(cp);
    // A conjoining or compatibility jamo folds as it would inside a syllable, so a lone "ㄲ" also
    // gives "ㄱㄱ".
    if (cp != notASingleCodePoint) {
        if (const auto jamo = compatibilityJamoFor(cp))
            return foldKoreanCompatibilityJamo(*jamo);
    }
    return c.toString();
}

// Holds back the tone letter until the word ends: "Việt" gives "vieetj". If several letters of a
// word carry a tone, the last one is written. Combining marks without a Telex meaning are dropped
// along with those that were translated.
QString vietnameseTelexMorseSource(QStringView input)
{
    const std::vector<char32_t> cps = text::codePoints(input);
    QString out;
    out.reserve(input.size() + input.size() / 4);
    QString pendingTone;

    size_t i = 0;
    while (i < cps.size()) {
        const char32_t c = cps[i];
        // Anything but a Latin letter ends the word, digits and punctuation included, so the tone
        // has to go out before this character.
        if (!text::isLatinLetter(c)) {
            out += pendingTone;
            pendingTone.clear();
            text::appendCodePoint(out, c);
            ++i;
            continue;
        }
        // The dereference holds because i is in range and c was just found to be a Latin letter,
        // the two conditions for a value.
        const detail::VietnameseLetterInfo info = *detail::nextVietnameseLetterInfo(cps, i);
        // Moves past the letter and its marks first, so that the look-ahead below starts at the
        // following letter.
        i += 1 + size_t(info.combiningMarkCount);

        // The pair "ươ" is written with a single w for both horns: "được" gives "dduowcj", not
        // "dduwowcj".
        if (info.source == u"uw") {
            const auto next = detail::nextVietnameseLetterInfo(cps, i);
            if (next && next->source == u"ow") {
                out += u"uow";
                // The tone normally sits on the second vowel, so that one is preferred; with none
                // on either, a tone already pending is kept.
                if (!next->tone.isEmpty())
                    pendingTone = next->tone;
                else if (!info.tone.isEmpty())
                    pendingTone = info.tone;
                i += 1 + size_t(next->combiningMarkCount);
                continue;
            }
        }
        out += info.source;
        if (!info.tone.isEmpty())
            pendingTone = info.tone;
    }
    // A word that runs to the end of the text has no following character to release its tone.
    out += pendingTone;
    return out;
}

// ---- Composing decoded text ----

namespace {

// The compound jamo by the sequence of SKATS jamo the fold writes it as ("ㅗㅏ" for "ㅘ").
const QHash<QString, char16_t> &koreanJamoBySequence()
{
    // Built from the fold's own table, so both directions stay in step. The keys all lie in the
    // compatibility jamo block and fit one UTF-16 unit.
    static const auto table = [] {
        QHash<QString, char16_t> bySequence;
        const auto &compounds = koreanCompoundJamoTable();
        for (auto it = compounds.cbegin(); it != compounds.cend(); ++it)
            bySequence.insert(*it, char16_t(it.key()));
        return bySequence;
    }();
    return table;
}

constexpr bool isModernCompatibilityJamo(char16_t u)
{
    return u >= 0x3131 && u <= 0x3163;
}

int indexIn(QStringView table, char16_t jamo)
{
    return int(table.indexOf(QChar(jamo)));
}

// The one jamo a sequence stands for: itself when alone, else the compound written as it; 0 for none.
char16_t jamoFor(QStringView sequence)
{
    if (sequence.size() == 1)
        return sequence.front().unicode();
    return koreanJamoBySequence().value(sequence.toString(), 0);
}

// Indices of a syllable's parts (a sequence that stands for one jamo), -1 where it is none.
int initialIndex(QStringView sequence)
{
    const char16_t jamo = jamoFor(sequence);
    return jamo ? indexIn(hangulInitials, jamo) : -1;
}

int medialIndex(QStringView sequence)
{
    const char16_t jamo = jamoFor(sequence);
    return jamo ? indexIn(hangulMedials, jamo) : -1;
}

// 1 to 27 as in a syllable; 0 when the sequence is no final.
int finalIndex(QStringView sequence)
{
    const char16_t jamo = jamoFor(sequence);
    // indexIn gives -1 for a jamo that cannot be a final, such as "ㄸ", and adding one turns that
    // into 0.
    return jamo ? indexIn(hangulFinals, jamo) + 1 : 0;
}

// How the consonants between two vowels (or before the first, or after the last) divide: the
// final of the syllable before, the ones that stand alone, the initial of the syllable after.
struct ConsonantSplit {
    // Both lengths count jamo, which are one UTF-16 unit each. Their sum never exceeds the number
    // of consonants; the rest, in the middle, stand alone.
    qsizetype finalLength = 0;
    qsizetype initialLength = 0;
};

// Without a syllable before, no consonant can become a final; without a vowel after, none can
// become an initial.
ConsonantSplit splitConsonants(QStringView consonants, bool syllableBefore, bool vowelAfter)
{
    const qsizetype n = consonants.size();
    const auto closes = [&](qsizetype length) {
        return length == 0 || (syllableBefore && length <= 2 && finalIndex(consonants.first(length)) > 0);
    };
    const auto opens = [&](qsizetype length) {
        return length >= 1 && length <= n && initialIndex(consonants.last(length)) >= 0;
    };
    // The longest final the syllable before can take: a compound (two jamo) or a single one.
    qsizetype longestFinal = 0;
    for (qsizetype length = std::min<qsizetype>(2, n); length > 0 && longestFinal == 0; --length) {
        if (closes(length))
            longestFinal = length;
    }
    // At the end of a run the longest final wins: "ㄹㄱ" closes as "ㄺ", while "ㄴㅁ" is no compound,
    // so "ㄴ" closes and "ㅁ" stands alone.
    if (!vowelAfter)
        return {longestFinal, 0};
    // A consonant before a vowel starts its syllable and the ones before it close the syllable
    // before ("ㄹㄱㄱㅣ" is "ㄺ" then "기"). Where a doubled consonant could also start the
    // syllable ("ㄱㄱ" as "ㄱ" and "ㄱ", or "ㄲ"), the single consonant wins: SKATS sends both alike.
    if (opens(1) && closes(n - 1))
        return {n - 1, 1};
    // Reached when a single initial leaves consonants that cannot close: "ㄴㄷㄷ" splits into final
    // "ㄴ" and initial "ㄸ", since "ㄴㄷ" is no final. Testing opens first matters, because it rules
    // out a negative length for closes when there are too few consonants.
    if (opens(2) && closes(n - 2))
        return {n - 2, 2};
    // More consonants than a syllable boundary holds: those in the middle stand alone.
    const qsizetype initial = n - longestFinal >= 2 && opens(2) ? 2 : opens(1) ? 1 : 0;
    // For "ㄱㄴㄷ" between two vowels, "ㄱ" closes, "ㄷ" opens and "ㄴ" stands alone. The minimum keeps
    // final and initial from overlapping, which the slicing in composeJamoRun relies on.
    return {std::min(longestFinal, n - initial), initial};
}

// A run of modern compatibility jamo as Hangul syllables where they form them.
void composeJamoRun(QStringView run, QString &out)
{
    // SKATS sends a compound vowel as the simple vowels it is made of; vowels next to each other
    // always belong to one syllable, since a syllable that starts with a vowel is written with ㅇ.
    struct Part {
        qsizetype begin;
        qsizetype length;
        int medial; // -1 for a consonant
    };
    std::vector<Part> parts;
    for (qsizetype i = 0; i < run.size();) {
        int medial = -1;
        qsizetype length = 1;
        // Tries the longest vowel first, so "ㅗㅏㅣ" is read as "ㅙ" and not as "ㅘ" and "ㅣ". If not
        // even one jamo matches, medial is left at -1 and the part is a single consonant.
        for (qsizetype k = std::min<qsizetype>(3, run.size() - i); k >= 1; --k) {
            if ((medial = medialIndex(run.sliced(i, k))) >= 0) {
                length = k;
                break;
            }
        }
        parts.push_back({i, length, medial});
        i += length;
    }

    struct Syllable {
        int initial;
        int medial;
        int final = 0;
    };
    // A syllable is held back until the next vowel or the end of the run, because only then is it
    // known which consonants belong to it.
    std::optional<Syllable> open; // the last syllable, which may still take a final
    qsizetype consonantsBegin = 0;
    // The extra turn at parts.size() writes the last open syllable and the consonants left after
    // the last vowel.
    for (size_t p = 0; p <= parts.size(); ++p) {
        const bool vowelAfter = p < parts.size();
        // Consonants are only passed over here and handled together at the next vowel. Past this
        // line vowelAfter means that parts[p] is a vowel.
        if (vowelAfter && parts[p].medial < 0)
            continue;
        const qsizetype consonantsEnd = vowelAfter ? parts[p].begin : run.size();
        const QStringView consonants = run.sliced(consonantsBegin, consonantsEnd - consonantsBegin);
        const ConsonantSplit split = splitConsonants(consonants, open.has_value(), vowelAfter);
        if (open) {
            if (split.finalLength > 0)
                open->final = finalIndex(consonants.first(split.finalLength));
            // The reverse of the decomposition: initial 3, medial 0 and final 9 give 0xAC00 +
            // 1773, "닭". The largest indices, 18, 20 and 27, reach 0xD7A3, so the value fits one
            // UTF-16 unit.
            out += QChar(char16_t(0xAC00 + (open->initial * 21 + open->medial) * 28 + open->final));
            open.reset();
        }
        // Written after the finished syllable and before the next one, so consonants that stand
        // alone keep their place in the text.
        out += consonants.sliced(split.finalLength, consonants.size() - split.finalLength - split.initialLength);
        if (!vowelAfter)
            break;
        // With no initial, open stays empty and consonants after the lone vowel cannot become its
        // final: "ㅏㄴ" stays two jamo. Its simple vowels are still merged, so a lone "ㅗㅏ" is
        // written "ㅘ".
        if (split.initialLength > 0)
            open = Syllable{initialIndex(consonants.last(split.initialLength)), parts[p].medial};
        else
            out += QChar(hangulMedials[parts[p].medial]); // a vowel without a consonant stays a jamo
        consonantsBegin = parts[p].begin + parts[p].length;
    }
}

} // namespace

QString composeWabunText(QStringView text)
{
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance, so it must not be deleted. If it cannot be had, the text is
    // returned without joining.
    const icu::Normalizer2 *nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (const QChar q : text) {
        const char16_t u = q.unicode();
        // The code table's marks are the spacing ゛ and ゜; their combining twins are what
        // composes with a kana, and only where Unicode has the voiced kana.
        if ((u == 0x309B || u == 0x309C) && !out.isEmpty()) {
            // The pair is the last character already written and the mark. composePair gives a
            // negative value when they do not combine; the mark is then appended as it is, as with
            // the second mark in "カ゛゛".
            const UChar32 composed = nfc->composePair(out.back().unicode(), u == 0x309B ? 0x3099 : 0x309A);
            if (composed >= 0 && composed <= 0xFFFF) {
                out.back() = QChar(char16_t(composed));
                continue;
            }
        }
        out += q;
    }
    return out;
}

// Anything that is not a compatibility jamo, a space for example, ends the run, so no syllable
// forms across it.
QString composeKoreanSkatsText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        while (end < text.size() && isModernCompatibilityJamo(text[end].unicode()))
            ++end;
        if (end > i) {
            composeJamoRun(text.sliced(i, end - i), out);
            i = end;
        } else {
            out += text[i++];
        }
    }
    return out;
}

namespace {

// Wraps a fold that takes text as a plain function of one code point, the form the tables below
// are constructed with.
template <QString (*fold)(QStringView)>
QString foldOne(char32_t c)
{
    return fold(fromCodePoint(c));
}

} // namespace

// Each set needs its own table because the same character folds differently: ";" gives "?" in
// Greek and stays ";" in Arabic. The tables are static, so they are set up at the first call and
// last beyond it.
QStringView foldedMorseCharacter(MorseCodeSetId set, char32_t c)
{
    using text::CodePointTextTable;
    static const CodePointTextTable wabun(&foldOne<foldWabunMorseCharacter>);
    static const CodePointTextTable cyrillic(&foldOne<foldCyrillicMorseCharacter>);
    static const CodePointTextTable greek(&foldOne<foldGreekMorseCharacter>);
    static const CodePointTextTable hebrew(&foldOne<foldHebrewMorseCharacter>);
    static const CodePointTextTable arabic(&foldOne<foldArabicMorseCharacter>);
    static const CodePointTextTable korean(&foldOne<foldKoreanSkatsMorseCharacter>);
    static const CodePointTextTable same(&fromCodePoint);
    switch (set) {
    case MorseCodeSetId::japaneseWabun: return wabun(c);
    case MorseCodeSetId::cyrillic: return cyrillic(c);
    case MorseCodeSetId::greek: return greek(c);
    case MorseCodeSetId::hebrew: return hebrew(c);
    case MorseCodeSetId::arabic: return arabic(c);
    case MorseCodeSetId::koreanSkats: return korean(c);
    case MorseCodeSetId::international:
    // These two sets leave the switch for the identity table. Telex cannot be done per character,
    // since its tone letters depend on the whole word; vietnameseTelexMorseSource does that work.
    case MorseCodeSetId::vietnameseTelex: break;
    }
    return same(c);
}

} // namespace zavrin
