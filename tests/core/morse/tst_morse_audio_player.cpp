/*
 * Drives MorseAudioPlayer against a fake plugin channel and a clock moved by hand, and checks the
 * resulting calls, files, notifications and errors. A test starts playMorse or stop through
 * start(), reads the calls FakeChannel recorded, and then acts as the plugin by sending events or
 * releasing held answers. Short plain sounds go out as a WAV file in a temporary directory, long
 * or altered ones as blocks the plugin asks for. Fallback timeouts are reached by advancing
 * FakeTimeSource, while worker writes need the real event loop. Directories and the crash reporter
 * outlive a test, so cleanup() resets both.
 */
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_tone_generator.h"

#include "fake_channel.h"
#include "fake_time_source.h"
#include "recording_crash_reporter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

using namespace std::chrono_literals;
using namespace zavrin;
using zavrin::testing::FakeChannel;
using zavrin::testing::FakeTimeSource;
using zavrin::testing::RecordingCrashReporter;

// Lets bandConditionsAreRendered use this type as a data column. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(zavrin::MorseBandConditions)

namespace {

// Default settings, with a unit of 80 ms (1200 / 15). A dot is one unit, a dash three, and the
// gaps are one unit within a letter, three between letters and seven between words; the times in
// the tests are counted from these.
const MorseAudioSettings wpm15;

// Starts a task and keeps what became of it.
struct Outcome {
    // Set after success and failure alike, so a test that expects success checks failed as well.
    bool done = false;
    // Set when the task threw. The exception itself is dropped here.
    bool failed = false;
};

// A QCoro task runs at once up to its first real suspension, so when the fake answers immediately
// the outcome is already final on return. The caller owns the result and may delete it only once
// the task has finished, because the coroutine writes to it when it resumes. Tests with held calls
// or worker writes therefore keep it and wait for done.
Outcome *start(QCoro::Task<> task)
{
    auto *outcome = new Outcome;
    // Captures nothing and takes both values as parameters, which live in the coroutine's frame.
    // Captures would die with the temporary lambda at the end of the statement, before a suspended
    // task resumes.
    [](QCoro::Task<> task, Outcome *outcome) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            outcome->failed = true;
        }
        outcome->done = true;
    }(std::move(task), outcome);
    return outcome;
}

} // namespace

class TestMorseAudioPlayer : public QObject {
    Q_OBJECT

    QTemporaryDir _tmp;

    // Gives bare directory names, so a caller that needs a path joins them with _tmp. The count
    // shows whether a sound's directory is still there.
    QStringList audioDirectories() const
    {
        return QDir(_tmp.path()).entryList({QStringLiteral("zavrin_audio_*")}, QDir::Dirs);
    }

    // Paths of the "play" calls in the order they were made. A sound sent with "playStream" has no
    // file and does not appear here.
    QStringList playedFiles(const FakeChannel &plugin) const
    {
        QStringList files;
        for (const auto &call : plugin.calls) {
            if (call.method == u"play")
                files << call.arguments.toMap().value(QStringLiteral("path")).toString();
        }
        return files;
    }

private slots:
    void initTestCase()
    {
        // Temporary audio directories go to a folder of this test's own.
        QVERIFY(_tmp.isValid());
        // QDir::tempPath() reads TMPDIR on Unix. It has to be set before a player creates its
        // first directory, or audioDirectories() would look in the wrong place.
        qputenv("TMPDIR", _tmp.path().toLocal8Bit());
        // Where the variable has no effect, this fails in initTestCase and the tests do not run at
        // all.
        QCOMPARE(QDir::tempPath(), _tmp.path());
    }

    // Runs after every test function and data row, also after a failed one, so leftovers of one
    // test cannot upset the directory counts of the next.
    void cleanup()
    {
        // Undoes RecordingCrashReporter::install() of the failure tests.
        CrashReporting::setReporterForTesting(NoopCrashReporter::instance());
        for (const QString &d : audioDirectories())
            QDir(_tmp.filePath(d)).removeRecursively();
    }

