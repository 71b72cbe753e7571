#include "morse_codec.h"

#include "core/morse/latin_accent_stripper.h"
#include "core/morse/morse_code_tables.h"
#include "core/morse/morse_romanizer.h"
#include "core/morse/native_script_folding.h"
#include "core/text/code_point_text_table.h"
#include "core/text/grapheme_boundaries.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace zavrin {

namespace {

using text::isWhitespace;

// ---- output ---------------------------------------------------------------------------------

// Writes UTF-16 units straight into a QString's buffer: the codec's loops run once per input
// character, and QString::append's per-call checks would cost as much as the work itself.
class TextWriter {
public:
    using Sink = std::function<void(QStringView)>;

    explicit TextWriter(qsizetype capacity, const Sink *sink = nullptr)
        : _text(std::max<qsizetype>(sink ? std::min(capacity, sinkPiece) : capacity, 16), Qt::Uninitialized)
        , _sink(sink)
    {
        _at(0);
    }

    bool isEmpty() const { return _written == 0 && _p == _begin; }

    // Makes room for n more units; every put below must be covered by a reserve.
    void reserve(qsizetype n)
    {
        if (_end - _p < n)
            _makeRoom(n);
    }
    void put(char16_t u) { *_p++ = u; }
    void put(const char16_t *units, qsizetype n)
    {
            std::memcpy(_p, units, size_t(n) * sizeof(char16_t));
        _p += n;
    }
    void put(QStringView s) { put(s.utf16(), s.size()); }
    // The same for a source that can be read paddedUnits past its end, into room reserved for
    // paddedUnits more: short pieces are copied as one fixed-size block, which compilers turn
    // into a single move instead of a call.
    static constexpr qsizetype paddedUnits = 8;
    void putPadded(const char16_t *units, qsizetype n)
    {
        if (n <= paddedUnits)
            std::memcpy(_p, units, paddedUnits * sizeof(char16_t));
        else
            std::memcpy(_p, units, size_t(n) * sizeof(char16_t));
        _p += n;
    }
    void putWordGap()
    {
        put(u' ');
        put(u' ');
        put(u' ');
    }

    // The text written; with a sink, hands it the rest and returns nothing.
    QString take()
    {
        if (_sink) {
            _flush();
            return {};
        }
        _text.truncate(_p - _begin);
        // A small result gives back what the estimate reserved; a large one keeps its
        // untouched capacity, which costs address space but no memory.
        if (_text.size() < 32768 && _text.capacity() > 2 * _text.size() + 64)
            _text.squeeze();
        _begin = _p = _end = nullptr;
        return std::move(_text);
    }

private:
    // With a sink, output leaves in pieces of this many units.
    static constexpr qsizetype sinkPiece = 1 << 16;

    void _at(qsizetype used)
    {
        _begin = reinterpret_cast<char16_t *>(_text.data());
        _p = _begin + used;
        _end = _begin + _text.size();
    }
    void _flush()
    {
        if (_p == _begin)
            return;
        (*_sink)(QStringView(_begin, _p - _begin));
        _written += _p - _begin;
        _p = _begin;
    }
    void _makeRoom(qsizetype n)
    {
        if (_sink) {
            _flush();
            if (_end - _p >= n)
                return;
        }
        const qsizetype used = _p - _begin;
        _text.resize(std::max(2 * _text.size(), used + n));
        _at(used);
    }

    QString _text;
    const Sink *_sink;
    qsizetype _written = 0; // units already handed to the sink
    char16_t *_begin = nullptr;
    char16_t *_p = nullptr;
    char16_t *_end = nullptr;
};

// Compares two texts produced piece by piece without keeping either: the side that is
// ahead keeps only the units the other has not reached yet.
class PieceComparer {
public:
    void left(const char16_t *units, qsizetype n) { _feed(true, units, n); }
    void right(const char16_t *units, qsizetype n) { _feed(false, units, n); }
    bool differs() const { return _differs; }
    bool equal() const { return !_differs && _aheadPos == qsizetype(_ahead.size()); }

private:
    void _feed(bool isLeft, const char16_t *units, qsizetype n)
    {
        if (_differs || n == 0)
            return;
        const qsizetype pending = qsizetype(_ahead.size()) - _aheadPos;
        if (pending == 0 || _leftAhead == isLeft) {
            if (pending == 0) {
                _ahead.clear();
                _aheadPos = 0;
            }
            _ahead.append(units, size_t(n));
            _leftAhead = isLeft;
            return;
        }
        const qsizetype k = std::min(pending, n);
        if (std::memcmp(_ahead.data() + _aheadPos, units, size_t(k) * sizeof(char16_t)) != 0) {
            _differs = true;
            return;
        }
        _aheadPos += k;
        if (k < n) {
            _ahead.assign(units + k, size_t(n - k));
            _aheadPos = 0;
            _leftAhead = isLeft;
        }
    }

