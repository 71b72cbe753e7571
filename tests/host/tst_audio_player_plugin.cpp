/*
 * Tests the audio player plugin from the app's side: calls go in through its method channel,
 * events come back through a listener, and the plugin's ForTesting accessors show which playback
 * path took the sound. Files played once, looped files and streams of raw samples are covered,
 * with the switches between them and the failures. Most tests build their own plugin, create a
 * player on it and then play, since a play for an unknown player fails. The null sink and a short
 * tone file are shared and made once at the start.
 */
#include "audio_player_plugin.h"

#include "engine/method_channel.h"
#include "engine/task_wait.h"
#include "pulse_null_sink.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QProcess>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

#include <cmath>

using namespace zavrin;
using zavrin::host::AudioPlayerPlugin;

namespace {

// Waits for the plugin's reply and returns it. A call the plugin refuses comes out of here as a
// PlatformException, which the failure tests catch.
QVariant call(const QString &method, QVariantMap args)
{
    return waitForTask(MethodChannel(AudioPlayerPlugin::channelName).invokeMethod(method, args));
}

// A mono 16-bit WAV of a 700 Hz tone.
void writeTone(const QString &path, int ms)
{
    const int rate = 22050;
    const int samples = rate * ms / 1000;
    QFile f(path);
    // QVERIFY returns from this helper on failure, not from its caller, and it needs a function
    // returning void.
    QVERIFY(f.open(QIODevice::WriteOnly));
    QDataStream out(&f);
    // QDataStream is big-endian unless told otherwise, while WAV numbers are little-endian. The
    // tags go through writeRawData because it adds no length prefix.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for
    // the data chunk's header, then the samples. For 120 ms that is 2646 samples, 5292 data bytes
    // and a size of 5328.
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (int i = 0; i < samples; ++i)
        out << qint16(8000 * std::sin(2 * M_PI * 700 * i / rate));
}

// 16-bit samples of a 700 Hz tone at 22050 Hz, `bytes` long.
QByteArray toneBytes(qint64 bytes)
{
    // The buffer starts uninitialized and the loop fills whole 16-bit samples, so `bytes` must be
    // even or the last byte stays unset. The samples are in the host's byte order.
    QByteArray data(bytes, Qt::Uninitialized);
    auto *samples = reinterpret_cast<qint16 *>(data.data());
    for (qint64 i = 0; i < bytes / 2; ++i)
        samples[i] = qint16(8000 * std::sin(2 * M_PI * 700 * double(i) / 22050));
    return data;
}

// The header of a mono 22050 Hz PCM WAV file with the given sample size and data length.
QByteArray wavHeader(int bits, int dataBytes)
{
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    // The byte rate and the block size follow from `bits`: 22050 and 1 for 8-bit, 44100 and 2 for
    // 16-bit. The header thus agrees with itself, and a test can vary one property at a time.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(22050) << quint32(22050 * bits / 8)
        << quint16(bits / 8) << quint16(bits);
    out.writeRawData("data", 4);
    out << quint32(dataBytes);
    return header;
}

} // namespace

