/*
 * Reduces a session's elements to timing figures measured against the mean dot. One pass adds up
 * durations in milliseconds by kind; means, ratios and spreads are then derived from those running
 * sums. The histogram is a separate pass that takes the mean dot from its caller. Nothing is kept
 * between calls.
 */
#include "keying_statistics.h"

#include <array>
#include <cmath>

namespace zavrin {

namespace {

struct Moments {
    int count = 0;
    double sum = 0;
    double squares = 0;

    void add(double v)
    {
        ++count;
        sum += v;
        squares += v * v;
    }
    std::optional<double> mean() const { return count > 0 ? std::optional(sum / count) : std::nullopt; }
    std::optional<double> variation() const
    {
        if (count == 0 || sum <= 0)
            return std::nullopt;
        const double m = sum / count;
        // Rounding can push the variance of equal durations just below zero, so it is clamped
        // before the root. 50 and 70 ms give mean 60, variance 3700 - 3600 = 100 and spread 10 /
        // 60, about 0.17.
        return std::sqrt(std::max(0.0, squares / count - m * m)) / m;
    }
};

double toMs(Microseconds d)
{
    return double(d.count()) / 1000.0;
}

} // namespace

KeyingStatistics KeyingStatistics::of(const QList<ReadElement> &elements)
{
    std::array<Moments, 5> kinds;
    for (const ReadElement &e : elements)
        kinds[std::size_t(e.kind)].add(toMs(e.duration));

    KeyingStatistics s;
    const auto &dots = kinds[std::size_t(ReadElement::Kind::dot)];
    s.dotSpread = dots.variation();
    s.dashSpread = kinds[std::size_t(ReadElement::Kind::dash)].variation();
    const std::optional<double> dot = dots.mean();
    // Ratios and speed need a dot to divide by; the spreads set above are still returned.
    if (!dot || *dot <= 0)
        return s;
    s.meanDotMs = dot;
    s.wpm = 1200.0 / *dot;
    const auto ratio = [&](ReadElement::Kind kind) -> std::optional<double> {
        const std::optional<double> mean = kinds[std::size_t(kind)].mean();
        return mean ? std::optional(*mean / *dot) : std::nullopt;
    };
    s.dashDotRatio = ratio(ReadElement::Kind::dash);
    s.elementGapRatio = ratio(ReadElement::Kind::elementGap);
    s.letterGapRatio = ratio(ReadElement::Kind::letterGap);
    s.wordGapRatio = ratio(ReadElement::Kind::wordGap);
    return s;
}

QList<int> KeyingStatistics::histogram(const QList<ReadElement> &elements, bool marks, double meanDotMs,
                                       double binUnits, int binCount)
{
    if (meanDotMs <= 0 || binUnits <= 0 || binCount <= 0)
        return {};
    QList<int> bins(binCount, 0);
    for (const ReadElement &e : elements) {
        if (e.isMark() != marks)
            continue;
        const double units = toMs(e.duration) / meanDotMs;
        // 180 ms at a 60 ms dot is 3 units: with half-unit bins that is bin 6, or bin 4 when there
        // are only 5.
        const int bin = std::min(binCount - 1, int(units / binUnits));
        ++bins[bin];
    }
    return bins;
}

} // namespace zavrin
