// The keyboard host without a window: settings shared between hosts, visibility, copy and
// paste, the first-use guide, per-mark feedback, playback and the hardware keys, on fake
// plugins and a fake clock (a unit of 60 ms at 20 WPM).

#include "keyboard/manual_morse_keyboard_host_state.h"

#include "keyboard/keying_analysis.h"

#include "engine/task_wait.h"
#include "fake_channel.h"
#include "core/keyer/key_tone_test_support.h"
#include "keyboard_host_harness.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

using namespace std::chrono_literals;
using namespace zavrin;
using namespace zavrin::testing;
using detail::KeyPhase;
using detail::KeySide;
using detail::MorseKeyFeedbackSelection;

namespace {

// With the guide dismissed, the first press of the manual key is keyed. Without this entry it
// opens the guide and makes no mark. No input mode is stored, so the host starts on the manual
// key.
const QVariantMap guideDismissed{{"morseKeyboard.manualKeyGuideDismissed", true}};
const QVariantMap dotDashMode{{"morseKeyboard.manualKeyGuideDismissed", true},
                              {"morseKeyboard.inputMode", "dotDash"}};

// Takes the map by value, so the shared constants above stay as they are for the next test.
QVariantMap with(QVariantMap base, const QString &key, const QVariant &value)
{
    base.insert(key, value);
    return base;
}

const QVariantMap paddles{{"morseKeyboard.manualKeyGuideDismissed", true}, {"morseKeyboard.inputMode", "paddles"}};

// The record as signed ms: key down positive, key up negative (as zavrin-morse analyze reads).
QList<qint64> signedMs(const KeyingRecord &record)
{
    // Whole milliseconds: the cast cuts off any fraction, so exact comparisons need durations the
    // fake clock counted in milliseconds.
    QList<qint64> ms;
    for (const KeyedElement &e : record.elements())
        ms << (e.isMark() ? 1 : -1) * std::chrono::duration_cast<std::chrono::milliseconds>(e.duration).count();
    return ms;
}

// A Ctrl key event as the paddles need it, with its side. The modifier is set while the key goes
// down and gone when it comes up. Returns whether the host took the event, which tells a paddle
// from a plain Ctrl.
bool ctrl(ManualMorseKeyboardHostState &host, KeySide side, KeyPhase phase)
{
    return host.handleKeyEvent(Qt::Key_Control, phase == KeyPhase::up ? Qt::NoModifier : Qt::ControlModifier, phase,
                               false, std::nullopt, side);
}

// Drops the host's answer, for tests that look at the effect of a key. Where it matters who gets
// the key, they call handleKeyEvent themselves.
void press(ManualMorseKeyboardHostState &host, int key, KeyPhase phase, Qt::KeyboardModifiers modifiers = {},
           bool textInputFocused = false)
{
    host.handleKeyEvent(key, modifiers, phase, textInputFocused);
}

} // namespace

// Time passes for a host only where a test advances the harness clock, so limits can be checked to
// the millisecond: one step short of the limit, then on it.
class TestManualMorseKeyboardHostState : public QObject {
    Q_OBJECT

    QTemporaryDir _tmp;

private slots:
    void initTestCase()
    {
        // The key tones' temporary files go to a folder of this test's own.
        QVERIFY(_tmp.isValid());
        // Qt takes its temporary folder from TMPDIR on Unix, so this has to be set before the
        // first host writes a tone.
        qputenv("TMPDIR", _tmp.path().toLocal8Bit());
    }

    void cleanup()
    {
        // Removes the tone folders after each test, so the next one synthesizes its tones anew and
        // can count what was synthesized.
        for (const QString &d : audioDirectories())
            QDir(_tmp.filePath(d)).removeRecursively();
        // That the sound failed is reported once per run, across hosts. Without this reset, the
        // first data row that hears the report would silence the rows after it.
        ManualMorseKeyboardHostState::resetAudioFailureReportForTesting();
    }

    // Settings ----------------------------------------------------------------------------

    void twoHostsShareSettingsAndWriteOnce()
    {
        KeyboardHostHarness h(guideDismissed);
        auto translator = h.makeHost(false);
        auto keyer = h.makeHost(true);
        // Starting the hosts has already read the store. Clearing the calls leaves only the writes
        // that the changes below cause.
        h.preferences->calls.clear();

        keyer->toggleInputMode();
        QVERIFY(keyer->dotDashMode());
        QVERIFY(translator->dotDashMode());
        keyer->cycleTextSize();
        QCOMPARE(translator->textSizeIndex(), 1);
        // The settings are written when the clock is flushed, not inside the call that changes
        // them.
        h.outputs.time.flush();
        // Both hosts now hold the new values, but only one write per change may reach the store. A
        // host that wrote what it was told by the other would double these entries.
        QCOMPARE(h.preferences->calls,
                 (QStringList{"setString morseKeyboard.inputMode", "setString morseKeyboard.textSize"}));
        QCOMPARE(h.preferences->values.value("morseKeyboard.inputMode").toString(), QStringLiteral("dotDash"));

        // A feedback change travels the same way, after the turn it was made in.
        waitForTask(keyer->selectKeyFeedbackTask(MorseKeyFeedbackSelection::off));
        h.outputs.time.flush();
        QCOMPARE(translator->feedbackSelection(), MorseKeyFeedbackSelection::off);
        // One write again, although two hosts took over the new selection.
        QCOMPARE(h.preferences->calls.count("setBool morseKeyboard.feedbackMuted"), 1);
    }

    void aLateSettingsLoadDoesNotUndoAToggle()
    {
        KeyboardHostHarness h;
        // A preferences store that answers only when told.
        h.preferences.reset();
        // The harness's own store is gone, but the shared client may still hold what it read
        // there. It has to be reset before the slow store takes the channel, or the host would
        // never ask getAll of it.
        PreferencesClient::resetInstance();
        FakeChannel slowStore(PreferencesClient::channelName);
        // Calls wait in the fake until release(), so the test decides what happens before the
        // answer to getAll arrives.
        slowStore.hold = true;
        slowStore.answer = [](const QString &method, const QVariant &) -> QVariant {
            if (method == u"getAll")
                return QVariantMap{{"morseKeyboard.inputMode", "manualKey"},
                                   {"morseKeyboard.textSize", "large"},
                                   {"morseKeyboard.manualKeyGuideDismissed", true}};
            return true;
        };
        auto host = h.makeHost();
        // The one held call is the getAll of the start. The host already works with its defaults
        // while it waits.
        QCOMPARE(slowStore.heldCount(), 1);

        host->toggleInputMode();
        QVERIFY(host->dotDashMode());
        // The answer says manualKey, which is older than the toggle. Taking it would switch the
        // input back under the user's fingers.
        slowStore.release();
        QVERIFY(host->dotDashMode());
        // The text size was not touched by the user, yet "large" is not taken either: after a
        // change made by hand the late answer does not alter this setting, and the default index 0
        // stays.
        QCOMPARE(host->textSizeIndex(), 0);
        // The toggle was written once the store came.
        slowStore.release();
        QVERIFY(slowStore.methods().contains("setString"));
        // The slow store lives only in this test. The client must not outlive it and be found by
        // the next one.
        PreferencesClient::resetInstance();
    }

    void storedSettingsApplyAtStart()
    {
        KeyboardHostHarness h(with(dotDashMode, "morseKeyboard.textSize", "extraLarge"));
        auto host = h.makeHost();
        QVERIFY(host->dotDashMode());
        // Index 2 is "extraLarge"; cycling once from the default gives index 1.
        QCOMPARE(host->textSizeIndex(), 2);
        // Reading writes nothing and tells no other host.
        QCOMPARE(h.preferences->calls, QStringList{"getAll"});
        // The notifier still holds default settings. Had the host published what it read, every
        // start would look like a change to the other hosts.
        QVERIFY(h.notifier.value() == detail::MorseKeyboardSettings());
    }

    // Visibility --------------------------------------------------------------------------

    void hidingIsRefusedWhileTheKeyIsDown()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        QSignalSpy reported(host.state.get(), &ManualMorseKeyboardHostState::keyboardVisibilityChanged);
        // The press is still open here. Hiding now would take away the key whose release is to end
        // the mark and the tone.
        host->manualKeyPressed();
        QVERIFY(host->keyDown());
        host->hideKeyboard();
        QVERIFY(host->keyboardVisible());
        // A refused request leaves no trace: a screen that follows the signal must not lay itself
        // out for a hidden keyboard.
        QCOMPARE(reported.size(), 0);

