/*
 * Lets several coroutines wait for one QCoro task, and lets timed waits be cut short by a signal.
 * A watcher coroutine awaits the task once, records how it ended in a state that copies of the
 * future share, then runs the callbacks and resumes the parked coroutines. A timed wait races a
 * timer against the signal, and whichever comes first decides its result. Nothing here locks, so
 * futures, signals and timers have to stay on one thread.
 */
#include "shared_future.h"

#include <utility>

namespace zavrin::detail {

struct SharedFuture::State {
    bool done = false;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiters;
    std::vector<std::function<void()>> callbacks;
};

struct SharedFuture::Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
    void await_resume() const noexcept {}
};

SharedFuture::SharedFuture(std::shared_ptr<State> state)
    : _state(std::move(state))
{
}

bool SharedFuture::isDone() const
{
    return _state->done;
}

SharedFuture SharedFuture::completed()
{
    auto state = std::make_shared<State>();
    state->done = true;
    return SharedFuture(std::move(state));
}

SharedFuture SharedFuture::of(QCoro::Task<> task)
{
    auto state = std::make_shared<State>();
    _watch(state, std::move(task)); // runs on by itself; the state records how it ends
    return SharedFuture(std::move(state));
}

QCoro::Task<> SharedFuture::_watch(std::shared_ptr<State> state, QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        state->error = std::current_exception();
    }
    // Set before the lists are walked: a callback that calls whenDone() or wait() then finishes at
    // once instead of joining a list nobody walks again.
    state->done = true;
    // Waiters may start new work that watches this state again: take the lists first.
    const auto waiters = std::exchange(state->waiters, {});
    const auto callbacks = std::exchange(state->callbacks, {});
    for (const auto &callback : callbacks)
        callback();
    for (std::coroutine_handle<> waiter : waiters)
        waiter.resume();
}

QCoro::Task<> SharedFuture::wait() const
{
    // The coroutine keeps its own reference, because the future may be destroyed while this is
    // suspended and the error is read afterwards.
    const std::shared_ptr<State> state = _state;
    Awaiter done{state};
    co_await done;
    if (state->error)
        std::rethrow_exception(state->error);
}

QCoro::Task<> SharedFuture::settled() const
{
    Awaiter done{_state};
    co_await done;
}

void SharedFuture::whenDone(std::function<void()> callback) const
{
    if (_state->done)
        callback();
    else
        _state->callbacks.push_back(std::move(callback));
}

struct CancelSignal::Wait {
    std::coroutine_handle<> handle;
    std::unique_ptr<TimerHandle> timer;
    bool finished = false;
    bool fullDuration = false;

    void finish(bool full)
    {
        // The timer and the signal can both get here; the first one sets the result, and the
        // coroutine is resumed only once.
        if (finished)
            return;
        finished = true;
        fullDuration = full;
        timer.reset();
        std::exchange(handle, {}).resume();
    }
};

void CancelSignal::fire()
{
    if (_fired)
        return;
    _fired = true;
    // Taken out first, since a resumed delay() erases its wait from _waits and would change the
    // vector under this loop.
    const auto waits = std::exchange(_waits, {});
    for (const auto &wait : waits)
        wait->finish(false);
}

QCoro::Task<bool> CancelSignal::delay(std::shared_ptr<CancelSignal> signal, TimeSource &time, Microseconds duration)
{
    if (signal->_fired)
        co_return false;
    struct Awaiter {
        std::shared_ptr<Wait> wait;
        std::shared_ptr<CancelSignal> signal;
        TimeSource &time;
        Microseconds duration;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            wait->handle = handle;
            signal->_waits.push_back(wait);
            // The timer holds the wait weakly: a wait that the signal ended is gone with it.
            wait->timer = time.startTimer(duration, [weak = std::weak_ptr<Wait>(wait)] {
                // The locked pointer keeps the wait alive while finish() resumes the coroutine,
                // which drops its own references.
                if (const auto w = weak.lock())
                    w->finish(true);
            });
        }
        void await_resume() const noexcept {}
    };
    auto wait = std::make_shared<Wait>();
    // Built before the co_await: g++ 12 mishandles braced temporaries inside one.
    Awaiter ended{wait, signal, time, duration};
    co_await ended;
    // A wait the timer ended leaves the signal's list here.
    std::erase(signal->_waits, wait);
    co_return wait->fullDuration;
}

} // namespace zavrin::detail