    void playsOneWavFileAndKeepsOneDirectory()
    {
        // The clock and the channel are declared before the player here and in the other tests.
        // Locals are destroyed in reverse order, so both still exist when the player's destructor
        // sends its "dispose".
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        MorseAudioPlayer player(time);
        QSignalSpy playing(&player, &MorseAudioPlayer::isPlayingChanged);

        std::unique_ptr<Outcome> outcome(start(player.playMorse(QStringLiteral("... --- ..."), wpm15)));
        QVERIFY(outcome->done && !outcome->failed);
        QVERIFY(player.isPlaying());
        // A file play stops twice: once for the request itself and once in the backend just before
        // playing. "create" is sent because this is the player's first sound.
        QCOMPARE(plugin.methods(), (QStringList{"create", "stop", "stop", "play"}));
        const QVariantMap play = plugin.calls.last().arguments.toMap();
        QCOMPARE(play.value("mimeType").toString(), QStringLiteral("audio/wav"));
        QCOMPARE(play.value("volume").toDouble(), 1.0);
        const QString file = play.value("path").toString();
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("morse.wav"));
        // The file must have exactly the size of the WAV that the generator builds for the same
        // pattern and settings.
        QCOMPARE(QFile(file).size(),
                 MorseToneGenerator::playback.buildWav(u"... --- ...", wpm15).size());
        QCOMPARE(audioDirectories().size(), 1);

        // The plugin reports the end of the file.
        plugin.channel().sendEvent(QStringLiteral("completed"), QVariantMap{{"playerId", play.value("playerId")}});
        QVERIFY(!player.isPlaying());
        // One change to true at the start and one to false at the completion.
        QCOMPARE(playing.size(), 2);
        QCOMPARE(audioDirectories().size(), 1); // kept until the next play, stop or dispose

