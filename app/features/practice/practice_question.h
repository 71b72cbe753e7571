#pragma once

#include "practice_mode.h"
#include "practice_progress.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <concepts>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>

namespace zavrin {

// The generator practice screens own and draw questions from; tests pass a seeded one.
using PracticeRandom = std::mt19937;

// A generator seeded from the system's entropy source, so that each launch asks a different
// sequence of questions. What the app gives a practice screen; tests inject their own.
PracticeRandom systemSeededPracticeRandom();

namespace detail {

// A whole number drawn evenly in 0 to bound - 1 (bound at least 1). Rejection sampling rather
// than std::uniform_int_distribution, so a given generator state yields the same draws with
// every standard library.
template <std::uniform_random_bit_generator Random>
std::uint64_t uniformBelow(Random &random, std::uint64_t bound)
{
    static_assert(Random::min() == 0, "the generator must start at 0");
    static_assert(Random::max() == std::numeric_limits<std::uint32_t>::max()
                      || Random::max() == std::numeric_limits<std::uint64_t>::max(),
                  "the generator must yield 32 or 64 random bits");
    constexpr bool wide = Random::max() == std::numeric_limits<std::uint64_t>::max();
    const bool twoDraws = !wide && bound - 1 > std::uint64_t(Random::max());
    const std::uint64_t range = wide || twoDraws ? std::numeric_limits<std::uint64_t>::max()
                                                 : std::uint64_t(Random::max());
    // Values above limit would favour the low results; draw again.
    const std::uint64_t limit = range - (range % bound + 1) % bound;
    for (;;) {
        std::uint64_t value = std::uint64_t(random());
        if (twoDraws)
            value = (value << 32) | std::uint64_t(random());
        if (value <= limit)
            return value % bound;
    }
}

// A candidate's weight: its entry when above 0, otherwise 1.
int weightFor(const QString &symbol, const PracticeWeights &weights);

// One candidate drawn with probability weight / total; empty text when there is none.
template <std::uniform_random_bit_generator Random>
QString pickAnswer(Random &random, const QStringList &candidates, const PracticeWeights &weights)
{
    if (candidates.isEmpty())
        return {};
    std::uint64_t total = 0;
    for (const QString &candidate : candidates)
        total += std::uint64_t(weightFor(candidate, weights));
    std::uint64_t r = uniformBelow(random, total);
    for (const QString &candidate : candidates) {
        const auto weight = std::uint64_t(weightFor(candidate, weights));
        if (r < weight)
            return candidate;
        r -= weight;
    }
    return candidates.last();
}

// The number of distinct symbols in the pool, at most the number of options a question offers.
qsizetype optionTarget(const QStringList &pool, qsizetype maxOptions);

} // namespace detail

// One question: the symbol asked and the answer buttons offered.
struct PracticeQuestion {
    static constexpr qsizetype maxOptions = 4;

    QString answer;
    QStringList options; // distinct symbols, answer among them, in shuffled order

    // The International pattern of the answer; empty when it has none.
    QString morse() const;

    // The question shown before any record is loaded: every symbol of the mode weighs the same.
    template <std::uniform_random_bit_generator Random>
    static PracticeQuestion random(PracticeMode mode, Random &random)
    {
        return fromSymbols(practiceModeSymbols(mode), practiceModeSymbols(mode), random);
    }

    // The answer is drawn from answerPool by answerWeights (empty: evenly), the other options
    // evenly from optionPool. An empty pool falls back to the other one.
    template <std::uniform_random_bit_generator Random>
    static PracticeQuestion fromSymbols(const QStringList &answerPool, const QStringList &optionPool,
                                        Random &random, const PracticeWeights &answerWeights = {})
    {
        const QStringList &candidates = answerPool.isEmpty() ? optionPool : answerPool;
        const QStringList &pool = optionPool.isEmpty() ? candidates : optionPool;
        if (candidates.isEmpty())
            return {};

        const QString answer = detail::pickAnswer(random, candidates, answerWeights);
        QStringList options{answer};
        QSet<QString> chosen{answer};
        // Counting distinct symbols, not entries, keeps a pool with repeats from looping forever.
        const qsizetype target = detail::optionTarget(pool, maxOptions);
        while (options.size() < target) {
            const QString &symbol = pool[qsizetype(detail::uniformBelow(random, std::uint64_t(pool.size())))];
            if (!chosen.contains(symbol)) {
                chosen.insert(symbol);
                options.append(symbol);
            }
        }
        for (qsizetype n = options.size(); n >= 2; --n) {
            const auto j = qsizetype(detail::uniformBelow(random, std::uint64_t(n)));
            options.swapItemsAt(n - 1, j);
        }
        return {answer, options};
    }

    // The next question of a practice screen. In review mode with weak symbols the answer is one
    // of the weakest symbols, drawn evenly; otherwise every symbol of the mode is drawn by its
    // spaced-repetition weight. The other options always come from the whole mode.
    template <std::uniform_random_bit_generator Random>
    static PracticeQuestion next(PracticeMode mode, const PracticeProgress &progress, bool isReviewMode,
                                 Random &random)
    {
        const QStringList &symbols = practiceModeSymbols(mode);
        if (isReviewMode) {
            QStringList weak;
            for (const PracticeSymbolMistake &mistake : progress.weakestSymbols())
                weak.append(mistake.symbol);
            if (!weak.isEmpty())
                return fromSymbols(weak, symbols, random);
        }
        return fromSymbols(symbols, symbols, random, progress.spacedRepetitionWeights(symbols));
    }

    friend bool operator==(const PracticeQuestion &, const PracticeQuestion &) = default;
};

} // namespace zavrin
