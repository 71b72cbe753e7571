/*
 * Drives ManualKeyToneController against a fake audio channel that records every plugin call, and
 * against a fake worker that can hold a synthesis back until the test releases it. The tests pin
 * one design: preparing a tone starts a muted loop, a press only raises its volume to 1.0, and a
 * release lowers it to 0.0. Each controller call goes through start(), which hands back a record
 * whose done and failed flags show how far the task has got. The temporary directory is the second
 * witness, because each loop that is alive owns one audio directory there. The last test uses the
 * controller's default worker instead of the fake one.
 */
#include "core/keyer/manual_key_tone_controller.h"
#include "core/morse/morse_tone_generator.h"

#include "fake_channel.h"
#include "fake_key_tone_worker.h"
#include "key_tone_test_support.h"
#include "recording_crash_reporter.h"

#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

using namespace zavrin;
using namespace zavrin::testing;

namespace {
// The two settings differ only in the second argument, the frequency: the worker records 700 for
// the first and 800 for the second.
const MorseAudioSettings at700(20, 700);
const MorseAudioSettings at800(20, 800);
} // namespace

class TestManualKeyToneController : public QObject {
    Q_OBJECT

    QTemporaryDir _tmp;

private slots:
    void initTestCase()
    {
        // The tones' temporary directories go to a folder of this test's own.
        QVERIFY(_tmp.isValid());
        // QDir::tempPath() reads TMPDIR on Unix, so this has to run before any test creates a tone
        // file. The comparison below stops the run if the variable had no effect, since the
        // directory counts in the tests would then look in the wrong place.
        qputenv("TMPDIR", _tmp.path().toLocal8Bit());
        QCOMPARE(QDir::tempPath(), _tmp.path());
    }

    // Runs after every test, also after a failed one. It puts back the no-op reporter that one
    // test replaces, and deletes leftover audio directories so that the next test again counts
    // from zero.
    void cleanup()
    {
        CrashReporting::setReporterForTesting(NoopCrashReporter::instance());
        for (const QString &d : audioDirectories())
            QDir(_tmp.filePath(d)).removeRecursively();
    }

    void prepareStartsAMutedLoopOnce()
    {
        // The channel is declared before the controller in these tests, so it is destroyed after
        // it and is still there for calls made while the controller is torn down.
        FakeChannel plugin(AudioPlaybackClient::channelName);
        auto worker = std::make_shared<FakeKeyToneWorker>();
        ManualKeyToneController controller(worker);

        const auto prepared = start(controller.prepare(at700));
        QVERIFY(prepared->done && !prepared->failed);
        QVERIFY(controller.isPrepared());
        QCOMPARE(plugin.methods(), (QStringList{"create", "stop", "stop", "setReleaseMode", "play"}));
        // Index 3 is the setReleaseMode call in the list just checked. The loop mode has to be set
        // before play, and play itself already carries volume 0, so the tone is never audible
        // between the two.
        QCOMPARE(plugin.calls[3].arguments.toMap().value("mode").toString(), QStringLiteral("loop"));
        const QVariantMap play = plugin.calls.last().arguments.toMap();
        QCOMPARE(play.value("volume").toDouble(), 0.0);
        QCOMPARE(play.value("mimeType").toString(), QStringLiteral("audio/wav"));
        QCOMPARE(audioDirectories().size(), 1);

        // The same frequency again costs nothing.
        plugin.calls.clear();
        QVERIFY(start(controller.prepare(at700))->done);
        // Only the frequency decides whether a loop can be reused: a different wpm leads to no
        // plugin call and no second synthesis.
        QVERIFY(start(controller.prepare(at700.copyWith({.wpm = 5})))->done);
        QVERIFY(plugin.calls.isEmpty());
        QCOMPARE(worker->synthesizedFrequencies, QList<int>{700});
    }

    // The held worker keeps the first preparation open while the second one arrives. The second
    // must join the running work, so one synthesis is held, one release finishes both tasks, and
    // one file is played.
    void preparingTwiceSharesOneSynthesis()
    {
        FakeChannel plugin(AudioPlaybackClient::channelName);
        auto worker = std::make_shared<FakeKeyToneWorker>();
        worker->hold = true;
        ManualKeyToneController controller(worker);

        const auto first = start(controller.prepare(at700));
        const auto second = start(controller.prepare(at700));
        QVERIFY(!first->done && !second->done);
        QCOMPARE(worker->heldCount(), 1);

        worker->release();
        QVERIFY(first->done && !first->failed);
        QVERIFY(second->done && !second->failed);
        QCOMPARE(worker->synthesizedFrequencies, QList<int>{700});
        QCOMPARE(playedFiles(plugin).size(), 1);
    }

