// Reading a session's keying: 10,000 keyed elements (about 1,400 letters) through the adaptive
// reader and the statistics, as the keyer does when its analysis is opened. It has to stay far
// below one frame (16.7 ms at 60 Hz); the figure per element is the cost of one key change.
#include "core/keyer/adaptive_keying_reader.h"
#include "core/keyer/keying_statistics.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace zavrin;

namespace {

// A fist at 20 WPM with a dash:dot ratio of 3 and 10 % spread, keying random letters.
QList<KeyedElement> syntheticKeying(int count)
{
    std::mt19937 random(20);
    std::normal_distribution<double> spread(1.0, 0.1);
    std::uniform_int_distribution<int> length(1, 5), bit(0, 1), letters(2, 6);
    const double unit = 60'000; // µs
    const auto add = [&](QList<KeyedElement> &out, KeyedElement::Kind kind, double units) {
        out.append({kind, Microseconds(qint64(units * unit * std::max(0.7, spread(random))))});
    };
    QList<KeyedElement> elements;
    int inWord = letters(random);
    while (elements.size() < count) {
        const int marks = length(random);
        for (int i = 0; i < marks; ++i) {
            if (i > 0)
                add(elements, KeyedElement::Kind::gap, 1);
            add(elements, KeyedElement::Kind::mark, bit(random) ? 3 : 1);
        }
        if (--inWord == 0) {
            add(elements, KeyedElement::Kind::gap, 7);
            inWord = letters(random);
        } else {
            add(elements, KeyedElement::Kind::gap, 3);
        }
    }
    elements.resize(count);
    return elements;
}

void BM_ReadKeying(benchmark::State &state)
{
    const QList<KeyedElement> elements = syntheticKeying(int(state.range(0)));
    for (auto _ : state) {
        AdaptiveKeyingReader reader(10);
        for (const KeyedElement &e : elements)
            reader.add(e);
        reader.finish();
        const KeyingStatistics stats = KeyingStatistics::of(reader.elements());
        benchmark::DoNotOptimize(stats);
        benchmark::DoNotOptimize(reader.text(MorseCodeSetId::international));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Opening the analysis of a session already read: the figures and both histograms.
void BM_KeyingStatistics(benchmark::State &state)
{
    AdaptiveKeyingReader reader(10);
    for (const KeyedElement &e : syntheticKeying(int(state.range(0))))
        reader.add(e);
    reader.finish();
    for (auto _ : state) {
        const KeyingStatistics stats = KeyingStatistics::of(reader.elements());
        benchmark::DoNotOptimize(stats);
        benchmark::DoNotOptimize(KeyingStatistics::histogram(reader.elements(), true, *stats.meanDotMs, 0.25, 24));
        benchmark::DoNotOptimize(KeyingStatistics::histogram(reader.elements(), false, *stats.meanDotMs, 0.25, 40));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_ReadKeying)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyingStatistics)->Arg(10'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
