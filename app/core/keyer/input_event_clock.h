#pragma once

#include "core/time/time_source.h"

#include <QtGlobal>

#include <optional>

namespace zavrin {

// Places input events on the time source's clock by the stamp the window system gave them
// (ms on a clock of its own: the X server's and Wayland's are monotonic), so that a key
// press is timed when it happened, not when a busy interface thread got round to it.
//
// The offset between the two clocks is learnt from the events themselves: an event is
// handled some time after its stamp, never before, so the smallest (handled at - stamp)
// seen so far is the nearest to the true offset, and every event is placed at its stamp
// plus that offset. A stamp that would put an event before its handling by more than
// `restartAfter` means the window system's clock restarted or wrapped: the offset is
// learnt afresh.
class InputEventClock {
public:
    static constexpr Microseconds restartAfter{10'000'000};

    explicit InputEventClock(TimeSource &time = TimeSource::system());

    // The time the event stamped `timestampMs` happened; nothing for an event without a
    // stamp (0), whose time is then the time it is handled.
    std::optional<Microseconds> eventTime(quint64 timestampMs);

private:
    TimeSource *_time;
    std::optional<Microseconds> _offset;
};

} // namespace zavrin
