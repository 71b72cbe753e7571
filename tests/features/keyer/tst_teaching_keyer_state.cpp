// The keyer screen's pad: keying, the gaps it shows, recalling recent patterns and keeping
// what is played, against a fake preferences host.
#include "features/keyer/teaching_keyer_state.h"

#include "core/storage/fake_preferences_channel.h"
#include "engine/task_wait.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

using namespace zavrin;
using testing::FakePreferencesChannel;

namespace {

// Must match the key the keyer saves under, as the tests read and fill the host's values directly.
const QString historyKey = QStringLiteral("keyer.recentPatterns");

// Keys a pattern one character at a time, as a user would. Each space asks for a letter gap, and a
// second one in a row is refused, so three spaces here would not make a word gap; call addWordGap
// for that.
void key(TeachingKeyerState &keyer, const QString &pattern)
{
    for (const QChar c : pattern) {
        if (c == u' ')
            keyer.addLetterGap();
        else
            keyer.addMark(QString(c));
    }
}

// Stands for pressing play, but only the remembering is run. It waits for the save to end so that
// the host's values and the signals can be checked right after.
void play(TeachingKeyerState &keyer)
{
    waitForTask(keyer.rememberPattern());
}

} // namespace

// Each test declares the host before the keyer, so the host is in place when the keyer is created
// and is destroyed after it.
class TestTeachingKeyerState : public QObject {
    Q_OBJECT

private slots:
    void editsKeepTheKeyboardsSpacing()
    {
        FakePreferencesChannel host;
        TeachingKeyerState keyer;
        QSignalSpy changed(&keyer, &TeachingKeyerState::patternChanged);
        QVERIFY(!keyer.addLetterGap()); // nothing to separate yet
        keyer.addMark(QStringLiteral("."));
        keyer.addMark(QStringLiteral("."));
        QVERIFY(keyer.addLetterGap());
        QVERIFY(!keyer.addLetterGap());
        keyer.addMark(QStringLiteral("-"));
        QVERIFY(keyer.addWordGap());
        QCOMPARE(keyer.pattern(), QStringLiteral(".. -   "));
        QVERIFY(keyer.hasPattern());
        // Takes back the word gap as one step, though it is three characters long.
        keyer.backspace();
        QCOMPARE(keyer.pattern(), QStringLiteral(".. -"));
        keyer.addMark(QStringLiteral("x"));
        QCOMPARE(keyer.pattern(), QStringLiteral(".. -"));
        // Only real changes signal: three marks, two gaps and one backspace, but neither the
        // refused gaps nor the x.
        QCOMPARE(changed.size(), 6);
    }

    // The letter in progress reads as it stands; the set can change under a pattern.
    void thePatternIsReadInTheChosenSet()
    {
        FakePreferencesChannel host;
        TeachingKeyerState keyer;
        QSignalSpy decoded(&keyer, &TeachingKeyerState::decodedTextChanged);
        key(keyer, QStringLiteral(".- -..."));
        keyer.addWordGap();
        keyer.addMark(QStringLiteral("."));
        QCOMPARE(keyer.decodedText(), QStringLiteral("AB E"));
        // The marks stay as they are and are read again: .- turns from A into А, -... from B into
        // Б.
        keyer.setMorseCodeSet(MorseCodeSetId::cyrillic);
        QCOMPARE(keyer.decodedText(), QStringLiteral("АБ Е"));
        // Only a lower limit is set, so the test does not depend on how many signals the keying
        // itself sends.
        QVERIFY(decoded.size() >= 2);
        keyer.clear();
        QCOMPARE(keyer.decodedText(), QString());
    }

    void pasteReplacesAndClearEmpties()
    {
        FakePreferencesChannel host;
        TeachingKeyerState keyer;
        // The trailing space of a paste is kept, so the next mark would begin a new letter.
        keyer.pastePattern(QStringLiteral("... --- "));
        QCOMPARE(keyer.pattern(), QStringLiteral("... --- "));
        keyer.clear();
        QVERIFY(keyer.pattern().isEmpty());
        QVERIFY(!keyer.hasPattern());
        keyer.backspace();
        QVERIFY(keyer.pattern().isEmpty());
    }

    // A gap typed last shows (before the cursor) but is not part of what is played or kept.
    void trailingGapShownButNotPlayed()
    {
        FakePreferencesChannel host;
        TeachingKeyerState keyer;
        key(keyer, QStringLiteral("... --- "));
        QCOMPARE(keyer.pattern(), QStringLiteral("... --- "));
        QCOMPARE(keyer.trimmedPattern(), QStringLiteral("... ---"));
        QVERIFY(!keyer.addLetterGap()); // a gap after a gap changes nothing
        // The letter gap at the end is widened to a word gap: one space becomes three, not four.
        QVERIFY(keyer.addWordGap());
        QCOMPARE(keyer.pattern(), QStringLiteral("... ---   "));
        play(keyer);
        QCOMPARE(host.values.value(historyKey).toStringList(), QStringList{QStringLiteral("... ---")});
        // Playing saved the trimmed form but left the gap in the pattern, so there is still a gap
        // for backspace to remove.
        keyer.backspace();
        QCOMPARE(keyer.pattern(), QStringLiteral("... ---"));
    }

