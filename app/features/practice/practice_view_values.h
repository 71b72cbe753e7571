#pragma once

#include "practice_mode.h"
#include "practice_progress.h"

#include <QString>
#include <QVariantList>

// What both practice screens show of their records, in the form their views bind to.
namespace zavrin {

// The text key of the mode's label ("practiceModeLetters", ...).
QString practiceModeLabelKey(PracticeMode mode);
// The mode button's cycle: letters, numbers, all, letters again.
PracticeMode nextPracticeModeInCycle(PracticeMode mode);
// The symbol's International Morse pattern, or empty.
QString practiceSymbolPattern(const QString &symbol);
// The weakest symbols as maps of symbol, morse, correct, wrong and accuracyPercent.
QVariantList practiceWeakSymbolValues(const PracticeProgress &progress);

} // namespace zavrin
