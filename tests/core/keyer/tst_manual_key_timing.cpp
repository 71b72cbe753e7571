#include "core/keyer/input_event_clock.h"
#include "core/keyer/manual_key_timing.h"
#include "core/morse/morse_audio_settings.h"

#include "fake_time_source.h"

#include <QTest>

using namespace std::chrono_literals;
using namespace zavrin;
using detail::ManualKeyAutoGap;
using zavrin::testing::FakeTimeSource;

Q_DECLARE_METATYPE(std::optional<ManualKeyAutoGap>)

namespace {

constexpr Microseconds unit20Wpm = 60ms;
constexpr Microseconds unit5Wpm = 240ms;

// Moves the fake clock to an absolute time.
void at(FakeTimeSource &time, Microseconds t)
{
    QVERIFY(t >= time.now());
    time.advance(t - time.now());
}

// A press at `down` released at `up`; the mark it made.
QString key(ManualKeyTiming &timing, FakeTimeSource &time, Microseconds down, Microseconds up, Microseconds unit)
{
    at(time, down);
    if (!timing.press(unit))
        return QStringLiteral("refused");
    at(time, up);
    const std::optional<ManualKeyRelease> released = timing.release(unit);
    return released ? released->mark : QStringLiteral("none");
}

} // namespace

class TestManualKeyTiming : public QObject {
    Q_OBJECT

private slots:
    void pressLengthDecidesMark_data()
    {
        QTest::addColumn<qint64>("unitUs");
        QTest::addColumn<qint64>("downUs");
        QTest::addColumn<qint64>("upUs");
        QTest::addColumn<QString>("mark");
        QTest::newRow("20wpm-119ms-dot") << qint64(unit20Wpm.count()) << 1'000'000LL << 1'119'000LL << ".";
        QTest::newRow("20wpm-120ms-dash") << qint64(unit20Wpm.count()) << 1'000'000LL << 1'120'000LL << "-";
        QTest::newRow("5wpm-479ms-dot") << qint64(unit5Wpm.count()) << 1'000'000LL << 1'479'999LL << ".";
        QTest::newRow("5wpm-480ms-dash") << qint64(unit5Wpm.count()) << 1'000'000LL << 1'480'000LL << "-";
        // 119.1 ms apart, but 1000 ms and 1120 ms once each time is cut to whole milliseconds.
        QTest::newRow("each-time-truncated-first") << qint64(unit20Wpm.count()) << 1'000'900LL << 1'120'000LL << "-";
        // 119.9 ms apart, 1000 ms and 1119 ms truncated.
        QTest::newRow("truncation-keeps-dot") << qint64(unit20Wpm.count()) << 1'000'000LL << 1'119'900LL << ".";
        QTest::newRow("zero-length-press-dot") << qint64(unit20Wpm.count()) << 1'000'000LL << 1'000'000LL << ".";
        // 35 WPM: a unit of 34.286 ms, so the line lies at 68.572 ms, not at twice a rounded 34.
        const Microseconds unit35Wpm = MorseAudioSettings(35, 700).timing().unit;
        QTest::newRow("35wpm-68ms-dot") << qint64(unit35Wpm.count()) << 1'000'000LL << 1'068'000LL << ".";
        QTest::newRow("35wpm-69ms-dash") << qint64(unit35Wpm.count()) << 1'000'000LL << 1'069'000LL << "-";
    }
    void pressLengthDecidesMark()
    {
        QFETCH(qint64, unitUs);
        QFETCH(qint64, downUs);
        QFETCH(qint64, upUs);
        QFETCH(QString, mark);
        FakeTimeSource time;
        ManualKeyTiming timing(time);
        QCOMPARE(key(timing, time, Microseconds(downUs), Microseconds(upUs), Microseconds(unitUs)), mark);
        QVERIFY(!timing.isKeyDown());
    }

