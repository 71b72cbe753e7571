#include "native_script_folding.h"

#include "core/text/code_point_text_table.h"
#include "core/text/unicode_text.h"

#include <QHash>

#include <optional>

namespace zavrin {

namespace {

using text::fromCodePoint;
using text::notASingleCodePoint;
using text::singleCodePoint;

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
constexpr char16_t hangulMedials[] = u"ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ";
constexpr char16_t hangulFinals[] = u"ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ"; // final index 1 to 27

const QHash<char32_t, QString> &koreanCompoundJamoTable()
{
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

QString decomposeHangulSyllableToKoreanSkatsSource(char32_t syllable)
{
    const char32_t s = syllable - 0xAC00;
    QString out = foldKoreanCompatibilityJamo(hangulInitials[s / 588]);
    out += foldKoreanCompatibilityJamo(hangulMedials[(s % 588) / 28]);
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
    if (c >= 0x11A8 && c <= 0x11C2) // finals
        return hangulFinals[c - 0x11A8];
    if (c >= 0x3131 && c <= 0x3163)
        return c;
    return std::nullopt;
}

// ---- Vietnamese Telex ----

bool containsCodePoint(QStringView set, char32_t c)
{
    bool found = false;
    text::forEachCodePoint(set, [&](char32_t x) { found = found || x == c; });
    return found;
}

QString vietnameseToneFor(char32_t l)
{
    if (containsCodePoint(u"áắấéếíóốớúứý", l)) return QStringLiteral("s");
    if (containsCodePoint(u"àằầèềìòồờùừỳ", l)) return QStringLiteral("f");
    if (containsCodePoint(u"ảẳẩẻểỉỏổởủửỷ", l)) return QStringLiteral("r");
    if (containsCodePoint(u"ãẵẫẽễĩõỗỡũữỹ", l)) return QStringLiteral("x");
    if (containsCodePoint(u"ạặậẹệịọộợụựỵ", l)) return QStringLiteral("j");
    return {};
}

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
    int combiningMarkCount = 0;
};

VietnameseLetterInfo vietnameseLetterInfo(char32_t letter, const std::vector<char32_t> &marks,
                                          int combiningMarkCount = 0)
{
    const QString lower = text::toLower(letter);
    const char32_t l = singleCodePoint(lower);
    QString tone = l == notASingleCodePoint ? QString() : vietnameseToneFor(l);
    if (tone.isEmpty())
        tone = vietnameseToneForMarks(marks);
    QString source = l == notASingleCodePoint ? QString() : vietnameseSourceFor(l, marks);
    if (source.isEmpty())
        source = lower;
    return {source, tone, combiningMarkCount};
}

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
    if (const char32_t ucp = singleCodePoint(u); ucp != notASingleCodePoint) {
        if (auto it = table.constFind(ucp); it != table.constEnd())
            return *it;
    }
    return u;
}

QString foldHebrewMorseCharacter(QStringView c)
{
    const char32_t cp = singleCodePoint(c);
    if ((cp >= 0x591 && cp <= 0x5BD) || cp == 0x5BF || cp == 0x5C1 || cp == 0x5C2 || cp == 0x5C4
        || cp == 0x5C5 || cp == 0x5C7)
        return {};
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
    if (cp == 0x640 || (cp >= 0x610 && cp <= 0x61A) || (cp >= 0x64B && cp <= 0x65F) || cp == 0x670
        || (cp >= 0x6D6 && cp <= 0x6DC) || (cp >= 0x6DF && cp <= 0x6E8) || (cp >= 0x6EA && cp <= 0x6ED)
        || (cp >= 0x8D3 && cp <= 0x8FF))
        return {};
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
    if (cp != notASingleCodePoint) {
        if (const auto jamo = compatibilityJamoFor(cp))
            return foldKoreanCompatibilityJamo(*jamo);
    }
    return c.toString();
}

QString vietnameseTelexMorseSource(QStringView input)
{
    const std::vector<char32_t> cps = text::codePoints(input);
    QString out;
    out.reserve(input.size() + input.size() / 4);
    QString pendingTone;

    size_t i = 0;
    while (i < cps.size()) {
        const char32_t c = cps[i];
        if (!text::isLatinLetter(c)) {
            out += pendingTone;
            pendingTone.clear();
            text::appendCodePoint(out, c);
            ++i;
            continue;
        }
        const detail::VietnameseLetterInfo info = *detail::nextVietnameseLetterInfo(cps, i);
        i += 1 + size_t(info.combiningMarkCount);

        if (info.source == u"uw") {
            const auto next = detail::nextVietnameseLetterInfo(cps, i);
            if (next && next->source == u"ow") {
                out += u"uow";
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
    out += pendingTone;
    return out;
}

namespace {

template <QString (*fold)(QStringView)>
QString foldOne(char32_t c)
{
    return fold(fromCodePoint(c));
}

} // namespace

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
    case MorseCodeSetId::vietnameseTelex: break;
    }
    return same(c);
}

} // namespace zavrin
