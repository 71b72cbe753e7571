/*
 * Drives the controller over a queue that runs on virtual time, so durations and gaps are checked
 * to the microsecond without waiting. A request goes from the controller to the queue, which sends
 * it over the platform channel and turns to the haptics when the channel gives no positive answer.
 * A fake channel and a recording haptics object capture the two ends of that path. Time moves only
 * through advance(), so each test queues its requests first, then advances, then looks at what was
 * sent. A test that creates no channel runs with no handler registered.
 */
#include "core/device/morse_vibration_controller.h"

#include "fake_channel.h"
#include "fake_time_source.h"

#include <QTest>

using namespace std::chrono_literals;
using namespace zavrin;
using zavrin::testing::FakeChannel;
using zavrin::testing::FakeTimeSource;

namespace {

// Keeps haptic calls in the order they were made, so a test can check both the choice of haptic
// and its sequence.
class RecordingHaptics : public HapticFeedback {
public:
    QStringList kinds;
    void vibrate() override { kinds << QStringLiteral("vibrate"); }
    void heavyImpact() override { kinds << QStringLiteral("heavyImpact"); }
};

// A queue over virtual time with its own haptics, and a controller over it.
struct Fixture {
    FakeTimeSource time;
    RecordingHaptics haptics;
    // The queue is built from the two members above and the controller from the queue. Members are
    // constructed in declaration order and destroyed in reverse, so this order has to stay.
    detail::MorseVibrationQueue queue{time, haptics, PlatformMorseVibrationController::channelName};
    PlatformMorseVibrationController controller{queue};
};

// Gives a null QVariant when the call carries no duration.
QVariant durationMsOf(const FakeChannel::Call &call)
{
    return call.arguments.toMap().value(QStringLiteral("durationMs"));
}

} // namespace

class TestMorseVibrationController : public QObject {
    Q_OBJECT

private slots:
    // Covers both ends of the accepted range. Sent values are whole milliseconds between 1 and
    // 1000, while the time held is in microseconds: 400 us is sent as 1 ms but holds the queue for
    // 400 us, and 2,500,000 us is cut to 1000 ms for both.
    void safeDurations_data()
    {
        QTest::addColumn<qint64>("requestedUs");
        QTest::addColumn<QVariant>("durationMs"); // null: nothing sent
        QTest::addColumn<qint64>("heldUs");
        QTest::newRow("zero-ignored") << qint64(0) << QVariant() << qint64(0);
        QTest::newRow("negative-ignored") << qint64(-5000) << QVariant() << qint64(0);
        QTest::newRow("sub-millisecond-is-one") << qint64(400) << QVariant(1) << qint64(400);
        QTest::newRow("dot-at-15-wpm") << qint64(80'000) << QVariant(80) << qint64(80'000);
        QTest::newRow("one-second-kept") << qint64(1'000'000) << QVariant(1000) << qint64(1'000'000);
        QTest::newRow("too-long-capped") << qint64(2'500'000) << QVariant(1000) << qint64(1'000'000);
    }
    void safeDurations()
    {
        QFETCH(qint64, requestedUs);
        QFETCH(QVariant, durationMs);
        QFETCH(qint64, heldUs);
        Fixture f;
        FakeChannel channel(PlatformMorseVibrationController::channelName);
        // A true answer counts as handled, which is why the haptics stay untouched at the end of
        // this test.
        channel.answer = [](const QString &, const QVariant &) { return QVariant(true); };

        f.controller.vibrate(Microseconds(requestedUs), MorseVibrationMark::dash);
        // An ignored request must leave no trace: no call and no busy time. The row ends here
        // because there is no held time to step through.
        if (durationMs.isNull()) {
            QVERIFY(channel.calls.isEmpty());
            QVERIFY(!f.queue.isBusy());
            return;
        }
        QCOMPARE(channel.calls.size(), 1);
        QCOMPARE(channel.calls[0].method, QStringLiteral("vibrate"));
        // Compared as integers, so the integer type used inside the channel arguments does not
        // matter.
        QCOMPARE(durationMsOf(channel.calls[0]).toLongLong(), durationMs.toLongLong());
        QCOMPARE(channel.calls[0].arguments.toMap().value(QStringLiteral("mark")).toString(), QStringLiteral("dash"));
        // The queue stays busy for the (limited) duration.
        f.time.advance(Microseconds(heldUs - 1));
        // Probes both sides of the boundary. For the 80,000 us dot the queue is still busy at
        // 79,999 us and free at 80,000 us.
        QVERIFY(f.queue.isBusy());
        f.time.advance(1us);
        QVERIFY(!f.queue.isBusy());
        QVERIFY(f.haptics.kinds.isEmpty());
    }

