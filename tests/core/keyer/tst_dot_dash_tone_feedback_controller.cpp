/*
 * Runs the dot/dash tone controller on a fake clock against a fake plugin channel and worker, so
 * that sound and silence can be checked to the millisecond without an audio device. Each test
 * builds its own clock, channel and controller, starts an action with start(), and reads from the
 * returned Outcome whether it has finished or failed. Time moves only through time.advance(), so a
 * mark's progress is compared at exact points. What reached the plugin is read either from a
 * VolumeTimeline or from the calls the channel recorded. The tests share one temporary directory,
 * which is emptied after each of them.
 */
#include "core/keyer/dot_dash_tone_feedback_controller.h"

#include "fake_channel.h"
#include "fake_key_tone_worker.h"
#include "fake_time_source.h"
#include "key_tone_test_support.h"
#include "recording_crash_reporter.h"

#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using namespace zavrin;
using namespace zavrin::testing;

namespace {

// A unit is 1200 ms divided by the words per minute: 1200 / 20 = 60 and 1200 / 15 = 80. The second
// argument is the tone's frequency in Hz.
const MorseAudioSettings wpm20(20, 700); // unit 60 ms
const MorseAudioSettings wpm15(15, 700); // unit 80 ms

// "volume@ms" for each volume change the plugin received, on the fake clock.
struct VolumeTimeline {
    QStringList changes;

    // The handler keeps this object and the clock by reference, so both must outlive the last
    // plugin call. The tests declare clock, channel, timeline and controller in that order; the
    // controller is therefore destroyed first, while the timeline still exists.
    void attach(FakeChannel &plugin, const FakeTimeSource &time)
    {
        plugin.answer = [this, &time](const QString &method, const QVariant &arguments) -> QVariant {
            if (method == u"setVolume") {
                // A double formatted by arg() drops trailing zeros, so volume 1.0 at the start of
                // the clock becomes "1@0".
                changes << QStringLiteral("%1@%2")
                               .arg(arguments.toMap().value(QStringLiteral("volume")).toDouble())
                               .arg(std::chrono::duration_cast<std::chrono::milliseconds>(time.now()).count());
            }
            return true;
        };
    }
};

} // namespace

class TestDotDashToneFeedbackController : public QObject {
    Q_OBJECT

    QTemporaryDir _tmp;

private slots:
    // Runs once before the tests. If it fails, Qt Test runs none of them, so no test works on the
    // real temporary directory.
    void initTestCase()
    {
        QVERIFY(_tmp.isValid());
        qputenv("TMPDIR", _tmp.path().toLocal8Bit());
        // QDir::tempPath() follows TMPDIR on Unix but not on every platform, so the redirection is
        // checked rather than assumed.
        QCOMPARE(QDir::tempPath(), _tmp.path());
    }

    // Qt Test calls this after each test, also after one that a failed check ended early, so the
    // shared state is restored here and not at the end of the tests.
    void cleanup()
    {
        CrashReporting::setReporterForTesting(NoopCrashReporter::instance());
        // A directory left by one test would make the audioDirectories().isEmpty() checks of later
        // tests fail.
        for (const QString &d : audioDirectories())
            QDir(_tmp.filePath(d)).removeRecursively();
    }

    void fiveQuickDotsSoundAsARegularSequence()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        VolumeTimeline timeline;
        timeline.attach(plugin, time);
        DotDashToneFeedbackController controller(time, std::make_shared<FakeKeyToneWorker>());
        start(controller.prepare(wpm20));

