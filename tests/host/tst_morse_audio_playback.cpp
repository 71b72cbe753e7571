// End to end: App's Morse audio player through the real desktop audio plugin into a
// PulseAudio null sink, finished by the plugin's completion event.
#include "audio_player_plugin.h"

#include "core/morse/morse_audio_player.h"
#include "fake_time_source.h"
#include "pulse_null_sink.h"

#include <QSignalSpy>
#include <QTest>

using namespace zavrin;

class TestMorseAudioPlayback : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (const QString why = _pulse.start(); !why.isEmpty())
            QSKIP(qPrintable(QStringLiteral("No PulseAudio null sink (%1); playback not tested").arg(why)));
    }

    void patternPlaysToItsCompletionEvent_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("file") << QStringLiteral("file");
        QTest::newRow("streamed") << QStringLiteral("streamed");
        QTest::newRow("on-the-air") << QStringLiteral("on-the-air");
    }
    void patternPlaysToItsCompletionEvent()
    {
        QFETCH(QString, how);
        host::AudioPlayerPlugin plugin;
        // Virtual time that never moves: the completion fallback cannot end the sound, so
        // only the plugin's completion event can.
        testing::FakeTimeSource time;
        MorseAudioPlayer player(time);
        QSignalSpy playing(&player, &MorseAudioPlayer::isPlayingChanged);
        if (how != u"file")
            player.setStreamingThreshold(0);
        MorseBandConditions conditions;
        if (how == u"on-the-air") {
            conditions.snrDb = 10.0;
            conditions.filterHz = 500;
        }

        bool started = false;
        bool failed = false;
        [](MorseAudioPlayer &player, MorseBandConditions conditions, bool &started, bool &failed) -> QCoro::Task<> {
            try {
                co_await player.playMorse(QStringLiteral("... --- ..."), MorseAudioSettings(20, 700), conditions);
                started = true;
            } catch (...) {
                failed = true;
            }
        }(player, conditions, started, failed);
        QVERIFY(started && !failed);
        QVERIFY(player.isPlaying());
        QCOMPARE(plugin.playerCount(), 1);
        QCOMPARE(plugin.isStreamPlayingForTesting(plugin.playerIdsForTesting().value(0)), how != u"file");

        // 27 units of 60 ms: 1.62 s of sound.
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 15000);
        QCOMPARE(playing.size(), 2);

        player.dispose();
        QTRY_COMPARE(plugin.playerCount(), 0);
    }

private:
    testing::PulseNullSink _pulse;
};

QTEST_GUILESS_MAIN(TestMorseAudioPlayback)
#include "tst_morse_audio_playback.moc"
