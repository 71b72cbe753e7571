#include "audio_player_plugin.h"

#include "engine/method_channel.h"
#include "engine/task_wait.h"
#include "pulse_null_sink.h"

#include <QDataStream>
#include <QProcess>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QtTest>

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
        const QSoundEffect *sound = plugin.soundForTesting(u"key"_qs);
        QCOMPARE(sound->loopCount(), int(QSoundEffect::Infinite));
        QTRY_VERIFY_WITH_TIMEOUT(sound->isPlaying(), 10000);
        call(u"setVolume"_qs, {{u"playerId"_qs, u"key"_qs}, {u"volume"_qs, 1.5}});
        QCOMPARE(sound->volume(), 1.0f);
        call(u"stop"_qs, {{u"playerId"_qs, u"key"_qs}});
        QVERIFY(!sound->isPlaying());
        QCoreApplication::processEvents();
        QVERIFY2(events.isEmpty(), qPrintable(events.join(u',')));
        call(u"dispose"_qs, {{u"playerId"_qs, u"key"_qs}});
        QCOMPARE(plugin.playerCount(), 0);
        QVERIFY_THROWS_EXCEPTION(PlatformException, call(u"stop"_qs, {{u"playerId"_qs, u"key"_qs}}));
        channel.removeEventListener(listener);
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