    std::u16string _ahead;
    qsizetype _aheadPos = 0;
    bool _leftAhead = false;
    bool _differs = false;
};

// ---- folds ----------------------------------------------------------------------------------

// The walk shared by every normalization: applies fold to each non-whitespace code point
// and collapses whitespace. Leading and trailing whitespace disappear and each inner run
// becomes one space; a character that folds to nothing still ends a run.
template <typename Fold>
QString collapsingWalk(QStringView input, Fold &&fold)
{
    QString result;
    result.reserve(input.size());
    bool pendingSpace = false;
    text::forEachCodePoint(input, [&](char32_t c) {
        if (isWhitespace(c)) {
            pendingSpace = !result.isEmpty();
            return;
        }
        if (pendingSpace)
            result.append(u' ');
        fold(c, result);
        pendingSpace = false;
    });
    return result;
}

void appendUpper(QString &out, char32_t c)
{
    if (c < 0x80) {
        out.append(QChar(char16_t(c >= 'a' && c <= 'z' ? c - 32 : c)));
        return;
    }
    out.append(text::upperCase(c));
}

QString latinFold(char32_t c)
{
    const auto &overrides = MorseCodec::latinFoldOverrides();
    if (const auto it = overrides.constFind(c); it != overrides.constEnd())
        return *it;
    return stripLatinAccents(c);
}

// latinFold, and its upper case, from tables.
QStringView latinFoldOf(char32_t c)
{
    static const text::CodePointTextTable table(&latinFold);
    return table(c);
}

QStringView upperLatinFoldOf(char32_t c)
{
    static const text::CodePointTextTable table([](char32_t c) { return latinFold(c).toUpper(); });
    return table(c);
}

// Below Greek, no step of the romanizer changes anything, and every character has a fixed
// fold; the International set keeps these per UTF-16 unit so that Latin text is encoded with
// table lookups alone.
constexpr char16_t latinUnitLimit = 0x0370;

// What one unit below latinUnitLimit contributes to each text of an International encoding.
struct LatinUnit {
    struct Piece {
        quint32 offset = 0;
        quint32 size = 0;
    };
    Piece morse;   // its symbols' patterns joined by one space
    Piece source;  // its fold in upper case: its part of sourceText
    Piece display; // its fold in the user's case: its part of the display text
    Piece upper;   // the unit in upper case: its part of the comparison text
    bool whitespace = false;
    bool sourceIsUpper = false; // source and upper are the same text
    // The fold holds whitespace or a surrogate, or its display form does not upper-case to
    // its source: such a unit is left to the general path, which handles anything.
    bool general = false;
};

class LatinUnitTable {
public:
    LatinUnitTable();

    const LatinUnit &operator[](char16_t u) const { return _units[u]; }
    const char16_t *units(LatinUnit::Piece piece) const { return _pool.data() + piece.offset; }
    QStringView view(LatinUnit::Piece piece) const { return {units(piece), qsizetype(piece.size)}; }

    // The longest piece of each kind, for sizing outputs.
    qsizetype maxMorse = 0;
    qsizetype maxSource = 0;
    qsizetype maxDisplay = 0;

private:
    LatinUnit::Piece _add(QStringView s)
    {
        const LatinUnit::Piece piece{quint32(_pool.size()), quint32(s.size())};
        _pool.insert(_pool.end(), s.utf16(), s.utf16() + s.size());
        return piece;
    }

