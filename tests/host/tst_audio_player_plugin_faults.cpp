// The audio plugin when the sound device goes away in the middle of a sound: the failure
// reaches the app as an "error" event (not as a completion), and once a device is back the
// next sound plays to its end. The device is a PulseAudio null sink of the test's own server,
// unloaded and loaded again with pactl.
#include "audio_player_plugin.h"

#include "engine/method_channel.h"
#include "engine/task_wait.h"
#include "pulse_null_sink.h"

#include <QDataStream>
#include <QAudioDevice>
#include <QMediaDevices>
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

// pactl against the test's own server (PULSE_SERVER is set by PulseNullSink::start): empty
// on success, else what went wrong.
QString pactl(const QStringList &args, QByteArray *output = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("pactl"), args);
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return QStringLiteral("pactl %1 failed: %2").arg(args.join(u' '), QString::fromUtf8(p.readAllStandardError()));
    if (output)
        *output = p.readAllStandardOutput();
    return {};
}

// Whether the server has a stream playing into a sink: the sound really reached the device.
bool serverHasAStream()
{
    QByteArray streams;
    return pactl({u"list"_qs, u"short"_qs, u"sink-inputs"_qs}, &streams).isEmpty() && !streams.trimmed().isEmpty();
}

} // namespace

class TestAudioPlayerPluginFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        if (const QString why = _pulse.start(); !why.isEmpty())
            QSKIP(qPrintable(u"No PulseAudio null sink (%1); audio faults not tested"_qs.arg(why)));
        _long = _dir.filePath(u"long.wav"_qs);
        writeTone(_long, 4000);
        _short = _dir.filePath(u"short.wav"_qs);
        writeTone(_short, 150);
    }

    void deviceGoneMidPlayIsReportedAndTheNextPlayWorks_data()
    {
        QTest::addColumn<bool>("streamed");
        QTest::newRow("file") << false;
        QTest::newRow("streamed") << true;
    }
    void deviceGoneMidPlayIsReportedAndTheNextPlayWorks()
    {
        QFETCH(bool, streamed);
        AudioPlayerPlugin plugin;
        QStringList events;
        const MethodChannel channel(AudioPlayerPlugin::channelName);
        const int listener = channel.addEventListener([&](const QString &e, const QVariant &v) {
            events << e + u':' + v.toMap().value(u"playerId"_qs).toString();
        });
        call(u"create"_qs, {{u"playerId"_qs, u"p"_qs}});
        if (streamed) {
            // The same 4 s tone as one block that is also the last: the plugin asks for nothing.
            QFile file(_long);
            QVERIFY(file.open(QIODevice::ReadOnly));
            call(u"playStream"_qs, {{u"playerId"_qs, u"p"_qs}, {u"stream"_qs, 1}, {u"sampleRate"_qs, 22050},
                                    {u"data"_qs, file.readAll().mid(44)}, {u"end"_qs, true}});
            QVERIFY(plugin.isStreamPlayingForTesting(u"p"_qs));
        } else {
            call(u"play"_qs, {{u"playerId"_qs, u"p"_qs}, {u"path"_qs, _long}, {u"volume"_qs, 1.0}});
            QTRY_VERIFY_WITH_TIMEOUT(plugin.soundForTesting(u"p"_qs)->isPlaying(), 10000);
        }
        // The sound says it plays as soon as it is asked to; the device has it once the server
        // holds its stream. (A device that goes away before that moment makes Qt 6.4's PulseAudio
        // output wait forever for a stream that cannot open, a wait no plugin code can reach.)
        QTRY_VERIFY_WITH_TIMEOUT(serverHasAStream(), 10000);

        // The device goes away while the 4 s tone plays: the failure is reported well before
        // the tone would have ended, and the sound no longer claims to play.
        QCOMPARE(pactl({u"unload-module"_qs, u"module-null-sink"_qs}), QString());
        QTRY_COMPARE_WITH_TIMEOUT(events, QStringList{u"error:p"_qs}, 3000);
        QVERIFY(!plugin.soundForTesting(u"p"_qs)->isPlaying());
        QVERIFY(!plugin.isStreamPlayingForTesting(u"p"_qs));

        // With no device at all, a play is refused at once rather than left to wait.
        QTRY_VERIFY_WITH_TIMEOUT(QMediaDevices::audioOutputs().isEmpty(), 10000);
        QVERIFY_THROWS_EXCEPTION(PlatformException,
                                 call(u"play"_qs, {{u"playerId"_qs, u"p"_qs}, {u"path"_qs, _short}, {u"volume"_qs, 1.0}}));

        // A device comes back; the same player plays the next sound to its end.
        QCOMPARE(pactl({u"load-module"_qs, u"module-null-sink"_qs, u"sink_name=zavrin_test_again"_qs}), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!QMediaDevices::audioOutputs().isEmpty(), 10000);
        events.clear();
        QCOMPARE(call(u"play"_qs, {{u"playerId"_qs, u"p"_qs}, {u"path"_qs, _short}, {u"volume"_qs, 1.0}}), QVariant(true));
        QTRY_COMPARE_WITH_TIMEOUT(events, QStringList{u"completed:p"_qs}, 10000);
        channel.removeEventListener(listener);
    }

private:
    QTemporaryDir _dir;
    zavrin::testing::PulseNullSink _pulse;
    QString _long;
    QString _short;
};

QTEST_GUILESS_MAIN(TestAudioPlayerPluginFaults)
#include "tst_audio_player_plugin_faults.moc"