        // Five taps 10 ms apart: each dot sounds 60 ms, then 60 ms of silence.
        QList<std::shared_ptr<Outcome>> marks;
        for (int i = 0; i < 5; ++i) {
            marks << start(controller.playMark(QStringLiteral("."), wpm20));
            time.advance(10ms);
        }
        time.advance(540ms); // 590 ms in all
        // Each dot takes 60 ms of sound and 60 ms of gap, so dot i starts at i * 120 ms whatever
        // its tap time: the last, tapped at 40 ms, sounds from 480 to 540 ms.
        QCOMPARE(timeline.changes, (QStringList{"1@0", "0@60", "1@120", "0@180", "1@240", "0@300", "1@360",
                                                "0@420", "1@480", "0@540"}));
        QVERIFY(!marks.last()->done); // its gap lasts until 600 ms
        time.advance(10ms);
        for (const auto &mark : marks)
            QVERIFY(mark->done && !mark->failed);
        QCOMPARE(time.pendingTimerCount(), 0);
    }

    void marksLastTheirUnits_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QStringList>("changes");
        // The time at which the mark finishes, including the one-unit gap after it: at 80 ms a
        // unit, a dot takes 80 + 80 = 160 ms and a dash 240 + 80 = 320 ms.
        QTest::addColumn<int>("doneMs");
        QTest::newRow("dot-15wpm") << "." << QStringList{"1@0", "0@80"} << 160;
        QTest::newRow("dash-15wpm") << "-" << QStringList{"1@0", "0@240"} << 320;
        QTest::newRow("other-sounds-nothing") << "x" << QStringList{} << 0;
        QTest::newRow("empty-sounds-nothing") << "" << QStringList{} << 0;
    }
    void marksLastTheirUnits()
    {
        QFETCH(QString, mark);
        QFETCH(QStringList, changes);
        QFETCH(int, doneMs);
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        VolumeTimeline timeline;
        timeline.attach(plugin, time);
        DotDashToneFeedbackController controller(time, std::make_shared<FakeKeyToneWorker>());
        start(controller.prepare(wpm15));

        const auto played = start(controller.playMark(mark, wpm15));
        // Marks that sound nothing finish without waiting, so there is no earlier moment to check,
        // and doneMs - 1 would be negative.
        if (doneMs > 0) {
            time.advance(std::chrono::milliseconds(doneMs - 1));
            QVERIFY(!played->done);
        }
        time.advance(1ms);
        QVERIFY(played->done && !played->failed);
        QCOMPARE(timeline.changes, changes);
    }

    void firstMarkPreparesTheLoop()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        VolumeTimeline timeline;
        timeline.attach(plugin, time);
        auto worker = std::make_shared<FakeKeyToneWorker>();
        DotDashToneFeedbackController controller(time, worker);

        start(controller.playMark(QStringLiteral("-"), wpm20));
        start(controller.playMark(QStringLiteral("."), wpm20));
        // Neither mark was preceded by prepare(): the dash makes the tone, and the dot uses the
        // same one, so there is a single synthesis.
        QCOMPARE(worker->synthesizedFrequencies, QList<int>{700});
        // Only the set-up calls are compared; the volume changes come after them.
        QCOMPARE(plugin.methods().mid(0, 5), (QStringList{"create", "stop", "stop", "setReleaseMode", "play"}));
        time.advance(1s);
        // The dash sounds for 180 ms and its gap ends at 240 ms, where the queued dot starts.
        QCOMPARE(timeline.changes, (QStringList{"1@0", "0@180", "1@240", "0@300"}));
    }

    void stopEndsTheSoundAndDropsQueuedMarks()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        VolumeTimeline timeline;
        timeline.attach(plugin, time);
        DotDashToneFeedbackController controller(time, std::make_shared<FakeKeyToneWorker>());
        start(controller.prepare(wpm20));

        QList<std::shared_ptr<Outcome>> marks;
        for (int i = 0; i < 3; ++i)
            marks << start(controller.playMark(QStringLiteral("-"), wpm20));
        time.advance(100ms); // inside the first dash
        plugin.calls.clear();

        const auto stopped = start(controller.stop());
        QVERIFY(stopped->done && !stopped->failed);
        QCOMPARE(plugin.methods(), QStringList{"stop"}); // at once, not after the queue
        // Dropped marks finish as done, not as failed, so code waiting for them goes on.
        for (const auto &mark : marks)
            QVERIFY(mark->done && !mark->failed);
        QCOMPARE(time.pendingTimerCount(), 0);
        QVERIFY(!controller.isPrepared());
        QVERIFY(audioDirectories().isEmpty());

        time.advance(2s);
        // The dash has no "0@" entry, because the plugin's stop ended it and not a volume change.
        QCOMPARE(timeline.changes, QStringList{"1@0"}); // the rest never sounded
        QCOMPARE(plugin.methods(), QStringList{"stop"});

        // Marks after the stop prepare again and sound.
        start(controller.playMark(QStringLiteral("."), wpm20));
        time.advance(1s);
        // The entry from before the stop, plus the new dot's on and off.
        QCOMPARE(timeline.changes.size(), 3);
    }

    void stopWhilePreparingLeavesNoLoop()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        auto worker = std::make_shared<FakeKeyToneWorker>();
        // Keeps the worker's result back until release(), so that stop() comes while the tone is
        // still being made.
        worker->hold = true;
        DotDashToneFeedbackController controller(time, worker);
        const auto mark = start(controller.playMark(QStringLiteral("."), wpm20));
        start(controller.stop());
        worker->release();
        QVERIFY(mark->done && !mark->failed);
        QVERIFY(!controller.isPrepared());
        QVERIFY(playedFiles(plugin).isEmpty());
        QVERIFY(volumes(plugin).isEmpty());
    }

    void failedActionIsReportedAndTheQueueGoesOn()
    {
        const auto reporter = RecordingCrashReporter::install();
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        int plays = 0;
        plugin.answer = [&](const QString &method, const QVariant &) -> QVariant {
            // The counter moves only on "play", so the first start fails and the second succeeds.
            if (method == u"play" && plays++ == 0)
                throw PlatformException(QStringLiteral("cannot-play"), QStringLiteral("Cannot open the device"));
            return true;
        };
        DotDashToneFeedbackController controller(time, std::make_shared<FakeKeyToneWorker>());

        const auto failed = start(controller.playMark(QStringLiteral("."), wpm20));
        QVERIFY(failed->done && failed->failed);
        QVERIFY(reporter->reasons().contains(QStringLiteral("Dot/dash feedback audio action failed")));
        QVERIFY(audioDirectories().isEmpty());

        const auto next = start(controller.playMark(QStringLiteral("."), wpm20));
        time.advance(120ms);
        QVERIFY(next->done && !next->failed);
        // Both changes belong to the second dot; the failed one never reached the volume.
        QCOMPARE(volumes(plugin), (QList<double>{1.0, 0.0}));
    }

    void nothingReachesThePluginAfterDispose()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        DotDashToneFeedbackController controller(time, std::make_shared<FakeKeyToneWorker>());
        start(controller.prepare(wpm20));
        const auto sounding = start(controller.playMark(QStringLiteral("-"), wpm20));
        const auto queued = start(controller.playMark(QStringLiteral("-"), wpm20));
        time.advance(50ms);

        const auto disposed = start(controller.dispose());
        QVERIFY(disposed->done && !disposed->failed);
        QCOMPARE(plugin.methods().last(), QStringLiteral("dispose"));
        // Both the sounding and the queued mark are finished by the dispose, though no time has
        // passed since.
        QVERIFY(sounding->done && queued->done);
        QVERIFY(audioDirectories().isEmpty());

        // From here on each call must still finish, but without reaching the plugin or leaving a
        // timer.
        plugin.calls.clear();
        QVERIFY(start(controller.prepare(wpm15))->done);
        QVERIFY(start(controller.playMark(QStringLiteral("."), wpm20))->done);
        QVERIFY(start(controller.stop())->done);
        QVERIFY(start(controller.dispose())->done);
        time.advance(5s);
        QVERIFY(plugin.calls.isEmpty());
        QCOMPARE(time.pendingTimerCount(), 0);
    }

    void disposeWhileANewLoopStartsStartsNothing()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        DotDashToneFeedbackController controller(time, std::make_shared<FakeKeyToneWorker>());
        start(controller.prepare(wpm20));
        plugin.calls.clear();

        plugin.hold = true; // the plugin is slow to answer the new loop's first call
        // Another frequency needs a new loop, whose first call, "stop", is now waiting for its
        // answer.
        const auto preparing = start(controller.prepare(wpm20.copyWith({.frequencyHz = 800})));
        const auto disposed = start(controller.dispose());
        plugin.hold = false;
        plugin.release();
        QVERIFY(preparing->done && disposed->done);
        // Once that answer arrives, the start must not go on to "setReleaseMode" or "play".
        QCOMPARE(plugin.methods(), (QStringList{"stop", "dispose"}));
        QVERIFY(audioDirectories().isEmpty());
    }

    // The stop arrives while the plugin is still setting up the new loop, after its file was
    // written: the start gives up, and the file is deleted only once nothing will open it.
    void stopWhileTheLoopStartsCancelsTheStart()
    {
        const auto reporter = RecordingCrashReporter::install();
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        DotDashToneFeedbackController controller(time, std::make_shared<FakeKeyToneWorker>());
        std::shared_ptr<Outcome> stopped;
        plugin.answer = [&](const QString &method, const QVariant &arguments) -> QVariant {
            // Calls stop() from inside the plugin's own call, so it lands in the middle of the
            // start. The check on stopped limits this to the first start and lets the later mark
            // play.
            if (method == u"setReleaseMode" && !stopped)
                stopped = start(controller.stop());
            // The real player cannot open a file that is gone.
            if (method == u"play" && !QFile::exists(arguments.toMap().value(QStringLiteral("path")).toString()))
                throw PlatformException(QStringLiteral("file-missing"), QStringLiteral("No such file"));
            return true;
        };
        const auto mark = start(controller.playMark(QStringLiteral("."), wpm20));
        QVERIFY(stopped && stopped->done && !stopped->failed);
        QVERIFY(mark->done && !mark->failed);
        // A start cancelled by stop() is not an error, so nothing is reported.
        QVERIFY(reporter->reasons().isEmpty());
        QVERIFY(playedFiles(plugin).isEmpty());
        QVERIFY(!controller.isPrepared());
        QVERIFY(audioDirectories().isEmpty());

        // The next mark starts afresh.
        const auto next = start(controller.playMark(QStringLiteral("."), wpm20));
        time.advance(120ms);
        QVERIFY(next->done && !next->failed);
        QCOMPARE(playedFiles(plugin).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDotDashToneFeedbackController)
#include "tst_dot_dash_tone_feedback_controller.moc"
