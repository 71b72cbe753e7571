/*
 * Computes how long a pattern should take to key and rates a measured time against it.
 * expectedTypingMs() supplies the expected time, and fromElapsed() derives a fast and a slow limit
 * from it and picks pace and score.
 */
#include "typing_timing.h"

#include <algorithm>
#include <cmath>

namespace zavrin {

namespace {

constexpr std::int64_t minimumExpectedMs = 800;

// Halves away from zero, as the limits are defined.
std::int64_t roundHalfAway(double value)
{
    return std::int64_t(std::round(value));
}

} // namespace

QString typingTimingPaceKey(TypingTimingPace pace)
{
    switch (pace) {
    case TypingTimingPace::fast: return QStringLiteral("timingFast");
    case TypingTimingPace::good: return QStringLiteral("timingGood");
    case TypingTimingPace::slow: return QStringLiteral("timingSlow");
    }
    return QStringLiteral("timingGood");
}

TypingTimingResult TypingTimingResult::fromElapsed(std::int64_t elapsedMs, std::int64_t expectedMs)
{
    // For 800 ms expected the limits are 280 and 1120 ms: 279 is fast, while 280 and 1120 are both
    // good.
    const std::int64_t fastLimit = roundHalfAway(0.35 * double(expectedMs));
    const std::int64_t slowLimit = roundHalfAway(1.4 * double(expectedMs));
    if (elapsedMs < fastLimit)
        return {TypingTimingPace::fast, 80};
    if (elapsedMs <= slowLimit)
        return {TypingTimingPace::good, 100};
    // elapsed > slowLimit >= 0 here, so never a division by zero.
    const std::int64_t score = roundHalfAway(100.0 * double(slowLimit) / double(elapsedMs));
    // With a slow limit of 1120 ms, 1600 ms scores 70, and 3000 ms would score 37 and is raised to
    // 40.
    return {TypingTimingPace::slow, int(std::max<std::int64_t>(40, score))};
}

std::int64_t expectedTypingMs(QStringView pattern, int unitMs)
{
    std::int64_t marks = 0;
    std::int64_t units = 0;
    for (const QChar c : pattern) {
        if (c == u'.') {
            ++marks;
            units += 1;
        } else if (c == u'-') {
            ++marks;
            units += 3;
        }
    }
    if (marks == 0)
        return minimumExpectedMs;
    // One unit between neighbouring marks: ".-" is 1 + 3 + 1 = 5 units, so 4 * 5 * 60 = 1200 ms at
    // a 60 ms unit. The return above keeps marks - 1 from being negative.
    units += marks - 1;
    return std::max(minimumExpectedMs, 4 * units * std::int64_t(unitMs));
}

} // namespace zavrin
