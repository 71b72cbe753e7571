/*
 * Does the arithmetic on one symbol's two answer counts and converts them to and from JSON.
 * Reading turns unusable members into 0, and counting and totalling stop at the largest qint64, so
 * the helpers in detail can rely on counts of at least 0. ratio() and roundedPercent() divide by
 * the total, so a caller must keep two zero counts away from them, as accuracy() does.
 */
#include "practice_symbol_progress.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace zavrin {

namespace {

constexpr qint64 maxCount = std::numeric_limits<qint64>::max();

qint64 countMember(const nlohmann::ordered_json &object, const char *name)
{
    const auto it = object.find(name);
    if (it == object.end())
        return 0;
    // Reals (even 3.0) and strings are not counts; neither is a number too large to hold.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        return value <= std::uint64_t(maxCount) ? qint64(value) : 0;
    }
    // The library parses a plain 5 as unsigned but stores a qint64 put in by toJson() as signed,
    // so both forms have to be read.
    if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        return value >= 0 ? qint64(value) : 0;
    }
    return 0;
}

} // namespace

namespace detail {

int roundedPercent(qint64 correct, qint64 wrong)
{
    // Exact integer rounding where it cannot overflow; floating point would turn some exact
    // halves such as 2.5 into 2.4999.
    if (correct <= maxCount / 400 && wrong <= maxCount / 400) {
        // Under this limit 200 * correct is at most half the qint64 range, so neither the
        // numerator nor 2 * total can overflow.
        const qint64 total = correct + wrong;
        // Adding total before dividing by 2 * total rounds halves up: 1 right and 39 wrong give
        // (200 + 40) / 80 = 3 for an exact 2.5.
        return int((200 * correct + total) / (2 * total));
    }
    return int(std::lround(100.0 * ratio(correct, wrong)));
}

double ratio(qint64 correct, qint64 wrong)
{
    // Each count is converted before adding, so two huge counts cannot overflow.
    return double(correct) / (double(correct) + double(wrong));
}

qint64 incrementedCount(qint64 count)
{
    return count < maxCount ? count + 1 : count;
}

qint64 saturatedSum(qint64 a, qint64 b)
{
    // Compares by subtracting, because a + b could overflow before it was checked.
    return a > maxCount - b ? maxCount : a + b;
}

} // namespace detail

double PracticeSymbolProgress::accuracy() const
{
    return answerCount() == 0 ? 1.0 : detail::ratio(correct, wrong);
}

qint64 PracticeSymbolProgress::answerCount() const
{
    return detail::saturatedSum(correct, wrong);
}

PracticeSymbolProgress PracticeSymbolProgress::recordAnswer(bool isCorrect) const
{
    PracticeSymbolProgress next = *this;
    if (isCorrect)
        next.correct = detail::incrementedCount(correct);
    else
        next.wrong = detail::incrementedCount(wrong);
    return next;
}

nlohmann::ordered_json PracticeSymbolProgress::toJson() const
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["correct"] = correct;
    object["wrong"] = wrong;
    return object;
}

PracticeSymbolProgress PracticeSymbolProgress::fromJson(const nlohmann::ordered_json &value)
{
    if (!value.is_object())
        return {};
    return {countMember(value, "correct"), countMember(value, "wrong")};
}

} // namespace zavrin
