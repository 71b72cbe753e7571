#pragma once

#include <optional>

namespace zavrin {

// The fields a MorseAudioSettings::copyWith call replaces; an absent field keeps the
// receiver's value. Used with designated initializers: settings.copyWith({.wpm = 20}).
struct MorseAudioSettingsChanges {
    std::optional<int> wpm = std::nullopt;
    std::optional<int> frequencyHz = std::nullopt;
    std::optional<double> volume = std::nullopt; // accepted for symmetry with the other fields, never used
};

// Speed and pitch of played Morse. An immutable value held in memory only.
class MorseAudioSettings {
public:
    static constexpr int defaultWpm = 15;
    static constexpr int defaultFrequencyHz = 700;

    constexpr MorseAudioSettings() = default;
    constexpr MorseAudioSettings(int wpm, int frequencyHz) : _wpm(wpm), _frequencyHz(frequencyHz) {}

    constexpr int wpm() const { return _wpm; }
    constexpr int frequencyHz() const { return _frequencyHz; }
    // Full scale always: nothing in the app offers a volume control.
    constexpr double volume() const { return 1.0; }

    // ms; one Morse unit, 1200 / wpm rounded half away from zero (80 ms at 15 WPM).
    // A speed below 1 WPM times as 1 WPM rather than dividing by zero.
    int unitMs() const;

    // The volume change is ignored: the copy's volume is 1.0 like every other.
    MorseAudioSettings copyWith(const MorseAudioSettingsChanges &changes) const;

    friend constexpr bool operator==(const MorseAudioSettings &, const MorseAudioSettings &) = default;

private:
    int _wpm = defaultWpm;
    int _frequencyHz = defaultFrequencyHz;
};

} // namespace zavrin
