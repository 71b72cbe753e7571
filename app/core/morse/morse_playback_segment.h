#pragma once

#include <QChar>

#include <chrono>
#include <optional>

namespace zavrin {

// One timed piece of played Morse: a tone or a silence. Sound, vibration and flash all take
// their timing from the same list of these, so that they agree.
class MorsePlaybackSegment {
public:
    using Duration = std::chrono::microseconds;

    // mark: the pattern character the tone sounds, "." or "-"; absent for a plain tone.
    static constexpr MorsePlaybackSegment tone(Duration duration, std::optional<QChar> mark = std::nullopt)
    {
        return MorsePlaybackSegment(true, duration, mark);
    }
    static constexpr MorsePlaybackSegment silence(Duration duration)
    {
        return MorsePlaybackSegment(false, duration, std::nullopt);
    }

    constexpr bool isTone() const { return _isTone; }
    constexpr Duration duration() const { return _duration; }
    // Absent for silences.
    constexpr std::optional<QChar> mark() const { return _mark; }

    friend constexpr bool operator==(const MorsePlaybackSegment &, const MorsePlaybackSegment &) = default;

private:
    constexpr MorsePlaybackSegment(bool isTone, Duration duration, std::optional<QChar> mark)
        : _isTone(isTone), _duration(duration), _mark(mark)
    {
    }

    bool _isTone;
    Duration _duration;
    std::optional<QChar> _mark;
};

} // namespace zavrin
