#pragma once

#include "core/time/time_source.h"

#include <QString>

#include <optional>

namespace zavrin {

namespace detail {
// The gap a pause before a manual key press stands for.
enum class ManualKeyAutoGap { letter, word };
} // namespace detail

// The lines a manual key's press and pause are read against: a press this long or longer is
// a dash, a pause before a press this long a letter gap, this long a word gap.
struct ManualKeyThresholds {
    Microseconds dash;
    Microseconds letterGap;
    Microseconds wordGap;

    // At a fixed unit: two units, three and seven.
    static constexpr ManualKeyThresholds ofUnit(Microseconds unit) { return {2 * unit, 3 * unit, 7 * unit}; }
};

// What a manual key release adds to the pattern: the gap decided when the key went down
// (to be applied first), then the mark.
struct ManualKeyRelease {
    std::optional<detail::ManualKeyAutoGap> gap;
    QString mark; // "." or "-"
};

// The timing of the manual key, owned by a keyboard host: a press held under two units is a
// dot, otherwise a dash; a pause of three units before a press is a letter gap, of seven a
// word gap. The unit is MorseAudioSettings::timing().unit at the moment of each call, so the
// thresholds follow the character speed: a learner keys at the speed of the letters, while
// a lower effective speed stretches only what they hear.
//
// Every timestamp is on one clock, the injected time source's: the host passes the time the
// input event happened (the window system's stamp mapped onto that clock, see
// InputEventClock), or, for a press without an event behind it, nothing, and the time source
// is read. Times count in whole milliseconds: each is truncated first, then subtracted, and a
// negative difference counts as 0.
//
// The host decides whether a press may start at all (input mode, input allowed, playback,
// first-use guide); this class refuses only a press while the key is already down.
class ManualKeyTiming {
public:
    explicit ManualKeyTiming(TimeSource &time = TimeSource::system());

    // A press shorter than this is a dot, otherwise a dash.
    static constexpr Microseconds _dashThreshold(Microseconds unit) { return 2 * unit; }
    // A pause at least this long before a press is a letter gap.
    static constexpr Microseconds _letterGapThreshold(Microseconds unit) { return 3 * unit; }
    // A pause at least this long before a press is a word gap.
    static constexpr Microseconds _wordGapThreshold(Microseconds unit) { return 7 * unit; }

    bool isKeyDown() const { return _keyDown; }
    bool manualGapButtonsShown() const { return _manualGapButtonsShown; }
    // The gap decided by the press in progress.
    std::optional<detail::ManualKeyAutoGap> pendingGap() const { return _pendingGap; }

    // Whether the embedding screen's pattern has anything in it. Emptying it forgets the
    // timing, so the first mark of a new pattern never gets a gap.
    bool hasPattern() const { return _hasPattern; }
    void setHasPattern(bool hasPattern);

    // The gap a press now would insert: none with gap buttons shown, an empty pattern or no
    // earlier release; otherwise by the pause since the last release, word gap first.
    std::optional<detail::ManualKeyAutoGap> _manualKeyAutoGapFor(Microseconds unit,
                                                                 std::optional<Microseconds> at = {}) const
    {
        return _manualKeyAutoGapFor(ManualKeyThresholds::ofUnit(unit), at);
    }
    std::optional<detail::ManualKeyAutoGap> _manualKeyAutoGapFor(const ManualKeyThresholds &lines,
                                                                 std::optional<Microseconds> at = {}) const;

    // Key down at `at` (now when not given); the gap is decided here. False (and nothing
    // changes) when the key is already down.
    bool press(Microseconds unit, std::optional<Microseconds> at = {})
    {
        return press(ManualKeyThresholds::ofUnit(unit), at);
    }
    // The same against lines of the caller's own (a sender's measured unit).
    bool press(const ManualKeyThresholds &lines, std::optional<Microseconds> at = {});
    // Key up at `at` (now when not given): the gap decided at the press and the mark.
    // Nothing when no press is in progress.
    std::optional<ManualKeyRelease> release(Microseconds unit, std::optional<Microseconds> at = {})
    {
        return release(ManualKeyThresholds::ofUnit(unit), at);
    }
    std::optional<ManualKeyRelease> release(const ManualKeyThresholds &lines, std::optional<Microseconds> at = {});
    // Abandons a press without a mark; the last release is kept, so the next press measures
    // its pause from the last real mark. True when a press was in progress (its sidetone
    // is to be released).
    bool cancel();

    // Forgets the last release and the pending gap: the next press inserts no gap. Due when
    // a mark comes from the dot or dash buttons, when all outputs stop, when the host becomes
    // inactive or input is no longer allowed, and when the input mode changes.
    void reset();

    // Explicit letter and word gap buttons instead of automatic gaps: cancels a press in
    // progress and forgets the timing. True when a press was dropped.
    bool showManualGapButtons();
    // Back to automatic gaps when the input mode is toggled or changed by the settings.
    void hideManualGapButtons() { _manualGapButtonsShown = false; }

private:
    // Between two timestamps, each truncated to whole ms first; never negative.
    static Microseconds _elapsed(Microseconds from, Microseconds to);

    TimeSource &_time;
    bool _keyDown = false;
    std::optional<Microseconds> _pressTime;
    std::optional<detail::ManualKeyAutoGap> _pendingGap;
    std::optional<Microseconds> _lastReleaseTime;
    bool _manualGapButtonsShown = false;
    bool _hasPattern = false;
};

} // namespace zavrin
