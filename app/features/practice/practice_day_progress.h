#pragma once

#include "practice_symbol_progress.h"

namespace zavrin {

// The answers of one calendar day; same counts and stored form as a symbol's.
struct PracticeDayProgress {
    qint64 correct = 0;
    qint64 wrong = 0;

    // At most the largest integer, however large the stored counts.
    qint64 answerCount() const { return detail::saturatedSum(correct, wrong); }
    // Rounded to a whole percent, halves away from zero; 0 on a day without answers.
    int accuracyPercent() const;
    // Share of the daily goal reached, at most 1.0.
    double completionRatio(int goal) const;

    [[nodiscard]] PracticeDayProgress recordAnswer(bool isCorrect) const;

    nlohmann::ordered_json toJson() const;
    static PracticeDayProgress fromJson(const nlohmann::ordered_json &value);

    friend bool operator==(const PracticeDayProgress &, const PracticeDayProgress &) = default;
};

} // namespace zavrin
