/*
 * Converts event stamps to the source's clock through one offset kept between calls.
 */
#include "input_event_clock.h"

namespace zavrin {

InputEventClock::InputEventClock(TimeSource &time)
    : _time(&time)
{
}

std::optional<Microseconds> InputEventClock::eventTime(quint64 timestampMs)
{
    if (timestampMs == 0)
        return std::nullopt;
    const Microseconds now = _time->now();
    const Microseconds stamped{qint64(timestampMs) * 1000};
    const Microseconds offset = now - stamped;
    // Offsets of 500, 480 and 530 ms leave 500, 480 and 480 in use. The kept offset never exceeds
    // this event's own, so the result is never later than now.
    if (!_offset || offset < *_offset || offset - *_offset > restartAfter)
        _offset = offset;
    return stamped + *_offset;
}

} // namespace zavrin
