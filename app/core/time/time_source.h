#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

namespace zavrin {

using Microseconds = std::chrono::microseconds;

// A pending single-shot timer. Destroying the handle, or calling cancel(), stops it.
class TimerHandle {
public:
    virtual ~TimerHandle() = default;
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
};

// The one source of time for everything timed in the app: fallback timers, vibration
// gaps, flash loops, key timing, tooltips. Tests swap in a fake that advances virtual time.
class TimeSource {
public:
    virtual ~TimeSource() = default;

    // Monotonic time since an arbitrary start; only differences are meaningful.
    virtual Microseconds now() const = 0;
    // The wall clock, for calendar dates.
    virtual QDateTime currentDateTime() const = 0;
    // Calls callback once after delay (at once, on the next turn, for a delay of zero or
    // less). The callback runs on the thread that started the timer.
    virtual std::unique_ptr<TimerHandle> startTimer(Microseconds delay, std::function<void()> callback) = 0;

    // Resumes the awaiting coroutine after the delay.
    QCoro::Task<> delay(Microseconds duration);

    // The real clock, shared by the whole app unless a test installs another.
    static TimeSource &system();
};

// Wall-clock and QTimer based source used in the running app.
class SystemTimeSource final : public TimeSource {
public:
    Microseconds now() const override;
    QDateTime currentDateTime() const override;
    std::unique_ptr<TimerHandle> startTimer(Microseconds delay, std::function<void()> callback) override;
};

} // namespace zavrin