    void gapsOnAnEmptyPatternChangeNothing()
    {
        FakePreferencesChannel host;
        TeachingKeyerState keyer;
        QVERIFY(!keyer.addLetterGap());
        QVERIFY(!keyer.addWordGap());
        QVERIFY(!keyer.hasPattern());
        keyer.backspace();
        QCOMPARE(keyer.pattern(), QString());
        play(keyer); // nothing to keep
        QVERIFY(!host.values.contains(historyKey));
    }

    void playingTwiceKeepsOneChipFirst()
    {
        FakePreferencesChannel host(QVariantMap{{historyKey, QStringList{"-.-"}}});
        TeachingKeyerState keyer;
        // The stored patterns appear only after this load has been awaited.
        waitForTask(keyer.loadPatternHistory());
        QCOMPARE(keyer.recentPatterns(), QStringList{"-.-"});
        // Created after the load, so the signal for the loaded list is not counted below.
        QSignalSpy chips(&keyer, &TeachingKeyerState::recentPatternsChanged);
        key(keyer, QStringLiteral("... --- ..."));
        play(keyer);
        play(keyer);
        QCOMPARE(keyer.recentPatterns(), (QStringList{"... --- ...", "-.-"}));
        // The second play finds the pattern already first; the list stays the same and no signal
        // is sent.
        QCOMPARE(chips.size(), 1);
    }

    void sixthPatternDropsTheOldest()
    {
        FakePreferencesChannel host;
        TeachingKeyerState keyer;
        for (const char *pattern : {".", "-", "..", "--", ".-", "-."}) {
            // Without this, each pattern would be appended to the one before it.
            keyer.clear();
            key(keyer, pattern);
            play(keyer);
        }
        // The newest comes first, and the single dot played at the start has dropped out.
        QCOMPARE(keyer.recentPatterns(), (QStringList{"-.", ".-", "--", "..", "-"}));
    }

    // A chip replaces the pattern being keyed with its normalized form.
    void chipReplacesPatternNormalized()
    {
        FakePreferencesChannel host(QVariantMap{{historyKey, QStringList{" ..  --  ", "-"}}});
        TeachingKeyerState keyer;
        waitForTask(keyer.loadPatternHistory());
        key(keyer, QStringLiteral(".-.- "));
        // The chip replaces what was keyed instead of adding to it, and the uneven spacing it was
        // stored with is gone.
        keyer.selectRecentPattern(0);
        QCOMPARE(keyer.pattern(), QStringLiteral(".. --"));
        // There are two chips, so index 5 is out of range; the call is ignored and the pattern
        // stays.
        keyer.selectRecentPattern(5); // no such chip
        QCOMPARE(keyer.pattern(), QStringLiteral(".. --"));
    }

    void loadFailureLeavesNoChipsSilently()
    {
        // A pattern is stored on purpose: the empty list below then comes from the failed load,
        // not from an empty host.
        FakePreferencesChannel host(QVariantMap{{historyKey, QStringList{"..."}}});
        host.failLoad = true;
        TeachingKeyerState keyer;
        QSignalSpy messages(&keyer, &TeachingKeyerState::message);
        waitForTask(keyer.loadPatternHistory());
        QVERIFY(keyer.recentPatterns().isEmpty());
        // A failed load is silent, unlike a failed save, which sends a message.
        QVERIFY(messages.isEmpty());
    }

    void saveFailureTellsTheUser_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::newRow("not-stored") << int(FakePreferencesChannel::WriteOutcome::notStored);
        QTest::newRow("platform-error") << int(FakePreferencesChannel::WriteOutcome::platformError);
    }
    void saveFailureTellsTheUser()
    {
        QFETCH(int, outcome);
        FakePreferencesChannel host;
        // The table carries the outcome as an int, which is turned back into the enum here.
        host.writeOutcome = FakePreferencesChannel::WriteOutcome(outcome);
        TeachingKeyerState keyer;
        QSignalSpy messages(&keyer, &TeachingKeyerState::message);
        key(keyer, QStringLiteral(".-"));
        // This returns normally even for a platform error: the keyer turns the exception and the
        // refused write into the same single message.
        play(keyer);
        QCOMPARE(messages.size(), 1);
        // The signal carries a message name, not a sentence for the user.
        QCOMPARE(messages.first().first().toString(), QStringLiteral("saveRecentPatternError"));
        // The pattern itself is untouched.
        QCOMPARE(keyer.pattern(), QStringLiteral(".-"));
    }
};

QTEST_GUILESS_MAIN(TestTeachingKeyerState)
#include "tst_teaching_keyer_state.moc"
