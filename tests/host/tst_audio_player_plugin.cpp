#include "audio_player_plugin.h"

#include "engine/method_channel.h"
#include "engine/task_wait.h"
#include "pulse_null_sink.h"

#include <QDataStream>
#include <QProcess>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

#include <cmath>

using namespace zavrin;
using zavrin::host::AudioPlayerPlugin;

namespace {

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
    QVERIFY(f.open(QIODevice::WriteOnly));
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (int i = 0; i < samples; ++i)
        out << qint16(8000 * std::sin(2 * M_PI * 700 * i / rate));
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
        const int listener = channel.addEventListener([&](const QString &e, const QVariant &v) {
            events << e + u':' + v.toMap().value(u"playerId"_qs).toString();
        });
        QCOMPARE(call(u"create"_qs, {{u"playerId"_qs, u"p1"_qs}}), QVariant(true));
        QCOMPARE(call(u"play"_qs, {{u"playerId"_qs, u"p1"_qs}, {u"path"_qs, _short}, {u"volume"_qs, 0.4}}),
                 QVariant(true));
        QCOMPARE(plugin.soundForTesting(u"p1"_qs)->volume(), 0.4f);
        QCOMPARE(plugin.soundForTesting(u"p1"_qs)->loopCount(), 1);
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
        QCOMPARE(plugin.loopVolumeForTesting(u"key"_qs), 0.0);
        call(u"setVolume"_qs, {{u"playerId"_qs, u"key"_qs}, {u"volume"_qs, 1.5}});
        QCOMPARE(plugin.loopVolumeForTesting(u"key"_qs), 1.0);
        call(u"setVolume"_qs, {{u"playerId"_qs, u"key"_qs}, {u"volume"_qs, 0.25}});
        QCOMPARE(plugin.loopVolumeForTesting(u"key"_qs), 0.25);

        // A loop never reports completion; a stop is not one either.
        call(u"stop"_qs, {{u"playerId"_qs, u"key"_qs}});
        QVERIFY(!plugin.isLoopPlayingForTesting(u"key"_qs));
        QCoreApplication::processEvents();
        QVERIFY2(events.isEmpty(), qPrintable(events.join(u',')));

        // Back to a once-played sound.
        call(u"setReleaseMode"_qs, {{u"playerId"_qs, u"key"_qs}, {u"mode"_qs, u"release"_qs}});
        call(u"play"_qs, {{u"playerId"_qs, u"key"_qs}, {u"path"_qs, _short}, {u"volume"_qs, 1.0}});
        QVERIFY(!plugin.isLoopPlayingForTesting(u"key"_qs));
        QTRY_COMPARE_WITH_TIMEOUT(events, QStringList{u"completed"_qs}, 10000);

        call(u"dispose"_qs, {{u"playerId"_qs, u"key"_qs}});
        QCOMPARE(plugin.playerCount(), 0);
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
        AudioPlayerPlugin plugin([] { return false; });
        call(u"create"_qs, {{u"playerId"_qs, u"p"_qs}});
        if (loop)
            call(u"setReleaseMode"_qs, {{u"playerId"_qs, u"p"_qs}, {u"mode"_qs, u"loop"_qs}});
        try {
            call(u"play"_qs, {{u"playerId"_qs, u"p"_qs}, {u"path"_qs, _short}, {u"volume"_qs, 1.0}});
            QFAIL("play did not fail");
        } catch (const PlatformException &error) {
            QCOMPARE(error.code(), u"no-audio-device"_qs);
        }
        QVERIFY(!plugin.soundForTesting(u"p"_qs)->isPlaying());
        QVERIFY(!plugin.isLoopPlayingForTesting(u"p"_qs));
        // The other calls still answer: stopping nothing is no error.
        QCOMPARE(call(u"stop"_qs, {{u"playerId"_qs, u"p"_qs}}), QVariant(true));
    }

    void theRealDeviceCheckSeesTheNullSink()
    {
        QVERIFY(AudioPlayerPlugin::hasAudioOutput());
    }

    void loopOfAnUnreadableFileFails_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not-wav") << QByteArray("hello, this is not a sound");
        QTest::newRow("8-bit") << wavHeader(8, 100) + QByteArray(100, '\x80');
        QTest::newRow("no-samples") << wavHeader(16, 0);
    }
    void loopOfAnUnreadableFileFails()
    {
        QFETCH(QByteArray, content);
        const QString path = _dir.filePath(u"bad.wav"_qs);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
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
        QTest::newRow("unknown-method") << u"seek"_qs << QVariantMap{{u"playerId"_qs, u"p"_qs}};
    }
    void badCallsFail()
    {
        QFETCH(QString, method);
        QFETCH(QVariantMap, args);
        AudioPlayerPlugin plugin;
        call(u"create"_qs, {{u"playerId"_qs, u"p"_qs}});
        QVERIFY_THROWS_EXCEPTION(PlatformException, call(method, args));
    }

private:
    QTemporaryDir _dir;
    zavrin::testing::PulseNullSink _pulse;
    QString _short;
};

QTEST_GUILESS_MAIN(TestAudioPlayerPlugin)
#include "tst_audio_player_plugin.moc"