    void pauseDecidesGap_data()
    {
        QTest::addColumn<qint64>("nextPressMs");
        QTest::addColumn<std::optional<ManualKeyAutoGap>>("gap");
        // The last mark of "..." was released at 1000 ms; unit 60 ms.
        QTest::newRow("179ms-no-gap") << 1179LL << std::optional<ManualKeyAutoGap>();
        QTest::newRow("180ms-letter-gap") << 1180LL << std::optional(ManualKeyAutoGap::letter);
        QTest::newRow("419ms-letter-gap") << 1419LL << std::optional(ManualKeyAutoGap::letter);
        QTest::newRow("420ms-word-gap") << 1420LL << std::optional(ManualKeyAutoGap::word);
        QTest::newRow("minutes-word-gap") << 600'000LL << std::optional(ManualKeyAutoGap::word);
    }
    void pauseDecidesGap()
    {
        QFETCH(qint64, nextPressMs);
        QFETCH(std::optional<ManualKeyAutoGap>, gap);
        FakeTimeSource time;
        ManualKeyTiming timing(time);
        timing.setHasPattern(true); // the screen's pattern is "..": the third dot follows
        QCOMPARE(key(timing, time, 950ms, 1000ms, unit20Wpm), QStringLiteral("."));

        at(time, std::chrono::milliseconds(nextPressMs));
        QCOMPARE(timing._manualKeyAutoGapFor(unit20Wpm), gap);
        QVERIFY(timing.press(unit20Wpm));
        // Decided at the press, however long the key is then held.
        time.advance(10s);
        QCOMPARE(timing.pendingGap(), gap);
        const std::optional<ManualKeyRelease> released = timing.release(unit20Wpm);
        QVERIFY(released);
        QCOMPARE(released->gap, gap);
        QCOMPARE(released->mark, QStringLiteral("-"));
    }

    void firstMarkOfEmptyPatternGetsNoGap()
    {
        FakeTimeSource time;
        ManualKeyTiming timing(time);
        key(timing, time, 0ms, 50ms, unit20Wpm);
        // The screen still reports an empty pattern (it was cleared meanwhile, say).
        at(time, 5s);
        QVERIFY(timing.press(unit20Wpm));
        QCOMPARE(timing.release(unit20Wpm)->gap, std::nullopt);
    }

    void cancelledPressAddsNothingAndKeepsLastRelease()
    {
        FakeTimeSource time;
        ManualKeyTiming timing(time);
        timing.setHasPattern(true);
        key(timing, time, 900ms, 1000ms, unit20Wpm);

        at(time, 1100ms);
        QVERIFY(timing.press(unit20Wpm));
        QVERIFY(timing.cancel());
        QVERIFY(!timing.isKeyDown());
        QCOMPARE(timing.release(unit20Wpm), std::nullopt); // the release of a cancelled press
        QVERIFY(!timing.cancel());

        // Measured from the release at 1000 ms, not from the cancelled press at 1100 ms.
        at(time, 1420ms);
        QVERIFY(timing.press(unit20Wpm));
        QCOMPARE(timing.release(unit20Wpm)->gap, std::optional(ManualKeyAutoGap::word));
    }

    void secondPressWhileDownIsRefused()
    {
        FakeTimeSource time;
        ManualKeyTiming timing(time);
        QVERIFY(timing.press(unit20Wpm));
        time.advance(200ms);
        QVERIFY(!timing.press(unit20Wpm));
        // The first press still counts from its own start.
        QCOMPARE(timing.release(unit20Wpm)->mark, QStringLiteral("-"));
    }

