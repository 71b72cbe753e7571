#include "wav_size.h"

#include "core/morse/morse_tone_generator.h"

#include <algorithm>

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
    // The walk of MorseToneGenerator::buildSegments, counting segments by kind instead of
    // making them: every segment of one kind has the same length, so the same samples.
    enum class Break { none, letter, word };
    enum Kind { dot, dash, markGap, letterGap, wordGap, kinds };
    std::uint64_t segmentsOfKind[kinds] = {};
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
            ++segmentsOfKind[pending == Break::word ? wordGap : pending == Break::letter ? letterGap : markGap];
        ++segmentsOfKind[c == u'.' ? dot : dash];
        pending = Break::none;
        ++marks;
    }

    const MorseTiming timing = settings.timing();
    const MorseTiming::Duration lengths[kinds] = {timing.unit, timing.dash(), timing.unit, timing.letterGap,
                                                  timing.wordGap};
    std::uint64_t samples = 0;
    for (int kind = 0; kind < kinds; ++kind) {
        const auto each = std::uint64_t(detail::sampleCountFor(lengths[kind], sampleRate));
        samples = saturatingSum(samples, saturatingProduct(segmentsOfKind[kind], each));
    }
    return {saturatingProduct(samples, 2), marks};
}

} // namespace zavrin::cli
