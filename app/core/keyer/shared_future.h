#pragma once

#include "core/time/time_source.h"

#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace zavrin::detail {

// The outcome of one piece of work that several callers may wait for: a QCoro task can be
// awaited once, this any number of times, before and after it finished. Copies share one
// outcome; two futures are equal when they are copies of each other.
class SharedFuture {
public:
    // A future that has already succeeded.
    static SharedFuture completed();
    // Starts watching the (already running) task.
    static SharedFuture of(QCoro::Task<> task);

    bool isDone() const;

    // Completes with the work: fails with its error.
    QCoro::Task<> wait() const;
    // Completes with the work and never fails.
    QCoro::Task<> settled() const;
    // Calls back once the work is done, at once if it already is; the callback must not
    // throw.
    void whenDone(std::function<void()> callback) const;

    friend bool operator==(const SharedFuture &a, const SharedFuture &b) { return a._state == b._state; }

private:
    struct State;
    struct Awaiter;
    explicit SharedFuture(std::shared_ptr<State> state);
    static QCoro::Task<> _watch(std::shared_ptr<State> state, QCoro::Task<> task);

    std::shared_ptr<State> _state;
};

// A one-shot signal that ends waits early: fire() wakes every wait started on it, and a
// wait started after firing ends at once.
class CancelSignal {
public:
    bool isFired() const { return _fired; }
    void fire();

    // Waits for the duration or until the signal fires, whichever comes first. True when the
    // full duration passed.
    static QCoro::Task<bool> delay(std::shared_ptr<CancelSignal> signal, TimeSource &time, Microseconds duration);

private:
    struct Wait;
    bool _fired = false;
    std::vector<std::shared_ptr<Wait>> _waits;
};

} // namespace zavrin::detail