    void resetsForgetTheLastRelease_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("reset") << "reset";
        QTest::newRow("pattern-emptied") << "emptied";
        QTest::newRow("gap-buttons-shown") << "gapButtons";
    }
    void resetsForgetTheLastRelease()
    {
        QFETCH(QString, event);
        FakeTimeSource time;
        ManualKeyTiming timing(time);
        timing.setHasPattern(true);
        key(timing, time, 0ms, 50ms, unit20Wpm);
        time.advance(1s);
        if (event == u"reset") {
            timing.reset(); // a dot or dash button, Stop, the input mode toggled
        } else if (event == u"emptied") {
            timing.setHasPattern(false); // cleared...
            timing.setHasPattern(true); // ...and filled again by a paste
        } else {
            QVERIFY(!timing.showManualGapButtons());
            QVERIFY(timing.manualGapButtonsShown());
            timing.hideManualGapButtons();
        }
        time.advance(1s);
        QCOMPARE(timing._manualKeyAutoGapFor(unit20Wpm), std::nullopt);
        QVERIFY(timing.press(unit20Wpm));
        QCOMPARE(timing.release(unit20Wpm)->gap, std::nullopt);
    }

    void gapButtonsTurnAutomaticGapsOffAndDropAPress()
    {
        FakeTimeSource time;
        ManualKeyTiming timing(time);
        timing.setHasPattern(true);
        key(timing, time, 0ms, 50ms, unit20Wpm);
        QVERIFY(timing.press(unit20Wpm));
        QVERIFY(timing.showManualGapButtons()); // the press in progress was dropped
        QVERIFY(!timing.isKeyDown());
        // Later marks never get automatic gaps while the buttons are shown.
        key(timing, time, 1s, 1050ms, unit20Wpm);
        at(time, 3s);
        QVERIFY(timing.press(unit20Wpm));
        QCOMPARE(timing.release(unit20Wpm)->gap, std::nullopt);
    }

    void thresholdsFollowTheSpeedAtEachCall()
    {
        FakeTimeSource time;
        ManualKeyTiming timing(time);
        timing.setHasPattern(true);
        // Pressed at 20 WPM, released after the speed changed to 5 WPM: 200 ms is a dot then.
        QVERIFY(timing.press(unit20Wpm));
        time.advance(200ms);
        QCOMPARE(timing.release(unit5Wpm)->mark, QStringLiteral("."));
        QCOMPARE(ManualKeyTiming::_dashThreshold(unit20Wpm), 120ms);
        QCOMPARE(ManualKeyTiming::_letterGapThreshold(unit20Wpm), 180ms);
        QCOMPARE(ManualKeyTiming::_wordGapThreshold(unit20Wpm), 420ms);
        QCOMPARE(MorseAudioSettings(20, 700).timing().unit, unit20Wpm);
        QCOMPARE(MorseAudioSettings(5, 700).timing().unit, unit5Wpm);
    }
    // Each row: events as "stamp@handled" in ms (stamp 0: none), and the time each is placed
    // at (-1: none, the event has no time of its own).
    void eventsArePlacedByTheirStamps_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QList<qint64>>("placedMs");
        QTest::newRow("handled-at-once") << QStringList{"5000@1000", "5050@1050"} << QList<qint64>{1000, 1050};
        QTest::newRow("late-event-keeps-its-stamp") << QStringList{"5000@1000", "5050@1450", "5400@1460"}
                                                    << QList<qint64>{1000, 1050, 1400};
        // The first event waited 300 ms; a later one that waited less corrects the offset.
        QTest::newRow("offset-learnt-from-the-least-delayed")
            << QStringList{"5000@1300", "5400@1400", "5450@1500"} << QList<qint64>{1300, 1400, 1450};
        QTest::newRow("no-stamp-is-now") << QStringList{"5000@1000", "0@1700"} << QList<qint64>{1000, -1};
        // The window system's clock restarted: placed 15 s before its handling otherwise.
        QTest::newRow("stamp-clock-restart") << QStringList{"5000@1000", "100@12000", "150@12050"}
                                             << QList<qint64>{1000, 12000, 12050};
    }
    void eventsArePlacedByTheirStamps()
    {
        QFETCH(QStringList, events);
        QFETCH(QList<qint64>, placedMs);
        FakeTimeSource time;
        InputEventClock clock(time);
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QStringList parts = events[i].split(u'@');
            at(time, std::chrono::milliseconds(parts[1].toLongLong()));
            const std::optional<Microseconds> placed = clock.eventTime(parts[0].toULongLong());
            QCOMPARE(placed ? std::chrono::duration_cast<std::chrono::milliseconds>(*placed).count() : -1, placedMs[i]);
        }
    }

    void aReleaseHandledLateIsTimedByItsStamp()
    {
        FakeTimeSource time;
        InputEventClock clock(time);
        ManualKeyTiming timing(time);
        at(time, 1000ms);
        QVERIFY(timing.press(unit20Wpm, clock.eventTime(5000)));
        // Released 50 ms later, but the busy interface handles the release 400 ms late.
        at(time, 1450ms);
        const std::optional<ManualKeyRelease> released = timing.release(unit20Wpm, clock.eventTime(5050));
        QVERIFY(released);
        QCOMPARE(released->mark, QStringLiteral("."));
        timing.setHasPattern(true);
        // The pause before the next press counts from the release's own time: 200 ms is a letter gap.
        at(time, 1500ms);
        QVERIFY(timing.press(unit20Wpm, clock.eventTime(5250)));
        QVERIFY(timing.release(unit20Wpm, clock.eventTime(5300)));
        QVERIFY(timing.press(unit20Wpm, clock.eventTime(5500)));
        QCOMPARE(timing.pendingGap(), std::optional<ManualKeyAutoGap>(ManualKeyAutoGap::letter));
    }
};

QTEST_GUILESS_MAIN(TestManualKeyTiming)
#include "tst_manual_key_timing.moc"
