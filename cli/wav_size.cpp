#include "wav_size.h"

#include "core/morse/morse_tone_generator.h"

#include <algorithm>
#include <chrono>

namespace zavrin::cli {

namespace {

std::uint64_t saturatingProduct(std::uint64_t a, std::uint64_t b)
{
    return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b)
{
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

} // namespace

MorseWavSize wavSizeOf(QStringView normalizedPattern, const MorseAudioSettings &settings, int sampleRate)
{
    // The walk of MorseToneGenerator::buildSegments, counting segments by their length in
    // units instead of making them: every segment of the same length has the same samples.
    enum class Break { none, letter, word };
    std::uint64_t segmentsOfUnits[8] = {}; // tones of 1 and 3 units, silences of 1, 3 and 7
    std::uint64_t marks = 0;
    Break pending = Break::none;
    const qsizetype n = normalizedPattern.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = normalizedPattern[i];
        if (c == u' ') {
            qsizetype run = 0;
            while (i < n && normalizedPattern[i] == u' ') {
                ++run;
                ++i;
            }
            pending = std::max(pending, run >= 3 ? Break::word : Break::letter);
            continue;
        }
        ++i;
        if (c != u'.' && c != u'-')
            continue;
        if (marks > 0)
            ++segmentsOfUnits[pending == Break::word ? 7 : pending == Break::letter ? 3 : 1];
        ++segmentsOfUnits[c == u'.' ? 1 : 3];
        pending = Break::none;
        ++marks;
    }

    const std::chrono::milliseconds unit(settings.unitMs());
    std::uint64_t samples = 0;
    for (int units : {1, 3, 7}) {
        const auto each = std::uint64_t(detail::sampleCountFor(units * unit, sampleRate));
        samples = saturatingSum(samples, saturatingProduct(segmentsOfUnits[units], each));
    }
    return {saturatingProduct(samples, 2), marks};
}

} // namespace zavrin::cli