        auto stopping = start(player.stop());
        delete stopping;
        QVERIFY(audioDirectories().isEmpty());
    }

    // Completion events carry a player id, and one with a foreign id must not end this player's
    // sound.
    void completionOfAnotherPlayerIsIgnored()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        MorseAudioPlayer player(time);
        delete start(player.playMorse(QStringLiteral("."), wpm15));
        plugin.channel().sendEvent(QStringLiteral("completed"), QVariantMap{{"playerId", "someone-else"}});
        QVERIFY(player.isPlaying());
    }

    void nothingToPlay_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "      ";
        QTest::newRow("word-gaps") << " / | / ";
    }
    // A pattern without a dot or dash finishes as a success before anything happens: no
    // notification, no plugin call, not even "create", and no directory.
    void nothingToPlay()
    {
        QFETCH(QString, pattern);
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        MorseAudioPlayer player(time);
        QSignalSpy playing(&player, &MorseAudioPlayer::isPlayingChanged);
        std::unique_ptr<Outcome> outcome(start(player.playMorse(pattern, wpm15)));
        QVERIFY(outcome->done);
        QCOMPARE(playing.size(), 0);
        QVERIFY(plugin.calls.isEmpty());
        QVERIFY(audioDirectories().isEmpty());
    }

    // The plugin's "completed" event is never sent here, so the player's own timer has to end the
    // playing state, and not a millisecond early.
    void fallbackEndsPlayingWhenThePluginNeverCompletes()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        MorseAudioPlayer player(time);
        delete start(player.playMorse(QStringLiteral("... --- ..."), wpm15));
        // 27 units of 80 ms: 2160 ms of sound, then 300 ms of grace.
        time.advance(2459ms);
        QVERIFY(player.isPlaying());
        time.advance(1ms);
        QVERIFY(!player.isPlaying());
    }

    void secondPlaySupersedesTheFirst()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        MorseAudioPlayer player(time);
        QSignalSpy playing(&player, &MorseAudioPlayer::isPlayingChanged);
        // Five dashes last 5 x 3 + 4 = 19 units, or 1520 ms, so the first sound is still playing
        // when the second starts at 100 ms.
        delete start(player.playMorse(QStringLiteral("-----"), wpm15));
        time.advance(100ms);
        delete start(player.playMorse(QStringLiteral("."), wpm15));
        QCOMPARE(playedFiles(plugin).size(), 2);
        QCOMPARE(QFile(playedFiles(plugin).last()).size(), MorseToneGenerator::playback.buildWav(u".", wpm15).size());
        // The older file is removed when the newer sound takes over, which leaves the one
        // directory counted below.
        QVERIFY(!QFile::exists(playedFiles(plugin).first()));
        QCOMPARE(audioDirectories().size(), 1);
        // The first pattern's fallback (1.9 s of sound) no longer applies; the second's does.
        time.advance(379ms);
        QVERIFY(player.isPlaying());
        time.advance(1ms);
        QVERIFY(!player.isPlaying());
        QCOMPARE(playing.size(), 2); // true once, false once
    }

    void stopWhileThePluginCallIsPending()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        MorseAudioPlayer player(time);
        // Held calls are recorded but not answered, so the request stays suspended inside
        // "create".
        plugin.hold = true;
        std::unique_ptr<Outcome> playing(start(player.playMorse(QStringLiteral("..."), wpm15)));
        // The state turns true as soon as the request is made, before the plugin has answered
        // anything.
        QVERIFY(player.isPlaying());
        QCOMPARE(plugin.methods(), QStringList{"create"});

        // Later calls are answered again, while the "create" already held waits for release(). The
        // stop can thus finish before the older request resumes.
        plugin.hold = false;
        std::unique_ptr<Outcome> stopping(start(player.stop()));
        QVERIFY(!player.isPlaying());
        plugin.release(); // the pending play request resumes and abandons itself
        QVERIFY(playing->done && !playing->failed);
        QVERIFY(!player.isPlaying());
        QVERIFY(!plugin.methods().contains(QStringLiteral("play")));
        // Ten seconds are far past any fallback of this short pattern, so a timer set by the
        // abandoned request would show up here.
        time.advance(10s);
        QVERIFY(!player.isPlaying());
    }

    void playStartedAfterAStopIsStoppedAgain()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        MorseAudioPlayer player(time);
        delete start(player.playMorse(QStringLiteral("."), wpm15)); // the plugin's player exists now
        // Drops the calls of the first sound, so the lists below begin with the second request.
        plugin.calls.clear();

        // Each release() answers one held call, which lets the request run on to its next one. Two
        // releases bring it exactly to the pending "play".
        plugin.hold = true;
        std::unique_ptr<Outcome> playing(start(player.playMorse(QStringLiteral("..."), wpm15)));
        plugin.release(); // the request's own stop
        plugin.release(); // the backend's stop before playing
        QCOMPARE(plugin.methods(), (QStringList{"stop", "stop", "play"}));
        QCOMPARE(plugin.heldCount(), 1); // "play" is pending

        plugin.hold = false;
        std::unique_ptr<Outcome> stopping(start(player.stop()));
        QVERIFY(!player.isPlaying());
        plugin.release(); // "play" returns after the stop: the sound is stopped again
        QVERIFY(playing->done && !playing->failed);
        // The fourth call comes from stop() and the fifth from the play request, which finds
        // itself outdated once "play" returns. Without the fifth, a sound that the plugin began
        // after the stop would go on.
        QCOMPARE(plugin.methods(), (QStringList{"stop", "stop", "play", "stop", "stop"}));
        QVERIFY(!player.isPlaying());
        QVERIFY(audioDirectories().isEmpty());
    }

    void failureIsReportedAndPassedOn()
    {
        const auto reporter = RecordingCrashReporter::install();
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        // Only "play" fails; "create" and "stop" are answered with an empty value, so the error
        // strikes when the file has already been written.
        plugin.answer = [](const QString &method, const QVariant &) -> QVariant {
            if (method == u"play")
                throw PlatformException(QStringLiteral("no-device"), QStringLiteral("No audio device"));
            return {};
        };
        MorseAudioPlayer player(time);
        std::unique_ptr<Outcome> outcome(start(player.playMorse(QStringLiteral(".-"), wpm15)));
        QVERIFY(outcome->done && outcome->failed);
        QVERIFY(!player.isPlaying());
        // The failure goes two ways: once to the crash reporter and once to the caller as the
        // exception that set failed.
        QCOMPARE(reporter->reasons(), QStringList{"Failed to play Morse audio"});
        const ErrorContext context = reporter->nonFatal.first().context;
        QCOMPARE(context.size(), 2);
        QCOMPARE(context[0].first, QStringLiteral("bytes"));
        // The size reported is that of the whole WAV, header included.
        QCOMPARE(context[0].second.toLongLong(), MorseToneGenerator::playback.buildWav(u".-", wpm15).size());
        QCOMPARE(context[1], (std::pair<QString, QVariant>{"low_latency", false}));
        QVERIFY(audioDirectories().isEmpty());
    }

    // No FakeChannel exists in this test, so nobody answers the channel. The caller sees the same
    // kind of failure and report as when the plugin itself throws.
    void missingPluginIsAFailure()
    {
        const auto reporter = RecordingCrashReporter::install();
        FakeTimeSource time;
        MorseAudioPlayer player(time);
        std::unique_ptr<Outcome> outcome(start(player.playMorse(QStringLiteral("."), wpm15)));
        QVERIFY(outcome->failed);
        QVERIFY(!player.isPlaying());
        QCOMPARE(reporter->reasons(), QStringList{"Failed to play Morse audio"});
    }

    void disposeReleasesThePlayerAndItsFile()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        auto player = std::make_unique<MorseAudioPlayer>(time);
        QSignalSpy playing(player.get(), &MorseAudioPlayer::isPlayingChanged);
        delete start(player->playMorse(QStringLiteral("."), wpm15));
        player->dispose();
        QCOMPARE(plugin.methods().last(), QStringLiteral("dispose"));
        QVERIFY(audioDirectories().isEmpty());
        // Counted after dispose(), so the test leaves open whether dispose itself notifies and
        // checks just that nothing follows.
        const qsizetype changes = playing.size();
        time.advance(10s); // the fallback timer is gone: no more notifications
        plugin.channel().sendEvent(QStringLiteral("completed"),
                                   QVariantMap{{"playerId", plugin.calls.first().arguments.toMap().value("playerId")}});
        QCOMPARE(playing.size(), changes);
        // A play request on a disposed player returns without reaching the plugin: "dispose"
        // remains the last call.
        delete start(player->playMorse(QStringLiteral("."), wpm15));
        QCOMPARE(plugin.methods().last(), QStringLiteral("dispose"));
        // Destroying a player that was already disposed must work too.
        player.reset();
    }

    void longSoundIsWrittenOnAWorker()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        MorseAudioPlayer player(time);
        // With a limit of 0 even this short WAV is written on a worker, so the request suspends
        // and start() returns before it is done.
        player.setInlineWavWriteLimit(0);
        std::unique_ptr<Outcome> outcome(start(player.playMorse(QStringLiteral("... --- ..."), wpm15)));
        // The request is under way, the file is not yet with the plugin.
        QVERIFY(!outcome->done);
        QVERIFY(player.isPlaying());
        QCOMPARE(plugin.methods(), (QStringList{"create", "stop", "stop"}));

        // Spins the event loop until the worker's result has brought the coroutine back; a plain
        // QVERIFY would look too early.
        QTRY_VERIFY(outcome->done);
        QVERIFY(!outcome->failed);
        QCOMPARE(plugin.methods(), (QStringList{"create", "stop", "stop", "play"}));
        QFile file(playedFiles(plugin).value(0));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), MorseToneGenerator::playback.buildWav(u"... --- ...", wpm15));
        QCOMPARE(audioDirectories().size(), 1);
        QVERIFY(player.isPlaying());
    }

    // Both requests write on workers, and the second starts before the event loop has run, so the
    // first cannot have resumed yet. It must end without an error and without a "play" of its own.
    void newerPlayCancelsTheWrite()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        MorseAudioPlayer player(time);
        player.setInlineWavWriteLimit(0);
        std::unique_ptr<Outcome> first(start(player.playMorse(QStringLiteral("-----   -----"), wpm15)));
        std::unique_ptr<Outcome> second(start(player.playMorse(QStringLiteral(".-"), wpm15)));
        QTRY_VERIFY(first->done && second->done);
        QVERIFY(!first->failed && !second->failed);
        // Only the newer file reached the plugin; the older one is gone.
        QCOMPARE(plugin.methods().count(QStringLiteral("play")), 1);
        QCOMPARE(QFile(playedFiles(plugin).value(0)).size(), MorseToneGenerator::playback.buildWav(u".-", wpm15).size());
        QCOMPARE(audioDirectories().size(), 1);
        QVERIFY(player.isPlaying());
    }

    void stopCancelsTheWrite()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        MorseAudioPlayer player(time);
        player.setInlineWavWriteLimit(0);
        std::unique_ptr<Outcome> playing(start(player.playMorse(QStringLiteral("-----   -----"), wpm15)));
        // Called while the write is still outstanding. The state turns false at once, but both
        // tasks may need the event loop to finish.
        std::unique_ptr<Outcome> stopping(start(player.stop()));
        QVERIFY(!player.isPlaying());
        QTRY_VERIFY(playing->done && stopping->done);
        QVERIFY(!playing->failed);
        QVERIFY(!plugin.methods().contains(QStringLiteral("play")));
        QVERIFY(audioDirectories().isEmpty());
        time.advance(10s);
        QVERIFY(!player.isPlaying());
    }

    void disposeCancelsTheWrite()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        auto player = std::make_unique<MorseAudioPlayer>(time);
        player->setInlineWavWriteLimit(0);
        std::unique_ptr<Outcome> playing(start(player->playMorse(QStringLiteral("-----   -----"), wpm15)));
        // Destroys the player while its request waits for the worker. The coroutine still has to
        // finish and remove its directory without touching the player.
        player.reset();
        QTRY_VERIFY(playing->done);
        QCOMPARE(plugin.methods().last(), QStringLiteral("dispose"));
        QVERIFY(!plugin.methods().contains(QStringLiteral("play")));
        QVERIFY(audioDirectories().isEmpty());
    }

    void cancelledWriteLeavesNothing_data()
    {
        QTest::addColumn<quint64>("inlineLimit");
        QTest::newRow("written-at-once") << quint64(defaultInlineWavWriteLimit);
        QTest::newRow("written-on-a-worker") << quint64(0);
    }
    void cancelledWriteLeavesNothing()
    {
        QFETCH(quint64, inlineLimit);
        // Already cancelled before the write begins, so both ways of writing must give a null
        // source and leave no directory.
        const auto cancel = std::make_shared<std::atomic<bool>>(true);
        // Starts out non-null, so the null check below can pass only through the result assigned
        // in the coroutine.
        std::shared_ptr<MorseWavSource> source = std::make_shared<detail::FileMorseWavSource>(QString(), QString());
        bool done = false;
        // Takes source and done by reference, so the coroutine must finish while these locals
        // exist; waiting for done below sees to that.
        [](MorseWavCancel cancel, quint64 limit, std::shared_ptr<MorseWavSource> &source, bool &done) -> QCoro::Task<> {
            source = co_await createMorseWavSource(MorseToneGenerator::playback.wavStream(u"-.-", wpm15), cancel, limit);
            done = true;
        }(cancel, inlineLimit, source, done);
        QTRY_VERIFY(done);
        QVERIFY(!source);
        QVERIFY(audioDirectories().isEmpty());
    }

    void soundPastTheWavLimitStreams()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        MorseAudioPlayer player(time);
        // 25,000 dashes with word gaps at 5 WPM: 60,000 s of sound, past the 4 GiB of a WAV file.
        QStringList dashes(25'000, QStringLiteral("-"));
        std::unique_ptr<Outcome> outcome(start(player.playMorse(dashes.join(QStringLiteral("   ")),
                                                                MorseAudioSettings(5, 700))));
        QVERIFY(outcome->done && !outcome->failed);
        QVERIFY(player.isPlaying());
        // A stream needs one "stop" where a file play has two.
        QCOMPARE(plugin.methods(), (QStringList{"create", "stop", "playStream"}));
        QVERIFY(audioDirectories().isEmpty());
    }

    void longSoundStreamsWithoutAFile_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<quint64>("threshold");
        // 10 words of 26 units at 15 WPM: 20.8 s, 1.8 MB as WAV.
        QTest::newRow("long") << QStringList(10, QStringLiteral("-----")).join(QStringLiteral("   "))
                              << quint64(defaultStreamingThreshold);
        QTest::newRow("short-with-no-threshold") << QStringLiteral("... --- ...") << quint64(0);
        QTest::newRow("stray-gaps-and-characters") << QStringLiteral(" / ..x.  / / --- ?   ... / ") << quint64(0);
    }
    // Plays the plugin's part for a whole stream and compares the joined blocks with the sound
    // rendered in one piece. The threshold of 0 sends short patterns the same way.
    void longSoundStreamsWithoutAFile()
    {
        QFETCH(QString, pattern);
        QFETCH(quint64, threshold);
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        MorseAudioPlayer player(time);
        player.setStreamingThreshold(threshold);
        std::unique_ptr<Outcome> outcome(start(player.playMorse(pattern, wpm15)));
        QVERIFY(outcome->done && !outcome->failed);
        QVERIFY(player.isPlaying());
        QCOMPARE(plugin.methods(), (QStringList{"create", "stop", "playStream"}));
        const QVariantMap play = plugin.calls.last().arguments.toMap();
        const int rate = MorseToneGenerator::playback.sampleRate();
        QCOMPARE(play.value("sampleRate").toInt(), rate);
        QCOMPARE(play.value("channels").toInt(), 1);
        // The file of the whole segment list, which the stream walks lazily.
        MorseWavStream fromList(MorseToneGenerator::buildSegments(pattern, wpm15), wpm15.frequencyHz(), rate);
        QByteArray wav(qsizetype(fromList.size()), Qt::Uninitialized);
        fromList.read(wav.data(), fromList.size());
        // The first block holds streamFirstBlockMs of sound at two bytes a sample, or the whole
        // sound if that is shorter. The 44 bytes are the WAV header, which is not streamed. In the
        // second case "end" is already set on "playStream".
        const qsizetype firstBytes = std::min<qsizetype>(rate * 2 * streamFirstBlockMs / 1000, wav.size() - 44);
        QByteArray heard = play.value("data").toByteArray();
        QCOMPARE(heard.size(), firstBytes);
        QCOMPARE(play.value("end").toBool(), firstBytes == wav.size() - 44);
        QVERIFY(audioDirectories().isEmpty());

        // The plugin asks for a second at a time until the last block.
        bool ended = play.value("end").toBool();
        int asked = 0;
        // The bound of 100 requests turns a stream that never ends into a failure of the check
        // below instead of a hang.
        while (!ended && asked++ < 100) {
            plugin.channel().sendEvent(QStringLiteral("streamNeeds"),
                                       QVariantMap{{"playerId", play.value("playerId")},
                                                   {"stream", play.value("stream")},
                                                   {"bytes", rate * 2}});
            const QVariantMap write = plugin.calls.last().arguments.toMap();
            QCOMPARE(plugin.calls.last().method, QStringLiteral("streamWrite"));
            QCOMPARE(write.value("stream"), play.value("stream"));
            // A block may be smaller than the plugin asked for, as the last one usually is, but
            // never larger.
            QVERIFY(write.value("data").toByteArray().size() <= rate * 2);
            heard += write.value("data").toByteArray();
            ended = write.value("end").toBool();
        }
        QVERIFY(ended);
        QCOMPARE(heard, wav.mid(44)); // every sample of the file, once, in order
        const qsizetype calls = plugin.calls.size();
        plugin.channel().sendEvent(QStringLiteral("streamNeeds"),
                                   QVariantMap{{"playerId", play.value("playerId")},
                                               {"stream", play.value("stream")},
                                               {"bytes", rate * 2}});
        QCOMPARE(plugin.calls.size(), calls); // nothing after the end
        QVERIFY(audioDirectories().isEmpty());

        plugin.channel().sendEvent(QStringLiteral("completed"), QVariantMap{{"playerId", play.value("playerId")}});
        QVERIFY(!player.isPlaying());
    }

    void streamEndsWithStopOrNewerSound_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("stop") << "stop";
        QTest::newRow("newer-stream") << "newer-stream";
        QTest::newRow("newer-file") << "newer-file";
        QTest::newRow("dispose") << "dispose";
    }
    // Starts a stream, ends it in one of four ways, and then sends a late request with the old
    // stream's id. The player must not answer it with data of the old sound, nor with data of a
    // newer one.
    void streamEndsWithStopOrNewerSound()
    {
        QFETCH(QString, then);
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        auto player = std::make_unique<MorseAudioPlayer>(time);
        player->setStreamingThreshold(0);
        delete start(player->playMorse(QStringLiteral("-----   -----"), wpm15));
        const QVariantMap play = plugin.calls.last().arguments.toMap();
        QCOMPARE(plugin.calls.last().method, QStringLiteral("playStream"));
        if (then == u"stop")
            delete start(player->stop());
        else if (then == u"newer-stream")
            delete start(player->playMorse(QStringLiteral("--- ---"), wpm15));
        else if (then == u"newer-file") {
            // Restores the normal threshold, so the single dot goes out as a file and the switch
            // from stream to file is covered.
            player->setStreamingThreshold(defaultStreamingThreshold);
            delete start(player->playMorse(QStringLiteral("."), wpm15));
            QVERIFY(playedFiles(plugin).size() == 1);
        } else
            player->dispose();
        // The plugin's last request for the old stream goes unanswered.
        plugin.calls.clear();
        plugin.channel().sendEvent(QStringLiteral("streamNeeds"), QVariantMap{{"playerId", play.value("playerId")},
                                                                             {"stream", play.value("stream")},
                                                                             {"bytes", 88200}});
        QVERIFY(!plugin.methods().contains(QStringLiteral("streamWrite")));
        if (then != u"dispose") // a disposed player no longer says anything
            QCOMPARE(player->isPlaying(), then.startsWith(u"newer"));
    }

    // Ten words of 19 units and nine gaps of 7 make 253 units of 80 ms, or 20.24 s. Each block
    // sent moves the fallback, which ends up at 19 + 5.24 = 24.24 s instead of 20.54 s, so a sound
    // that paused for lack of data is not cut off.
    void streamFallbackFollowsTheBlocks()
    {
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        MorseAudioPlayer player(time);
        // 10 words of 253 units at 15 WPM: 20.24 s, so the first fallback is at 20.54 s.
        delete start(player.playMorse(QStringList(10, QStringLiteral("-----")).join(QStringLiteral("   ")), wpm15));
        const QVariantMap play = plugin.calls.last().arguments.toMap();
        QCOMPARE(plugin.calls.last().method, QStringLiteral("playStream"));
        // The sound gapped: at 19 s the plugin asks for 18 more seconds, the last of which
        // leaves 2.94 s unsent. The plugin may hold 2 s more; then comes the margin.
        time.advance(19s);
        for (int i = 0; i < 18; ++i) {
            plugin.channel().sendEvent(QStringLiteral("streamNeeds"),
                                       QVariantMap{{"playerId", play.value("playerId")},
                                                   {"stream", play.value("stream")},
                                                   {"bytes", 88200}});
        }
        // The sound must not be complete yet: this test is about a plugin that falls silent with
        // data still unsent.
        QVERIFY(!plugin.calls.last().arguments.toMap().value("end").toBool());
        time.advance(5239ms);
        QVERIFY(player.isPlaying());
        time.advance(1ms);
        QVERIFY(!player.isPlaying());
    }

    void bandConditionsAreRendered_data()
    {
        QTest::addColumn<MorseBandConditions>("conditions");
        QTest::addColumn<bool>("streamed");
        QTest::newRow("all-off-is-the-plain-tone") << MorseBandConditions() << false;
        MorseBandConditions noise;
        noise.snrDb = 6.0;
        // A fixed seed makes the noise repeatable, so the test can render the same samples again
        // for comparison.
        noise.seed = 7;
        QTest::newRow("noise") << noise << true;
        MorseBandConditions pitch;
        pitch.randomPitch = true;
        pitch.seed = 3;
        QTest::newRow("random-pitch") << pitch << true;
    }
    // The pattern has 27 units, or 2.16 s, which the plain row plays from a file. The altered rows
    // stream, so it is the conditions and not the length that decide here.
    void bandConditionsAreRendered()
    {
        QFETCH(MorseBandConditions, conditions);
        QFETCH(bool, streamed);
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        MorseAudioPlayer player(time);
        const QString pattern = QStringLiteral("-.-. --.-");
        std::unique_ptr<Outcome> outcome(start(player.playMorse(pattern, wpm15, conditions)));
        QVERIFY(outcome->done && !outcome->failed);
        QVERIFY(player.isPlaying());
        if (!streamed) {
            QCOMPARE(plugin.methods(), (QStringList{"create", "stop", "stop", "play"}));
            QFile file(playedFiles(plugin).value(0));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), MorseToneGenerator::playback.buildWav(pattern, wpm15));
            return;
        }
        QCOMPARE(plugin.methods(), (QStringList{"create", "stop", "playStream"}));
        const QVariantMap play = plugin.calls.last().arguments.toMap();
        QByteArray heard = play.value("data").toByteArray();
        for (bool ended = play.value("end").toBool(); !ended;) {
            plugin.channel().sendEvent(QStringLiteral("streamNeeds"), QVariantMap{{"playerId", play.value("playerId")},
                                                                                 {"stream", play.value("stream")},
                                                                                 {"bytes", 88200}});
            heard += plugin.calls.last().arguments.toMap().value("data").toByteArray();
            ended = plugin.calls.last().arguments.toMap().value("end").toBool();
        }
        // The renderer's samples, as 16-bit PCM, for exactly the clean sound's length.
        const int rate = MorseToneGenerator::playback.sampleRate();
        // A second renderer with the same pattern, settings, conditions and seed yields the
        // expected samples independently of how the player cuts its blocks.
        MorseBandRenderer renderer(pattern, wpm15, conditions, rate);
        std::vector<float> expected(size_t(renderer.totalFrames()));
        QCOMPARE(renderer.read(expected.data(), renderer.totalFrames()), renderer.totalFrames());
        const QByteArray clean = MorseToneGenerator::playback.buildWav(pattern, wpm15).mid(44);
        QCOMPARE(heard.size(), clean.size());
        // Without this check, a player that ignored the conditions would be caught only by the
        // sample comparison.
        QVERIFY(heard != clean);
        const auto *samples = reinterpret_cast<const qint16 *>(heard.constData());
        for (size_t i = 0; i < expected.size(); ++i) {
            // One step of tolerance allows for rounding or cutting off: 0.5 becomes 16383.5, and
            // both 16383 and 16384 pass.
            if (std::abs(samples[i] - expected[i] * 32767.0f) > 1.0f)
                QFAIL(qPrintable(QStringLiteral("sample %1: %2, rendered %3").arg(i).arg(samples[i]).arg(expected[i])));
        }
        QVERIFY(audioDirectories().isEmpty());
    }

    void playerDestroyedWhileStarting_data()
    {
        QTest::addColumn<int>("answered"); // plugin calls of the request answered before the end
        QTest::addColumn<QStringList>("methods");
        QTest::newRow("stop-before-playing-pending") << 1 << QStringList{"stop", "stop", "dispose"};
        QTest::newRow("play-pending") << 2 << QStringList{"stop", "stop", "play", "dispose"};
    }
    // Destroys the player while its second request waits for an answer, then lets the answer
    // arrive. With one call answered the backend's "stop" is pending, with two it is "play".
    void playerDestroyedWhileStarting()
    {
        QFETCH(int, answered);
        QFETCH(QStringList, methods);
        FakeTimeSource time;
        FakeChannel plugin(AudioPlaybackClient::channelName);
        auto player = std::make_unique<MorseAudioPlayer>(time);
        delete start(player->playMorse(QStringLiteral("."), wpm15)); // the plugin's player exists now
        plugin.calls.clear();

        plugin.hold = true;
        std::unique_ptr<Outcome> playing(start(player->playMorse(QStringLiteral("..."), wpm15)));
        for (int i = 0; i < answered; ++i)
            plugin.release();
        // Has to come before the reset, so that "dispose" is answered at once while the request's
        // own call stays held.
        plugin.hold = false;
        player.reset(); // releases the plugin's player
        QCOMPARE(plugin.methods().last(), QStringLiteral("dispose"));
        plugin.release(); // the request goes on without its player
        QVERIFY(playing->done);
        // Nothing but the release reached the plugin after it, and no file is left behind.
        QCOMPARE(plugin.methods(), methods);
        QVERIFY(audioDirectories().isEmpty());
    }

    void wavDuration_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("us");
        // One byte short of the 44-byte header, so there is nothing to compute from and the
        // duration is 0.
        QTest::newRow("too-short") << QByteArray(43, '\x7f') << qint64(0);
        QTest::newRow("sos") << MorseToneGenerator::playback.buildWav(u"... --- ...", wpm15) << qint64(2'160'000);
        QByteArray zeroRate = MorseToneGenerator::playback.buildWav(u".", wpm15);
        // Bytes 28 to 31 of the header hold the byte rate, the divisor of the duration. Zero there
        // must give 0 and not a division by zero.
        zeroRate.replace(28, 4, QByteArray(4, '\0'));
        QTest::newRow("zero-byte-rate") << zeroRate << qint64(0);
    }
    void wavDuration()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, us);
        QCOMPARE(MorseAudioPlayer::_wavDuration(bytes).count(), us);
    }
};

// Provides a QCoreApplication without a GUI, whose event loop the worker tests need.
QTEST_GUILESS_MAIN(TestMorseAudioPlayer)
#include "tst_morse_audio_player.moc"
