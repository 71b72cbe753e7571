#include "morse_audio_settings.h"

#include <algorithm>
#include <cstdint>

namespace zavrin {

namespace {

// round(numerator / denominator) for positive values, halves away from zero.
std::int64_t roundedQuotient(std::int64_t numerator, std::int64_t denominator)
{
    return (2 * numerator + denominator) / (2 * denominator);
}

} // namespace

MorseTiming MorseAudioSettings::timing() const
{
    using Duration = MorseTiming::Duration;
    // Past 1,200,000 WPM a unit would round to nothing; the bound also keeps every product
    // below within 64 bits.
    constexpr std::int64_t fastest = 1'200'000;
    const std::int64_t c = std::clamp<std::int64_t>(_wpm, 1, fastest);
    const std::int64_t s = std::clamp<std::int64_t>(effectiveWpm(), 1, c);
    const Duration unit(roundedQuotient(1'200'000, c));
    MorseTiming timing{unit, 3 * unit, 7 * unit};
    if (s < c) {
        // The word's silence in µs is (600c - 372s) · 100,000 / (c·s); its 19 shares are
        // worked out from the exact quotient, so no rounding is done twice.
        const std::int64_t silence = (600 * c - 372 * s) * 100'000;
        timing.letterGap = Duration(roundedQuotient(3 * silence, 19 * c * s));
        timing.wordGap = Duration(roundedQuotient(7 * silence, 19 * c * s));
    }
    timing.wordGap += std::max(_extraWordSpace, 0) * unit;
    return timing;
}

int MorseAudioSettings::unitMs() const
{
    return int(roundedQuotient(timing().unit.count(), 1000));
}

MorseAudioSettings MorseAudioSettings::copyWith(const MorseAudioSettingsChanges &changes) const
{
    MorseAudioSettings copy = *this;
    copy._wpm = changes.wpm.value_or(_wpm);
    if (changes.effectiveWpm)
        copy._effectiveWpm = changes.effectiveWpm;
    copy._extraWordSpace = changes.extraWordSpace.value_or(_extraWordSpace);
    copy._frequencyHz = changes.frequencyHz.value_or(_frequencyHz);
    return copy;
}

MorseAudioSettings MorseAudioSettings::canonical() const
{
    MorseAudioSettings copy = *this;
    if (!isStretched())
        copy._effectiveWpm.reset();
    return copy;
}

} // namespace zavrin
