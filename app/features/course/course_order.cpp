#include "course_order.h"

#include "core/morse/morse_code_tables.h"

#include <array>

namespace zavrin {

namespace {

// The lesson orders, symbols separated by single spaces. Each holds every symbol of its set's
// code table once (the Telex rows come from the set's own table, not from here).
//
// International: the order Koch courses have long used, then the rest of the table in the
// table's order.
//
// The other sets were made the same way, by a small program run once:
// - the first five: of all sets of five letters whose patterns are 2 to 5 elements long (at
//   most two of them 2 long), differ from each other by at least two elements (no pattern turns
//   into another by adding, removing or flipping one dot or dash) and are no mirror images
//   (dots and dashes swapped), the one of the most frequent letters (smallest sum of frequency
//   ranks in ordinary text of the language), in frequency order; so the first lessons are told
//   apart by ear, not by small differences, and do not start with the shortest patterns;
// - then the remaining letters by frequency, each skipping ahead past letters that are one
//   element apart from, or the mirror of, either of the two placed just before it;
// - then the script's own marks (Wabun's voicing marks, long vowel mark and stops), the digits
//   in the International order (5 9 2 3 8 4 7 1 6 0) and the punctuation, the International
//   order's first, the rest in table order;
// - last, the symbols that sound like an earlier one (Ё like Е, ")" like "(" in Cyrillic).
// Letter frequencies: Wabun by kana counts of Japanese text; Cyrillic by Russian; Greek by
// Modern Greek; Hebrew by Modern Hebrew; Arabic by Modern Standard Arabic (hamza, which
// mostly rides on another letter, last); SKATS by the jamo counts of Korean text.
struct OrderRow {
    MorseCodeSetId set;
    const char *symbols; // UTF-8
};

constexpr std::array<OrderRow, 7> orderRows = {{
    {MorseCodeSetId::international,
     "K M U R E S N A P T L W I . J Z = F O Y , V G 5 / Q 9 2 H 3 8 B ? 4 7 C 1 D 6 0 X "
     "' ! ( ) & : ; + - _ \" $ @"},
    {MorseCodeSetId::japaneseWabun,
     "イ ン ノ ト ル シ ウ カ タ テ ニ ス ク ハ ナ コ キ マ レ オ ア ラ モ リ メ チ ヨ サ ツ ホ ロ ソ ケ ミ セ ヤ エ ヒ ム ユ "
     "フ ヌ ヘ ネ ヲ ヰ ワ ヱ ゛ ゜ ー 、 。 5 9 2 3 8 4 7 1 6 0 ( )"},
    {MorseCodeSetId::cyrillic,
     "О А Д П Я Е С В Н Л У Т Р Ы М З Ь И Г К Б Ч Ю Х Ц Й Ж Щ Э Ш Ф Ъ 5 9 2 3 8 4 7 1 "
     "6 0 . , / ? : ; ( ' \" - ! @ Ё )"},
    {MorseCodeSetId::greek,
     "Α Ο Η Π Δ Ε Υ Σ Τ Κ Ι Λ Ω Ν Χ Θ Μ Ξ Ρ Ζ Γ Φ Β Ψ 5 9 2 3 8 4 7 1 6 0 . , / ? : "
     "\u0387 \" ( )"},
    {MorseCodeSetId::hebrew,
     "י ל ב כ צ ו ש מ ע ר ת ה ד א ק פ נ ח ס ט ז ג 5 9 2 3 8 4 7 1 6 0 . , ?"},
    {MorseCodeSetId::arabic,
     "ل ي و ب ك ه ت ر د م ع س ا ق ح ن ج ف ص ش ث ط خ ذ ض ظ غ ء ز 5 9 2 3 8 4 7 1 6 0 . "
     ", = / ? ' ! ( ) & : ; + - _ \" $ @"},
    {MorseCodeSetId::koreanSkats,
     "ㅇ ㄱ ㄴ ㄹ ㅅ ㅏ ㄷ ㅣ ㅓ ㅡ ㅈ ㅗ ㅜ ㅎ ㅁ ㅕ ㅊ ㅂ ㅌ ㅋ ㅍ ㅛ ㅠ ㅑ 5 9 2 3 8 4 7 1 6 0 . , = / ? ' "
     "! ( ) & : ; + - _ \" $ @"},
}};

QStringList orderOf(MorseCodeSetId set)
{
    // Vietnamese Telex keys International letters: its course is International's, followed by
    // its own rows.
    const MorseCodeSetId base = set == MorseCodeSetId::vietnameseTelex ? MorseCodeSetId::international : set;
    QStringList order;
    for (const OrderRow &row : orderRows) {
        if (row.set == base)
            order = QString::fromUtf8(row.symbols).split(u' ');
    }
    if (set == MorseCodeSetId::vietnameseTelex) {
        for (const MorseCodeSetEntry &entry : entriesForMorseCodeSet(set))
            order.append(entry.symbol);
    }
    return order;
}

} // namespace

const CourseOrder &CourseOrder::forSet(MorseCodeSetId set)
{
    static const std::array<CourseOrder, allMorseCodeSets.size()> orders = [] {
        return std::array<CourseOrder, allMorseCodeSets.size()>{
            CourseOrder(allMorseCodeSets[0]), CourseOrder(allMorseCodeSets[1]), CourseOrder(allMorseCodeSets[2]),
            CourseOrder(allMorseCodeSets[3]), CourseOrder(allMorseCodeSets[4]), CourseOrder(allMorseCodeSets[5]),
            CourseOrder(allMorseCodeSets[6]), CourseOrder(allMorseCodeSets[7])};
    }();
    return orders[size_t(set)];
}

CourseOrder::CourseOrder(MorseCodeSetId set)
    : _set(set)
    , _order(orderOf(set))
{
    QHash<QString, QString> sources;
    for (const MorseCodeSetEntry &entry : entriesForMorseCodeSet(set)) {
        if (!_morse.contains(entry.symbol))
            _morse.insert(entry.symbol, entry.morse);
        if (entry.source)
            sources.insert(entry.symbol, *entry.source);
    }
    if (set == MorseCodeSetId::vietnameseTelex) {
        for (const MorseTable::Row &row : morseByText().rows()) {
            if (!_morse.contains(row.symbolText))
                _morse.insert(row.symbolText, row.pattern);
        }
    }

    QHash<QString, QString> firstByMorse;
    for (const QString &symbol : std::as_const(_order)) {
        const QString morse = _morse.value(symbol);
        const auto first = firstByMorse.constFind(morse);
        const QString lessonSymbol = first == firstByMorse.constEnd() ? symbol : *first;
        if (first == firstByMorse.constEnd()) {
            firstByMorse.insert(morse, symbol);
            _lessonSymbols.append(symbol);
        }
        QStringList spellings{symbol};
        // Telex rows are typed with their keys as well as their letter.
        if (set == MorseCodeSetId::vietnameseTelex && sources.contains(symbol))
            spellings.append(sources.value(symbol));
        for (const QString &spelling : spellings) {
            const QString folded = fold(spelling);
            if (!_symbolBySpelling.contains(folded))
                _symbolBySpelling.insert(folded, lessonSymbol);
            _longestSpelling = std::max(_longestSpelling, folded.size());
        }
    }
}

int CourseOrder::lessonCount() const
{
    // Words and callsigns are English and Latin: only the International course goes on to them.
    return symbolLessonCount() + (_set == MorseCodeSetId::international ? 2 : 0);
}

CourseLessonKind CourseOrder::lessonKind(int lesson) const
{
    if (lesson <= symbolLessonCount())
        return CourseLessonKind::symbols;
    return lesson == symbolLessonCount() + 1 ? CourseLessonKind::words : CourseLessonKind::callsigns;
}

QStringList CourseOrder::symbolsOfLesson(int lesson) const
{
    if (lesson < 1)
        return _lessonSymbols.mid(0, 2);
    return _lessonSymbols.mid(0, std::min<qsizetype>(lesson + 1, _lessonSymbols.size()));
}

QString CourseOrder::newestSymbolOfLesson(int lesson) const
{
    if (lesson < 1 || lesson > symbolLessonCount())
        return {};
    return _lessonSymbols.at(lesson);
}

QString CourseOrder::symbolForSpelling(QStringView spelling) const
{
    return _symbolBySpelling.value(fold(spelling));
}

QString CourseOrder::fold(QStringView text)
{
    QString folded = text.toString().toCaseFolded();
    for (QChar &c : folded) {
        // Hiragana to katakana: the same syllables, one block apart.
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(char16_t(c.unicode() + 0x60));
    }
    return folded;
}

} // namespace zavrin