    std::array<LatinUnit, latinUnitLimit> _units{};
    std::vector<char16_t> _pool; // padded for TextWriter::putPadded
};

void appendInternationalFold(char32_t c, QString &out);

LatinUnitTable::LatinUnitTable()
{
    const MorseTable &table = morseByText();
    for (char16_t u = 0; u < latinUnitLimit; ++u) {
        LatinUnit &unit = _units[u];
        unit.whitespace = isWhitespace(u);
        if (unit.whitespace)
            continue;
        QString source;
        appendInternationalFold(u, source);
        const QString display = u < 0x80 ? QString(QChar(u)) : latinFold(u);
        QString upper;
        appendUpper(upper, u);
        QString morse;
        for (const QChar q : std::as_const(source)) {
            if (isWhitespace(q.unicode()) || q.isSurrogate())
                unit.general = true;
            if (!morse.isEmpty())
                morse.append(u' ');
            const QString *pattern = table.patternFor(char32_t(q.unicode()));
            morse.append(pattern ? *pattern : QStringLiteral("?"));
            // Whether it joins a "?" before it into one character depends on its neighbours.
            if (!pattern && text::extendsGraphemeCluster(q.unicode()))
                unit.general = true;
        }
        unit.general = unit.general || display.toUpper() != source;
        unit.morse = _add(morse);
        unit.source = _add(source);
        unit.display = _add(display);
        unit.upper = _add(upper);
        unit.sourceIsUpper = source == upper;
        maxMorse = std::max(maxMorse, morse.size());
        maxSource = std::max(maxSource, source.size());
        maxDisplay = std::max(maxDisplay, display.size());
    }
    _pool.insert(_pool.end(), TextWriter::paddedUnits, u'\0');
}

const LatinUnitTable &latinUnitTable()
{
    static const LatinUnitTable table;
    return table;
}

void appendInternationalFold(char32_t c, QString &out)
{
    if (c < 0x80) {
        appendUpper(out, c);
        return;
    }
    out.append(upperLatinFoldOf(c));
}

// The same fold, from the table where it has the unit.
void appendInternationalFoldFast(char32_t c, QString &out)
{
    if (c < latinUnitLimit) {
        const LatinUnitTable &table = latinUnitTable();
        const LatinUnit &unit = table[char16_t(c)];
        if (!unit.general) {
            out.append(table.view(unit.source));
            return;
        }
    }
    appendInternationalFold(c, out);
}

QString normalizeText(QStringView text, MorseCodeSetId set)
{
    if (set == MorseCodeSetId::international || set == MorseCodeSetId::vietnameseTelex) {
        const QString rewritten = set == MorseCodeSetId::international ? MorseRomanizer::romanize(text)
                                                                       : vietnameseTelexMorseSource(text);
        return collapsingWalk(rewritten, appendInternationalFoldFast);
    }
    return collapsingWalk(text, [set](char32_t c, QString &out) { out.append(foldedMorseCharacter(set, c)); });
}

QString sourceTextToMorse(QStringView sourceText, MorseCodeSetId set, const TextWriter::Sink *sink = nullptr)
{
    const MorseTable &table = forwardTableForCodeSet(set);
    TextWriter morse(sourceText.size() * 4, sink);
    // What the set cannot send is one "?" per character the user sees: an emoji made of
    // several code points (joined by zero-width joiners, with a skin tone) is one "?".
    text::GraphemeBoundaries characters(sourceText);
    bool wordHasSymbols = false;
    bool lastWasUnknown = false;
    qsizetype i = 0;
    while (i < sourceText.size()) {
        const qsizetype at = i;
        const char32_t c = text::nextCodePoint(sourceText, i);
        if (isWhitespace(c)) {
            wordHasSymbols = false;
            lastWasUnknown = false;
            continue;
        }
        const QString *pattern = table.patternFor(c);
        if (!pattern && lastWasUnknown && !characters.isBoundary(at))
            continue; // the rest of a character already sent as "?"
        morse.reserve(3 + (pattern ? pattern->size() : 1));
        if (wordHasSymbols)
            morse.put(u' ');
        else if (!morse.isEmpty())
            morse.putWordGap();
        if (pattern)
            morse.put(*pattern);
        else
            morse.put(u'?');
        wordHasSymbols = true;
        lastWasUnknown = !pattern;
    }
    return morse.take();
}

// Whether collapsingWalk over input, with piece(c) as the fold of each code point, gives
// expected; found without making that text, and as soon as the two part.
template <typename Piece>
bool collapsedEquals(QStringView input, QStringView expected, Piece &&piece)
{
    qsizetype at = 0; // units of the walk's text so far, all equal to expected's
    bool pendingSpace = false;
    qsizetype i = 0;
    while (i < input.size()) {
        const char32_t c = text::nextCodePoint(input, i);
        if (isWhitespace(c)) {
            pendingSpace = at > 0;
            continue;
        }
        if (pendingSpace) {
            if (at == expected.size() || expected[at] != u' ')
                return false;
            ++at;
            pendingSpace = false;
        }
        const QStringView folded = piece(c);
        if (expected.size() - at < folded.size() || expected.sliced(at, folded.size()) != folded)
            return false;
        at += folded.size();
    }
    return at == expected.size();
}

bool hasUnpairedSurrogate(QStringView text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (!QChar::isSurrogate(u))
            continue;
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        else
            return true;
    }
    return false;
}

