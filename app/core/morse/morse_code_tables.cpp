/*
 * Keeps the dot-and-dash patterns of the code sets as constant rows and turns them into lookup
 * tables on first use. buildTable joins groups of rows into one MorseTable plus its hints, and
 * buildReverse walks the finished table to map patterns back to symbols. Row order carries
 * meaning: the forward index keeps the first row of a symbol, the reverse table the last row of a
 * pattern. The switches near the end choose the tables for a set, and entriesForMorseCodeSet joins
 * rows and hints for display. Vietnamese Telex has no table of its own: it borrows the
 * International one and spells its entries as key sequences.
 */
#include "morse_code_tables.h"

#include "core/text/unicode_text.h"

#include <span>

namespace zavrin {

namespace {

// A row as plain literals, so that the arrays below can be constexpr; buildTable makes the
// QStrings. The pattern is read as Latin-1 and must stay plain dots and dashes, since the reverse
// lookup compares it as exact text.
struct RowSpec {
    char32_t symbol;
    const char *pattern;
    const char *hint = nullptr; // Latin hint, UTF-8; nullptr when the set shows none
};

constexpr RowSpec digitGroup[] = {
    {U'0', "-----"}, {U'1', ".----"}, {U'2', "..---"}, {U'3', "...--"}, {U'4', "....-"},
    {U'5', "....."}, {U'6', "-...."}, {U'7', "--..."}, {U'8', "---.."}, {U'9', "----."},
};

// Shared by the International, Arabic and Korean sets. The others list their own marks because the
// codes can differ: .-.-.- is a full stop here but a comma in the Cyrillic rows.
constexpr RowSpec commonPunctuationGroup[] = {
    {U'.', ".-.-.-"}, {U',', "--..--"}, {U'?', "..--.."}, {U'\'', ".----."}, {U'!', "-.-.--"},
    {U'/', "-..-."},  {U'(', "-.--."},  {U')', "-.--.-"}, {U'&', ".-..."},   {U':', "---..."},
    {U';', "-.-.-."}, {U'=', "-...-"},  {U'+', ".-.-."},  {U'-', "-....-"},  {U'_', "..--.-"},
    {U'"', ".-..-."}, {U'$', "...-..-"}, {U'@', ".--.-."},
};

// Upper case only: a lower-case letter is no key, so text has to be upper-cased before it is
// looked up.
constexpr RowSpec latinLetters[] = {
    {U'A', ".-"},   {U'B', "-..."}, {U'C', "-.-."}, {U'D', "-.."},  {U'E', "."},    {U'F', "..-."},
    {U'G', "--."},  {U'H', "...."}, {U'I', ".."},   {U'J', ".---"}, {U'K', "-.-"},  {U'L', ".-.."},
    {U'M', "--"},   {U'N', "-."},   {U'O', "---"},  {U'P', ".--."}, {U'Q', "--.-"}, {U'R', ".-."},
    {U'S', "..."},  {U'T', "-"},    {U'U', "..-"},  {U'V', "...-"}, {U'W', ".--"},  {U'X', "-..-"},
    {U'Y', "-.--"}, {U'Z', "--.."},
};

// Voiced kana have no rows. They are sent as the base kana followed by the mark, so ga is ka and
// dakuten, ".-.. ..", and text must be split that way before lookup. The parentheses also differ
// from the common group, where -.--.- is the right one.
constexpr RowSpec wabunRows[] = {
    {U'\u30A2', "--.--", "a"},   {U'\u30A4', ".-", "i"},      {U'\u30A6', "..-", "u"},
    {U'\u30A8', "-.---", "e"},   {U'\u30AA', ".-...", "o"},   {U'\u30AB', ".-..", "ka"},
    {U'\u30AD', "-.-..", "ki"},  {U'\u30AF', "...-", "ku"},   {U'\u30B1', "-.--", "ke"},
    {U'\u30B3', "----", "ko"},   {U'\u30B5', "-.-.-", "sa"},  {U'\u30B7', "--.-.", "shi"},
    {U'\u30B9', "---.-", "su"},  {U'\u30BB', ".---.", "se"},  {U'\u30BD', "---.", "so"},
    {U'\u30BF', "-.", "ta"},     {U'\u30C1', "..-.", "chi"},  {U'\u30C4', ".--.", "tsu"},
    {U'\u30C6', ".-.--", "te"},  {U'\u30C8', "..-..", "to"},  {U'\u30CA', ".-.", "na"},
    {U'\u30CB', "-.-.", "ni"},   {U'\u30CC', "....", "nu"},   {U'\u30CD', "--.-", "ne"},
    {U'\u30CE', "..--", "no"},   {U'\u30CF', "-...", "ha"},   {U'\u30D2', "--..-", "hi"},
    {U'\u30D5', "--..", "fu"},   {U'\u30D8', ".", "he"},      {U'\u30DB', "-..", "ho"},
    {U'\u30DE', "-..-", "ma"},   {U'\u30DF', "..-.-", "mi"},  {U'\u30E0', "-", "mu"},
    {U'\u30E1', "-...-", "me"},  {U'\u30E2', "-..-.", "mo"},  {U'\u30E4', ".--", "ya"},
    {U'\u30E6', "-..--", "yu"},  {U'\u30E8', "--", "yo"},     {U'\u30E9', "...", "ra"},
    {U'\u30EA', "--.", "ri"},    {U'\u30EB', "-.--.", "ru"},  {U'\u30EC', "---", "re"},
    {U'\u30ED', ".-.-", "ro"},   {U'\u30EF', "-.-", "wa"},    {U'\u30F2', ".---", "wo"},
    {U'\u30F3', ".-.-.", "n"},   {U'\u30F0', ".-..-", "wi"},  {U'\u30F1', ".--..", "we"},
    {U'\u309B', "..", "dakuten"}, {U'\u309C', "..--.", "handakuten"},
    {U'\u30FC', ".--.-", "long vowel mark"}, {U'\u3001', ".-.-.-", "comma"},
    {U'\u3002', ".-.-..", "full stop"}, {U'(', "-.--.-", "left parenthesis"},
    {U')', ".-..-.", "right parenthesis"},
};

// Two patterns stand here twice, and the later row wins when decoding. U+0401 comes before U+0415
// so that a single dot reads as U+0415, and -.--.- reads as the right parenthesis. Swapping either
// pair would change decoded text without changing what is sent.
constexpr RowSpec cyrillicRows[] = {
    {U'\u0410', ".-", "a"},     {U'\u0411', "-...", "b"},   {U'\u0412', ".--", "v"},
    {U'\u0413', "--.", "g"},    {U'\u0414', "-..", "d"},    {U'\u0401', ".", "yo"},
    {U'\u0415', ".", "e"},      {U'\u0416', "...-", "zh"},  {U'\u0417', "--..", "z"},
    {U'\u0418', "..", "i"},     {U'\u0419', ".---", "y"},   {U'\u041A', "-.-", "k"},
    {U'\u041B', ".-..", "l"},   {U'\u041C', "--", "m"},     {U'\u041D', "-.", "n"},
    {U'\u041E', "---", "o"},    {U'\u041F', ".--.", "p"},   {U'\u0420', ".-.", "r"},
    {U'\u0421', "...", "s"},    {U'\u0422', "-", "t"},      {U'\u0423', "..-", "u"},
    {U'\u0424', "..-.", "f"},   {U'\u0425', "....", "h"},   {U'\u0426', "-.-.", "ts"},
    {U'\u0427', "---.", "ch"},  {U'\u0428', "----", "sh"},  {U'\u0429', "--.-", "shch"},
    {U'\u042A', "--.--", "hard sign"}, {U'\u042B', "-.--", "y"}, {U'\u042C', "-..-", "soft sign"},
    {U'\u042D', "..-..", "e"},  {U'\u042E', "..--", "yu"},  {U'\u042F', ".-.-", "ya"},
    {U'.', "......"}, {U',', ".-.-.-"}, {U':', "---..."}, {U';', "-.-.-"}, {U'(', "-.--.-"},
    {U')', "-.--.-"}, {U'\'', ".----."}, {U'"', ".-..-."}, {U'-', "-....-"}, {U'/', "-..-."},
    {U'?', "..--.."}, {U'!', "--..--"}, {U'@', ".--.-."},
};

// Keys are the unaccented capitals; accented letters and the final sigma have no row and must be
// folded first. The ano teleia uses the pattern that the common group gives to the semicolon.
constexpr RowSpec greekRows[] = {
    {U'\u0391', ".-", "alpha"},   {U'\u0392', "-...", "beta"},   {U'\u0393', "--.", "gamma"},
    {U'\u0394', "-..", "delta"},  {U'\u0395', ".", "epsilon"},   {U'\u0396', "--..", "zeta"},
    {U'\u0397', "....", "eta"},   {U'\u0398', "-.-.", "theta"},  {U'\u0399', "..", "iota"},
    {U'\u039A', "-.-", "kappa"},  {U'\u039B', ".-..", "lambda"}, {U'\u039C', "--", "mu"},
    {U'\u039D', "-.", "nu"},      {U'\u039E', "-..-", "xi"},     {U'\u039F', "---", "omicron"},
    {U'\u03A0', ".--.", "pi"},    {U'\u03A1', ".-.", "rho"},     {U'\u03A3', "...", "sigma"},
    {U'\u03A4', "-", "tau"},      {U'\u03A5', "-.--", "upsilon"}, {U'\u03A6', "..-.", "phi"},
    {U'\u03A7', "----", "chi"},   {U'\u03A8', "--.-", "psi"},    {U'\u03A9', ".--", "omega"},
    {U'.', ".-.-.-"}, {U',', "--..--"}, {U'?', "..--.."}, {U':', "---..."},
    {U'\u0387', "-.-.-.", "ano teleia"}, {U'"', ".-..-."}, {U'(', "-.--."}, {U')', "-.--.-"},
    {U'/', "-..-."},
};

// The five final forms (U+05DA, U+05DD, U+05DF, U+05E3, U+05E5) have no rows, so they are found
// only after folding to their base letters.
constexpr RowSpec hebrewRows[] = {
    {U'\u05D0', ".-", "alef"},   {U'\u05D1', "-...", "bet"},   {U'\u05D2', "--.", "gimel"},
    {U'\u05D3', "-..", "dalet"}, {U'\u05D4', "---", "he"},     {U'\u05D5', ".", "vav"},
    {U'\u05D6', "--..", "zayin"}, {U'\u05D7', "....", "het"},  {U'\u05D8', "..-", "tet"},
    {U'\u05D9', "..", "yod"},    {U'\u05DB', "-.-", "kaf"},    {U'\u05DC', ".-..", "lamed"},
    {U'\u05DE', "--", "mem"},    {U'\u05E0', "-.", "nun"},     {U'\u05E1', "-.-.", "samekh"},
    {U'\u05E2', ".---", "ayin"}, {U'\u05E4', ".--.", "pe"},    {U'\u05E6', ".--", "tsadi"},
    {U'\u05E7', "--.-", "qof"},  {U'\u05E8', ".-.", "resh"},   {U'\u05E9', "...", "shin"},
    {U'\u05EA', "-", "tav"},
    {U'.', ".-.-.-"}, {U',', "--..--"}, {U'?', "..--.."},
};

// Variants such as alif with hamza above (U+0623) or ta marbuta (U+0629) have no row and need
// folding to a listed letter before lookup.
constexpr RowSpec arabicLetters[] = {
    {U'\u0621', ".", "hamza"},   {U'\u0627', ".-", "alif"},    {U'\u0628', "-...", "ba"},
    {U'\u062A', "-", "ta"},      {U'\u062B', "-.-.", "tha"},   {U'\u062C', ".---", "jim"},
    {U'\u062D', "....", "ha"},   {U'\u062E', "---", "kha"},    {U'\u062F', "-..", "dal"},
    {U'\u0630', "--..", "dhal"}, {U'\u0631', ".-.", "ra"},     {U'\u0632', "---.", "zay"},
    {U'\u0633', "...", "sin"},   {U'\u0634', "----", "shin"},  {U'\u0635', "-..-", "sad"},
    {U'\u0636', "...-", "dad"},  {U'\u0637', "..-", "ta emphatic"}, {U'\u0638', "-.--", "za emphatic"},
    {U'\u0639', ".-.-", "ayn"},  {U'\u063A', "--.", "ghayn"},  {U'\u0641', "..-.", "fa"},
    {U'\u0642', "--.-", "qaf"},  {U'\u0643', "-.-", "kaf"},    {U'\u0644', ".-..", "lam"},
    {U'\u0645', "--", "mim"},    {U'\u0646', "-.", "nun"},     {U'\u0647', "..-..", "ha final"},
    {U'\u0648', ".--", "waw"},   {U'\u064A', "..", "ya"},
};

// Each hint names the Latin letter with the same International pattern: U+3131 is .-.., which is
// L. The keys are single basic jamo, so syllable blocks, doubled consonants and compound vowels
// such as U+3150 must be taken apart before lookup.
constexpr RowSpec koreanSkatsJamo[] = {
    {U'\u3131', ".-..", "SKATS L"}, {U'\u3134', "..-.", "SKATS F"}, {U'\u3137', "-...", "SKATS B"},
    {U'\u3139', "...-", "SKATS V"}, {U'\u3141', "--", "SKATS M"},   {U'\u3142', ".--", "SKATS W"},
    {U'\u3145', "--.", "SKATS G"},  {U'\u3147', "-.-", "SKATS K"},  {U'\u3148', ".--.", "SKATS P"},
    {U'\u314A', "-.-.", "SKATS C"}, {U'\u314B', "-..-", "SKATS X"}, {U'\u314C', "--..", "SKATS Z"},
    {U'\u314D', "---", "SKATS O"},  {U'\u314E', ".---", "SKATS J"}, {U'\u314F', ".", "SKATS E"},
    {U'\u3151', "..", "SKATS I"},   {U'\u3153', "-", "SKATS T"},    {U'\u3155', "...", "SKATS S"},
    {U'\u3157', ".-", "SKATS A"},   {U'\u315B', "-.", "SKATS N"},   {U'\u315C', "....", "SKATS H"},
    {U'\u3160', ".-.", "SKATS R"},  {U'\u3161', "-..", "SKATS D"},  {U'\u3163', "..-", "SKATS U"},
};

struct BuiltTable {
    MorseTable table;
    MorseHintTable hints;
};

// Appends the groups in the order given, which becomes the table's order for display and for
// building the reverse table. One walk fills both results, so a hint's key is the same text as its
// row's symbolText.
BuiltTable buildTable(std::initializer_list<std::span<const RowSpec>> groups)
{
    std::vector<MorseTable::Row> rows;
    MorseHintTable hints;
    for (std::span<const RowSpec> group : groups) {
        for (const RowSpec &spec : group) {
            const QString symbol = text::fromCodePoint(spec.symbol);
            rows.push_back({spec.symbol, symbol, QString::fromLatin1(spec.pattern)});
            // A symbol without a hint gets no entry at all, which entriesForMorseCodeSet later
            // reports as nullopt rather than as an empty string.
            if (spec.hint)
                hints.insert(symbol, QString::fromUtf8(spec.hint));
        }
    }
    return {MorseTable(std::move(rows)), std::move(hints)};
}

// Walks the finished table, so the order holds across group borders too. The result can be smaller
// than the table: the two Cyrillic parentheses end as one entry.
MorseReverseTable buildReverse(const MorseTable &table)
{
    MorseReverseTable reverse;
    reverse.reserve(table.size());
    for (const MorseTable::Row &row : table.rows())
        reverse.insert(row.pattern, row.symbolText); // a later row replaces an earlier one
    return reverse;
}

// Function-local statics: built once on first use, thread-safe, then read-only.
const BuiltTable &internationalBuilt()
{
    static const BuiltTable t = buildTable({latinLetters, digitGroup, commonPunctuationGroup});
    return t;
}
const BuiltTable &wabunBuilt()
{
    static const BuiltTable t = buildTable({wabunRows, digitGroup});
    return t;
}
const BuiltTable &cyrillicBuilt()
{
    static const BuiltTable t = buildTable({cyrillicRows, digitGroup});
    return t;
}
const BuiltTable &greekBuilt()
{
    static const BuiltTable t = buildTable({greekRows, digitGroup});
    return t;
}
const BuiltTable &hebrewBuilt()
{
    static const BuiltTable t = buildTable({hebrewRows, digitGroup});
    return t;
}
const BuiltTable &arabicBuilt()
{
    // Here and in the Korean table punctuation comes before the digits, the reverse of the
    // International order. That changes only the display order, because the two groups share no
    // symbol and no pattern.
    static const BuiltTable t = buildTable({arabicLetters, commonPunctuationGroup, digitGroup});
    return t;
}
const BuiltTable &koreanSkatsBuilt()
{
    static const BuiltTable t = buildTable({koreanSkatsJamo, commonPunctuationGroup, digitGroup});
    return t;
}

// The symbol is text, not a code point, because some rows hold several characters: a letter pair
// or the name of a tone. Such rows could not be keys of a MorseTable.
struct TelexRow {
    const char *symbol;
    const char *keys;
};

constexpr TelexRow vietnameseTelexRows[] = {
    {"ă", "AW"},     {"â", "AA"},    {"đ", "DD"},     {"ê", "EE"},  {"ô", "OO"},
    {"ơ", "OW"},     {"ư", "UW"},    {"ươ", "UOW"},   {"sắc", "S"}, {"huyền", "F"},
    {"hỏi", "R"},    {"ngã", "X"},   {"nặng", "J"},
};

// The pattern is derived from the keys, not stored, so it follows the International rows: UOW
// gives "..- --- .--". The keys must be upper case, or they would find no pattern.
MorseCodeSetEntry vietnameseTelexEntry(const QString &symbol, const QString &keys)
{
    return {symbol, detail::internationalSourceToMorse(keys), keys};
}

QList<MorseCodeSetEntry> vietnameseTelexMorseEntries()
{
    QList<MorseCodeSetEntry> entries;
    entries.reserve(std::size(vietnameseTelexRows));
    for (const TelexRow &row : vietnameseTelexRows)
        entries.append(vietnameseTelexEntry(QString::fromUtf8(row.symbol), QString::fromLatin1(row.keys)));
    return entries;
}

} // namespace

// Builds the two-level index that patternFor reads. The high byte of a symbol picks a page and the
// low byte a slot holding the row number, with -1 for nothing at both levels. U+0410 goes to slot
// 0x10 of the page for 0x04; with the digits and punctuation on the page for 0x00, the Cyrillic
// table needs just two pages.
MorseTable::MorseTable(std::vector<Row> rows)
    : _rows(std::move(rows))
{
    // Row numbers are stored as qint16, with negative values meaning no row. The check disappears
    // in builds without assertions.
    Q_ASSERT(_rows.size() < 0x7FFF);
    // The array has no initializer of its own, so this has to come before the loop, which takes a
    // negative value as a page not yet made.
    _pageOf.fill(-1);
    for (qsizetype i = 0; i < qsizetype(_rows.size()); ++i) {
        const char32_t symbol = _rows[size_t(i)].symbol;
        if (symbol > 0xFFFF) {
            // try_emplace leaves an existing entry alone, the same first-row rule as for the pages
            // below.
            _indexBySymbol.try_emplace(symbol, i);
            continue;
        }
        qint16 &page = _pageOf[symbol >> 8];
        if (page < 0) {
            // The number is taken before the page is appended, so it is the new page's index. The
            // fill is needed because a new page starts as zeros, and zero would point every slot
            // at row 0.
            page = qint16(_pages.size());
            _pages.emplace_back().fill(-1);
        }
        // Taken only after a page may have been appended: growing the vector can move the pages
        // and would leave an earlier reference dangling.
        qint16 &row = _pages[size_t(page)][symbol & 0xFF];
        if (row < 0) // the first row of a symbol is its pattern
            row = qint16(i);
    }
}

// The slow half of patternFor, for symbols above U+FFFF. The pointer leads into _rows and is valid
// as long as the table lives.
const QString *MorseTable::_patternBeyondPlane(char32_t symbol) const
{
    const auto it = _indexBySymbol.find(symbol);
    return it == _indexBySymbol.end() ? nullptr : &_rows[size_t(it->second)].pattern;
}

const QString *MorseTable::patternFor(QStringView symbol) const
{
    const char32_t c = text::singleCodePoint(symbol);
    // The marker for "not one code point" is sorted out here so that it is never looked up as a
    // symbol.
    return c == text::notASingleCodePoint ? nullptr : patternFor(c);
}

// A set's table and its hints live in the same static, so whichever accessor is called first
// builds both. The references stay valid until the statics are destroyed at program exit.
const MorseTable &morseByText() { return internationalBuilt().table; }
const MorseTable &wabunMorseByText() { return wabunBuilt().table; }
const MorseTable &cyrillicMorseByText() { return cyrillicBuilt().table; }
const MorseTable &greekMorseByText() { return greekBuilt().table; }
const MorseTable &hebrewMorseByText() { return hebrewBuilt().table; }
const MorseTable &arabicMorseByText() { return arabicBuilt().table; }
const MorseTable &koreanSkatsMorseByText() { return koreanSkatsBuilt().table; }

const MorseHintTable &wabunSourceBySymbol() { return wabunBuilt().hints; }
const MorseHintTable &cyrillicSourceBySymbol() { return cyrillicBuilt().hints; }
const MorseHintTable &greekSourceBySymbol() { return greekBuilt().hints; }
const MorseHintTable &hebrewSourceBySymbol() { return hebrewBuilt().hints; }
const MorseHintTable &arabicSourceBySymbol() { return arabicBuilt().hints; }
const MorseHintTable &koreanSkatsSourceBySymbol() { return koreanSkatsBuilt().hints; }

// Defines an accessor with a static of its own. The forward table is completed inside that
// static's initialization, so it exists before the reverse walk starts and is destroyed after the
// reverse table.
#define ZAVRIN_REVERSE_TABLE(name, forward)                    \
    const MorseReverseTable &name()                            \
    {                                                          \
        static const MorseReverseTable t = buildReverse(forward()); \
        return t;                                              \
    }
ZAVRIN_REVERSE_TABLE(textByMorse, morseByText)
ZAVRIN_REVERSE_TABLE(textByWabunMorse, wabunMorseByText)
ZAVRIN_REVERSE_TABLE(textByCyrillicMorse, cyrillicMorseByText)
ZAVRIN_REVERSE_TABLE(textByGreekMorse, greekMorseByText)
ZAVRIN_REVERSE_TABLE(textByHebrewMorse, hebrewMorseByText)
ZAVRIN_REVERSE_TABLE(textByArabicMorse, arabicMorseByText)
ZAVRIN_REVERSE_TABLE(textByKoreanSkatsMorse, koreanSkatsMorseByText)
#undef ZAVRIN_REVERSE_TABLE

const MorseTable &forwardTableForCodeSet(MorseCodeSetId set)
{
    switch (set) {
    case MorseCodeSetId::international:
    case MorseCodeSetId::vietnameseTelex: return morseByText();
    case MorseCodeSetId::japaneseWabun: return wabunMorseByText();
    case MorseCodeSetId::cyrillic: return cyrillicMorseByText();
    case MorseCodeSetId::greek: return greekMorseByText();
    case MorseCodeSetId::hebrew: return hebrewMorseByText();
    case MorseCodeSetId::arabic: return arabicMorseByText();
    case MorseCodeSetId::koreanSkats: return koreanSkatsMorseByText();
    }
    // A value outside the enumeration falls back to International, so the caller gets a usable
    // reference in any case.
    return morseByText();
}

// Has to pair each set with the reverse of the table that forwardTableForCodeSet gives; a mismatch
// would decode a set's own output into other symbols.
const MorseReverseTable &textByMorseForCodeSet(MorseCodeSetId set)
{
    switch (set) {
    case MorseCodeSetId::international:
    case MorseCodeSetId::vietnameseTelex: return textByMorse();
    case MorseCodeSetId::japaneseWabun: return textByWabunMorse();
    case MorseCodeSetId::cyrillic: return textByCyrillicMorse();
    case MorseCodeSetId::greek: return textByGreekMorse();
    case MorseCodeSetId::hebrew: return textByHebrewMorse();
    case MorseCodeSetId::arabic: return textByArabicMorse();
    case MorseCodeSetId::koreanSkats: return textByKoreanSkatsMorse();
    }
    return textByMorse();
}

// Unlike the two functions above, this has no International fallback: nullptr says that the set
// shows no hints.
static const MorseHintTable *hintTableForCodeSet(MorseCodeSetId set)
{
    switch (set) {
    case MorseCodeSetId::japaneseWabun: return &wabunSourceBySymbol();
    case MorseCodeSetId::cyrillic: return &cyrillicSourceBySymbol();
    case MorseCodeSetId::greek: return &greekSourceBySymbol();
    case MorseCodeSetId::hebrew: return &hebrewSourceBySymbol();
    case MorseCodeSetId::arabic: return &arabicSourceBySymbol();
    case MorseCodeSetId::koreanSkats: return &koreanSkatsSourceBySymbol();
    case MorseCodeSetId::international:
    case MorseCodeSetId::vietnameseTelex: return nullptr;
    }
    return nullptr;
}

QList<MorseCodeSetEntry> entriesForMorseCodeSet(MorseCodeSetId set)
{
    // Must come before the table lookup, which would answer with the International table and list
    // plain Latin letters instead of the Telex rows.
    if (set == MorseCodeSetId::vietnameseTelex)
        return vietnameseTelexMorseEntries();

    const MorseTable &table = forwardTableForCodeSet(set);
    const MorseHintTable *hints = hintTableForCodeSet(set);
    QList<MorseCodeSetEntry> entries;
    entries.reserve(table.size());
    for (const MorseTable::Row &row : table.rows()) {
        // Stays nullopt for a set without hints and for single rows without one. In the Greek set
        // U+0391 gives ".-" with "alpha", while the digit 5 gives "....." with no source.
        std::optional<QString> source;
        if (hints) {
            const auto it = hints->constFind(row.symbolText);
            if (it != hints->constEnd())
                source = *it;
        }
        entries.append({row.symbolText, row.pattern, source});
    }
    return entries;
}

namespace detail {

// Expects upper-case input, as the International letters have no lower-case keys: "AW" gives ".-
// .--", "aw" an empty string. Whitespace has no pattern either, so a gap between words is not
// kept.
QString internationalSourceToMorse(QStringView text)
{
    QString out;
    text::forEachCodePoint(text, [&](char32_t c) {
        if (const QString *pattern = morseByText().patternFor(c)) {
            // The space is added only once a further pattern is found, so a skipped character
            // leaves no double or trailing space: "A#B" gives ".- -...".
            if (!out.isEmpty())
                out.append(u' ');
            out.append(*pattern);
        }
    });
    return out;
}

} // namespace detail

} // namespace zavrin
