#pragma once

#include "morse_code_set.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zavrin {

// One ordered symbol-to-pattern table. Symbols are single code points; the order is the
// display order of the code table and the order in which the reverse table is built.
class MorseTable {
public:
    struct Row {
        char32_t symbol;
        QString symbolText;
        QString pattern;
    };

    explicit MorseTable(std::vector<Row> rows);

    const std::vector<Row> &rows() const { return _rows; }
    qsizetype size() const { return qsizetype(_rows.size()); }

    // The pattern for a one-code-point symbol, or nullptr when the table has no such key.
    const QString *patternFor(char32_t symbol) const
    {
        if (symbol > 0xFFFF)
            return _patternBeyondPlane(symbol);
        const qint16 page = _pageOf[symbol >> 8];
        if (page < 0)
            return nullptr;
        const qint16 row = _pages[size_t(page)][symbol & 0xFF];
        return row < 0 ? nullptr : &_rows[size_t(row)].pattern;
    }
    // Exact lookup of a one-character string; a longer or empty string is never a key.
    const QString *patternFor(QStringView symbol) const;
    bool contains(char32_t symbol) const { return patternFor(symbol) != nullptr; }

private:
    const QString *_patternBeyondPlane(char32_t symbol) const;

    std::vector<Row> _rows;
    // Rows by symbol: the Basic Multilingual Plane in pages of 256 code points (only the pages
    // that hold a symbol exist), which costs encoding one array read per character; the rest
    // in a map.
    std::array<qint16, 256> _pageOf;
    std::vector<std::array<qint16, 256>> _pages;
    std::unordered_map<char32_t, qsizetype> _indexBySymbol;
};

// Pattern to symbol. Built once on first use by walking the forward table in order; a later
// row with the same pattern replaces the earlier symbol. Read-only and shared afterwards.
using MorseReverseTable = QHash<QString, QString>;

// Symbol to Latin hint, for display.
using MorseHintTable = QHash<QString, QString>;

const MorseTable &morseByText();
const MorseTable &wabunMorseByText();
const MorseTable &cyrillicMorseByText();
const MorseTable &greekMorseByText();
const MorseTable &hebrewMorseByText();
const MorseTable &arabicMorseByText();
const MorseTable &koreanSkatsMorseByText();

const MorseHintTable &wabunSourceBySymbol();
const MorseHintTable &cyrillicSourceBySymbol();
const MorseHintTable &greekSourceBySymbol();
const MorseHintTable &hebrewSourceBySymbol();
const MorseHintTable &arabicSourceBySymbol();
const MorseHintTable &koreanSkatsSourceBySymbol();

const MorseReverseTable &textByMorse();
const MorseReverseTable &textByWabunMorse();
const MorseReverseTable &textByCyrillicMorse();
const MorseReverseTable &textByGreekMorse();
const MorseReverseTable &textByHebrewMorse();
const MorseReverseTable &textByArabicMorse();
const MorseReverseTable &textByKoreanSkatsMorse();

// The table a set encodes with; Vietnamese Telex uses the International table.
const MorseTable &forwardTableForCodeSet(MorseCodeSetId set);
const MorseReverseTable &textByMorseForCodeSet(MorseCodeSetId set);

// One row of a code table as the code table screen shows it.
struct MorseCodeSetEntry {
    QString symbol;
    QString morse;
    std::optional<QString> source;

    friend bool operator==(const MorseCodeSetEntry &, const MorseCodeSetEntry &) = default;
};

QList<MorseCodeSetEntry> entriesForMorseCodeSet(MorseCodeSetId set);

namespace detail {
// Each code point of the text looked up in the International table, joined by single
// spaces; characters without a pattern are left out.
QString internationalSourceToMorse(QStringView text);
} // namespace detail

} // namespace zavrin
