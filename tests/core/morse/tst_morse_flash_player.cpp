/*
 * Checks how a Morse pattern is flashed on the torch, using a fake torch and a clock that moves
 * only when a test advances it. The tests start the player's coroutines without awaiting them,
 * step the clock through the waits and compare the recorded torch calls with the player's state.
 * Holding back the torch's answers lets a stop or a deletion fall between a switch-on and its
 * completion. Whatever ends a run, the torch must finish switched off, and a superseded or
 * orphaned loop must not touch it again.
 */
#include "core/morse/morse_flash_player.h"

#include "fake_morse_outputs.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using namespace zavrin;
using zavrin::testing::FakeMorseOutputs;

namespace {

// Starts a task nobody awaits, as the screens do, keeping its result.
template <typename T>
void start(QCoro::Task<T> task, std::optional<T> *result = nullptr)
{
    // The lambda takes its data as parameters because a coroutine copies those into its frame.
    // Captures would live in the temporary closure, which is gone once this statement ends while
    // the coroutine may still be suspended.
    [](QCoro::Task<T> task, std::optional<T> *result) -> QCoro::Task<> {
        // The result is written only on completion, so an empty optional means the task is still
        // running. The optional has to outlive the task.
        T value = co_await std::move(task);
        if (result)
            *result = value;
    }(std::move(task), result);
}

// For tasks without a value; as a plain function it is preferred to the template, which could not
// store a void result.
void start(QCoro::Task<> task)
{
    [](QCoro::Task<> task) -> QCoro::Task<> { co_await std::move(task); }(std::move(task));
}

// Default settings, so the waits in these tests depend on the defaults: 1200 ms divided by 15
// words a minute gives the 80, and a dash of three units takes 240 ms.
const MorseAudioSettings settings15wpm{}; // a unit is 80 ms

} // namespace

class TestMorseFlashPlayer : public QObject {
    Q_OBJECT

private slots:
    void followsThePatternAndEndsWithTheTorchOff()
    {
        FakeMorseOutputs o;
        MorseFlashPlayer flash(o.torch, o.time);
        // The spy has to exist before playMorse, since a QCoro task runs at once up to its first
        // suspension and the first change happens inside that call.
        QSignalSpy playing(&flash, &MorseFlashPlayer::isPlayingChanged);
        std::optional<MorseFlashOutcome> outcome;
        // The trailing blanks and line break add no wait: the run is over after 400 ms.
        start(flash.playMorse(QStringLiteral(". .  \n"), settings15wpm), &outcome); // 80 + 240 + 80 ms
        QVERIFY(flash.isPlaying());
        QCOMPARE(o.deviceCalls, QStringList{"torch.enable"});
        o.time.advance(80ms);
        QCOMPARE(o.deviceCalls.last(), QStringLiteral("torch.disable"));
        o.time.advance(240ms);
        QCOMPARE(o.deviceCalls.last(), QStringLiteral("torch.enable"));
        o.time.advance(80ms);
        QVERIFY(!flash.isPlaying());
        QVERIFY(!flash.torchOn());
        QCOMPARE(o.deviceCalls, (QStringList{"torch.enable", "torch.disable", "torch.enable", "torch.disable"}));
        QCOMPARE(outcome, std::optional(MorseFlashOutcome::finished));
        // One change when the run starts and one when it ends.
        QCOMPARE(playing.size(), 2);
    }

