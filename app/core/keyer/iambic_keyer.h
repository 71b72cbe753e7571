#pragma once

#include "core/time/time_source.h"

#include <QObject>

#include <memory>

namespace zavrin {

// An iambic keyer for two paddles: a paddle held sends its element again and again, both
// held (a squeeze) alternate dots and dashes. Each element is its mark (one unit for a dot,
// three for a dash) and one unit of space; at the end of the space the next is chosen:
// a remembered element first, then by the paddles held.
//
// Memory (both modes): the other paddle pressed while an element is being sent is sent next,
// even when it was let go again before the element ended. Mode B also remembers the other
// paddle being held as an element starts, so letting go of a squeeze adds one more
// alternate element; mode A stops after the element in progress.
//
// Elements are timed on the injected clock from the moment they start; a paddle's own event
// time matters only for the order of events, so the host passes presses as they come.
class IambicKeyer : public QObject {
    Q_OBJECT

public:
    enum class Mode { a, b };
    enum class Paddle { dot, dash };
    Q_ENUM(Mode)
    Q_ENUM(Paddle)

    explicit IambicKeyer(TimeSource &time = TimeSource::system(), QObject *parent = nullptr);
    ~IambicKeyer() override;

    Mode mode() const { return _mode; }
    void setMode(Mode mode) { _mode = mode; }
    // One unit (a dot); 1200 / wpm ms at the character speed. Applies from the next element.
    Microseconds unit() const { return _unit; }
    void setUnit(Microseconds unit);

    void press(Paddle paddle);
    void release(Paddle paddle);
    // Both paddles up, the element in progress cut short, memory forgotten: when the host
    // goes inactive or the input mode changes.
    void stop();

    bool isHeld(Paddle paddle) const { return _held[int(paddle)]; }
    bool isSending() const { return _current.has_value(); }

signals:
    // The mark of an element begins (tone on) and ends (tone off), at the clock's time.
    void elementStarted(zavrin::IambicKeyer::Paddle element, zavrin::Microseconds at);
    void elementFinished(zavrin::IambicKeyer::Paddle element, zavrin::Microseconds at);

private:
    static Paddle _other(Paddle p) { return p == Paddle::dot ? Paddle::dash : Paddle::dot; }
    void _start(Paddle element);
    void _markEnded();
    void _spaceEnded();

    TimeSource &_time;
    Mode _mode = Mode::b;
    Microseconds _unit{60'000};
    bool _held[2] = {false, false};
    bool _memory[2] = {false, false};
    std::optional<Paddle> _current; // the element being sent, mark or space
    bool _markOn = false;
    std::unique_ptr<TimerHandle> _timer;
};

} // namespace zavrin
