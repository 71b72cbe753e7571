#include "manual_key_timing.h"

#include <algorithm>

namespace zavrin {

using detail::ManualKeyAutoGap;

ManualKeyTiming::ManualKeyTiming(TimeSource &time)
    : _time(time)
{
}

qint64 ManualKeyTiming::_elapsedMs(Microseconds from, Microseconds to)
{
    const auto fromMs = std::chrono::duration_cast<std::chrono::milliseconds>(from).count();
    const auto toMs = std::chrono::duration_cast<std::chrono::milliseconds>(to).count();
    return std::max<qint64>(0, toMs - fromMs);
}

void ManualKeyTiming::setHasPattern(bool hasPattern)
{
    const bool emptied = _hasPattern && !hasPattern;
    _hasPattern = hasPattern;
    if (emptied)
        reset();
}

std::optional<ManualKeyAutoGap> ManualKeyTiming::_manualKeyAutoGapFor(int unitMs, std::optional<Microseconds> at) const
{
    if (_manualGapButtonsShown || !_hasPattern || !_lastReleaseTime)
        return std::nullopt;
    const qint64 pause = _elapsedMs(*_lastReleaseTime, at.value_or(_time.now()));
    if (pause >= _wordGapThresholdMs(unitMs))
        return ManualKeyAutoGap::word;
    if (pause >= _letterGapThresholdMs(unitMs))
        return ManualKeyAutoGap::letter;
    return std::nullopt;
}

bool ManualKeyTiming::press(int unitMs, std::optional<Microseconds> at)
{
    if (_keyDown)
        return false;
    const Microseconds pressed = at.value_or(_time.now());
    _pendingGap = _manualKeyAutoGapFor(unitMs, pressed);
    _keyDown = true;
    _pressTime = pressed;
    return true;
}

std::optional<ManualKeyRelease> ManualKeyTiming::release(int unitMs, std::optional<Microseconds> at)
{
    if (!_keyDown || !_pressTime)
        return std::nullopt;
    const Microseconds now = at.value_or(_time.now());
    const qint64 held = _elapsedMs(*_pressTime, now);
    ManualKeyRelease result{std::exchange(_pendingGap, std::nullopt),
                            held < _dashThresholdMs(unitMs) ? QStringLiteral(".") : QStringLiteral("-")};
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
    _lastReleaseTime.reset();
    _pendingGap.reset();
}

bool ManualKeyTiming::showManualGapButtons()
{
    const bool dropped = cancel();
    reset();
    _manualGapButtonsShown = true;
    return dropped;
}

} // namespace zavrin
