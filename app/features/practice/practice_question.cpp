#include "practice_question.h"

#include "core/morse/morse_code_tables.h"

#include <array>

namespace zavrin {

namespace detail {

int weightFor(const QString &symbol, const PracticeWeights &weights)
{
    const int *weight = weights.find(symbol);
    return weight && *weight > 0 ? *weight : 1;
}

qsizetype optionTarget(const QStringList &pool, qsizetype maxOptions)
{
    QSet<QString> distinct;
    for (const QString &symbol : pool) {
        distinct.insert(symbol);
        if (distinct.size() >= maxOptions)
            break;
    }
    return distinct.size();
}

} // namespace detail

PracticeRandom systemSeededPracticeRandom()
{
    // A whole seed sequence rather than one 32-bit word, so that the generator's large state
    // is spread over more than 2^32 starting points.
    std::random_device device;
    std::array<std::uint32_t, 8> words;
    for (std::uint32_t &word : words)
        word = device();
    std::seed_seq seed(words.begin(), words.end());
    return PracticeRandom(seed);
}

QString PracticeQuestion::morse() const
{
    const QString *pattern = morseByText().patternFor(QStringView(answer));
    return pattern ? *pattern : QString();
}

} // namespace zavrin