// Whether sourceText differs from the input in upper case with its whitespace collapsed.
bool sourceDiffersFromInput(QStringView input, QStringView sourceText)
{
    return !collapsedEquals(input, sourceText, [](char32_t c) { return text::upperCase(c); });
}

QString normalizeInternationalDisplayText(QStringView text)
{
    return collapsingWalk(text, [](char32_t c, QString &out) {
        if (c < 0x80)
            text::appendCodePoint(out, c);
        else
            out.append(latinFoldOf(c));
    });
}

bool hasCase(char32_t c)
{
    return text::upperCase(c) != text::lowerCase(c);
}

bool isLatinSourceInput(QStringView input)
{
    bool hasLatinLetter = false;
    qsizetype i = 0;
    while (i < input.size()) {
        const char32_t c = text::nextCodePoint(input, i);
        if (text::isLatinLetter(c)) {
            hasLatinLetter = true;
            continue;
        }
        const bool allowed = c <= 0x40 || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E)
            || (c >= 0x300 && c <= 0x36F) || (c >= 0x2000 && c <= 0x206F);
        if (!allowed)
            return false;
    }
    return hasLatinLetter;
}

QString capitalizeSourceWord(QStringView word)
{
    if (word.isEmpty())
        return {};
    return word.left(1).toString().toUpper() + word.mid(1).toString().toLower();
}

QString applyWordCasing(QStringView sourceWord, QStringView inputWord)
{
    int cased = 0;
    int upper = 0;
    bool firstIsUpper = false;
    text::forEachCodePoint(inputWord, [&](char32_t c) {
        if (!hasCase(c))
            return;
        const bool isUpper = text::fromCodePoint(c) == text::upperCase(c);
        if (cased == 0)
            firstIsUpper = isUpper;
        ++cased;
        upper += isUpper ? 1 : 0;
    });
    if (cased == 0)
        return sourceWord.toString();
    if (upper == cased)
        return sourceWord.toString().toUpper();
    if (upper == 0)
        return sourceWord.toString().toLower();
    if (firstIsUpper && upper == 1)
        return capitalizeSourceWord(sourceWord);
    return sourceWord.toString();
}

std::optional<QString> caseSourceTextLikeLatinInput(QStringView input, QStringView sourceText)
{
    if (!isLatinSourceInput(input))
        return std::nullopt;
    const QList<QStringView> inputWords = text::splitWords(text::trimmed(input));
    const QList<QStringView> sourceWords = text::splitWords(text::trimmed(sourceText));
    if (inputWords.size() != sourceWords.size())
        return std::nullopt;
    QString out;
    out.reserve(sourceText.size());
    for (qsizetype i = 0; i < sourceWords.size(); ++i) {
        if (i > 0)
            out.append(u' ');
        out.append(applyWordCasing(sourceWords[i], inputWords[i]));
    }
    return out;
}

QString displaySourceText(QStringView input, const QString &sourceText, MorseCodeSetId set)
{
    if (set == MorseCodeSetId::vietnameseTelex)
        return caseSourceTextLikeLatinInput(input, sourceText).value_or(sourceText);
    if (set != MorseCodeSetId::international)
        return sourceText;
    bool displayFits = false;
    if (hasUnpairedSurrogate(input)) {
        // Upper-casing a whole text turns its unpaired surrogates into U+FFFD once any of its
        // characters changes, which no character-by-character comparison can tell.
        const QString display = normalizeInternationalDisplayText(input);
        if (display.toUpper() == sourceText)
            return display;
    } else {
        // The display text in upper case is compared as it is made, so that an input it cannot
        // stand for (another script, romanized) costs no display text at all.
        displayFits = collapsedEquals(input, sourceText, [](char32_t c) {
            return c < 0x80 ? text::upperCase(c) : upperLatinFoldOf(c);
        });
    }
    if (displayFits)
        return normalizeInternationalDisplayText(input);
    return caseSourceTextLikeLatinInput(input, sourceText).value_or(sourceText);
}

// ---- International encoding of Latin text ---------------------------------------------------

bool isLatinUnitText(QStringView text)
{
    return std::none_of(text.utf16(), text.utf16() + text.size(), [](char16_t u) { return u >= latinUnitLimit; });
}

