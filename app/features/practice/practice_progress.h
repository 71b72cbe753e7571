#pragma once

#include "insertion_ordered_map.h"
#include "practice_symbol_mistake.h"
#include "practice_symbol_progress.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zavrin {

// Weights of candidate symbols for drawing a question: a missing entry or one below 1 weighs 1.
using PracticeWeights = InsertionOrderedMap<int>;

// The record of one practice mode: totals, the run of right answers and per-symbol counts.
struct PracticeProgress {
    static constexpr qsizetype maxWeakestSymbols = 8;

    qint64 correctCount = 0;
    qint64 wrongCount = 0;
    qint64 currentStreak = 0; // right answers since the last wrong one
    qint64 bestStreak = 0;
    // In the order the symbols were first answered, or as read from storage.
    InsertionOrderedMap<PracticeSymbolProgress> symbolStats;

    // Records an answer about the symbol that was asked, whatever the user chose.
    [[nodiscard]] PracticeProgress recordAnswer(bool isCorrect, const QString &symbol) const;

    // Symbols with at least one wrong answer: most wrong first, then lowest accuracy, then by
    // code unit. At most maxWeakestSymbols.
    QList<PracticeSymbolMistake> weakestSymbols() const;

    // One weight per given symbol, in the given order, favouring symbols answered wrongly or
    // seldom (1 to 12).
    PracticeWeights spacedRepetitionWeights(const QStringList &symbols) const;

    friend bool operator==(const PracticeProgress &, const PracticeProgress &) = default;
};

namespace detail {
// 1 + 4 per wrong answer + a low-accuracy term + a newness term, limited to 1..12; 4 when the
// symbol was never answered (no stats, or 0 and 0).
int spacedRepetitionWeight(const PracticeSymbolProgress *stats);
} // namespace detail

} // namespace zavrin