// Plays through a PulseAudio null sink that the test starts for itself, so no real
// sound card is touched.
class TestAudioPlayerPlugin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        // start() returns the reason for a failure, or an empty string on success. Skipping in
        // initTestCase skips the whole test class, not just this function.
        if (const QString why = _pulse.start(); !why.isEmpty())
            QSKIP(qPrintable(u"No PulseAudio null sink (%1); audio plugin not tested"_qs.arg(why)));
        _short = _dir.filePath(u"short.wav"_qs);
        writeTone(_short, 120);
    }

    void playsToCompletionAtVolume()
    {
        AudioPlayerPlugin plugin;
        QStringList events;
        const MethodChannel channel(AudioPlayerPlugin::channelName);
        // The lambda holds `events` by reference, so the listener must be removed before the list
        // goes out of scope.
        const int listener = channel.addEventListener([&](const QString &e, const QVariant &v) {
            events << e + u':' + v.toMap().value(u"playerId"_qs).toString();
        });
        QCOMPARE(call(u"create"_qs, {{u"playerId"_qs, u"p1"_qs}}), QVariant(true));
        QCOMPARE(call(u"play"_qs, {{u"playerId"_qs, u"p1"_qs}, {u"path"_qs, _short}, {u"volume"_qs, 0.4}}),
                 QVariant(true));
        // volume() returns a float, hence 0.4f; the value was sent as a double.
        QCOMPARE(plugin.soundForTesting(u"p1"_qs)->volume(), 0.4f);
        QCOMPARE(plugin.soundForTesting(u"p1"_qs)->loopCount(), 1);
        // Runs the event loop until the list matches exactly, so a completion under another player
        // id would not pass. The sound lasts 120 ms; the 10 seconds are just an upper limit.
        QTRY_COMPARE_WITH_TIMEOUT(events, QStringList{u"completed:p1"_qs}, 10000);
        channel.removeEventListener(listener);
    }

    void loopVolumeStopAndRelease()
    {
        AudioPlayerPlugin plugin;
        QStringList events;
        const MethodChannel channel(AudioPlayerPlugin::channelName);
        const int listener = channel.addEventListener([&](const QString &e, const QVariant &) { events << e; });
        call(u"create"_qs, {{u"playerId"_qs, u"key"_qs}});
        call(u"setReleaseMode"_qs, {{u"playerId"_qs, u"key"_qs}, {u"mode"_qs, u"loop"_qs}});
        call(u"play"_qs, {{u"playerId"_qs, u"key"_qs}, {u"path"_qs, _short}, {u"volume"_qs, 0.0}});
        // A loop goes to the low-latency path, not to the once-played sound.
        QVERIFY(plugin.isLoopPlayingForTesting(u"key"_qs));
        QVERIFY(!plugin.soundForTesting(u"key"_qs)->isPlaying());
        // Zero must arrive as a real volume and not be treated as a missing one.
        QCOMPARE(plugin.loopVolumeForTesting(u"key"_qs), 0.0);
        call(u"setVolume"_qs, {{u"playerId"_qs, u"key"_qs}, {u"volume"_qs, 1.5}});
        // A volume above the range is clamped: 1.5 becomes 1.0.
        QCOMPARE(plugin.loopVolumeForTesting(u"key"_qs), 1.0);
        call(u"setVolume"_qs, {{u"playerId"_qs, u"key"_qs}, {u"volume"_qs, 0.25}});
        QCOMPARE(plugin.loopVolumeForTesting(u"key"_qs), 0.25);

        // A loop never reports completion; a stop is not one either.
        call(u"stop"_qs, {{u"playerId"_qs, u"key"_qs}});
        QVERIFY(!plugin.isLoopPlayingForTesting(u"key"_qs));
        // Gives an event queued by the stop a chance to arrive; without this the list could be
        // empty merely because nothing had been delivered yet.
        QCoreApplication::processEvents();
        QVERIFY2(events.isEmpty(), qPrintable(events.join(u',')));

        // Back to a once-played sound.
        call(u"setReleaseMode"_qs, {{u"playerId"_qs, u"key"_qs}, {u"mode"_qs, u"release"_qs}});
        call(u"play"_qs, {{u"playerId"_qs, u"key"_qs}, {u"path"_qs, _short}, {u"volume"_qs, 1.0}});
        QVERIFY(!plugin.isLoopPlayingForTesting(u"key"_qs));
        QTRY_COMPARE_WITH_TIMEOUT(events, QStringList{u"completed"_qs}, 10000);

        call(u"dispose"_qs, {{u"playerId"_qs, u"key"_qs}});
        QCOMPARE(plugin.playerCount(), 0);
        // Stopping a disposed player is an error, unlike stopping an existing player that has
        // nothing playing.
        QVERIFY_THROWS_EXCEPTION(PlatformException, call(u"stop"_qs, {{u"playerId"_qs, u"key"_qs}}));
        channel.removeEventListener(listener);
    }

    void disposingAPlayingLoopStopsIt()
    {
        AudioPlayerPlugin plugin;
        call(u"create"_qs, {{u"playerId"_qs, u"key"_qs}});
        call(u"setReleaseMode"_qs, {{u"playerId"_qs, u"key"_qs}, {u"mode"_qs, u"loop"_qs}});
        call(u"play"_qs, {{u"playerId"_qs, u"key"_qs}, {u"path"_qs, _short}, {u"volume"_qs, 1.0}});
        call(u"play"_qs, {{u"playerId"_qs, u"key"_qs}, {u"path"_qs, _short}, {u"volume"_qs, 0.0}}); // replaces it
        // The first loop ran at 1.0, so reading 0.0 shows that the second one took its place.
        QCOMPARE(plugin.loopVolumeForTesting(u"key"_qs), 0.0);
        call(u"dispose"_qs, {{u"playerId"_qs, u"key"_qs}});
        QCOMPARE(plugin.playerCount(), 0);
    }

    void withoutAnOutputDevicePlayFails_data()
    {
        QTest::addColumn<bool>("loop");
        QTest::newRow("once") << false;
        QTest::newRow("loop") << true;
    }
    void withoutAnOutputDevicePlayFails()
    {
        QFETCH(bool, loop);
        // The callable passed in stands for the device check, so the plugin sees no output even
        // though the null sink is running.
        AudioPlayerPlugin plugin([] { return false; });
        call(u"create"_qs, {{u"playerId"_qs, u"p"_qs}});
        if (loop)
            call(u"setReleaseMode"_qs, {{u"playerId"_qs, u"p"_qs}, {u"mode"_qs, u"loop"_qs}});
        try {
            call(u"play"_qs, {{u"playerId"_qs, u"p"_qs}, {u"path"_qs, _short}, {u"volume"_qs, 1.0}});
            // QFAIL returns from the test, so a play that wrongly succeeds cannot reach the checks
            // below.
            QFAIL("play did not fail");
        } catch (const PlatformException &error) {
            QCOMPARE(error.code(), u"no-audio-device"_qs);
        }
        QVERIFY(!plugin.soundForTesting(u"p"_qs)->isPlaying());
        QVERIFY(!plugin.isLoopPlayingForTesting(u"p"_qs));
        // The other calls still answer: stopping nothing is no error.
        QCOMPARE(call(u"stop"_qs, {{u"playerId"_qs, u"p"_qs}}), QVariant(true));
    }

    void streamAsksForBlocksAndCompletesAtItsEnd()
    {
        AudioPlayerPlugin plugin;
        const MethodChannel channel(AudioPlayerPlugin::channelName);
        QStringList events;
        qint64 sent = 0;
        qint64 largestRequest = 0;
        QElapsedTimer clock;
        qint64 completedAt = -1;
        // 1.5 s of tone at 22050 Hz; the app answers every request at once, as asked.
        const qint64 total = 22050 * 2 * 3 / 2;
        // The total is 66150 bytes: 22050 samples a second, 2 bytes each, for 1.5 seconds.
        const QByteArray tone = toneBytes(total);
        const int listener = channel.addEventListener([&](const QString &e, const QVariant &v) {
            events << e;
            const QVariantMap map = v.toMap();
            if (e == u"completed")
                completedAt = clock.elapsed();
            if (e != u"streamNeeds")
                return;
            QCOMPARE(map.value(u"stream"_qs).toInt(), 5);
            const qint64 bytes = map.value(u"bytes"_qs).toLongLong();
            largestRequest = std::max(largestRequest, bytes);
            // Cuts the request down to what is left. With 4410 bytes sent, a request for 70000
            // would get the remaining 61740, and one made after the end gets an empty block.
            const QByteArray block = tone.mid(sent, std::min(bytes, total - sent));
            // Counted before the write, so that `end` below is true for the block that reaches the
            // total, and a request arriving during the write would continue at the right offset.
            sent += block.size();
            QCOMPARE(call(u"streamWrite"_qs, {{u"playerId"_qs, u"p"_qs}, {u"stream"_qs, 5}, {u"data"_qs, block},
                                             {u"end"_qs, sent == total}}),
                     QVariant(true));
        });
        call(u"create"_qs, {{u"playerId"_qs, u"p"_qs}});
        // A tenth of a second, 4410 bytes, goes along with the start; the rest has to be asked
        // for.
        const QByteArray first = tone.left(22050 * 2 / 10);
        // Set before playStream because the first request may arrive while that call is still
        // being waited for.
        sent = first.size();
        clock.start();
        QCOMPARE(call(u"playStream"_qs, {{u"playerId"_qs, u"p"_qs}, {u"stream"_qs, 5}, {u"sampleRate"_qs, 22050},
                                        {u"channels"_qs, 1}, {u"volume"_qs, 1.0}, {u"data"_qs, first},
                                        {u"end"_qs, false}}),
                 QVariant(true));
        QVERIFY(plugin.isStreamPlayingForTesting(u"p"_qs));
        QVERIFY(!plugin.soundForTesting(u"p"_qs)->isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(events.contains(u"completed"_qs), 10000);
        QCOMPARE(sent, total);
        // It held at most a second and a half ahead, never the whole sound; it ended when the
        // sound did.
        QVERIFY2(largestRequest <= 22050 * 2 * 3 / 2, qPrintable(QString::number(largestRequest)));
        // The sound lasts 1500 ms, so 1400 leaves some room for timing. A completion sent when the
        // last block was handed over, rather than when it was played, would come too early.
        QVERIFY2(completedAt >= 1400, qPrintable(QString::number(completedAt)));
        QCOMPARE(events.count(u"completed"_qs), 1);
        QVERIFY(!events.contains(u"error"_qs));
        QVERIFY(!plugin.isStreamPlayingForTesting(u"p"_qs));
        channel.removeEventListener(listener);
    }

    void streamEndsWithStopNewerSoundOrDispose_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("stop") << u"stop"_qs;
        QTest::newRow("newer-stream") << u"newer-stream"_qs;
        QTest::newRow("file") << u"file"_qs;
        QTest::newRow("dispose") << u"dispose"_qs;
    }
    void streamEndsWithStopNewerSoundOrDispose()
    {
        QFETCH(QString, then);
        AudioPlayerPlugin plugin;
        const MethodChannel channel(AudioPlayerPlugin::channelName);
        QStringList events;
        const int listener = channel.addEventListener([&](const QString &e, const QVariant &v) {
            // Entries read like "streamNeeds:1". An event without a stream number ends in a bare
            // colon, as "completed:" does below.
            events << e + u':' + v.toMap().value(u"stream"_qs).toString();
        });
        call(u"create"_qs, {{u"playerId"_qs, u"p"_qs}});
        const QVariantMap start{{u"playerId"_qs, u"p"_qs}, {u"stream"_qs, 1}, {u"sampleRate"_qs, 22050},
                                {u"data"_qs, toneBytes(22050)}, {u"end"_qs, false}};
        call(u"playStream"_qs, start);
        // Half a second of data with `end` false makes the plugin ask for more. Waiting for that
        // request ensures the stream is under way before it is cut off.
        QTRY_VERIFY_WITH_TIMEOUT(events.contains(u"streamNeeds:1"_qs), 5000);
        if (then == u"stop") {
            call(u"stop"_qs, {{u"playerId"_qs, u"p"_qs}});
        } else if (then == u"newer-stream") {
            QVariantMap newer = start;
            newer.insert(u"stream"_qs, 2);
            // The same half second is now the whole sound, so this stream can complete without
            // further blocks.
            newer.insert(u"end"_qs, true);
            call(u"playStream"_qs, newer);
        } else if (then == u"file") {
            call(u"play"_qs, {{u"playerId"_qs, u"p"_qs}, {u"path"_qs, _short}, {u"volume"_qs, 1.0}});
        } else {
            call(u"dispose"_qs, {{u"playerId"_qs, u"p"_qs}});
            // With the player gone there is no newer sound to wait for, so this case ends here.
            QCOMPARE(plugin.playerCount(), 0);
            channel.removeEventListener(listener);
            return;
        }
        // A file plays outside the stream path, so just the newer stream leaves this true.
        QCOMPARE(plugin.isStreamPlayingForTesting(u"p"_qs), then == u"newer-stream");
        // The old stream's blocks are refused.
        QCOMPARE(call(u"streamWrite"_qs, {{u"playerId"_qs, u"p"_qs}, {u"stream"_qs, 1}, {u"data"_qs, toneBytes(100)},
                                         {u"end"_qs, true}}),
                 QVariant(false));
        // Drops the requests of the old stream so that the exact comparison below sees what comes
        // from here on.
        events.clear();
        if (then == u"stop") // a short sound after it, to hear the old stream's end if it came
            call(u"play"_qs, {{u"playerId"_qs, u"p"_qs}, {u"path"_qs, _short}, {u"volume"_qs, 1.0}});
        // The newer sound ends by itself, once; of the old stream comes nothing.
        QTRY_VERIFY_WITH_TIMEOUT(events.contains(u"completed:"_qs), 10000);
        // One more pass lets a second completion show up. Since "completed:" carries no stream
        // number, an end reported for the old stream would be seen as an extra entry.
        QCoreApplication::processEvents();
        QCOMPARE(events, QStringList{u"completed:"_qs});
        channel.removeEventListener(listener);
    }

    void theRealDeviceCheckSeesTheNullSink()
    {
        // Relies on the sink started in initTestCase; here the plugin's own check is asked, not a
        // replacement.
        QVERIFY(AudioPlayerPlugin::hasAudioOutput());
    }

    void loopOfAnUnreadableFileFails_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not-wav") << QByteArray("hello, this is not a sound");
        // The header and its 100 data bytes agree, so the sample size is what makes the loop fail.
        QTest::newRow("8-bit") << wavHeader(8, 100) + QByteArray(100, '\x80');
        QTest::newRow("no-samples") << wavHeader(16, 0);
    }
    void loopOfAnUnreadableFileFails()
    {
        QFETCH(QByteArray, content);
        const QString path = _dir.filePath(u"bad.wav"_qs);
        QFile file(path);
        // Each row reuses the same path; WriteOnly truncates the file, so nothing of the row
        // before remains.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the content to disk before the plugin reads it.
        file.close();
        AudioPlayerPlugin plugin;
        call(u"create"_qs, {{u"playerId"_qs, u"p"_qs}});
        call(u"setReleaseMode"_qs, {{u"playerId"_qs, u"p"_qs}, {u"mode"_qs, u"loop"_qs}});
        QVERIFY_THROWS_EXCEPTION(PlatformException,
                                 call(u"play"_qs, {{u"playerId"_qs, u"p"_qs}, {u"path"_qs, path}, {u"volume"_qs, 0.0}}));
        QVERIFY(!plugin.isLoopPlayingForTesting(u"p"_qs));
    }

    void badCallsFail_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantMap>("args");
        QTest::newRow("unknown-player") << u"play"_qs << QVariantMap{{u"playerId"_qs, u"nobody"_qs}};
        QTest::newRow("no-player-id") << u"create"_qs << QVariantMap{};
        QTest::newRow("missing-file") << u"play"_qs
                                      << QVariantMap{{u"playerId"_qs, u"p"_qs}, {u"path"_qs, u"/nonexistent/x.wav"_qs}};
        // The player exists, so the failure must come from the method name.
        QTest::newRow("unknown-method") << u"seek"_qs << QVariantMap{{u"playerId"_qs, u"p"_qs}};
    }
    void badCallsFail()
    {
        QFETCH(QString, method);
        QFETCH(QVariantMap, args);
        AudioPlayerPlugin plugin;
        // Creates "p" for the rows that need a valid player; "nobody" stays unknown.
        call(u"create"_qs, {{u"playerId"_qs, u"p"_qs}});
        QVERIFY_THROWS_EXCEPTION(PlatformException, call(method, args));
    }

private:
    // These members live as long as the test object, so the tone file and the sink serve every
    // test function.
    QTemporaryDir _dir;
    zavrin::testing::PulseNullSink _pulse;
    QString _short;
};

// Makes a QCoreApplication without a GUI, which supplies the event loop the waiting checks run.
QTEST_GUILESS_MAIN(TestAudioPlayerPlugin)
#include "tst_audio_player_plugin.moc"
