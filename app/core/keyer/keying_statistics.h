#pragma once

#include "core/keyer/adaptive_keying_reader.h"

#include <QList>

#include <optional>

namespace zavrin {

// The timing of a keyed session in the sender's own unit, the mean dot: each kind's mean
// divided by the mean dot (ideal: dash 3, element gap 1, letter gap 3, word gap 7), the
// spread of dots and dashes (coefficient of variation: standard deviation / mean) and the
// speed the mean dot stands for. A figure is empty when its kind was never keyed.
struct KeyingStatistics {
    std::optional<double> meanDotMs;
    std::optional<double> wpm; // 1200 / mean dot in ms
    std::optional<double> dashDotRatio;
    std::optional<double> elementGapRatio;
    std::optional<double> letterGapRatio;
    std::optional<double> wordGapRatio;
    std::optional<double> dotSpread;
    std::optional<double> dashSpread;

    static KeyingStatistics of(const QList<ReadElement> &elements);

    // How many marks (or gaps) fall into each bin of binUnits dots, counted from 0; the last
    // bin also takes everything longer. Empty without a mean dot.
    static QList<int> histogram(const QList<ReadElement> &elements, bool marks, double meanDotMs, double binUnits,
                                int binCount);
};

} // namespace zavrin