    // The gap runs from the end of one vibration to the start of the next and is 60 ms here. The
    // first starts at 0 and ends at 80, the second starts at 80 + 60 = 140 and ends at 380, the
    // third starts at 380 + 60 = 440.
    void requestsKeepTheMinimumGap()
    {
        Fixture f;
        FakeChannel channel(PlatformMorseVibrationController::channelName);
        QList<Microseconds> sentAt;
        channel.answer = [&](const QString &, const QVariant &) {
            // Noted inside the handler, so it is the virtual time at which the request reached the
            // channel, not the time it was queued.
            sentAt << f.time.now();
            return QVariant(true);
        };
        f.controller.vibrate(80ms);
        f.controller.vibrate(240ms, MorseVibrationMark::dash);
        f.controller.vibrate(80ms, MorseVibrationMark::dot);
        // The first request has already been sent and no longer counts as pending.
        QCOMPARE(f.queue.pendingCount(), 2);
        f.time.advance(2s);
        QCOMPARE(sentAt, (QList<Microseconds>{0ms, 140ms, 440ms}));
        // A request made without a mark leaves the key out altogether instead of sending an empty
        // value.
        QVERIFY(!channel.calls[0].arguments.toMap().contains(QStringLiteral("mark")));
        QCOMPARE(channel.calls[2].arguments.toMap().value(QStringLiteral("mark")).toString(), QStringLiteral("dot"));
    }

    void laterRequestAfterTheGapStartsAtOnce()
    {
        Fixture f;
        FakeChannel channel(PlatformMorseVibrationController::channelName);
        channel.answer = [](const QString &, const QVariant &) { return QVariant(true); };
        f.controller.vibrate(80ms);
        // 500 ms is well past 80 + 60 ms, so the second call must be sent without another advance.
        f.time.advance(500ms);
        f.controller.vibrate(80ms);
        QCOMPARE(channel.calls.size(), 2);
    }

    // The fallback is the same whether there is no handler, the handler answers false or it
    // throws. Only a true answer suppresses it.
    void hapticFallback_data()
    {
        QTest::addColumn<bool>("registerHandler");
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("no-handler") << false << QVariant() << QStringList{"vibrate", "heavyImpact", "vibrate", "heavyImpact"};
        QTest::newRow("handler-says-false") << true << QVariant(false)
                                            << QStringList{"vibrate", "heavyImpact", "vibrate", "heavyImpact"};
        QTest::newRow("handler-fails") << true << QVariant(QStringLiteral("throw"))
                                       << QStringList{"vibrate", "heavyImpact", "vibrate", "heavyImpact"};
        QTest::newRow("handler-vibrates") << true << QVariant(true) << QStringList{};
    }
    void hapticFallback()
    {
        QFETCH(bool, registerHandler);
        QFETCH(QVariant, result);
        QFETCH(QStringList, kinds);
        Fixture f;
        // Optional, so that the no-handler row never registers the channel.
        std::optional<FakeChannel> channel;
        if (registerHandler) {
            channel.emplace(PlatformMorseVibrationController::channelName);
            channel->answer = [result](const QString &, const QVariant &) -> QVariant {
                if (result == QStringLiteral("throw"))
                    throw PlatformException(QStringLiteral("unavailable"));
                return result;
            };
        }
        // "-." then unmarked requests either side of 120 ms.
        f.controller.vibrate(240ms, MorseVibrationMark::dash);
        f.controller.vibrate(80ms, MorseVibrationMark::dot);
        // Without a mark the length decides: 120 ms gives "vibrate" like a dash, 119 ms gives
        // "heavyImpact" like a dot.
        f.controller.vibrate(120ms);
        f.controller.vibrate(119ms);
        // Long enough for all four requests and their gaps to run out: 559 ms of vibration and
        // three gaps of 60 ms.
        f.time.advance(5s);
        QCOMPARE(f.haptics.kinds, kinds);
    }

    // Stops at 100 ms, while the first 240 ms request is running and the second is waiting. The
    // waiting one must never reach the channel.
    void stopEmptiesTheQueueAndCancels()
    {
        Fixture f;
        FakeChannel channel(PlatformMorseVibrationController::channelName);
        channel.answer = [](const QString &, const QVariant &) { return QVariant(true); };
        f.controller.vibrate(240ms);
        f.controller.vibrate(240ms);
        f.time.advance(100ms);
        f.controller.stop();
        QCOMPARE(channel.methods(), (QStringList{"vibrate", "cancel"}));
        QCOMPARE(f.queue.pendingCount(), 0);
        QVERIFY(!f.queue.isBusy());
        // The old request's timer no longer frees anything, and a new one starts at once.
        f.controller.vibrate(80ms);
        QCOMPARE(channel.methods(), (QStringList{"vibrate", "cancel", "vibrate"}));
        // Runs past the moments when the stopped request and its successor would have been due, to
        // show that neither adds a call.
        f.time.advance(2s);
        QCOMPARE(channel.calls.size(), 3);
    }

    void stopWithoutHandlerIsSilent()
    {
        Fixture f;
        f.controller.vibrate(80ms);
        f.controller.stop(); // "cancel" has no handler: ignored
        QVERIFY(!f.queue.isBusy());
    }
};

QTEST_GUILESS_MAIN(TestMorseVibrationController)
#include "tst_morse_vibration_controller.moc"
