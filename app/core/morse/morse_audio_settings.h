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
    // No stretching: the effective speed follows the character speed.
    constexpr MorseAudioSettings(int wpm, int frequencyHz) : _wpm(wpm), _frequencyHz(frequencyHz) {}
    // An effective speed not below the character speed stretches nothing and is not kept:
    // the effective speed then follows the character speed.
    constexpr MorseAudioSettings(int wpm, int frequencyHz, int effectiveWpm, int extraWordSpace)
        : _wpm(wpm), _effectiveWpm(effectiveWpm < wpm ? std::optional(effectiveWpm) : std::nullopt),
          _extraWordSpace(extraWordSpace), _frequencyHz(frequencyHz)
    {
    }

    // The character speed.
    constexpr int wpm() const { return _wpm; }
    // The overall speed: the one set, but never above wpm(); wpm() when none is set.
    constexpr int effectiveWpm() const { return _effectiveWpm && *_effectiveWpm < _wpm ? *_effectiveWpm : _wpm; }
    // The effective speed as set, even above the character speed; none follows it.
    constexpr std::optional<int> effectiveWpmSetting() const { return _effectiveWpm; }
    // Whether the effective speed stretches the gaps.
    constexpr bool isStretched() const { return effectiveWpm() < _wpm; }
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
    // dividing by zero, one above 1,200,000 WPM as that; extra word space below 0 adds nothing.
    MorseTiming timing() const;

    // ms; timing().unit rounded half away from zero, for measures kept in whole milliseconds.
    int unitMs() const;

    // An effective speed given here is kept as it is, even at or above the character speed,
    // so that whoever receives the two speeds one at a time, in either order, ends with the
    // pair they were sent. The volume change is ignored: the copy's volume is 1.0 like every
    // other.
    MorseAudioSettings copyWith(const MorseAudioSettingsChanges &changes) const;

    // The same timing with an effective speed that stretches nothing dropped, so that it
    // follows the character speed from then on.
    MorseAudioSettings canonical() const;

    // Compares the values as set: a kept effective speed equal to the character speed
    // differs from none, though both time the same (canonical() makes them equal).
    friend constexpr bool operator==(const MorseAudioSettings &, const MorseAudioSettings &) = default;

private:
    int _wpm = defaultWpm;
    std::optional<int> _effectiveWpm; // none: the character speed
    int _extraWordSpace = 0;
    int _frequencyHz = defaultFrequencyHz;
};

} // namespace zavrin