// Every unit in the Latin table and none of them left to the general path.
bool isPlainLatinText(QStringView text)
{
    if (!isLatinUnitText(text))
        return false;
    const LatinUnitTable &table = latinUnitTable();
    return std::none_of(text.utf16(), text.utf16() + text.size(), [&](char16_t u) { return table[u].general; });
}

// The morse of a text whose every unit is in the Latin table; nullopt as soon as one is not,
// for the general path to take over.
std::optional<QString> latinTextToMorse(QStringView text, const TextWriter::Sink *sink = nullptr)
{
    const LatinUnitTable &table = latinUnitTable();
    // Every unit gives at most its longest pattern group and a word gap before it.
    const qsizetype perUnit = table.maxMorse + 3 + TextWriter::paddedUnits;
    TextWriter morse(text.size() * (table.maxMorse + 3) + TextWriter::paddedUnits, sink);
    bool wordHasSymbols = false;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u >= latinUnitLimit)
            return std::nullopt;
        morse.reserve(perUnit);
        const LatinUnit &unit = table[u];
        if (unit.whitespace) {
            wordHasSymbols = false;
            continue;
        }
        if (unit.general)
            return std::nullopt;
        if (unit.morse.size == 0)
            continue; // folds to nothing
        if (wordHasSymbols)
            morse.put(u' ');
        else if (!morse.isEmpty())
            morse.putWordGap();
        morse.putPadded(table.units(unit.morse), unit.morse.size);
        wordHasSymbols = true;
    }
    return morse.take();
}

// Every field of the International encoding of such a text in one pass. The display text
// upper-cases to sourceText unit by unit, so it is always what the user sees.
std::optional<MorseTextEncoding> encodeLatinText(QStringView text)
{
    const LatinUnitTable &table = latinUnitTable();
    const qsizetype n = text.size();
    constexpr qsizetype padding = TextWriter::paddedUnits;
    TextWriter morse(n * (table.maxMorse + 3) + padding);
    TextWriter source(n * (table.maxSource + 1) + padding);
    TextWriter display(n * (table.maxDisplay + 1) + padding);
    PieceComparer changed; // sourceText against the input in upper case, collapsed alike
    bool wordHasSymbols = false;
    bool pendingSpace = false;
    bool comparisonStarted = false;
    bool pendingComparisonSpace = false;
    static constexpr char16_t space = u' ';
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u >= latinUnitLimit)
            return std::nullopt;
        const LatinUnit &unit = table[u];
        if (unit.whitespace) {
            wordHasSymbols = false;
            pendingSpace = !source.isEmpty();
            pendingComparisonSpace = comparisonStarted;
            continue;
        }
        if (unit.general)
            return std::nullopt;
        if (pendingSpace) {
            source.put(u' ');
            display.put(u' ');
        }
        source.putPadded(table.units(unit.source), unit.source.size);
        display.putPadded(table.units(unit.display), unit.display.size);
        // Once the texts differ, or while they agree unit by unit, there is nothing to compare.
        if (!changed.differs() && !(unit.sourceIsUpper && pendingSpace == pendingComparisonSpace && changed.equal())) {
            if (pendingSpace)
                changed.left(&space, 1);
            if (pendingComparisonSpace)
                changed.right(&space, 1);
            changed.left(table.units(unit.source), unit.source.size);
            changed.right(table.units(unit.upper), unit.upper.size);
        }
        pendingSpace = false;
        pendingComparisonSpace = false;
        comparisonStarted = true;
        if (unit.morse.size == 0)
            continue;
        if (wordHasSymbols)
            morse.put(u' ');
        else if (!morse.isEmpty())
            morse.putWordGap();
        morse.putPadded(table.units(unit.morse), unit.morse.size);
        wordHasSymbols = true;
    }
    MorseTextEncoding encoding;
    encoding.morse = morse.take();
    encoding.sourceText = source.take();
    encoding.displaySourceText = display.take();
    encoding.sourceChanged = !changed.equal();
    return encoding;
}

// ---- pattern texts --------------------------------------------------------------------------

constexpr char16_t withoutLookAlike(char16_t u)
{
    switch (u) {
    case 0x00B7:
    case 0x2022: return u'.';
    case 0x2013:
    case 0x2014: return u'-';
    case u'|': return u'/';
    default: return u;
    }
}

// What one unit of an input pattern text is, look-alikes read as what they stand for, as bits:
// every unit of a symbol has symbolBit; a dash, or its look-alike, dashBit; a unit other than a
// dot or a dash otherBit; a look-alike lookAlikeBit.
namespace mark {
constexpr quint8 symbolBit = 0x01;
constexpr quint8 dashBit = 0x02;
constexpr quint8 otherBit = 0x04;
constexpr quint8 lookAlikeBit = 0x08;
constexpr quint8 wordGap = 0x10;
constexpr quint8 space = 0x20;
constexpr quint8 dot = symbolBit;
constexpr quint8 dash = symbolBit | dashBit;
constexpr quint8 other = symbolBit | otherBit;
} // namespace mark

