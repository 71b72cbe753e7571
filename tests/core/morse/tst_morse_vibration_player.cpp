/*
 * Drives the vibration player against a clock that moves only when told and a channel that records
 * calls, so timing is checked to the millisecond without waiting. A test starts playMorse, whose
 * coroutine runs up to its first wait, then advances the clock to let it go on. Vibrate calls
 * reach the channel through the controller and queue and are stored with the fake time of their
 * arrival. Later tests break into a run by stopping, replacing, disposing of or destroying the
 * player.
 */
#include "core/morse/morse_vibration_player.h"

#include "fake_channel.h"
#include "fake_time_source.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

using namespace std::chrono_literals;
using namespace zavrin;
using zavrin::testing::FakeChannel;
using zavrin::testing::FakeTimeSource;

namespace {

// Declaration order matters: the queue is built from the clock and haptics, and the player from
// the queue, so each must come after what it uses and is destroyed before it.
struct Fixture {
    FakeTimeSource time;
    HapticFeedback haptics;
    detail::MorseVibrationQueue queue{time, haptics, PlatformMorseVibrationController::channelName};
    FakeChannel channel{PlatformMorseVibrationController::channelName};
    MorseVibrationPlayer player{PlatformMorseVibrationController(queue), time};
    QList<std::pair<Microseconds, QVariantMap>> vibrations;

    Fixture()
    {
        // Every method gets a true reply, cancel included, but only vibrate is recorded. The
        // handler captures this, so a Fixture must stay where it was built.
        channel.answer = [this](const QString &method, const QVariant &arguments) {
            if (method == u"vibrate")
                vibrations.append({time.now(), arguments.toMap()});
            return QVariant(true);
        };
    }
};

const MorseAudioSettings wpm15; // unit 80 ms

} // namespace

class TestMorseVibrationPlayer : public QObject {
    Q_OBJECT

private slots:
    void playsThePatternWithTheSoundsTiming()
    {
        Fixture f;
        QSignalSpy playing(&f.player, &MorseVibrationPlayer::isPlayingChanged);
        bool done = false;
        // The fixture and flag are parameters, not captures: the closure is a temporary that dies
        // after this statement, while the coroutine goes on using both references.
        auto task = [](Fixture &f, bool &done) -> QCoro::Task<> {
            co_await f.player.playMorse(QStringLiteral("-.   ."), wpm15);
            done = true;
        }(f, done);
        QVERIFY(f.player.isPlaying());
        // dash 240, gap 80, dot 80, word gap 560, dot 80 = 1040 ms
        f.time.advance(1039ms);
        // The last dot runs from 960 to 1040 ms, so stopping at 1039 and then adding 1 pins the
        // end exactly.
        QVERIFY(f.player.isPlaying());
        QVERIFY(!done);
        f.time.advance(1ms);
        QVERIFY(done);
        QVERIFY(!f.player.isPlaying());
        // One change to playing and one back.
        QCOMPARE(playing.size(), 2);

        // The dot starts at 240 + 80 = 320 ms and the last one at 320 + 80 + 560 = 960 ms. The
        // three spaces count as one gap of seven units.
        QCOMPARE(f.vibrations.size(), 3);
        QCOMPARE(f.vibrations[0].first, Microseconds(0ms));
        QCOMPARE(f.vibrations[0].second.value("durationMs").toInt(), 240);
        QCOMPARE(f.vibrations[0].second.value("mark").toString(), QStringLiteral("dash"));
        QCOMPARE(f.vibrations[1].first, Microseconds(320ms));
        QCOMPARE(f.vibrations[1].second.value("mark").toString(), QStringLiteral("dot"));
        QCOMPARE(f.vibrations[2].first, Microseconds(960ms));
        // Cancelled before and after the run.
        QCOMPARE(f.channel.methods().count(QStringLiteral("cancel")), 2);
    }

    void emptyPatternDoesNothing_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "     ";
        QTest::newRow("gaps-only") << " / | ";
        QTest::newRow("no-marks") << "abc";
    }
    void emptyPatternDoesNothing()
    {
        QFETCH(QString, pattern);
        Fixture f;
        auto task = f.player.playMorse(pattern, wpm15);
        QVERIFY(!f.player.isPlaying());
        // Not even a cancel may be sent when the pattern holds no dot or dash.
        QVERIFY(f.channel.calls.isEmpty());
    }

    void stopEndsTheRunAtItsNextStep()
    {
        Fixture f;
        auto task = f.player.playMorse(QStringLiteral("---"), wpm15);
        f.time.advance(100ms);
        QCOMPARE(f.vibrations.size(), 1);
        auto stopping = f.player.stop();
        QVERIFY(!f.player.isPlaying());
        QCOMPARE(f.channel.methods().last(), QStringLiteral("cancel"));
        QCOMPARE(f.queue.pendingCount(), 0);
        // The other dashes were due at 320 and 640 ms, so five seconds would reveal them if the
        // run had gone on.
        f.time.advance(5s);
        QCOMPARE(f.vibrations.size(), 1);
        QVERIFY(!f.player.isPlaying());
    }

    void secondPlaySupersedesTheFirst()
    {
        Fixture f;
        auto first = f.player.playMorse(QStringLiteral("----"), wpm15);
        f.time.advance(10ms);
        auto second = f.player.playMorse(QStringLiteral("."), wpm15);
        QVERIFY(f.player.isPlaying());
        // Four dashes would last 4 * 240 + 3 * 80 = 1200 ms, so this outlasts both patterns.
        f.time.advance(5s);
        QVERIFY(!f.player.isPlaying());
        // The first dash, then only the second pattern's dot.
        QCOMPARE(f.vibrations.size(), 2);
        QCOMPARE(f.vibrations[1].second.value("mark").toString(), QStringLiteral("dot"));
    }

    void disposedPlayerIgnoresPlays()
    {
        Fixture f;
        QSignalSpy playing(&f.player, &MorseVibrationPlayer::isPlayingChanged);
        auto disposing = f.player.dispose();
        auto task = f.player.playMorse(QStringLiteral("..."), wpm15);
        f.time.advance(1s);
        QVERIFY(f.vibrations.isEmpty());
        QCOMPARE(playing.size(), 0);
    }

    void destroyedPlayerMidPatternDoesNotResume()
    {
        // Built by hand instead of with Fixture, because the player must die while the clock and
        // queue live on.
        FakeTimeSource time;
        HapticFeedback haptics;
        detail::MorseVibrationQueue queue{time, haptics, PlatformMorseVibrationController::channelName};
        auto player = std::make_unique<MorseVibrationPlayer>(PlatformMorseVibrationController(queue), time);
        auto task = player->playMorse(QStringLiteral("..."), wpm15);
        player.reset();
        time.advance(5s); // would touch the destroyed player if the run resumed
        QVERIFY(true);
    }
};

QTEST_GUILESS_MAIN(TestMorseVibrationPlayer)
#include "tst_morse_vibration_player.moc"
