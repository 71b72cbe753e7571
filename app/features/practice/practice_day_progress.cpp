/*
 * Derives percentages and goal shares from a day's two counts, and passes counting and JSON
 * through a temporary PracticeSymbolProgress, so a change there changes days too.
 */
#include "practice_day_progress.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace zavrin {

int PracticeDayProgress::accuracyPercent() const
{
    return answerCount() == 0 ? 0 : detail::roundedPercent(correct, wrong);
}

double PracticeDayProgress::completionRatio(int goal) const
{
    // Counts a goal of zero or less as reached, which also keeps zero out of the division.
    if (goal <= 0)
        return 1.0;
    // For a goal of 20, 5 answers give 0.25 and 30 give 1.0.
    return std::min(1.0, double(answerCount()) / double(goal));
}

PracticeDayProgress PracticeDayProgress::recordAnswer(bool isCorrect) const
{
    const PracticeSymbolProgress next = PracticeSymbolProgress{correct, wrong}.recordAnswer(isCorrect);
    return {next.correct, next.wrong};
}

nlohmann::ordered_json PracticeDayProgress::toJson() const
{
    return PracticeSymbolProgress{correct, wrong}.toJson();
}

PracticeDayProgress PracticeDayProgress::fromJson(const nlohmann::ordered_json &value)
{
    const PracticeSymbolProgress counts = PracticeSymbolProgress::fromJson(value);
    return {counts.correct, counts.wrong};
}

} // namespace zavrin