    void pressAfterPreparationIsOneVolumeCall()
    {
        FakeChannel plugin(AudioPlaybackClient::channelName);
        ManualKeyToneController controller(std::make_shared<FakeKeyToneWorker>());
        start(controller.prepare(at700));
        // Clearing the record here leaves only what the press itself sends, which shows that a
        // press costs a single setVolume once the loop runs.
        plugin.calls.clear();

        const auto pressed = start(controller.press(at700));
        QVERIFY(pressed->done && !pressed->failed);
        QCOMPARE(plugin.methods(), QStringList{"setVolume"});
        QCOMPARE(volumes(plugin), QList<double>{1.0});
        QVERIFY(controller.isPressed());

        QVERIFY(start(controller.release())->done);
        // Both volumes are listed because the record was not cleared after the press: 1.0 came
        // from the press and 0.0 from the release. The release sends no stop, so the loop goes on
        // silently for the next press.
        QCOMPARE(volumes(plugin), (QList<double>{1.0, 0.0}));
        QVERIFY(!controller.isPressed());
    }

    // Without a preparation, the press goes through the same five calls as prepare() and then adds
    // its setVolume. The loop still starts muted and is raised only once it plays.
    void pressPreparesWhenNeeded()
    {
        FakeChannel plugin(AudioPlaybackClient::channelName);
        ManualKeyToneController controller(std::make_shared<FakeKeyToneWorker>());
        QVERIFY(start(controller.press(at700))->done);
        QCOMPARE(plugin.methods(), (QStringList{"create", "stop", "stop", "setReleaseMode", "play", "setVolume"}));
        QCOMPARE(volumes(plugin), QList<double>{1.0});
    }

    // A key let go during synthesis must not sound later. The release finishes at once without
    // waiting for the tone, and the pending press then has to notice that the key is up: it
    // completes without failure and leaves a prepared loop at volume 0.
    void releaseBeforePreparationFinishesKeepsSilent()
    {
        FakeChannel plugin(AudioPlaybackClient::channelName);
        auto worker = std::make_shared<FakeKeyToneWorker>();
        worker->hold = true;
        ManualKeyToneController controller(worker);

        const auto pressed = start(controller.press(at700));
        const auto released = start(controller.release());
        QVERIFY(released->done);
        QVERIFY(!pressed->done);
        worker->release();
        QVERIFY(pressed->done && !pressed->failed);
        QVERIFY(controller.isPrepared());
        QVERIFY(volumes(plugin).isEmpty()); // the muted loop runs, never raised
    }

    void newFrequencyReplacesTheLoop()
    {
        FakeChannel plugin(AudioPlaybackClient::channelName);
        auto worker = std::make_shared<FakeKeyToneWorker>();
        ManualKeyToneController controller(worker);
        start(controller.prepare(at700));
        // The path has to be read before the calls are cleared, because playedFiles() works from
        // the recorded calls. After the clear, index 0 means the file of the 800 loop.
        const QString first = playedFiles(plugin).value(0);
        plugin.calls.clear();

        QVERIFY(start(controller.prepare(at800))->done);
        // The old loop stops before the new one starts; its file is gone.
        QCOMPARE(plugin.methods(), (QStringList{"stop", "stop", "setReleaseMode", "play"}));
        QCOMPARE(worker->synthesizedFrequencies, (QList<int>{700, 800}));
        QVERIFY(!QFile::exists(first));
        QCOMPARE(audioDirectories().size(), 1);
        QVERIFY(QFile::exists(playedFiles(plugin).value(0)));
    }

    void failedActionIsReportedAndTheNextStartsAfresh()
    {
        const auto reporter = RecordingCrashReporter::install();
        FakeChannel plugin(AudioPlaybackClient::channelName);
        int plays = 0;
        // Only the first play throws. The counter sits behind the && and therefore advances for
        // play calls alone, so the create and stop calls before it do not use up the failure.
        plugin.answer = [&](const QString &method, const QVariant &) -> QVariant {
            if (method == u"play" && plays++ == 0)
                throw PlatformException(QStringLiteral("cannot-play"), QStringLiteral("Cannot open the device"));
            return true;
        };
        ManualKeyToneController controller(std::make_shared<FakeKeyToneWorker>());

        const auto pressed = start(controller.press(at700));
        // The failure reaches the caller through the task and is reported as well, exactly once.
        // The count of one at the end shows that the successful retry adds no further report.
        QVERIFY(pressed->done && pressed->failed);
        QCOMPARE(reporter->reasons(), QStringList{"Manual key audio action failed"});
        QVERIFY(!controller.isPrepared());
        QVERIFY(audioDirectories().isEmpty()); // the file that could not play is deleted at once
        QVERIFY(volumes(plugin).isEmpty());

        // Nothing of the failed attempt may be kept, neither the prepared state nor a stored
        // failure. Otherwise this press would fail again or raise the volume of a loop that does
        // not run.
        const auto again = start(controller.press(at700));
        QVERIFY(again->done && !again->failed);
        QVERIFY(controller.isPrepared());
        QCOMPARE(volumes(plugin), QList<double>{1.0});
        QCOMPARE(reporter->reasons().size(), 1);
    }

