#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QtGlobal>

namespace zavrin {

// Right and wrong answers about one symbol.
struct PracticeSymbolProgress {
    qint64 correct = 0;
    qint64 wrong = 0;

    // correct / (correct + wrong); 1.0 before any answer, so an unseen symbol never looks weak.
    double accuracy() const;
    // correct + wrong, at most the largest integer.
    qint64 answerCount() const;

    [[nodiscard]] PracticeSymbolProgress recordAnswer(bool isCorrect) const;

    // {"correct":n,"wrong":n}
    nlohmann::ordered_json toJson() const;
    // Forgiving: a member that is not an integer of at least 0 (a string, 3.0, -1) or is
    // missing reads as 0 on its own; anything but an object reads as 0 and 0.
    static PracticeSymbolProgress fromJson(const nlohmann::ordered_json &value);

    friend bool operator==(const PracticeSymbolProgress &, const PracticeSymbolProgress &) = default;
};

namespace detail {
// 100 * correct / (correct + wrong), halves rounded away from zero, for counts of at least 0
// that are not both 0. Any counts, however large: their sum is never formed as an integer.
int roundedPercent(qint64 correct, qint64 wrong);
// correct / (correct + wrong) for counts as above.
double ratio(qint64 correct, qint64 wrong);
// One more answer; a count already at the largest integer stays there.
qint64 incrementedCount(qint64 count);
// a + b for counts of at least 0, stopping at the largest integer: a stored record may hold
// any count, and a wrapped total would turn negative.
qint64 saturatedSum(qint64 a, qint64 b);
} // namespace detail

} // namespace zavrin
