/*
 * Turns answers into updated practice records and works out which symbols need the most drilling.
 * Recording an answer leaves the current record as it is and returns a changed copy, so the caller
 * has to keep the result. The ranking of mistakes and the question weights are both computed from
 * the per-symbol counts on each call; neither is stored.
 */
#include "practice_progress.h"

#include <algorithm>

namespace zavrin {

namespace detail {

int spacedRepetitionWeight(const PracticeSymbolProgress *stats)
{
    if (!stats || stats->answerCount() == 0)
        return 4;
    const double accuracy = stats->accuracy();
    const qint64 accuracyTerm = accuracy < 0.5 ? 4 : accuracy < 0.75 ? 2 : 0;
    // One right answer and no wrong ones gives 3, two give 2, three give 1 and four or more give
    // 0. A single wrong answer drops this term altogether.
    const qint64 newnessTerm = stats->wrong == 0 ? std::clamp<qint64>(4 - stats->correct, 0, 3) : 0;
    // Three wrong answers already reach the cap; stop there so large stored counts cannot overflow.
    const qint64 wrongTerm = 4 * std::min<qint64>(stats->wrong, 3);
    // Two wrong answers at an accuracy of 0.6 give 1 + 8 + 2 + 0 = 11; three wrong answers already
    // give at least 13, which is cut to 12.
    return int(std::clamp<qint64>(1 + wrongTerm + accuracyTerm + newnessTerm, 1, 12));
}

} // namespace detail

PracticeProgress PracticeProgress::recordAnswer(bool isCorrect, const QString &symbol) const
{
    PracticeProgress next = *this;
    next.symbolStats.insertOrAssign(symbol, symbolStats.value(symbol).recordAnswer(isCorrect));
    if (isCorrect) {
        next.correctCount = detail::incrementedCount(correctCount);
        next.currentStreak = detail::incrementedCount(currentStreak);
        // Compares with the streak that includes this answer, so a run passing the old best raises
        // it at once.
        next.bestStreak = std::max(bestStreak, next.currentStreak);
    } else {
        next.wrongCount = detail::incrementedCount(wrongCount);
        next.currentStreak = 0;
    }
    return next;
}

QList<PracticeSymbolMistake> PracticeProgress::weakestSymbols() const
{
    QList<PracticeSymbolMistake> mistakes;
    for (const auto &[symbol, stats] : symbolStats) {
        if (stats.wrong > 0)
            mistakes.append(PracticeSymbolMistake::fromProgress(symbol, stats));
    }
    // The symbol is the last tie-breaker because std::sort does not keep the order of equal
    // elements.
    std::sort(mistakes.begin(), mistakes.end(),
              [](const PracticeSymbolMistake &a, const PracticeSymbolMistake &b) {
                  if (a.wrong != b.wrong)
                      return a.wrong > b.wrong;
                  const double accuracyA = a.accuracy();
                  const double accuracyB = b.accuracy();
                  if (accuracyA != accuracyB)
                      return accuracyA < accuracyB;
                  return a.symbol < b.symbol;
              });
    // Without this check, resize would pad a shorter list with empty mistakes.
    if (mistakes.size() > maxWeakestSymbols)
        mistakes.resize(maxWeakestSymbols);
    return mistakes;
}

PracticeWeights PracticeProgress::spacedRepetitionWeights(const QStringList &symbols) const
{
    PracticeWeights weights;
    // A symbol without stats gives a null pointer here, which the weight function accepts as never
    // answered.
    for (const QString &symbol : symbols)
        weights.insertOrAssign(symbol, detail::spacedRepetitionWeight(symbolStats.find(symbol)));
    return weights;
}

} // namespace zavrin