constexpr std::array<quint8, 128> asciiMarkClasses = [] {
    std::array<quint8, 128> classes{};
    for (char16_t u = 0; u < 128; ++u)
        classes[u] = isWhitespace(u) ? mark::space : mark::other;
    classes[u'.'] = mark::dot;
    classes[u'-'] = mark::dash;
    classes[u'/'] = mark::wordGap;
    classes[u'|'] = mark::wordGap;
    return classes;
}();

inline quint8 markClassOf(char16_t u)
{
    if (u < 128)
        return asciiMarkClasses[u];
    switch (u) {
    case 0x00B7:
    case 0x2022: return mark::dot | mark::lookAlikeBit;
    case 0x2013:
    case 0x2014: return mark::dash | mark::lookAlikeBit;
    default: return isWhitespace(u) ? mark::space : mark::other;
    }
}

// Decoding by array index: a symbol of up to maxIndexedMarks dots and dashes, read as the
// binary digits of a number behind a leading 1, indexes the answer directly. Anything else
// is looked up by its text.
constexpr int maxIndexedMarks = 10;

// One symbol of an input pattern text: its units [begin, end) and, when it is only dots and
// dashes and short enough, its index (else 0); plain when no look-alike stands in it.
struct SymbolToken {
    qsizetype begin;
    qsizetype end;
    unsigned index;
    bool plain;
};

// Walks an input pattern text once and calls onSymbol(SymbolToken) for each symbol and
// onGap() for each word gap: "/" or "|", or a run of three or more whitespace characters
// (one or two only part symbols). Gaps are reported only between two symbols, never twice
// in a row.
template <typename OnSymbol, typename OnGap>
void forEachToken(QStringView morse, OnSymbol &&onSymbol, OnGap &&onGap)
{
    const char16_t *const units = morse.utf16();
    const qsizetype n = morse.size();
    bool anySymbol = false;
    bool gapPending = false; // a gap is only reported once a symbol follows it
    qsizetype i = 0;
    while (i < n) {
        quint8 c = markClassOf(units[i]);
        if (c == mark::space) {
            const qsizetype runStart = i;
            do
                ++i;
            while (i < n && markClassOf(units[i]) == mark::space);
            if (i - runStart >= 3)
                gapPending = anySymbol;
            continue;
        }
        if (c == mark::wordGap) {
            gapPending = anySymbol;
            ++i;
            continue;
        }
        const qsizetype begin = i;
        unsigned index = 1; // marks past maxIndexedMarks shift out: such a symbol is not indexed
        quint8 seen = 0;
        do {
            index = index << 1 | unsigned((c & mark::dashBit) >> 1);
            seen |= c;
            ++i;
        } while (i < n && ((c = markClassOf(units[i])) & mark::symbolBit));
        if (gapPending) {
            onGap();
            gapPending = false;
        }
        const bool indexable = !(seen & mark::otherBit) && i - begin <= maxIndexedMarks;
        onSymbol(SymbolToken{begin, i, indexable ? index : 0u, !(seen & mark::lookAlikeBit)});
        anySymbol = true;
    }
    // A gap still pending here would be a trailing gap: dropped.
}

QString withoutLookAlikes(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    std::transform(s.utf16(), s.utf16() + s.size(), reinterpret_cast<char16_t *>(out.data()), withoutLookAlike);
    return out;
}

class DecodeIndex {
public:
    explicit DecodeIndex(const MorseReverseTable &reverse) : _reverse(reverse)
    {
        _longestAnswer = unknown().size();
        for (const QString &value : _reverse)
            _longestAnswer = std::max(_longestAnswer, value.size());
        for (const QString &value : MorseCodec::prosignByMorse())
            _longestAnswer = std::max(_longestAnswer, value.size());
        for (unsigned code = 2; code < _answers.size(); ++code) {
            QString pattern;
            for (int bit = int(std::bit_width(code)) - 2; bit >= 0; --bit)
                pattern.append((code >> bit) & 1 ? u'-' : u'.');
            _answers[code] = &answerFor(pattern);
            _singleUnitAnswers[code] = _answers[code]->size() == 1 ? _answers[code]->front().unicode() : u'\0';
        }
    }

