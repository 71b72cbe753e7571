/*
 * Checks how one piece of asynchronous work is shared by several waiters, and how a delay can be
 * cut short by a signal. The first part uses a gate that suspends a coroutine until the test opens
 * it, so the state can be examined before and after the work ends. The second part runs on a fake
 * clock that moves only when the test advances it. No real time passes, and each step is finished
 * when the call that caused it returns.
 */
#include "core/keyer/shared_future.h"

#include "fake_time_source.h"
#include "key_tone_test_support.h"

#include <QTest>

#include <coroutine>
#include <stdexcept>

using namespace std::chrono_literals;
using namespace zavrin;
using namespace zavrin::detail;
using namespace zavrin::testing;

namespace {

// A task that runs until the test lets it finish, successfully or not.
struct Gate {
    std::coroutine_handle<> waiting;
    bool fail = false;

    void open(bool withFailure = false)
    {
        // The flag is set before the resume because the coroutine reads it as soon as it runs on.
        // The handle is emptied first as well, so no handle to a finished coroutine is left
        // behind.
        fail = withFailure;
        std::exchange(waiting, {}).resume();
    }
};

// Holds the gate by pointer: g++ 12 may await a copy of the awaiter.
struct GateAwaiter {
    Gate *gate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { gate->waiting = h; }
    void await_resume() const noexcept {}
};

// Takes the gate by reference, so the gate has to outlive the coroutine. The exception leaves
// through the task and is the failure the waiters see.
QCoro::Task<> behind(Gate &gate)
{
    GateAwaiter opened{&gate};
    co_await opened;
    if (gate.fail)
        throw std::runtime_error("the work failed");
}

} // namespace

class TestSharedFuture : public QObject {
    Q_OBJECT

private slots:
    void everyWaiterSeesTheOutcome_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("success") << false;
        QTest::newRow("failure") << true;
    }
    // wait() passes the failure on to each waiter, while settled() finishes without failing in
    // both rows. Copies compare equal because they stand for the same run, which a separately
    // completed future does not.
    void everyWaiterSeesTheOutcome()
    {
        QFETCH(bool, fails);
        Gate gate;
        const SharedFuture future = SharedFuture::of(behind(gate));
        const SharedFuture copy = future;
        QVERIFY(copy == future);
        QVERIFY(!(future == SharedFuture::completed()));

        const auto first = start(future.wait());
        const auto second = start(copy.wait());
        const auto settled = start(future.settled());
        int callbacks = 0;
        future.whenDone([&] { ++callbacks; });
        QVERIFY(!first->done && !second->done && !settled->done && !future.isDone());

        gate.open(fails);
        QVERIFY(future.isDone());
        QCOMPARE(callbacks, 1);
        QVERIFY(first->done && second->done && settled->done);
        QCOMPARE(first->failed, fails);
        QCOMPARE(second->failed, fails);
        QVERIFY(!settled->failed);

        // Waiting after the end gives the same outcome at once.
        const auto late = start(future.wait());
        QVERIFY(late->done);
        QCOMPARE(late->failed, fails);
        // On a finished future the callback runs immediately, which raises the count from 1 to 2.
        // The first callback is not run again.
        future.whenDone([&] { ++callbacks; });
        QCOMPARE(callbacks, 2);
    }

    void completedIsDone()
    {
        const auto waited = start(SharedFuture::completed().wait());
        QVERIFY(waited->done && !waited->failed);
    }

    void delayRunsItsFullDurationUnlessFired()
    {
        FakeTimeSource time;
        auto signal = std::make_shared<CancelSignal>();
        bool full = false;
        bool ended = false;
        // The lambda captures nothing and gets everything as parameters. The closure is destroyed
        // at the end of this statement while the coroutine is still suspended, so captures would
        // dangle, whereas parameters live in the coroutine frame.
        [](std::shared_ptr<CancelSignal> signal, FakeTimeSource &time, bool &full, bool &ended) -> QCoro::Task<> {
            const bool wasFull = co_await CancelSignal::delay(signal, time, 100ms);
            full = wasFull;
            ended = true;
        }(signal, time, full, ended);
        // 99 ms must not be enough. The next millisecond reaches the full 100, and the wait then
        // reports true for having run its whole time.
        time.advance(99ms);
        QVERIFY(!ended);
        time.advance(1ms);
        QVERIFY(ended && full);
    }

    void firingEndsEveryWaitAtOnce()
    {
        FakeTimeSource time;
        auto signal = std::make_shared<CancelSignal>();
        int ended = 0;
        int full = 0;
        auto waitOnce = [](std::shared_ptr<CancelSignal> signal, FakeTimeSource &time, Microseconds duration, int &ended,
                           int &full) -> QCoro::Task<> {
            const bool wasFull = co_await CancelSignal::delay(signal, time, duration);
            ++ended;
            // Counts only waits that ran their full time, so it stays 0 when the signal ends them.
            full += wasFull ? 1 : 0;
        };
        waitOnce(signal, time, 1s, ended, full);
        waitOnce(signal, time, 5s, ended, full);
        time.advance(10ms);
        signal->fire();
        QCOMPARE(ended, 2);
        QCOMPARE(full, 0);
        QCOMPARE(time.pendingTimerCount(), 0); // their timers went with them
        QVERIFY(signal->isFired());

        // A wait on a signal that already fired does not wait.
        waitOnce(signal, time, 1s, ended, full);
        QCOMPARE(ended, 3);
        QCOMPARE(full, 0);
        signal->fire(); // firing twice is harmless
        // Moves past the one second of the third wait. The count stays at 3, so no leftover timer
        // ends a wait a second time.
        time.advance(2s);
        QCOMPARE(ended, 3);
    }
};

QTEST_GUILESS_MAIN(TestSharedFuture)
#include "tst_shared_future.moc"
