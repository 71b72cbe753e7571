#pragma once

#include <chrono>
#include <optional>

namespace zavrin {

// The fields a MorseAudioSettings::copyWith call replaces; an absent field keeps the
// receiver's value. Used with designated initializers: settings.copyWith({.wpm = 20}).
struct MorseAudioSettingsChanges {
    std::optional<int> wpm = std::nullopt;
    std::optional<int> effectiveWpm = std::nullopt;
    std::optional<int> extraWordSpace = std::nullopt;
    std::optional<int> frequencyHz = std::nullopt;
    std::optional<double> volume = std::nullopt; // accepted for symmetry with the other fields, never used
};

// How long each element of played Morse lasts, for one MorseAudioSettings. Every output
// (sound, vibration, flash, the keyboard's playback, the key tones and the manual key's
// thresholds) times itself from this, so that they all agree.
struct MorseTiming {
    using Duration = std::chrono::microseconds;

    // A dot, and the silence between the marks of one letter; a dash is three.
    Duration unit;
    // The silences between letters and between words: 3 and 7 units, longer when the
    // effective speed stretches them or extra word space is added.
    Duration letterGap;
    Duration wordGap;

    Duration dash() const { return 3 * unit; }

    friend constexpr bool operator==(const MorseTiming &, const MorseTiming &) = default;
};

// Speed and pitch of played Morse, an immutable value. The character speed times the marks;
// a lower effective speed stretches the gaps between letters and words (Farnsworth spacing)
// so that the overall pace slows while each letter keeps its sound; extra word space adds
// whole units to every word gap alone (Wordsworth spacing).
class MorseAudioSettings {
public:
    static constexpr int defaultWpm = 15;
    static constexpr int defaultFrequencyHz = 700;
    // The ranges the app offers and keeps.
    static constexpr int minWpm = 5;
    static constexpr int maxWpm = 60;
    static constexpr int maxExtraWordSpace = 10;
    static constexpr int minFrequencyHz = 400;
    static constexpr int maxFrequencyHz = 1000;

    constexpr MorseAudioSettings() = default;
    // No stretching: the effective speed is the character speed.
    constexpr MorseAudioSettings(int wpm, int frequencyHz) : MorseAudioSettings(wpm, frequencyHz, wpm, 0) {}
    // An effective speed above the character speed is taken as the character speed.
    constexpr MorseAudioSettings(int wpm, int frequencyHz, int effectiveWpm, int extraWordSpace)
        : _wpm(wpm), _effectiveWpm(effectiveWpm < wpm ? effectiveWpm : wpm), _extraWordSpace(extraWordSpace),
          _frequencyHz(frequencyHz)
    {
    }

    // The character speed.
    constexpr int wpm() const { return _wpm; }
    // The overall speed, at most wpm().
    constexpr int effectiveWpm() const { return _effectiveWpm; }
    // Units added to every word gap.
    constexpr int extraWordSpace() const { return _extraWordSpace; }
    constexpr int frequencyHz() const { return _frequencyHz; }
    // Full scale always: nothing in the app offers a volume control.
    constexpr double volume() const { return 1.0; }

    // The durations of every element. A unit is 1,200,000 / wpm µs rounded half away from
    // zero (80 ms at 15 WPM), so the standard speeds keep whole milliseconds. Below the
    // character speed, the silence of one PARIS word grows to (60c - 37.2s) / (c·s) seconds
    // (c character, s effective speed), 3/19 of it per letter gap and 7/19 per word gap, so
    // that the word lasts 60 / s seconds. A speed below 1 WPM times as 1 WPM rather than
    // dividing by zero; extra word space below 0 adds nothing.
    MorseTiming timing() const;

    // ms; timing().unit rounded half away from zero, for measures kept in whole milliseconds.
    int unitMs() const;

    // A change of character speed alone keeps unstretched settings unstretched: the
    // effective speed follows it. Otherwise the effective speed stays, at most the character
    // speed. The volume change is ignored: the copy's volume is 1.0 like every other.
    MorseAudioSettings copyWith(const MorseAudioSettingsChanges &changes) const;

    friend constexpr bool operator==(const MorseAudioSettings &, const MorseAudioSettings &) = default;

private:
    int _wpm = defaultWpm;
    int _effectiveWpm = defaultWpm;
    int _extraWordSpace = 0;
    int _frequencyHz = defaultFrequencyHz;
};

} // namespace zavrin