    // The reverse table's symbol, else the prosign, else "?".
    const QString &answerFor(const QString &key) const
    {
        if (const auto it = _reverse.constFind(key); it != _reverse.constEnd())
            return *it;
        const auto &prosigns = MorseCodec::prosignByMorse();
        if (const auto p = prosigns.constFind(key); p != prosigns.constEnd())
            return *p;
        return unknown();
    }

    // The answer when it is one unit, else 0; for indexed symbols only.
    char16_t singleUnitAnswer(unsigned index) const { return _singleUnitAnswers[index]; }

    const QString &answerFor(const char16_t *units, const SymbolToken &token) const
    {
        if (token.index != 0)
            return *_answers[token.index];
        const qsizetype n = token.end - token.begin;
        QString key(n, Qt::Uninitialized);
        std::transform(units + token.begin, units + token.end, reinterpret_cast<char16_t *>(key.data()),
                       withoutLookAlike);
        return answerFor(key);
    }

    qsizetype longestAnswer() const { return _longestAnswer; }

private:
    static const QString &unknown()
    {
        static const QString text = QStringLiteral("?");
        return text;
    }

    const MorseReverseTable &_reverse;
    qsizetype _longestAnswer = 1;
    std::array<const QString *, (2u << maxIndexedMarks)> _answers{};
    std::array<char16_t, (2u << maxIndexedMarks)> _singleUnitAnswers{};
};

const DecodeIndex &decodeIndexFor(MorseCodeSetId set)
{
    switch (set) {
    case MorseCodeSetId::international:
    case MorseCodeSetId::vietnameseTelex: {
        static const DecodeIndex index(textByMorseForCodeSet(MorseCodeSetId::international));
        return index;
    }
    case MorseCodeSetId::japaneseWabun: {
        static const DecodeIndex index(textByMorseForCodeSet(set));
        return index;
    }
    case MorseCodeSetId::cyrillic: {
        static const DecodeIndex index(textByMorseForCodeSet(set));
        return index;
    }
    case MorseCodeSetId::greek: {
        static const DecodeIndex index(textByMorseForCodeSet(set));
        return index;
    }
    case MorseCodeSetId::hebrew: {
        static const DecodeIndex index(textByMorseForCodeSet(set));
        return index;
    }
    case MorseCodeSetId::arabic: {
        static const DecodeIndex index(textByMorseForCodeSet(set));
        return index;
    }
    case MorseCodeSetId::koreanSkats: {
        static const DecodeIndex index(textByMorseForCodeSet(set));
        return index;
    }
    }
    Q_UNREACHABLE();
}

} // namespace

const QHash<char32_t, QString> &MorseCodec::latinFoldOverrides()
{
    static const QHash<char32_t, QString> table = {
        {U'\u00DF', QStringLiteral("ss")}, {U'\u1E9E', QStringLiteral("SS")}, {U'\u00D0', QStringLiteral("D")},
        {U'\u00F0', QStringLiteral("d")},  {U'\u0110', QStringLiteral("D")},  {U'\u0111', QStringLiteral("d")},
        {U'\u018F', QStringLiteral("E")},  {U'\u0259', QStringLiteral("e")},  {U'\u02BE', QString()},
        {U'\u02BF', QString()},            {U'\u02BC', QStringLiteral("'")},  {U'\u2018', QStringLiteral("'")},
        {U'\u2019', QStringLiteral("'")},  {U'\u201C', QStringLiteral("\"")}, {U'\u201D', QStringLiteral("\"")},
    };
    return table;
}

const QHash<QString, QString> &MorseCodec::prosignByMorse()
{
    static const QHash<QString, QString> table = {{QStringLiteral("...---..."), QStringLiteral("SOS")}};
    return table;
}

MorseTextEncoding MorseCodec::encodeText(QStringView text, MorseCodeSetId codeSet) const
{
    if (codeSet == MorseCodeSetId::international && isLatinUnitText(text)) {
        if (auto latin = encodeLatinText(text))
            return *std::move(latin);
    }
    MorseTextEncoding encoding;
    encoding.sourceText = normalizeText(text, codeSet);
    encoding.morse = sourceTextToMorse(encoding.sourceText, codeSet);
    encoding.displaySourceText = displaySourceText(text, encoding.sourceText, codeSet);
    encoding.sourceChanged = sourceDiffersFromInput(text, encoding.sourceText);
    return encoding;
}

