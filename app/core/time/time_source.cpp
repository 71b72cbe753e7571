/*
 * Implements the real clock on Qt and lets coroutines wait on any TimeSource. delay() suspends on
 * a DelayAwaiter, which goes through the virtual startTimer, so a fake source drives it as well;
 * the timer's callback then resumes the coroutine. A QtTimerHandle owns one QTimer, which needs a
 * running event loop on the starting thread to fire.
 */
#include "time_source.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

namespace zavrin {

namespace {

class QtTimerHandle final : public TimerHandle {
public:
    QtTimerHandle(Microseconds delay, std::function<void()> callback)
        : _timer(new QTimer)
    {
        _timer->setSingleShot(true);
        _timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(_timer, &QTimer::timeout, [cb = std::move(callback)] { cb(); });
        // Round up so that a timer never fires before its time.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(std::max(delay, Microseconds(0)));
        // Whole milliseconds: a delay of 1500 microseconds becomes 2 ms, a negative one 0.
        _timer->start(ms);
    }
    ~QtTimerHandle() override
    {
        // The handle is often dropped from inside its own callback: let Qt delete the
        // timer once its signal has returned.
        _timer->stop();
        _timer->disconnect();
        _timer->deleteLater();
    }
    void cancel() override { _timer->stop(); }
    bool isActive() const override { return _timer->isActive(); }

private:
    QTimer *_timer;
};

struct DelayAwaiter {
    TimeSource &source;
    Microseconds duration;
    // Must live as long as the wait: dropping the handle stops the timer, and the coroutine would
    // not be resumed.
    std::unique_ptr<TimerHandle> timer;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        timer = source.startTimer(duration, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

} // namespace

QCoro::Task<> TimeSource::delay(Microseconds duration)
{
    co_await DelayAwaiter{*this, duration, nullptr};
}

TimeSource &TimeSource::system()
{
    static SystemTimeSource source;
    return source;
}

Microseconds SystemTimeSource::now() const
{
    // Started by the first call and shared by all later ones, so times from different callers can
    // be subtracted from each other.
    static const QElapsedTimer start = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return Microseconds(start.nsecsElapsed() / 1000);
}

QDateTime SystemTimeSource::currentDateTime() const
{
    return QDateTime::currentDateTime();
}

std::unique_ptr<TimerHandle> SystemTimeSource::startTimer(Microseconds delay, std::function<void()> callback)
{
    return std::make_unique<QtTimerHandle>(delay, std::move(callback));
}

} // namespace zavrin
