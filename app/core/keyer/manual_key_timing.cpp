/*
 * Turns key down and key up times into dots, dashes and automatic gaps. A press measures the pause
 * since the last release and stores the gap it stands for; the release measures the hold, hands
 * out gap and mark together and becomes the start of the next pause.
 */
#include "manual_key_timing.h"

#include <algorithm>

namespace zavrin {

using detail::ManualKeyAutoGap;

ManualKeyTiming::ManualKeyTiming(TimeSource &time)
    : _time(time)
{
}

Microseconds ManualKeyTiming::_elapsed(Microseconds from, Microseconds to)
{
    using std::chrono::milliseconds;
    // Truncating before subtracting can differ from the true span: 1,900 to 3,100 microseconds
    // counts as 3 - 1 = 2 ms.
    const milliseconds elapsed =
        std::chrono::duration_cast<milliseconds>(to) - std::chrono::duration_cast<milliseconds>(from);
    return std::max<Microseconds>(Microseconds(0), elapsed);
}

void ManualKeyTiming::setHasPattern(bool hasPattern)
{
    // Only the change from filled to empty resets; repeating false leaves the timing alone.
    const bool emptied = _hasPattern && !hasPattern;
    _hasPattern = hasPattern;
    if (emptied)
        reset();
}

std::optional<ManualKeyAutoGap> ManualKeyTiming::_manualKeyAutoGapFor(const ManualKeyThresholds &lines,
                                                                     std::optional<Microseconds> at) const
{
    if (_manualGapButtonsShown || !_hasPattern || !_lastReleaseTime)
        return std::nullopt;
    const Microseconds pause = _elapsed(*_lastReleaseTime, at.value_or(_time.now()));
    // The longer line is tested first because a word pause also passes the letter line. At a 60 ms
    // unit, 200 ms is a letter gap and 420 ms a word gap.
    if (pause >= lines.wordGap)
        return ManualKeyAutoGap::word;
    if (pause >= lines.letterGap)
        return ManualKeyAutoGap::letter;
    return std::nullopt;
}

bool ManualKeyTiming::press(const ManualKeyThresholds &lines, std::optional<Microseconds> at)
{
    if (_keyDown)
        return false;
    const Microseconds pressed = at.value_or(_time.now());
    _pendingGap = _manualKeyAutoGapFor(lines, pressed);
    _keyDown = true;
    _pressTime = pressed;
    return true;
}

std::optional<ManualKeyRelease> ManualKeyTiming::release(const ManualKeyThresholds &lines,
                                                         std::optional<Microseconds> at)
{
    if (!_keyDown || !_pressTime)
        return std::nullopt;
    const Microseconds now = at.value_or(_time.now());
    const Microseconds held = _elapsed(*_pressTime, now);
    // The line itself counts as a dash: at a 60 ms unit, 119 ms gives a dot and 120 ms a dash.
    ManualKeyRelease result{std::exchange(_pendingGap, std::nullopt),
                            held < lines.dash ? QStringLiteral(".") : QStringLiteral("-")};
    _keyDown = false;
    _pressTime.reset();
    _lastReleaseTime = now;
    return result;
}

bool ManualKeyTiming::cancel()
{
    if (!_keyDown)
        return false;
    _keyDown = false;
    _pressTime.reset();
    _pendingGap.reset();
    return true;
}

void ManualKeyTiming::reset()
{
    // The key state is left alone, so a press in progress still yields its mark on release, only
    // without a gap.
    _lastReleaseTime.reset();
    _pendingGap.reset();
}

bool ManualKeyTiming::showManualGapButtons()
{
    // Cancelling comes first because reset() does not lift the key.
    const bool dropped = cancel();
    reset();
    _manualGapButtonsShown = true;
    return dropped;
}

} // namespace zavrin
