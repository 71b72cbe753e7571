/*
 * Checks a virtual clock that stands still until advance() moves it, taking timers, delays and the
 * wall clock along. Due callbacks run inside advance(), so results can be compared as soon as it
 * returns. The last test uses the real system source and waits on the event loop instead.
 */
#include "fake_time_source.h"

#include <QTest>

using namespace std::chrono_literals;
using namespace zavrin;
using zavrin::testing::FakeTimeSource;

class TestTimeSource : public QObject {
    Q_OBJECT

private slots:
    void fakeFiresDueTimersInDeadlineOrder()
    {
        FakeTimeSource time;
        QStringList fired;
        // The entry holds now() as the callback sees it, in microseconds: 300ms reads as
        // late@300000 although that advance ends at 1100ms.
        auto late = time.startTimer(300ms, [&] { fired << QStringLiteral("late@%1").arg(time.now().count()); });
        auto early = time.startTimer(100ms, [&] { fired << QStringLiteral("early@%1").arg(time.now().count()); });
        auto cancelled = time.startTimer(200ms, [&] { fired << QStringLiteral("cancelled"); });
        cancelled->cancel();

        time.advance(99ms);
        QVERIFY(fired.isEmpty());
        time.advance(1ms);
        QCOMPARE(fired, QStringList{"early@100000"});
        time.advance(1s);
        QCOMPARE(fired, (QStringList{"early@100000", "late@300000"}));
        QCOMPARE(time.now(), Microseconds(1100ms));
        QVERIFY(!late->isActive());
    }

    void fakeRunsTimersStartedByCallbacksWithinTheSameAdvance()
    {
        FakeTimeSource time;
        std::unique_ptr<TimerHandle> second;
        QList<Microseconds> at;
        // The first callback runs at 50ms, so its new timer is due at 50 + 60 = 110ms. Had the
        // clock jumped to 200ms before running callbacks, it would be due at 260ms and missed.
        auto first = time.startTimer(50ms, [&] {
            at << time.now();
            second = time.startTimer(60ms, [&] { at << time.now(); });
        });
        time.advance(200ms);
        QCOMPARE(at, (QList<Microseconds>{50ms, 110ms}));
    }

    void droppingTheHandleCancels()
    {
        FakeTimeSource time;
        bool fired = false;
        time.startTimer(10ms, [&] { fired = true; }); // handle dropped at once
        time.advance(1s);
        QVERIFY(!fired);
        QCOMPARE(time.pendingTimerCount(), 0);
    }

    void delayResumesAtVirtualTime()
    {
        FakeTimeSource time;
        QList<Microseconds> steps;
        // The closure has a name because the suspended coroutine reads its captures through it, so
        // it must outlive the task.
        auto run = [&]() -> QCoro::Task<> {
            steps << time.now();
            co_await time.delay(80ms);
            steps << time.now();
            co_await time.delay(240ms);
            steps << time.now();
        };
        auto task = run();
        QCOMPARE(steps.size(), 1);
        time.advance(79ms);
        QCOMPARE(steps.size(), 1);
        time.advance(500ms);
        QCOMPARE(steps, (QList<Microseconds>{0ms, 80ms, 320ms}));
    }

    void wallClockFollowsVirtualTime()
    {
        FakeTimeSource time(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30)));
        time.advance(45s);
        QCOMPARE(time.currentDateTime().date(), QDate(2027, 1, 1));
        time.setDateTime(QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
        QCOMPARE(time.currentDateTime(), QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    }

    void systemTimerFiresAndCanBeDroppedInsideItsCallback()
    {
        std::unique_ptr<TimerHandle> handle;
        bool fired = false;
        handle = TimeSource::system().startTimer(0ms, [&] {
            // By now startTimer() has returned and handle is set; the reset destroys the timer's
            // handle while its own callback is still running.
            fired = true;
            handle.reset();
        });
        QTRY_VERIFY(fired);
        QVERIFY(!handle);
        QVERIFY(TimeSource::system().now() >= Microseconds(0));
    }
};

QTEST_GUILESS_MAIN(TestTimeSource)
#include "tst_time_source.moc"
