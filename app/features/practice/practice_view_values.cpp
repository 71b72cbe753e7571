/*
 * Maps practice modes, symbols and progress records to the keys and values shown on screen. The
 * functions keep no state; the weak symbol list is built anew at each call and does not follow
 * later changes to the progress.
 */
#include "practice_view_values.h"

#include "practice_symbol_mistake.h"

#include "core/morse/morse_code_tables.h"

#include <QVariantMap>

namespace zavrin {

QString practiceModeLabelKey(PracticeMode mode)
{
    switch (mode) {
    case PracticeMode::letters:
        return QStringLiteral("practiceModeLetters");
    case PracticeMode::numbers:
        return QStringLiteral("practiceModeNumbers");
    case PracticeMode::all:
        break;
    }
    // Reached for all, and also for a value outside the enumerators, so a key is returned either
    // way.
    return QStringLiteral("practiceModeAll");
}

PracticeMode nextPracticeModeInCycle(PracticeMode mode)
{
    switch (mode) {
    case PracticeMode::letters:
        return PracticeMode::numbers;
    case PracticeMode::numbers:
        return PracticeMode::all;
    case PracticeMode::all:
        break;
    }
    return PracticeMode::letters;
}

QString practiceSymbolPattern(const QString &symbol)
{
    // The lookup yields a null pointer for a symbol without a pattern, which becomes an empty
    // string here.
    const QString *pattern = morseByText().patternFor(QStringView(symbol));
    return pattern ? *pattern : QString();
}

QVariantList practiceWeakSymbolValues(const PracticeProgress &progress)
{
    QVariantList symbols;
    for (const PracticeSymbolMistake &mistake : progress.weakestSymbols()) {
        // One map per mistake, in the order weakestSymbols() gives. The key strings are the names
        // a view looks up, so renaming one breaks its bindings without a compile error.
        symbols.append(QVariantMap{
            {QStringLiteral("symbol"), mistake.symbol},
            {QStringLiteral("morse"), mistake.morse},
            {QStringLiteral("correct"), mistake.correct},
            {QStringLiteral("wrong"), mistake.wrong},
            {QStringLiteral("accuracyPercent"), mistake.accuracyPercent()},
        });
    }
    return symbols;
}

} // namespace zavrin
