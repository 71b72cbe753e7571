#pragma once

#include "practice_symbol_progress.h"

#include <QString>

namespace zavrin {

// One weak symbol as the practice screens list it.
struct PracticeSymbolMistake {
    QString symbol;
    QString morse; // International pattern; empty when the symbol has none
    qint64 correct = 0;
    qint64 wrong = 0;

    double accuracy() const { return PracticeSymbolProgress{correct, wrong}.accuracy(); }
    // Rounded to a whole percent, halves away from zero; 100 before any answer.
    int accuracyPercent() const;

    static PracticeSymbolMistake fromProgress(const QString &symbol, const PracticeSymbolProgress &progress);

    friend bool operator==(const PracticeSymbolMistake &, const PracticeSymbolMistake &) = default;
};

} // namespace zavrin