        host->manualKeyReleased();
        host->hideKeyboard();
        QVERIFY(!host->keyboardVisible());
        QCOMPARE(reported.size(), 1);
        // The signal carries the new visibility, false for hidden.
        QCOMPARE(reported.first().first().toBool(), false);
    }

    void keyboardRequestsShowItOnlyWhileActive()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        host->hideKeyboard();
        QVERIFY(!host->keyboardVisible());

        host->setIsActive(false);
        // The request is a number, and a new value asks for the keyboard. This one arrives while
        // the host is inactive and is used up: becoming active below does not make up for it.
        host->setKeyboardRequest(1);
        QVERIFY(!host->keyboardVisible());
        // The user hid it, so coming back does not show it either.
        host->setIsActive(true);
        QVERIFY(!host->keyboardVisible());

        QSignalSpy reported(host.state.get(), &ManualMorseKeyboardHostState::keyboardVisibilityChanged);
        // A number not seen before, now with the host active. An explicit request outweighs the
        // user's earlier hiding and is reported once.
        host->setKeyboardRequest(2);
        QVERIFY(host->keyboardVisible());
        QCOMPARE(reported.size(), 1);
    }

    void anInactiveHostComesBackVisibleUnlessTheUserHidIt()
    {
        KeyboardHostHarness h(guideDismissed);
        // Built by hand instead of with makeHost, because the initial visibility and the inactive
        // state have to be set before start().
        ManualMorseKeyboardHostState host;
        h.wire(host);
        host.setInitiallyVisible(false);
        host.setIsActive(false);
        host.start();
        QVERIFY(!host.keyboardVisible());
        host.setIsActive(true);
        // The screen chose a hidden keyboard: that counts as the user's choice.
        QVERIFY(!host.keyboardVisible());

        ManualMorseKeyboardHostState shown;
        h.wire(shown);
        // The same course without setInitiallyVisible(false): nobody chose to hide this keyboard,
        // so becoming active shows it.
        shown.setIsActive(false);
        shown.start();
        shown.setIsActive(true);
        QVERIFY(shown.keyboardVisible());
    }

    void aTapOutsideHidesAndADragDoesNot()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        // Pointers are told apart by their id, and press, move and release of one id make up a
        // gesture. It is judged at the release.
        host->outsidePointerPressed(1, QPointF(100, 100));
        // Moved 13 px straight down, which is already a drag.
        host->pointerMoved(1, QPointF(100, 113));
        host->pointerReleased(1);
        QVERIFY(host->keyboardVisible());

        host->outsidePointerPressed(2, QPointF(100, 100));
        // Moved 8 px on both axes, about 11.3 px in a straight line, which is still a tap. The sum
        // of the axes would be 16 and more than the drag above, so the sum is not the measure.
        host->pointerMoved(2, QPointF(108, 108));
        host->pointerReleased(2);
        QVERIFY(!host->keyboardVisible());
    }

    // Copy and paste ----------------------------------------------------------------------

    void copyTrimsAndSaysSo_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("written");
        // One space is a letter gap and three are a word gap. Only gaps at the end are cut; the
        // one inside "... ---" stays.
        QTest::newRow("trailing-letter-gap") << "... " << QStringList{"..."};
        QTest::newRow("trailing-word-gap") << "... ---   " << QStringList{"... ---"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("only-spaces") << "   " << QStringList{};
    }
    void copyTrimsAndSaysSo()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, written);
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        host.screen->set(pattern);
        host->copyCurrentPattern();
        QCOMPARE(h.clipboard.written, written);
        // "copied" is said only when something was written. With an empty pattern the clipboard
        // keeps what it had and nothing is claimed.
        QCOMPARE(host.screen->messages, written.isEmpty() ? QStringList{} : QStringList{"copied"});
    }

    void pasteJoinsWhatTheClipboardHolds_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("edits");
        // The pattern ends in a word gap, but the paste joins with a single space: "...   " and
        // "-.-" give "... -.-".
        QTest::newRow("morse-onto-word-gap") << "...   " << "-.-" << QStringList{"paste ... -.-"};
        // Text that is not Morse is encoded letter by letter, so "sos" arrives as three letters
        // with letter gaps between them.
        QTest::newRow("text-as-morse") << "" << "sos" << QStringList{"paste ... --- ..."};
        // One character without a Morse code stops the whole paste. The "a" before it is not
        // pasted alone, so the user never gets half a text.
        QTest::newRow("unencodable") << ".." << "a☃" << QStringList{};
        QTest::newRow("blank") << ".." << "  " << QStringList{};
    }
    void pasteJoinsWhatTheClipboardHolds()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, clipboard);
        QFETCH(QStringList, edits);
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        host.screen->set(pattern);
        // Drops whatever setting the pattern recorded, so only the edit made by the paste is
        // compared.
        host.screen->edits.clear();
        h.clipboard.text = clipboard;
        waitForTask(host->pasteCurrentPatternTask());
        QCOMPARE(host.screen->edits, edits);
        // A paste that brings nothing also says nothing.
        QVERIFY(host.screen->messages.isEmpty());
    }

    void twoQuickPastesUseOnlyTheLaterRead()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        // Held reads are answered by index in the order they were asked: 0 is the first paste, 1
        // the second.
        h.clipboard.hold = true;
        host->pasteCurrentPattern();
        host->pasteCurrentPattern();
        QCOMPARE(h.clipboard.heldCount(), 2);
        // The later read answers first, then the earlier one.
        h.clipboard.answer(1, QStringLiteral("---"));
        h.clipboard.answer(0, QStringLiteral("..."));
        // Answer 0 comes last but belongs to a paste that was already replaced, so it is dropped.
        // Going by the order of arrival would add "..." as well.
        QCOMPARE(host.screen->edits, QStringList{"paste ---"});
    }

    void pasteNeedsInputAllowedBeforeAndAfterTheRead()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        h.clipboard.text = QStringLiteral("...");
        host->setCanInput(false);
        host->pasteCurrentPattern();
        // Without input allowed the clipboard is not even read, rather than read and thrown away.
        QCOMPARE(h.clipboard.reads, 0);

        host->setCanInput(true);
        h.clipboard.hold = true;
        host->pasteCurrentPattern();
        // Input stops while the read is under way. The check before the read has passed by then,
        // so a second one after it has to catch this.
        host->setCanInput(false);
        h.clipboard.answer(0, QStringLiteral("..."));
        QVERIFY(host.screen->edits.isEmpty());
    }

    // Guide -------------------------------------------------------------------------------

    void theGuideShowsOncePerHostAndNeverAfterDismissal()
    {
        // No preferences at all, as on a first start, so the guide is still due.
        KeyboardHostHarness h;
        auto first = h.makeHost();
        first->manualKeyPressed();
        QVERIFY(first->guideShowing());
        // The press that opens the guide is used up by it: the key does not go down, and the
        // release that follows adds no mark.
        QVERIFY(!first->keyDown());
        first->manualKeyReleased();
        // Closed without "Don't show again": this host has had its showing, and the other hosts
        // still have theirs.
        first->guideClosed(false);
        QVERIFY(first.screen->edits.isEmpty());

        // Once per host: neither the next press nor going round the input modes (the paddles
        // share the guide) shows it.
        first->manualKeyPressed();
        first->manualKeyReleased();
        // The second press is keyed. It has no length on the fake clock, which makes it a dot.
        QCOMPARE(first.screen->edits, QStringList{"."});
        // Three steps lead through all input modes and back to the manual key.
        for (int mode = 0; mode < 3; ++mode) {
            first->toggleInputMode();
            QVERIFY(!first->guideShowing());
        }

        // Another host shows it once too; "Don't show again" ends it everywhere.
        auto second = h.makeHost(false);
        second->setIsActive(true);
        second->manualKeyPressed();
        QVERIFY(second->guideShowing());
        // Closing with true stores the dismissal and ends the guide for hosts made later too,
        // which is what the third host checks.
        second->guideClosed(true);
        QVERIFY(h.preferences->values.value("morseKeyboard.manualKeyGuideDismissed").toBool());
        auto third = h.makeHost();
        third->manualKeyPressed();
        QVERIFY(!third->guideShowing());
        QVERIFY(third->keyDown());

        // Lets the key up without a mark, so that no press is open when the hosts are taken down.
        third->manualKeyCancelled();
    }

    void theDismissedGuideStaysAwayAfterARestart()
    {
        // Here the dismissal comes from the stored preferences alone. In the test above a running
        // host had set it.
        KeyboardHostHarness h({{"morseKeyboard.manualKeyGuideDismissed", true}});
        auto fresh = h.makeHost();
        fresh->manualKeyPressed();
        QVERIFY(!fresh->guideShowing());
        QVERIFY(fresh->keyDown());
    }

    void anInactiveHostShowsNoGuide()
    {
        KeyboardHostHarness h(dotDashMode);
        auto host = h.makeHost(false);
        host->toggleInputMode();
        QVERIFY(!host->guideShowing());
    }

    // Manual key --------------------------------------------------------------------------

    void theManualKeyTimesMarksAndGaps()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        // Holds the key for the first time and then lets the second pass, so the pause of one call
        // lies before the press of the next.
        const auto key = [&](std::chrono::milliseconds held, std::chrono::milliseconds pauseAfter) {
            host->manualKeyPressed();
            h.outputs.time.advance(held);
            host->manualKeyReleased();
            h.outputs.time.advance(pauseAfter);
        };
        // At a unit of 60 ms a dash starts at two units (120 ms), a letter gap at three (180 ms)
        // and a word gap at seven (420 ms). 119 ms is still a dot and 179 ms still the space
        // inside a letter; the next line sits exactly on both limits.
        key(119ms, 179ms);
        key(120ms, 180ms);
        // The 420 ms after this dot are exactly a word gap, so "wordGap" comes before the last
        // dot.
        key(30ms, 420ms);
        key(30ms, 0ms);
        QCOMPARE(host.screen->edits, (QStringList{".", "-", "letterGap", ".", "wordGap", "."}));
        QCOMPARE(host.screen->pattern, QStringLiteral(".- .   ."));
        // One light click for each of the four presses, and a medium one for the single dash among
        // them.
        QCOMPARE(h.haptics.calls.count("light"), 4);
        QCOMPARE(h.haptics.calls.count("medium"), 1);

        // A drag cancels: nothing added, and the next pause counts from the last real mark.
        host->manualKeyPressed();
        h.outputs.time.advance(100ms);
        host->manualKeyCancelled();
        h.outputs.time.advance(100ms);
        // 100 ms before and 100 ms within and after the cancelled press make 200 ms since the last
        // mark, at least the 180 ms of a letter gap. Counted from the cancelled press, no gap
        // would be due.
        key(30ms, 0ms);
        QCOMPARE(host.screen->pattern, QStringLiteral(".- .   . ."));
    }

    void aDotOrDashButtonResetsTheTiming()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        host->manualKeyPressed();
        host->manualKeyReleased();
        // 500 ms would be a word gap between two presses of the manual key. Next to a button mark
        // the pause means nothing, since whoever taps buttons sets the gaps by hand.
        h.outputs.time.advance(500ms);
        host->addDirectMark(QStringLiteral("-"));
        h.outputs.time.advance(500ms);
        host->manualKeyPressed();
        host->manualKeyReleased();
        // No gap on either side of the dash: the button neither ends the pause before it nor
        // starts one that the next press could read.
        QCOMPARE(host.screen->pattern, QStringLiteral(".-."));
    }

    void theBackspaceButtonRepeats()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        host.screen->set(QStringLiteral("......"));
        host->backspacePressed();
        // The first character goes at the press itself, before any waiting.
        QCOMPARE(host.screen->pattern, QStringLiteral("....."));
        // Repeating begins after 420 ms: nothing more is gone at 419, and one more at 420.
        h.outputs.time.advance(419ms);
        QCOMPARE(host.screen->pattern.size(), 5);
        h.outputs.time.advance(1ms);
        QCOMPARE(host.screen->pattern.size(), 4);
        // Two more in 160 ms, so the repeat runs at 80 ms per character.
        h.outputs.time.advance(160ms);
        QCOMPARE(host.screen->pattern.size(), 2);
        host->backspaceReleased();
        h.outputs.time.advance(1s);
        QCOMPARE(host.screen->pattern.size(), 2);

        // It stops by itself once the pattern is empty.
        host->backspacePressed();
        h.outputs.time.advance(2s);
        QVERIFY(host.screen->pattern.isEmpty());
        // Four characters went during the first hold (6 to 2) and two during the second. A repeat
        // that ran on over the empty pattern would raise this count.
        QCOMPARE(host.screen->edits.count("backspace"), 6);
        // The repeat timer is gone although the button was never released the second time.
        QCOMPARE(h.outputs.time.pendingTimerCount(), 0);
    }

    // Feedback ----------------------------------------------------------------------------

    void offStillPlaysThePattern_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("torch");
        // Each row chooses a kind of feedback and then switches it off. Playing must still produce
        // something, and the last kind decides what: after sound or vibration it is sound, after
        // flash it is light.
        QTest::newRow("sound-off-plays-sound") << int(MorseKeyFeedbackSelection::audio) << true << false;
        QTest::newRow("vibration-off-plays-sound") << int(MorseKeyFeedbackSelection::vibration) << true << false;
        QTest::newRow("flash-off-flashes") << int(MorseKeyFeedbackSelection::flash) << false << true;
    }
    void offStillPlaysThePattern()
    {
        QFETCH(int, mode);
        QFETCH(bool, sound);
        QFETCH(bool, torch);
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        // The first selection sets the kind that "off" is to remember, so the order of these two
        // calls matters.
        waitForTask(host->selectKeyFeedbackTask(MorseKeyFeedbackSelection(mode)));
        waitForTask(host->selectKeyFeedbackTask(MorseKeyFeedbackSelection::off));
        h.outputs.time.flush();
        QCOMPARE(host->feedbackSelection(), MorseKeyFeedbackSelection::off);
        host.screen->set(QStringLiteral("..."));

        host->playCurrentPattern();
        h.outputs.time.advance(10ms);
        // Checked 10 ms after the start, while the first dot of 60 ms is still going.
        QCOMPARE(h.outputs.audio.isPlaying(), sound);
        QCOMPARE(h.outputs.torchCalls("enable") > 0, torch);
        QCOMPARE(host->playing(), true);
        // Lets the pattern run out before the host is taken down.
        h.outputs.time.advance(2s);
    }

    void vibrationFeedbackPlaysThePatternAsVibration()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        waitForTask(host->selectKeyFeedbackTask(MorseKeyFeedbackSelection::vibration));
        h.outputs.time.flush();
        host.screen->set(QStringLiteral(".-"));
        host->playCurrentPattern();
        h.outputs.time.flush();
        QVERIFY(h.outputs.vibration.isPlaying());
        QVERIFY(host->patternPlaybackActive());
        QVERIFY(!h.outputs.audio.isPlaying());
        // ".-" takes a dot of 60 ms, a space of 60 and a dash of 180, together 300 ms, so one
        // second is enough for the end.
        h.outputs.time.advance(1s);
        // One vibration per mark. A single one for the whole pattern could not be told apart into
        // dot and dash.
        QCOMPARE(h.vibrations(), 2);
        QVERIFY(!host->playing());
    }

    // The keyer stores the pattern before it plays: what is keyed meanwhile is played too,
    // and a second Play during the store neither plays nor stores again.
    void playPlaysWhatIsShownOnceItStarts()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        waitForTask(host->selectKeyFeedbackTask(MorseKeyFeedbackSelection::vibration));
        h.outputs.time.flush();
        int stores = 0;
        TimeSource &time = h.outputs.time;
        // The host waits for this task before it plays. The delay of 100 ms keeps it waiting long
        // enough for the pattern to change in between.
        host->setOnPlay([&stores, &time]() -> QCoro::Task<> {
            ++stores;
            co_await time.delay(100ms);
        });
        host.screen->set(QStringLiteral(".-"));
        host->playCurrentPattern();
        // Halfway through the store: the third mark is added and Play is pressed again, and
        // neither may start anything of its own.
        h.outputs.time.advance(50ms);
        host.screen->set(QStringLiteral(".-."));
        host->playCurrentPattern();
        h.outputs.time.advance(2s);
        QCOMPARE(stores, 1);
        // Three vibrations are the three marks of ".-.". Two would mean that the pattern was read
        // when Play was pressed, six that the second Play counted too.
        QCOMPARE(h.vibrations(), 3);
        QVERIFY(!host->playing());
    }

    void flashWithoutATorchDisablesThatSegment()
    {
        KeyboardHostHarness h(guideDismissed);
        // Set before the flash is chosen, because the host asks for the torch at that moment.
        h.outputs.torchAvailable = false;
        auto host = h.makeHost();
        waitForTask(host->selectKeyFeedbackTask(MorseKeyFeedbackSelection::flash));
        QCOMPARE(host.screen->messages, QStringList{"noPhoneFlash"});
        QVERIFY(!host->flashUsable());
        // The choice does not stick to a mode that cannot work: feedback lands on sound, and the
        // flash counts as unusable from then on.
        QCOMPARE(host->feedbackSelection(), MorseKeyFeedbackSelection::audio);

        // Asked once: the answer is kept.
        waitForTask(host->selectKeyFeedbackTask(MorseKeyFeedbackSelection::flash));
        // The second selection is answered from what the first one learned, without another call
        // to the plugin.
        QCOMPARE(h.outputs.torchCalls("isAvailable"), 1);
    }

    void aFailedFlashCheckIsAskedAgain()
    {
        KeyboardHostHarness h(guideDismissed);
        // The check itself fails, so it is not known whether there is a torch. That is a different
        // case from the clear "no" in the test above.
        h.outputs.torchPlugin.answer = [](const QString &, const QVariant &) -> QVariant {
            throw PlatformException(QStringLiteral("torch"), QStringLiteral("busy"));
        };
        auto host = h.makeHost();
        waitForTask(host->selectKeyFeedbackTask(MorseKeyFeedbackSelection::flash));
        QCOMPARE(host.screen->messages, QStringList{"phoneFlashUnavailable"});
        // The flash stays open to selection after a failed check. Only a real answer is kept, so a
        // torch that was busy for a moment is not lost for good.
        QVERIFY(host->flashUsable());
        waitForTask(host->selectKeyFeedbackTask(MorseKeyFeedbackSelection::flash));
        QCOMPARE(h.outputs.torchPlugin.methods().count("isAvailable"), 2);
    }

    void aTorchThatWillNotLightFallsBackToSound()
    {
        KeyboardHostHarness h(dotDashMode);
        auto host = h.makeHost();
        waitForTask(host->selectKeyFeedbackTask(MorseKeyFeedbackSelection::flash));
        h.outputs.time.flush();
        QCOMPARE(host->feedbackSelection(), MorseKeyFeedbackSelection::flash);
        // Switched on only after the selection, so the check for a torch succeeds and the failure
        // comes first when a mark is to light it.
        h.outputs.torchEnableFails = true;
        host->addDirectMark(QStringLiteral("."));
        h.outputs.time.advance(200ms);
        QCOMPARE(host.screen->messages, QStringList{"phoneFlashUnavailable"});
        // Failing to light counts as an answer, unlike a check that failed: the flash is now
        // unusable.
        QVERIFY(!host->flashUsable());
        QCOMPARE(host->feedbackSelection(), MorseKeyFeedbackSelection::audio);
        // The fallback is stored as well, so the next start begins with sound.
        QCOMPARE(h.preferences->values.value("morseKeyboard.feedbackMode").toString(), QStringLiteral("audio"));
    }

    void threeQuickDotsVibrateSeparately()
    {
        KeyboardHostHarness h(dotDashMode);
        auto host = h.makeHost();
        waitForTask(host->selectKeyFeedbackTask(MorseKeyFeedbackSelection::vibration));
        h.outputs.time.flush();
        // The three dots are added at 0, 10 and 20 ms, all within the first vibration. Started at
        // once they would run into one long buzz that reads like a dash.
        for (int i = 0; i < 3; ++i) {
            host->addDirectMark(QStringLiteral("."));
            h.outputs.time.advance(10ms);
        }
        // Each 60 ms vibration and a unit of rest: they start at 0, 120 and 240 ms.
        QCOMPARE(h.vibrations(), 1);
        h.outputs.time.advance(100ms); // 130 ms
        QCOMPARE(h.vibrations(), 2);
        h.outputs.time.advance(100ms); // 230 ms
        QCOMPARE(h.vibrations(), 2);
        h.outputs.time.advance(20ms); // 250 ms
        QCOMPARE(h.vibrations(), 3);
        QCOMPARE(host.screen->pattern, QStringLiteral("..."));
        // Vibration takes the place of the haptic click.
        QCOMPARE(h.haptics.calls.count("click"), 0);
    }

    void theFlashBurstComesAfterAPause()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        waitForTask(host->selectKeyFeedbackTask(MorseKeyFeedbackSelection::flash));
        h.outputs.time.flush();
        // Press and release 30 ms apart, then a pause of 30 ms, which is far below the two units
        // the burst waits for.
        const auto tap = [&] {
            host->manualKeyPressed();
            h.outputs.time.advance(30ms);
            host->manualKeyReleased();
            h.outputs.time.advance(30ms);
        };
        tap();
        tap();
        tap();
        // Dark so far: light during keying would lag behind the hand, so the marks are collected
        // while the taps go on.
        QCOMPARE(h.outputs.torchCalls("enable"), 0);
        // Keying again before the pause ends puts the burst off.
        h.outputs.time.advance(80ms); // 110 ms since the last release
        // The burst was 10 ms away. This press takes it back and joins the dots already waiting,
        // and its pause of 110 ms is still too short for a letter gap.
        host->manualKeyPressed();
        h.outputs.time.advance(30ms);
        host->manualKeyReleased();
        h.outputs.time.advance(100ms);
        QCOMPARE(h.outputs.torchCalls("enable"), 0);
        // 120 ms (two units) after the last release: four flashes, one after the other.
        h.outputs.time.advance(20ms);
        // Only the first flash has begun at this point. The others follow with their own spacing,
        // not all at once.
        QCOMPARE(h.outputs.torchCalls("enable"), 1);
        h.outputs.time.advance(1s);
        QCOMPARE(h.outputs.torchCalls("enable"), 4);
        // As many switched off as on, so the torch is dark at the end.
        QCOMPARE(h.outputs.torchCalls("disable"), 4);
        QCOMPARE(host.screen->pattern, QStringLiteral("...."));
    }

    void stopSwitchesEverythingOff_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("flash") << int(MorseKeyFeedbackSelection::flash);
        QTest::newRow("vibration") << int(MorseKeyFeedbackSelection::vibration);
        QTest::newRow("sound") << int(MorseKeyFeedbackSelection::audio);
    }
    void stopSwitchesEverythingOff()
    {
        QFETCH(int, mode);
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        waitForTask(host->selectKeyFeedbackTask(MorseKeyFeedbackSelection(mode)));
        h.outputs.time.flush();
        // Nine dashes and their gaps take 39 units, 2340 ms, so 100 ms after the start the first
        // dash is still on in every mode.
        host.screen->set(QStringLiteral("--- --- ---"));
        host->playCurrentPattern();
        h.outputs.time.advance(100ms);
        QVERIFY(host->playing());
        // Only the calls made by stopping count from here on.
        h.outputs.deviceCalls.clear();

        host->stopAudio();
        h.outputs.time.flush();
        QVERIFY(!host->playing());
        QVERIFY(!h.outputs.audio.isPlaying());
        QVERIFY(!h.outputs.vibration.isPlaying());
        // Asked of the player itself, since its idea of the torch and the calls to the device have
        // to agree.
        QVERIFY(!host->flashPlayer()->torchOn());
        // That playing has ended is not enough: a torch or motor that was running needs its own
        // call to stop, or it would go on for the rest of the mark.
        if (mode == int(MorseKeyFeedbackSelection::flash))
            QVERIFY(h.outputs.deviceCalls.contains(QStringLiteral("torch.disable")));
        if (mode == int(MorseKeyFeedbackSelection::vibration))
            QVERIFY(h.outputs.deviceCalls.contains(QStringLiteral("vibration.cancel")));
        // Nothing more lights or vibrates.
        h.outputs.deviceCalls.clear();
        // Longer than the rest of the pattern, so a mark that was still scheduled would show up
        // here.
        h.outputs.time.advance(5s);
        QVERIFY(!h.outputs.deviceCalls.contains(QStringLiteral("torch.enable")));
        QVERIFY(!h.outputs.deviceCalls.contains(QStringLiteral("vibration.vibrate")));
    }

    void aFrequencyChangeDuringAPressKeepsTheToneAtTheNewPitch()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        // The tone is synthesized when the host gets ready, before any press, so a press does not
        // have to wait for it.
        QCOMPARE(h.worker->synthesizedFrequencies, QList<int>{700});
        host->manualKeyPressed();
        QVERIFY(h.sidetone.isPressed());
        // A press raises the volume to 1 and a release puts it to 0, so the volume calls tell when
        // the tone is heard.
        QCOMPARE(volumes(h.outputs.audioPlugin), QList<double>{1.0});

        host->setFrequencyHz(800);
        // The new tone is made during the press, and the key still counts as pressed when it is
        // there.
        h.outputs.time.flush();
        QCOMPARE(h.worker->synthesizedFrequencies, (QList<int>{700, 800}));
        QVERIFY(h.sidetone.isPressed());
        // The new tone needs its own volume of 1. Without this second call the rest of the press
        // would be silent.
        QCOMPARE(volumes(h.outputs.audioPlugin), (QList<double>{1.0, 1.0}));

        h.outputs.time.advance(200ms);
        host->manualKeyReleased();
        QCOMPARE(volumes(h.outputs.audioPlugin).last(), 0.0);
        // The press lasted 200 ms in all and is one dash: changing the tone neither ends the mark
        // nor splits it.
        QCOMPARE(host.screen->pattern, QStringLiteral("-"));
    }

    void dotDashButtonsSoundThroughTheirOwnTone()
    {
        KeyboardHostHarness h(dotDashMode);
        auto host = h.makeHost();
        // In this mode only the tone of the buttons is got ready. The sidetone follows a key that
        // is held down, and there is none here.
        QVERIFY(h.dotDash.isPrepared());
        QVERIFY(!h.sidetone.isPrepared());
        host->addDirectMark(QStringLiteral("-"));
        QCOMPARE(volumes(h.outputs.audioPlugin), QList<double>{1.0});
        // A button has no release that could end the tone, so the host ends it by the clock after
        // three units, 180 ms.
        h.outputs.time.advance(180ms);
        QCOMPARE(volumes(h.outputs.audioPlugin), (QList<double>{1.0, 0.0}));
        QCOMPARE(h.haptics.calls, QStringList{"medium"});
    }

    // Without a sound device the key tones fail to get ready whenever a screen shows its
    // keyboard; the user hears of it on keying or playing, and once per run.
    void noSoundDeviceIsToldOnlyOnKeyingAndOnce_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        // 0 keys with the manual key, 1 with a button, 2 plays the pattern. Each way reaches the
        // sound by its own route and has to report the failure by itself.
        QTest::addColumn<int>("action");
        QTest::newRow("manual-key") << guideDismissed << 0;
        QTest::newRow("dot-dash-button") << dotDashMode << 1;
        QTest::newRow("play") << dotDashMode << 2;
    }
    void noSoundDeviceIsToldOnlyOnKeyingAndOnce()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(int, action);
        KeyboardHostHarness h(stored);
        // Every call to the audio plugin fails, including the ones that get the tones ready at the
        // start.
        h.outputs.audioPlugin.answer = [](const QString &, const QVariant &) -> QVariant {
            throw PlatformException(QStringLiteral("audio"), QStringLiteral("no sound device"));
        };
        auto translator = h.makeHost(false);
        auto keyer = h.makeHost(true);
        keyer.screen->set(QStringLiteral(".-"));
        // Uses the keyboard in the way of the row, then waits two seconds so that a playback or a
        // late failure has come to its end.
        const auto useKeyboard = [&](KeyboardHostHarness::Host &host) {
            if (action == 0) {
                host->manualKeyPressed();
                h.outputs.time.advance(30ms);
                host->manualKeyReleased();
            } else if (action == 1) {
                host->addDirectMark(QStringLiteral("."));
            } else {
                host->playCurrentPattern();
            }
            h.outputs.time.advance(2s);
        };

        // Moving between screens, hiding and showing the keyboard, a new tone: each gets the
        // tones ready again, and says nothing.
        keyer->setIsActive(false);
        translator->setIsActive(true);
        h.outputs.time.flush();
        translator->setIsActive(false);
        keyer->setIsActive(true);
        keyer->hideKeyboard();
        h.outputs.time.flush();
        keyer->showKeyboard();
        keyer->setFrequencyHz(650);
        h.outputs.time.advance(1s);
        // Without this check the empty messages below would prove little: they could also mean
        // that nobody had touched the sound.
        QVERIFY(!h.outputs.audioPlugin.methods().isEmpty()); // the tones tried to get ready
        QCOMPARE(keyer.screen->messages, QStringList{});
        QCOMPARE(translator.screen->messages, QStringList{});

        useKeyboard(keyer);
        // The first use in earnest is what tells the user.
        QCOMPARE(keyer.screen->messages, QStringList{"couldNotPlayAudio"});
        useKeyboard(keyer);
        keyer->setIsActive(false);
        translator->setIsActive(true);
        translator.screen->set(QStringLiteral("-"));
        h.outputs.time.flush();
        // The report has been made by the keyer, and it counts for all hosts: the translator meets
        // the same failure and stays silent.
        useKeyboard(translator);
        QCOMPARE(keyer.screen->messages, QStringList{"couldNotPlayAudio"});
        QCOMPARE(translator.screen->messages, QStringList{});
    }

    void onlyTheActiveHostHoldsTheSharedTones()
    {
        KeyboardHostHarness h(guideDismissed);
        auto translator = h.makeHost(false);
        auto keyer = h.makeHost(true);
        // Both hosts share one sidetone. It is ready because the keyer is active, not because a
        // host exists.
        QVERIFY(h.sidetone.isPrepared());

        // A change every host hears does not make the inactive one drop the active one's loop.
        keyer->setFrequencyHz(650);
        // The inactive translator hears the same change. If it tidied up for itself here, it would
        // take the tone from the keyer.
        translator->setFrequencyHz(650);
        h.outputs.time.flush();
        QVERIFY(h.sidetone.isPrepared());

        // Switching screens: the loop stays, whichever host hears of it first.
        translator->setIsActive(true);
        keyer->setIsActive(false);
        h.outputs.time.flush();
        QVERIFY(h.sidetone.isPrepared());
        translator->manualKeyPressed();
        QVERIFY(h.sidetone.isPressed());
        translator->manualKeyReleased();

        // Hidden, no loop is kept.
        translator->hideKeyboard();
        h.outputs.time.flush();
        // A host that is active but hidden cannot be keyed, so it gives the tone back.
        QVERIFY(!h.sidetone.isPrepared());
    }

    // Hardware keys -----------------------------------------------------------------------

    void aFocusedTextFieldKeepsItsKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("period") << int(Qt::Key_Period) << 0;
        QTest::newRow("minus") << int(Qt::Key_Minus) << 0;
        QTest::newRow("space") << int(Qt::Key_Space) << 0;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0;
        QTest::newRow("ctrl-c") << int(Qt::Key_C) << int(Qt::ControlModifier);
        QTest::newRow("ctrl-v") << int(Qt::Key_V) << int(Qt::ControlModifier);
        // 2, M and Escape are shortcuts of the keyboard, yet in a text field they are ordinary
        // input and must arrive there.
        QTest::newRow("digit") << int(Qt::Key_2) << 0;
        QTest::newRow("m") << int(Qt::Key_M) << 0;
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0;
    }
    void aFocusedTextFieldKeepsItsKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        KeyboardHostHarness h(dotDashMode);
        auto host = h.makeHost();
        // A pattern has to be there, or a backspace or copy that slipped through would leave no
        // trace.
        host.screen->set(QStringLiteral(".-"));
        host.screen->edits.clear();
        const auto mods = Qt::KeyboardModifiers(modifiers);
        // False passes the event on to the text field. Both halves of the key have to go there, or
        // the field would see a press without its release.
        QVERIFY(!host->handleKeyEvent(key, mods, KeyPhase::down, true));
        QVERIFY(!host->handleKeyEvent(key, mods, KeyPhase::up, true));
        QVERIFY(host.screen->edits.isEmpty());
        // This is for the Escape row, since Escape hides the keyboard when no text field has the
        // focus.
        QVERIFY(host->keyboardVisible());
        // Without the text field, the keyboard takes it.
        QVERIFY(host->handleKeyEvent(key, mods, KeyPhase::down, false));
    }

    void spaceIsTheManualKey()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        press(*host, Qt::Key_Space, KeyPhase::down);
        // 180 ms is a dash, the pause of 100 ms is below the 180 ms of a letter gap, and 50 ms is
        // a dot, which gives one letter.
        h.outputs.time.advance(180ms);
        press(*host, Qt::Key_Space, KeyPhase::up);
        h.outputs.time.advance(100ms);
        press(*host, Qt::Key_Space, KeyPhase::down);
        h.outputs.time.advance(50ms);
        press(*host, Qt::Key_Space, KeyPhase::up);
        QCOMPARE(host.screen->pattern, QStringLiteral("-."));
    }

    // At 25 WPM stretched to 10, the key reads presses and pauses at the letters' speed (a
    // 48 ms unit), while the playback spaces the letters as 10 WPM does.
    void keyingFollowsTheCharacterSpeedPlaybackTheStretchedSpacing()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        host->setWpm(25);
        // Two speeds from here on: 25 WPM makes a unit of 1200 / 25 = 48 ms for the marks, and 10
        // WPM stretches only the gaps of the playback.
        host->setEffectiveWpm(10);
        press(*host, Qt::Key_Space, KeyPhase::down);
        h.outputs.time.advance(100ms); // a dash from 96 ms
        press(*host, Qt::Key_Space, KeyPhase::up);
        h.outputs.time.advance(200ms); // a letter gap from 144 ms, a word gap from 336
        press(*host, Qt::Key_Space, KeyPhase::down);
        h.outputs.time.advance(40ms);
        press(*host, Qt::Key_Space, KeyPhase::up);
        // Both limits come from the 48 ms unit. With 120 ms, the unit of 10 WPM, 100 ms would be a
        // dot and 200 ms no gap at all.
        QCOMPARE(host.screen->pattern, QStringLiteral("- ."));

        waitForTask(host->selectKeyFeedbackTask(MorseKeyFeedbackSelection::vibration));
        h.outputs.time.flush();
        host->playCurrentPattern();
        h.outputs.time.flush();
        QCOMPARE(h.vibrations(), 1);
        // The dash of 144 ms, then a letter gap of 712.421 ms.
        h.outputs.time.advance(856ms);
        QCOMPARE(h.vibrations(), 1);
        h.outputs.time.advance(1ms);
        QCOMPARE(h.vibrations(), 2);
    }

    void heldSpaceRepeatsMakeNoExtraPresses()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        press(*host, Qt::Key_Space, KeyPhase::down);
        for (int i = 0; i < 10; ++i) {
            h.outputs.time.advance(30ms);
            // X11 repeats both halves of a held key.
            QVERIFY(host->handleKeyEvent(Qt::Key_Space, {}, KeyPhase::repeat, false));
            QVERIFY(host->handleKeyEvent(Qt::Key_Space, {}, KeyPhase::repeat, false));
        }
        QVERIFY(host->keyDown());
        press(*host, Qt::Key_Space, KeyPhase::up);
        // Ten steps of 30 ms make one press of 300 ms, a single dash. Counting repeats as presses
        // would give a row of dots.
        QCOMPARE(host.screen->edits, QStringList{"-"});
        // One click for one press, not one per repeat.
        QCOMPARE(h.haptics.calls.count("light"), 1);
    }

    void aPressSpaceStartedIsFinishedBySpace()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        press(*host, Qt::Key_Space, KeyPhase::down);
        h.outputs.time.advance(200ms);
        // A text field took the focus meanwhile: the release is still Space's.
        QVERIFY(host->handleKeyEvent(Qt::Key_Space, {}, KeyPhase::up, true));
        QCOMPARE(host.screen->edits, QStringList{"-"});
        // Now the field keeps Space.
        QVERIFY(!host->handleKeyEvent(Qt::Key_Space, {}, KeyPhase::down, true));

        // Input stops during a press: it is dropped, and its release adds nothing.
        press(*host, Qt::Key_Space, KeyPhase::down);
        QVERIFY(host->keyDown());
        host->setCanInput(false);
        QVERIFY(!host->keyDown());
        // The release is still taken although its press is gone: it belongs to a key the keyboard
        // had claimed, and nobody else saw it go down.
        QVERIFY(host->handleKeyEvent(Qt::Key_Space, {}, KeyPhase::up, false));
        QCOMPARE(host.screen->edits, QStringList{"-"});
    }

    void losingTheFocusWhileSpaceIsHeldDropsThePress()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        press(*host, Qt::Key_Space, KeyPhase::down);
        QVERIFY(h.sidetone.isPressed());
        h.outputs.time.advance(100ms);
        // Without the focus the release may never arrive, so the press is dropped here instead of
        // waiting for it.
        host->setAppResumed(false);
        QVERIFY(!host->keyDown());
        QVERIFY(!h.sidetone.isPressed());
        h.outputs.time.advance(100ms);
        // This release does arrive after all, and by then there is no press it could finish.
        press(*host, Qt::Key_Space, KeyPhase::up);
        QVERIFY(host.screen->edits.isEmpty());

        host->setAppResumed(true);
        // The dropped press leaves nothing behind: the next one is keyed as usual and, having no
        // length, makes a dot.
        press(*host, Qt::Key_Space, KeyPhase::down);
        press(*host, Qt::Key_Space, KeyPhase::up);
        QCOMPARE(host.screen->edits, QStringList{"."});
    }

    // Typed marks and gaps work in either input mode; Space stays the manual key where that is
    // the input, so there Shift+Space is the letter gap.
    void typedMarksAndGapsInEveryInputMode_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<int>("letterGapModifiers");
        QTest::addColumn<int>("wordGapModifiers");
        // With dots and dashes as the input, Space alone is free to be the letter gap, and Shift
        // makes it the word gap.
        QTest::newRow("dot-dash") << dotDashMode << 0 << int(Qt::ShiftModifier);
        // -1 stands for no Space combination: in this row the word gap is typed with the slash.
        QTest::newRow("manual-key") << guideDismissed << int(Qt::ShiftModifier) << -1;
    }
    void typedMarksAndGapsInEveryInputMode()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(int, letterGapModifiers);
        QFETCH(int, wordGapModifiers);
        KeyboardHostHarness h(stored);
        auto host = h.makeHost();
        press(*host, Qt::Key_Period, KeyPhase::down);
        press(*host, Qt::Key_Period, KeyPhase::up);
        press(*host, Qt::Key_Space, KeyPhase::down, Qt::KeyboardModifiers(letterGapModifiers));
        press(*host, Qt::Key_Space, KeyPhase::up, Qt::KeyboardModifiers(letterGapModifiers));
        // The minus of the number pad carries a modifier of its own and has to count like the
        // plain key.
        press(*host, Qt::Key_Minus, KeyPhase::down, Qt::KeypadModifier);
        if (wordGapModifiers >= 0)
            press(*host, Qt::Key_Space, KeyPhase::down, Qt::KeyboardModifiers(wordGapModifiers));
        else
            press(*host, Qt::Key_Slash, KeyPhase::down);
        press(*host, Qt::Key_Period, KeyPhase::down);
        // The slash is the word gap in both rows, here at the end of the pattern.
        press(*host, Qt::Key_Slash, KeyPhase::down);
        // A dot, a letter gap, a dash, a word gap, a dot and a word gap: the gaps typed are added
        // as they are, and the last one stays at the end.
        QCOMPARE(host.screen->pattern, QStringLiteral(". -   .   "));
        // The Space events above made gaps only. Had one of them been read as the manual key, the
        // press without a release would still be open.
        QVERIFY(!host->keyDown());
    }

    // A screen that answers with the pattern takes Ctrl+Enter, with the panel up or not; a
    // text field keeps it.
    void ctrlEnterSubmitsWhereTheScreenTakesIt()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        host->setCommandEnterSubmits(true);
        QSignalSpy submits(host.state.get(), &ManualMorseKeyboardHostState::submitRequested);
        host.screen->set(QStringLiteral("..."));
        press(*host, Qt::Key_Return, KeyPhase::down, Qt::ControlModifier);
        // Only the press submits. A release that did the same would send the answer twice.
        press(*host, Qt::Key_Return, KeyPhase::up, Qt::ControlModifier);
        QCOMPARE(submits.size(), 1);
        // Elsewhere Ctrl+Enter plays the pattern; on such a screen submitting takes its place.
        QVERIFY(!host->playing());
        press(*host, Qt::Key_Escape, KeyPhase::down);
        QVERIFY(!host->keyboardVisible());
        // The Enter of the number pad, with the keyboard hidden. Other shortcuts stop once it is
        // hidden, while this one has to go on working.
        press(*host, Qt::Key_Enter, KeyPhase::down, Qt::ControlModifier);
        QCOMPARE(submits.size(), 2);
        QVERIFY(!host->handleKeyEvent(Qt::Key_Return, Qt::ControlModifier, KeyPhase::down, true));
        QCOMPARE(submits.size(), 2);
    }

    void ctrlBackspaceClearsOnceAndBackspaceRepeats()
    {
        KeyboardHostHarness h(dotDashMode);
        auto host = h.makeHost();
        host.screen->set(QStringLiteral("-----"));
        press(*host, Qt::Key_Backspace, KeyPhase::down);
        press(*host, Qt::Key_Backspace, KeyPhase::repeat);
        press(*host, Qt::Key_Backspace, KeyPhase::repeat);
        press(*host, Qt::Key_Backspace, KeyPhase::up);
        // The press and its two repeats each take one mark, from five down to two. Here the
        // system's key repeat sets the pace, not the timer of the on-screen button.
        QCOMPARE(host.screen->pattern, QStringLiteral("--"));
        // One click for the press; the repeats remove marks silently.
        QCOMPARE(h.haptics.calls.count("click"), 1);

        host.screen->set(QStringLiteral("-----"));
        host.screen->edits.clear();
        press(*host, Qt::Key_Backspace, KeyPhase::down, Qt::ControlModifier);
        // The repeats come as Delete, which counts as the same command with Ctrl, and none of them
        // clears again.
        for (int i = 0; i < 5; ++i)
            press(*host, Qt::Key_Delete, KeyPhase::repeat, Qt::ControlModifier);
        // Clearing is one step however long the keys are held, so it is recorded once.
        QCOMPARE(host.screen->edits, QStringList{"clear"});
    }

    void key2WithoutAFlash()
    {
        KeyboardHostHarness h(guideDismissed);
        h.outputs.torchAvailable = false;
        auto host = h.makeHost();
        QVERIFY(host->handleKeyEvent(Qt::Key_2, {}, KeyPhase::down, false));
        // The key starts the check and returns without a task to wait for, so the test lets the
        // event loop run until the message is there.
        QTRY_COMPARE(host.screen->messages, QStringList{"noPhoneFlash"});
        QCOMPARE(h.outputs.torchCalls("isAvailable"), 1);

        // From then on the key is taken and does nothing.
        const qsizetype clicks = h.haptics.calls.count("click");
        // True although nothing happens: passing the key on would make its meaning depend on
        // whether the device has a torch.
        QVERIFY(host->handleKeyEvent(Qt::Key_2, {}, KeyPhase::down, false));
        QVERIFY(host->handleKeyEvent(Qt::Key_2, {}, KeyPhase::up, false));
        QCOMPARE(h.outputs.torchCalls("isAvailable"), 1);
        QCOMPARE(host.screen->messages.size(), 1);
        QCOMPARE(h.haptics.calls.count("click"), clicks);
        // Digits with a modifier are not the keyboard's.
        QVERIFY(!host->handleKeyEvent(Qt::Key_3, Qt::ShiftModifier, KeyPhase::down, false));
    }

    void shortcutsCoverTheKeyboard()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        host.screen->set(QStringLiteral("..."));
        press(*host, Qt::Key_M, KeyPhase::down);
        QVERIFY(host->dotDashMode());
        press(*host, Qt::Key_T, KeyPhase::down, Qt::ShiftModifier);
        QCOMPARE(host->textSizeIndex(), 1);
        // 4 selects "off", here from the number pad.
        press(*host, Qt::Key_4, KeyPhase::down, Qt::KeypadModifier);
        QCOMPARE(host->feedbackSelection(), MorseKeyFeedbackSelection::off);
        press(*host, Qt::Key_C, KeyPhase::down, Qt::ControlModifier);
        QCOMPARE(h.clipboard.written, QStringList{"..."});
        press(*host, Qt::Key_Return, KeyPhase::down, Qt::ControlModifier);
        h.outputs.time.advance(10ms);
        // Feedback is off since the 4, and the pattern still sounds, because sound was the kind in
        // use before.
        QVERIFY(h.outputs.audio.isPlaying());
        // The same command a second time stops the playback. Meta counts as Ctrl does, and the
        // Enter of the number pad as Return.
        press(*host, Qt::Key_Enter, KeyPhase::down, Qt::MetaModifier);
        QVERIFY(!host->playing());
        press(*host, Qt::Key_Escape, KeyPhase::down);
        QVERIFY(!host->keyboardVisible());
        // Hidden, the keyboard takes no keys.
        QVERIFY(!host->handleKeyEvent(Qt::Key_M, {}, KeyPhase::down, false));
        QVERIFY(!host->handleKeyEvent(Qt::Key_Space, {}, KeyPhase::down, false));
    }

    // Keying record, adaptive reading, paddles ---------------------------------------------

    void everyMarkAndGapGoesIntoTheRecord()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        // The time an event happened, handed to the host along with it. Without one, the host has
        // to go by the moment it handles the key.
        const auto now = [&] { return h.outputs.time.now(); };
        // Space, timed by its events: the release handled 20 ms after it happened.
        host->handleKeyEvent(Qt::Key_Space, {}, KeyPhase::down, false, now());
        h.outputs.time.advance(200ms);
        // The release happened at 180 ms and is handled at 200. The mark gets the 180 ms the key
        // was down, so a busy event loop does not lengthen it.
        host->handleKeyEvent(Qt::Key_Space, {}, KeyPhase::up, false, now() - 20ms);
        // The pause also counts from the release itself: 20 ms that had already passed, the settle
        // delay and these 50 ms make the 80 in the record.
        h.outputs.time.advance(ManualMorseKeyboardHostState::spaceReleaseSettleDelay + 50ms);
        // The on-screen key, then a dash button: its mark as long as it sounds.
        host->manualKeyPressed();
        h.outputs.time.advance(60ms);
        host->manualKeyReleased();
        h.outputs.time.advance(300ms);
        host->addDirectMark(QStringLiteral("-"));
        // A press given up is part of the pause.
        h.outputs.time.advance(400ms);
        host->manualKeyPressed();
        h.outputs.time.advance(50ms);
        host->manualKeyCancelled();
        h.outputs.time.advance(100ms);
        host->manualKeyPressed();
        h.outputs.time.advance(60ms);
        host->manualKeyReleased();
        // The dash button enters 180 ms although the clock stood still, so the pause after it is
        // 400 + 50 + 100 - 180 = 370 ms. The press that was given up appears only as part of that
        // pause.
        QCOMPARE(signedMs(host->keyingRecord()), (QList<qint64>{180, -80, 60, -300, 180, -370, 60}));
        // Space, the on-screen key, the button and the last press. The cancelled press is no mark.
        QCOMPARE(host->keyedMarkCount(), 4);

        // The record and the count go together; keeping one of them would mix two sessions.
        host->resetKeying();
        QVERIFY(host->keyingRecord().elements().isEmpty());
        QCOMPARE(host->keyedMarkCount(), 0);
    }

    // PARIS three times at 10 WPM on a keyboard set to 20: read against the set speed every
    // dot is a dash; read at the sender's speed the last word is right.
    void adaptiveReadingFollowsTheSendersSpeed_data()
    {
        QTest::addColumn<bool>("adaptive");
        QTest::addColumn<QString>("lastWord");
        QTest::newRow("adaptive") << true << QStringLiteral(".--. .- .-. .. ...");
        // At the set speed a dash starts at 120 ms, which is the length of the sender's dot, so
        // all marks become dashes. The gaps of 360 and 840 ms still pass the limits of 180 and
        // 420, so the letters and words stay apart.
        QTest::newRow("set-speed") << false << QStringLiteral("---- -- --- -- ---");
    }
    void adaptiveReadingFollowsTheSendersSpeed()
    {
        QFETCH(bool, adaptive);
        QFETCH(QString, lastWord);
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        host->setAdaptiveReading(adaptive);
        // 10 WPM: 1200 / 10 = 120 ms, twice the unit the keyboard is set to.
        constexpr auto unit = 120ms;
        const QString paris = QStringLiteral(".--. .- .-. .. ...");
        for (int word = 0; word < 3; ++word) {
            for (qsizetype i = 0; i < paris.size(); ++i) {
                if (paris[i] == u' ') {
                    h.outputs.time.advance(2 * unit); // a letter gap with the element gap before
                    continue;
                }
                host->manualKeyPressed();
                h.outputs.time.advance(paris[i] == u'.' ? unit : 3 * unit);
                host->manualKeyReleased();
                h.outputs.time.advance(unit);
            }
            // One unit has passed after the last mark, so six more make the seven of a word gap.
            h.outputs.time.advance(6 * unit);
        }
        // Only the last word is compared, since the reader needs some marks before it has found
        // the sender's speed.
        QCOMPARE(host.screen->pattern.split(QStringLiteral("   ")).last(), lastWord);
        // The reader follows the sender either way; only the pattern takes its reading.
        QVERIFY2(qAbs(host->keyingWpm() - 10) < 0.5, qPrintable(QString::number(host->keyingWpm())));
    }

    // Squeezed: the dash paddle first, the dot paddle during the dash, both let go during
    // the fourth element. Mode A stops there, mode B adds the element after.
    void paddlesKeyTheIambicElements_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("mode-a") << QStringLiteral("a") << QStringLiteral("-.-.");
        QTest::newRow("mode-b") << QStringLiteral("b") << QStringLiteral("-.-.-");
    }
    void paddlesKeyTheIambicElements()
    {
        QFETCH(QString, mode);
        QFETCH(QString, pattern);
        KeyboardHostHarness h(with(paddles, "morseKeyboard.paddleMode", mode));
        auto host = h.makeHost();
        QVERIFY(host->paddleMode());
        // The right Ctrl is the dash paddle and the left one the dot paddle. Which comes first
        // decides how the squeeze begins.
        QVERIFY(ctrl(*host, KeySide::right, KeyPhase::down));
        h.outputs.time.advance(60ms);
        QVERIFY(ctrl(*host, KeySide::left, KeyPhase::down));
        // Dash 0-180, dot 240-300, dash 360-540, dot from 600.
        h.outputs.time.advance(550ms);
        QVERIFY(host->keyDown());
        // The host can be asked whether it holds Ctrl, which here is a paddle and not the start of
        // a shortcut.
        QVERIFY(host->holdsKey(Qt::Key_Control));
        QVERIFY(ctrl(*host, KeySide::left, KeyPhase::up));
        QVERIFY(ctrl(*host, KeySide::right, KeyPhase::up));
        // Mode B still has its extra dash to send after the paddles are up, so the result is read
        // only once the keyer has come to rest.
        h.outputs.time.advance(1s);
        QCOMPARE(host.screen->pattern, pattern);
        QVERIFY(!host->keyDown());
        QVERIFY(!h.sidetone.isPressed());
        // The first three marks and their spaces, which are the same in both modes. The keyer sets
        // their lengths, not the hand: 180 or 60 ms with 60 between.
        QCOMPARE(signedMs(host->keyingRecord()).mid(0, 6), (QList<qint64>{180, -60, 60, -60, 180, -60}));

        // A pause of two units more than the keyer's own space is a letter gap.
        h.outputs.time.advance(1s);
        // An empty pattern takes no gap before its first mark, so the long pause above does not
        // show in the result.
        host.screen->set(QString());
        for (const QString key : {"[", "[", "]"}) {
            const int k = key == u"[" ? Qt::Key_BracketLeft : Qt::Key_BracketRight;
            QVERIFY(host->handleKeyEvent(k, {}, KeyPhase::down, false));
            QVERIFY(host->handleKeyEvent(k, {}, KeyPhase::up, false));
            // The element with the keyer's own space after it: 60 + 60 ms for a dot, 180 + 60 for
            // a dash.
            h.outputs.time.advance(k == Qt::Key_BracketLeft ? 120ms : 240ms);
            // Two units on top of that space make three, 180 ms, the shortest letter gap.
            h.outputs.time.advance(120ms);
        }
        QCOMPARE(host.screen->pattern, QStringLiteral(". . -"));
    }

    void ctrlIsAPaddleOnlyWithThePaddles()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost();
        host.screen->set(QStringLiteral(".-"));
        // Outside the paddle mode Ctrl is left to the system, and so is the bracket key. The copy
        // below works because Ctrl is nothing but a modifier here.
        QVERIFY(!ctrl(*host, KeySide::left, KeyPhase::down));
        QVERIFY(!host->handleKeyEvent(Qt::Key_BracketLeft, {}, KeyPhase::down, false));
        QVERIFY(host->handleKeyEvent(Qt::Key_C, Qt::ControlModifier, KeyPhase::down, false));
        QVERIFY(!ctrl(*host, KeySide::left, KeyPhase::up));
        QCOMPARE(h.clipboard.written, QStringList{".-"});

        host->selectInputMode(2);
        QVERIFY(host->paddleMode());
        QCOMPARE(h.preferences->values.value("morseKeyboard.inputMode").toString(), QStringLiteral("paddles"));
        // Ctrl+C with the left Ctrl: the dot it began goes without a mark, and the copy is made.
        h.outputs.time.advance(1s);
        // The dot begins at once, since at this point nobody can know that a C will follow.
        QVERIFY(ctrl(*host, KeySide::left, KeyPhase::down));
        QVERIFY(host->keyDown());
        h.outputs.time.advance(20ms);
        // 20 ms into the dot. The shortcut shows that Ctrl was not meant as a paddle, so the
        // element is taken back before it can become a mark.
        QVERIFY(host->handleKeyEvent(Qt::Key_C, Qt::ControlModifier, KeyPhase::down, false));
        QVERIFY(ctrl(*host, KeySide::left, KeyPhase::up));
        h.outputs.time.advance(1s);
        // Unchanged after a whole second: neither a mark nor a gap was left over from the dot that
        // was taken back.
        QCOMPARE(host.screen->pattern, QStringLiteral(".-"));
        QCOMPARE(h.clipboard.written, (QStringList{".-", ".-"}));
        QVERIFY(!host->paddleKeyer().isSending());
        // A Ctrl whose side is not known is no paddle; a focused text field keeps its keys.
        QVERIFY(!host->handleKeyEvent(Qt::Key_Control, Qt::ControlModifier, KeyPhase::down, false));
        QVERIFY(!host->handleKeyEvent(Qt::Key_BracketLeft, {}, KeyPhase::down, true));
        QVERIFY(!host->keyDown());
        // M goes round the three modes.
        host->toggleInputMode();
        // The paddles are mode 2, so the next step leads back to mode 0.
        QCOMPARE(host->inputModeIndex(), 0);
    }

    void aHeldPaddleStopsWithTheFocus()
    {
        KeyboardHostHarness h(paddles);
        auto host = h.makeHost();
        // A held paddle sends one dash after another without further events, 180 ms and a space of
        // 60 each.
        QVERIFY(host->handleKeyEvent(Qt::Key_BracketRight, {}, KeyPhase::down, false));
        // Dashes at 0, 240, 480, 720 and 960 ms; the fifth still sounds.
        h.outputs.time.advance(1000ms);
        h.outputs.time.flush();
        QVERIFY(h.sidetone.isPressed());
        // The release of the paddle may go to another window. Without a stop at this point the
        // keyer would send dashes without end.
        host->setAppResumed(false);
        h.outputs.time.flush();
        QVERIFY(!host->keyDown());
        QVERIFY(!host->paddleKeyer().isSending());
        QVERIFY(!h.sidetone.isPressed());
        // The dash cut short makes no mark, and nothing follows.
        h.outputs.time.advance(2s);
        // Four whole dashes. The fifth had sounded for 40 ms, which says nothing about what it was
        // to be.
        QCOMPARE(host.screen->pattern, QStringLiteral("----"));
    }

    // NO NO with the paddles: exact timing, so every ratio is its ideal.
    void theAnalysisReadsTheFistAndKeepsTheDay()
    {
        KeyboardHostHarness h(paddles);
        auto host = h.makeHost();
        // Taps a paddle and waits for its element with the space after it, two units for a dot
        // (paddle 0) and four for a dash (paddle 1).
        const auto element = [&](int paddle) {
            host->paddlePressed(paddle);
            host->paddleReleased(paddle);
            h.outputs.time.advance((paddle == 0 ? 2 : 4) * 60ms);
        };
        for (int word = 0; word < 2; ++word) {
            element(1);
            element(0);
            // The element ended with one unit of space, so two more make the letter gap of three.
            h.outputs.time.advance(120ms);
            element(1);
            element(1);
            element(1);
            // Six units after the one already passed make the word gap of seven. The second time
            // round nothing follows it.
            h.outputs.time.advance(360ms);
        }
        QCOMPARE(host.screen->pattern, QStringLiteral("-. ---   -. ---"));

        KeyingAnalysis analysis;
        // The analysis takes the date of the day from this clock, so the day it stores matches the
        // one worked out below.
        analysis.setTimeSource(h.outputs.time);
        analysis.setKeyboard(host.state.get());
        waitForTask(analysis.refreshTask());
        // N has two marks and O three, twice.
        QCOMPARE(analysis.markCount(), 10);
        QCOMPARE(analysis.wpm().toDouble(), 20.0);
        QCOMPARE(analysis.dashDotRatio().toDouble(), 3.0);
        QCOMPARE(analysis.elementGapRatio().toDouble(), 1.0);
        QCOMPARE(analysis.letterGapRatio().toDouble(), 3.0);
        // The last word gap is the pause after the keying: only the one between the words counts.
        QCOMPARE(analysis.wordGapRatio().toDouble(), 7.0);
        // The dots are all alike, so their spread is zero but for rounding.
        QVERIFY(analysis.dotSpread().toDouble() < 1e-6);
        // The histogram counts in half units: the two dots of one unit are in field 2 and the
        // eight dashes of three units in field 6. The word gap of seven units is in field 14
        // below.
        QCOMPARE(analysis.markHistogram().value(2).toInt(), 2);
        QCOMPARE(analysis.markHistogram().value(6).toInt(), 8);
        QCOMPARE(analysis.gapHistogram().value(14).toInt(), 1);
        // The tape: N, a letter gap, O.
        QCOMPARE(analysis.tape().size(), 9);
        QCOMPARE(analysis.tape().value(3).toMap().value("idealUnits").toDouble(), 3.0);

        const QString today = h.outputs.time.currentDateTime().date().toString(Qt::ISODate);
        const QStringList days = h.preferences->values.value("keying.days").toStringList();
        QCOMPARE(days.size(), 1);
        // The line begins with the date and the number of marks, here ten.
        QVERIFY2(days[0].startsWith(today + " 10 "), qPrintable(days[0]));
        // Reading the same record again counts its marks once.
        waitForTask(analysis.refreshTask());
        QVERIFY(h.preferences->values.value("keying.days").toStringList()[0].startsWith(today + " 10 "));
        QCOMPARE(analysis.days().size(), 1);

        // A pause, which the figures leave out, ends a word for the tape as a word gap does.
        h.outputs.time.advance(3s);
        element(1);
        element(0);
        waitForTask(analysis.refreshTask());
        // Only the new N: a dash, the space and a dot.
        QCOMPARE(analysis.tape().size(), 3);
    }

    void anInactiveHostTakesNoKeys()
    {
        KeyboardHostHarness h(guideDismissed);
        auto host = h.makeHost(false);
        for (int key : {int(Qt::Key_Space), int(Qt::Key_Period), int(Qt::Key_Backspace), int(Qt::Key_1),
                        int(Qt::Key_M), int(Qt::Key_Escape)})
            QVERIFY(!host->handleKeyEvent(key, {}, KeyPhase::down, false));
    }
};

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestManualMorseKeyboardHostState)
#include "tst_manual_morse_keyboard_host_state.moc"
