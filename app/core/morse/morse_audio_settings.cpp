#include "morse_audio_settings.h"

#include <algorithm>

namespace zavrin {

int MorseAudioSettings::unitMs() const
{
    // Integer rounding keeps the halves exact: 1200 / 32 = 37.5 gives 38.
    const int wpm = std::max(_wpm, 1);
    return (2 * 1200 + wpm) / (2 * wpm);
}

MorseAudioSettings MorseAudioSettings::copyWith(const MorseAudioSettingsChanges &changes) const
{
    return MorseAudioSettings(changes.wpm.value_or(_wpm), changes.frequencyHz.value_or(_frequencyHz));
}

} // namespace zavrin