    // Covers a stop on a running loop first and then a stop that arrives during synthesis. Either
    // way the controller must end unprepared and without an audio directory.
    void stopDropsTheLoopEvenWhilePreparing()
    {
        FakeChannel plugin(AudioPlaybackClient::channelName);
        auto worker = std::make_shared<FakeKeyToneWorker>();
        ManualKeyToneController controller(worker);
        start(controller.prepare(at700));
        QVERIFY(start(controller.stop())->done);
        QVERIFY(!controller.isPrepared());
        QCOMPARE(plugin.methods().last(), QStringLiteral("stop"));
        QVERIFY(audioDirectories().isEmpty());

        // A preparation still in progress when the stop comes does not leave the controller
        // believing in a loop that was stopped after it.
        worker->hold = true;
        const auto preparing = start(controller.prepare(at700));
        const auto stopped = start(controller.stop());
        // The stop was requested while the synthesis was held, so the tone only arrives now. Its
        // completion must not mark the controller as prepared again.
        worker->release();
        QVERIFY(preparing->done && stopped->done);
        QVERIFY(!controller.isPrepared());
        QVERIFY(audioDirectories().isEmpty());

        // The next press prepares again and sounds.
        worker->hold = false;
        plugin.calls.clear();
        QVERIFY(start(controller.press(at700))->done);
        QVERIFY(playedFiles(plugin).size() == 1);
        QCOMPARE(volumes(plugin), QList<double>{1.0});
    }

    // Disposing during a press deletes the tone's directory and ends with the plugin's dispose
    // call. Later calls, a second dispose included, still complete, so a caller that awaits them
    // does not hang, but they send nothing to the channel.
    void nothingReachesThePluginAfterDispose()
    {
        FakeChannel plugin(AudioPlaybackClient::channelName);
        ManualKeyToneController controller(std::make_shared<FakeKeyToneWorker>());
        start(controller.press(at700));
        const auto disposed = start(controller.dispose());
        QVERIFY(disposed->done && !disposed->failed);
        QCOMPARE(plugin.methods().last(), QStringLiteral("dispose"));
        QVERIFY(audioDirectories().isEmpty());

        plugin.calls.clear();
        QVERIFY(start(controller.prepare(at800))->done);
        QVERIFY(start(controller.press(at700))->done);
        QVERIFY(start(controller.release())->done);
        QVERIFY(start(controller.stop())->done);
        QVERIFY(start(controller.dispose())->done);
        QVERIFY(plugin.calls.isEmpty());
    }

    void disposeWhilePreparingLeavesNoLoopAndNoFile()
    {
        FakeChannel plugin(AudioPlaybackClient::channelName);
        auto worker = std::make_shared<FakeKeyToneWorker>();
        worker->hold = true;
        // Created on the heap so that it can be deleted while its press is still suspended. The
        // test keeps its own reference to the worker, which is why release() can deliver the tone
        // after the controller is gone. The resumed press must then finish without using the
        // deleted controller.
        auto *controller = new ManualKeyToneController(worker);
        const auto pressed = start(controller->press(at700));
        delete controller; // the home page goes while the tone is still being made
        worker->release();
        QVERIFY(pressed->done);
        // The empty list also shows that the player is not created before the tone exists.
        QCOMPARE(plugin.methods(), QStringList{}); // never created, so nothing to release
        QVERIFY(audioDirectories().isEmpty());
    }

    void defaultWorkerSynthesizesTheFullLoopInTheBackground()
    {
        FakeChannel plugin(AudioPlaybackClient::channelName);
        ManualKeyToneController controller;
        const auto prepared = start(controller.prepare(at700));
        QVERIFY(!prepared->done); // the 5 MB tone is made off this thread
        // This waits in an event loop for up to 30 seconds, because the result from the background
        // has to be delivered to this thread. The tests above need no waiting, as their fake
        // worker answers on request.
        QTRY_VERIFY_WITH_TIMEOUT(prepared->done, 30000);
        QVERIFY(!prepared->failed);
        const QStringList files = playedFiles(plugin);
        QCOMPARE(files.size(), 1);
        // The size check above returns from the test on failure, so files[0] exists here. The file
        // must be read before dispose(), which deletes its directory.
        QFile file(files[0]);
        QCOMPARE(file.size(), qint64(5'292'044));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compares each byte with a tone built directly on this thread, so the background path may
        // not shorten or alter the data.
        QCOMPARE(file.readAll(), MorseToneGenerator::keyTone.buildTone(at700));
        QVERIFY(start(controller.dispose())->done);
        QVERIFY(audioDirectories().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestManualKeyToneController)
#include "tst_manual_key_tone_controller.moc"
