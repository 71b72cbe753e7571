#include "wav_size.h"

#include "core/morse/morse_tone_generator.h"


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
    // The segments MorseToneGenerator::buildSegments would list, walked and counted by kind
    // instead of kept: every segment of one kind has the same length, so the same samples.
    enum Kind { dot, dash, markGap, letterGap, wordGap, kinds };
    std::uint64_t segmentsOfKind[kinds] = {};
    std::uint64_t marks = 0;
    const MorseTiming timing = settings.timing();
    // Borrowed: the cursor does not outlive this call.
    MorseSegmentCursor cursor(QString::fromRawData(normalizedPattern.data(), normalizedPattern.size()), settings);
    while (const std::optional<MorsePlaybackSegment> s = cursor.next()) {
        if (s->isTone()) {
            ++segmentsOfKind[s->mark() == QChar(u'.') ? dot : dash];
            ++marks;
        } else {
            ++segmentsOfKind[s->duration() == timing.unit        ? markGap
                             : s->duration() == timing.letterGap ? letterGap
                                                                 : wordGap];
        }
    }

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