    void nothingToFlash_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "   \n";
        QTest::newRow("no marks") << "? ?";
    }
    void nothingToFlash()
    {
        QFETCH(QString, pattern);
        FakeMorseOutputs o;
        MorseFlashPlayer flash(o.torch, o.time);
        start(flash.playMorse(pattern, settings15wpm));
        QVERIFY(!flash.isPlaying());
        // Not even a switch-off is sent, because the torch was never lit.
        QVERIFY(o.torchPlugin.calls.isEmpty());
    }

    void stopSwitchesTheTorchOffAndEndsTheRun()
    {
        FakeMorseOutputs o;
        MorseFlashPlayer flash(o.torch, o.time);
        start(flash.playMorse(QStringLiteral("-"), settings15wpm));
        QVERIFY(flash.torchOn());
        start(flash.stop());
        QVERIFY(!flash.isPlaying());
        QCOMPARE(o.deviceCalls.last(), QStringLiteral("torch.disable"));
        const qsizetype calls = o.deviceCalls.size();
        // One second is well past the 240 ms of the dash, so the wait that was pending at the stop
        // has run out by then.
        o.time.advance(1s);
        QCOMPARE(o.deviceCalls.size(), calls); // the old loop never touches the torch again
    }

    void aNewPlaySupersedesTheRunningOne()
    {
        FakeMorseOutputs o;
        MorseFlashPlayer flash(o.torch, o.time);
        start(flash.playMorse(QStringLiteral("...."), settings15wpm));
        start(flash.playMorse(QStringLiteral("-"), settings15wpm));
        QVERIFY(flash.isPlaying());
        // Four dots last 560 ms and a dash 240 ms, so two seconds outlast both runs. Had the first
        // loop lived on, it would have added three more switch-ons.
        o.time.advance(2s);
        // One switch-on per run: the superseded loop ends at its next step.
        QCOMPARE(o.torchCalls(QStringLiteral("enable")), 2);
        QVERIFY(!flash.isPlaying());
        QCOMPARE(o.deviceCalls.last(), QStringLiteral("torch.disable"));
    }

    void availabilityIsAskedOnceAndAFailedCheckAgain()
    {
        FakeMorseOutputs o;
        MorseFlashPlayer flash(o.torch, o.time);
        // Set before the first check, because the player keeps the answer it gets.
        o.torchAvailable = false;
        std::optional<MorseFlashAvailability> answer;
        start(flash.checkAvailability(), &answer);
        start(flash.checkAvailability(), &answer);
        QCOMPARE(answer, std::optional(MorseFlashAvailability::absent));
        QCOMPARE(o.torchCalls(QStringLiteral("isAvailable")), 1);
        QCOMPARE(flash.cachedAvailability(), std::optional(false));

        // A second player is needed, as the first already holds its answer and would not ask the
        // torch again.
        MorseFlashPlayer other(o.torch, o.time);
        o.torchPlugin.answer = [](const QString &, const QVariant &) -> QVariant {
            throw PlatformException(QStringLiteral("torch"), QStringLiteral("no camera"));
        };
        start(other.checkAvailability(), &answer);
        QCOMPARE(answer, std::optional(MorseFlashAvailability::checkFailed));
        QVERIFY(!other.cachedAvailability());
        start(other.checkAvailability(), &answer);
        // One call from the first player and two from this one: a failed check is not kept, so the
        // next one asks again and files a second report.
        QCOMPARE(o.torchCalls(QStringLiteral("isAvailable")), 3);
        QCOMPARE(o.crashes->reasons().count(QStringLiteral("Failed to check phone torch availability")), 2);
    }

    void aTorchThatWillNotComeOnEndsTheRun()
    {
        FakeMorseOutputs o;
        o.torchEnableFails = true;
        MorseFlashPlayer flash(o.torch, o.time);
        std::optional<MorseFlashOutcome> outcome;
        start(flash.playMorse(QStringLiteral(".-"), settings15wpm), &outcome);
        QCOMPARE(outcome, std::optional(MorseFlashOutcome::torchFailed));
        QVERIFY(!flash.isPlaying());
        // The failed switch-on is still followed by a switch-off, and the second mark is not
        // tried.
        QCOMPARE(o.deviceCalls, (QStringList{"torch.enable", "torch.disable"}));
    }

    void aSwitchOnLandingAfterAStopIsUndone()
    {
        FakeMorseOutputs o;
        MorseFlashPlayer flash(o.torch, o.time);
        // Calls stay unanswered from here until release(), which lets the stop overtake the
        // switch-on.
        o.torchPlugin.hold = true;
        start(flash.playMorse(QStringLiteral("-"), settings15wpm));
        start(flash.stop());
        QCOMPARE(o.torchPlugin.heldCount(), 2); // the enable, then the stop's disable
        o.torchPlugin.release();
        o.torchPlugin.release();
        o.torchPlugin.release(); // the disable that undoes the late enable
        QCOMPARE(o.torchPlugin.methods(), (QStringList{"enable", "disable", "disable"}));
        QVERIFY(!flash.torchOn());
    }

    void aSwitchOnLandingAfterTheOwnerWentIsUndone()
    {
        FakeMorseOutputs o;
        // On the heap, so that the test can delete the player while its coroutine is still waiting
        // for the torch.
        auto *flash = new MorseFlashPlayer(o.torch, o.time);
        o.torchPlugin.hold = true;
        start(flash->playMorse(QStringLiteral("-"), settings15wpm));
        delete flash;
        // A loop instead of a fixed number, because answering one call can make the coroutine
        // issue another that is held in turn.
        while (o.torchPlugin.heldCount() > 0)
            o.torchPlugin.release();
        QCOMPARE(o.torchPlugin.methods().last(), QStringLiteral("disable"));
        const qsizetype calls = o.torchPlugin.calls.size();
        o.time.advance(1s);
        QCOMPARE(o.torchPlugin.calls.size(), calls);
    }

    void destroyedMidFlashLeavesTheTorchOff()
    {
        FakeMorseOutputs o;
        auto *flash = new MorseFlashPlayer(o.torch, o.time);
        start(flash->playMorse(QStringLiteral("... --- ..."), settings15wpm));
        QVERIFY(flash->torchOn());
        delete flash;
        QCOMPARE(o.deviceCalls.last(), QStringLiteral("torch.disable"));
        const qsizetype calls = o.deviceCalls.size();
        // The whole pattern lasts 27 units, or 2160 ms, so five seconds would show a loop that had
        // kept going.
        o.time.advance(5s); // the loop wakes, finds the player gone and ends
        QCOMPARE(o.deviceCalls.size(), calls);
    }

    void aTorchNeverLitIsNeverSwitchedOff()
    {
        // Without a torch plugin (the desktop) every call fails and files a report: stopping
        // or disposing a player that never flashed must not.
        FakeMorseOutputs o;
        {
            // The inner block also runs the destructor before the checks, so stopping, disposing
            // and destroying are all covered.
            MorseFlashPlayer flash(o.torch, o.time);
            start(flash.stop());
            flash.dispose();
        }
        QVERIFY(o.torchPlugin.calls.isEmpty());
        QVERIFY(o.crashes->reasons().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMorseFlashPlayer)
#include "tst_morse_flash_player.moc"
