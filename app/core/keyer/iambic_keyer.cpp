/*
 * Sends elements as a chain of timers: _start() times the mark, _markEnded() the space after it,
 * and _spaceEnded() picks the next element or goes idle. press() starts the chain only when idle;
 * during an element it just updates _held and _memory, which _spaceEnded() reads.
 */
#include "iambic_keyer.h"

namespace zavrin {

IambicKeyer::IambicKeyer(TimeSource &time, QObject *parent)
    : QObject(parent)
    , _time(time)
{
}

IambicKeyer::~IambicKeyer() = default;

void IambicKeyer::setUnit(Microseconds unit)
{
    _unit = std::max(unit, Microseconds(1000));
}

void IambicKeyer::press(Paddle paddle)
{
    if (_held[int(paddle)])
        return;
    _held[int(paddle)] = true;
    if (!_current) {
        _start(paddle);
        return;
    }
    // The paddle of the current element is not remembered: it repeats only if it is still held
    // when the space ends.
    if (paddle != *_current)
        _memory[int(paddle)] = true;
}

void IambicKeyer::release(Paddle paddle)
{
    _held[int(paddle)] = false;
}

void IambicKeyer::stop()
{
    _timer.reset();
    _held[0] = _held[1] = false;
    _memory[0] = _memory[1] = false;
    // The state is cleared before the signal goes out, and a stop during the space sends none,
    // because that mark has already been finished.
    const std::optional<Paddle> current = std::exchange(_current, std::nullopt);
    if (current && std::exchange(_markOn, false))
        emit elementFinished(*current, _time.now());
}

void IambicKeyer::_start(Paddle element)
{
    _current = element;
    _markOn = true;
    _memory[int(element)] = false;
    // In mode B, a dash that starts with the dot paddle held remembers a dot: let go of both
    // during the dash and one dot follows, then nothing.
    if (_mode == Mode::b && _held[int(_other(element))])
        _memory[int(_other(element))] = true;
    const Microseconds mark = element == Paddle::dot ? _unit : 3 * _unit;
    _timer = _time.startTimer(mark, [this] { _markEnded(); });
    emit elementStarted(element, _time.now());
}

void IambicKeyer::_markEnded()
{
    _markOn = false;
    _timer = _time.startTimer(_unit, [this] { _spaceEnded(); });
    emit elementFinished(*_current, _time.now());
}

void IambicKeyer::_spaceEnded()
{
    const Paddle last = *_current;
    const Paddle other = _other(last);
    _current.reset();
    _timer.reset();
    if (_memory[int(other)])
        _start(other);
    else if (_held[int(other)] && _held[int(last)])
        _start(other);
    else if (_held[int(last)])
        _start(last);
    else if (_held[int(other)])
        _start(other);
    else
        _memory[int(last)] = false;
}

} // namespace zavrin