QString MorseCodec::encodeMorse(QStringView text, MorseCodeSetId codeSet) const
{
    if (codeSet != MorseCodeSetId::international)
        return sourceTextToMorse(normalizeText(text, codeSet), codeSet);
    if (isLatinUnitText(text)) {
        if (auto latin = latinTextToMorse(text))
            return *std::move(latin);
    }
    // Romanized text is mostly Latin: what the romanizer gives is encoded like Latin input.
    const QString romanized = MorseRomanizer::romanize(text);
    if (isLatinUnitText(romanized)) {
        if (auto latin = latinTextToMorse(romanized))
            return *std::move(latin);
    }
    return sourceTextToMorse(collapsingWalk(romanized, appendInternationalFoldFast), codeSet);
}

void MorseCodec::encodeMorse(QStringView text, MorseCodeSetId codeSet,
                             const std::function<void(QStringView)> &sink) const
{
    if (codeSet != MorseCodeSetId::international) {
        sourceTextToMorse(normalizeText(text, codeSet), codeSet, &sink);
        return;
    }
    // The fast path is only taken when it is sure to finish: it cannot take back what it has
    // handed to the sink.
    if (isPlainLatinText(text)) {
        latinTextToMorse(text, &sink);
        return;
    }
    const QString romanized = MorseRomanizer::romanize(text);
    if (isPlainLatinText(romanized)) {
        latinTextToMorse(romanized, &sink);
        return;
    }
    sourceTextToMorse(collapsingWalk(romanized, appendInternationalFoldFast), codeSet, &sink);
}

QString MorseCodec::textToMorse(QStringView text) const
{
    return encodeMorse(text, MorseCodeSetId::international);
}

QList<detail::MorseToken> MorseCodec::_tokenizeMorse(QStringView morse)
{
    QList<detail::MorseToken> tokens;
    forEachToken(
        morse,
        [&](const SymbolToken &t) { tokens.append({withoutLookAlikes(morse.sliced(t.begin, t.end - t.begin)), false}); },
        [&] { tokens.append({QString(), true}); });
    return tokens;
}

QString MorseCodec::morseToText(QStringView morse, MorseCodeSetId codeSet) const
{
    const DecodeIndex &index = decodeIndexFor(codeSet);
    const qsizetype longest = index.longestAnswer();
    const char16_t *const units = morse.utf16();
    TextWriter out(morse.size() / 2 + 16);
    bool spaceWritten = true;
    forEachToken(
        morse,
        [&](const SymbolToken &token) {
            out.reserve(longest);
            if (const char16_t single = token.index ? index.singleUnitAnswer(token.index) : u'\0')
                out.put(single);
            else
                out.put(index.answerFor(units, token));
            spaceWritten = false;
        },
        [&] {
            if (!spaceWritten && !out.isEmpty()) {
                out.reserve(1);
                out.put(u' ');
                spaceWritten = true;
            }
        });
    QString text = out.take();
    const QStringView trimmed = text::trimmed(text);
    if (trimmed.size() != text.size())
        text = trimmed.toString();
    // The symbols as the script writes them: a kana with its voicing mark, jamo in syllables.
    switch (codeSet) {
    case MorseCodeSetId::japaneseWabun: return composeWabunText(text);
    case MorseCodeSetId::koreanSkats: return composeKoreanSkatsText(text);
    default: return text;
    }
}

MorseCodec::PatternUnit MorseCodec::patternUnit(char16_t unit)
{
    const quint8 c = markClassOf(unit);
    if (c == mark::space)
        return PatternUnit::space;
    if (c == mark::wordGap)
        return PatternUnit::wordGap;
    if (c & mark::otherBit)
        return PatternUnit::other;
    return (c & mark::dashBit) ? PatternUnit::dash : PatternUnit::dot;
}

QString MorseCodec::normalizeMorseSpacing(QStringView morse)
{
    const char16_t *const units = morse.utf16();
    TextWriter out(morse.size() + 16);
    bool previousWasSymbol = false;
    forEachToken(
        morse,
        [&](const SymbolToken &token) {
            const qsizetype n = token.end - token.begin;
            out.reserve(n + 1);
            if (previousWasSymbol)
                out.put(u' ');
            if (token.plain) {
                out.put(units + token.begin, n);
            } else {
                for (qsizetype k = token.begin; k < token.end; ++k)
                    out.put(withoutLookAlike(units[k]));
            }
            previousWasSymbol = true;
        },
        [&] {
            if (!out.isEmpty()) {
                out.reserve(3);
                out.putWordGap();
            }
            previousWasSymbol = false;
        });
    return out.take();
}

} // namespace zavrin
