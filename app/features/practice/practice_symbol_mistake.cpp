/*
 * Builds a weak symbol's list entry from its counts and gives its whole-percent accuracy.
 */
#include "practice_symbol_mistake.h"

#include "core/morse/morse_code_tables.h"

namespace zavrin {

int PracticeSymbolMistake::accuracyPercent() const
{
    return correct == 0 && wrong == 0 ? 100 : detail::roundedPercent(correct, wrong);
}

PracticeSymbolMistake PracticeSymbolMistake::fromProgress(const QString &symbol,
                                                          const PracticeSymbolProgress &progress)
{
    // A symbol missing from the table gives a null pointer, and morse is then left empty.
    const QString *pattern = morseByText().patternFor(QStringView(symbol));
    return {symbol, pattern ? *pattern : QString(), progress.correct, progress.wrong};
}

} // namespace zavrin
