// Tap practice's state without a window: checking keyed patterns, the timing, input closed
// after a check, mode and review, and records kept apart from listening practice's.
#include "features/practice/typing_practice_keyer_state.h"

#include "core/storage/fake_preferences_channel.h"

#include "fake_time_source.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace std::chrono_literals;
using namespace zavrin;
using zavrin::testing::FakePreferencesChannel;
using zavrin::testing::FakeTimeSource;

namespace {

class RecordingHaptics final : public HapticFeedback {
public:
    QStringList calls;
    void mediumImpact() override { calls << QStringLiteral("medium"); }
    void lightImpact() override { calls << QStringLiteral("light"); }
};

// The screen on fake preferences and a fake clock, its records loaded, at 20 words per minute
// (a unit of 60 ms).
struct Screen {
    FakeTimeSource time;
    FakePreferencesChannel preferences;
    RecordingHaptics haptics;
    std::unique_ptr<TypingPracticeKeyerState> state;
    std::unique_ptr<QSignalSpy> snackBars;

    explicit Screen(QVariantMap stored = {}) : preferences(std::move(stored))
    {
        time.setDateTime(QDateTime(QDate(2026, 3, 15), QTime(12, 0)));
        state = std::make_unique<TypingPracticeKeyerState>();
        state->setTimeSource(time);
        state->setRandom(PracticeRandom(11));
        state->setHaptics(haptics);
        state->setWpm(20);
        snackBars = std::make_unique<QSignalSpy>(state.get(), &TypingPracticeKeyerState::snackBar);
        state->start();
        QTRY_VERIFY(!state->isLoading());
    }

    void key(const QString &pattern)
    {
        for (const QChar c : pattern) {
            if (c == u' ')
                state->addLetterGap();
            else
                state->addMark(QString(c));
        }
    }

    // Draws questions until this symbol is asked.
    void askFor(const QString &symbol)
    {
        for (int i = 0; i < 2000 && state->answer() != symbol; ++i)
            state->nextQuestion();
        QCOMPARE(state->answer(), symbol);
    }
};

} // namespace

class TestTypingPracticeKeyerState : public QObject {
    Q_OBJECT

private slots:
    // The pattern must be the symbol's, exactly: a trailing gap is forgiven, one inside is not.
    void checkingAKeyedPattern_data()
    {
        QTest::addColumn<QString>("keyed");
        QTest::addColumn<bool>("correct");
        QTest::newRow("right") << ".-" << true;
        QTest::newRow("trailing-gap") << ".- " << true;
        QTest::newRow("gap-inside") << ". -" << false;
        QTest::newRow("other") << "-." << false;
    }
    void checkingAKeyedPattern()
    {
        QFETCH(QString, keyed);
        QFETCH(bool, correct);
        Screen s;
        s.askFor(QStringLiteral("A"));
        s.key(keyed);
        QVERIFY(s.state->canCheck());
        s.state->checkAnswer();
        QVERIFY(s.state->isAnswered());
        QCOMPARE(s.state->isCorrect(), correct);
        QCOMPARE(s.state->expectedMorse(), QStringLiteral(".-"));
        QCOMPARE(s.haptics.calls, QStringList{correct ? QStringLiteral("medium") : QStringLiteral("light")});
        QCOMPARE(s.state->progress().correctCount, correct ? 1 : 0);
        QCOMPARE(s.state->progress().wrongCount, correct ? 0 : 1);
        // Saved under the tap practice's keys only.
        QTRY_COMPARE(s.preferences.values.value(QStringLiteral("typingPractice.progress.all.correct")).toInt(),
                     correct ? 1 : 0);
        QVERIFY(!s.preferences.values.contains(QStringLiteral("practice.progress.all.correct")));
        QTRY_VERIFY(s.preferences.values.contains(QStringLiteral("typingPractice.daily.currentStreak")));
        QVERIFY(!s.preferences.values.contains(QStringLiteral("practice.daily.currentStreak")));
    }

    // Check needs a mark; once checked, the keyboard's edits change nothing until the next
    // question, which empties the pattern and asks for the keyboard again.
    void inputClosesAfterTheCheck()
    {
        Screen s;
        QVERIFY(!s.state->canCheck());
        QVERIFY(!s.state->addLetterGap());
        QVERIFY(!s.state->canCheck());
        s.state->addMark(QStringLiteral("."));
        QVERIFY(s.state->canCheck());
        s.state->checkAnswer();
        QVERIFY(!s.state->canInput());
        s.state->addMark(QStringLiteral("-"));
        s.state->backspace();
        s.state->clear();
        QCOMPARE(s.state->pattern(), QStringLiteral("."));
        s.state->checkAnswer();
        QCOMPARE(s.state->progress().correctCount + s.state->progress().wrongCount, 1);

        const int request = s.state->keyboardRequest();
        s.state->nextQuestion();
        QVERIFY(s.state->canInput());
        QVERIFY(!s.state->isAnswered());
        QCOMPARE(s.state->pattern(), QString());
        QCOMPARE(s.state->keyboardRequest(), request + 1);
    }

    // "E" at 20 words per minute expects 800 ms: under 280 fast, to 1120 good, then slow.
    void theTimingOfE_data()
    {
        QTest::addColumn<int>("elapsedMs");
        QTest::addColumn<QString>("paceKey");
        QTest::addColumn<int>("score");
        QTest::newRow("fast") << 200 << "timingFast" << 80;
        QTest::newRow("good") << 500 << "timingGood" << 100;
        QTest::newRow("slow") << 3000 << "timingSlow" << 40;
    }
    void theTimingOfE()
    {
        QFETCH(int, elapsedMs);
        QFETCH(QString, paceKey);
        QFETCH(int, score);
        Screen s;
        s.askFor(QStringLiteral("E"));
        s.state->addMark(QStringLiteral("."));
        s.time.advance(std::chrono::milliseconds(elapsedMs));
        s.state->checkAnswer();
        QCOMPARE(s.state->timingPaceKey(), paceKey);
        QCOMPARE(s.state->timingScore(), score);
    }

    // The timing starts at the first mark, not at a gap or the question, and starts again
    // when the pattern is emptied.
    void theTimingStartsAtTheFirstMark()
    {
        Screen s;
        s.askFor(QStringLiteral("E"));
        s.time.advance(5s);
        s.state->addLetterGap();
        s.time.advance(5s);
        s.state->addMark(QStringLiteral("-"));
        s.time.advance(5s);
        s.state->backspace(); // emptied
        s.time.advance(5s);
        s.state->addMark(QStringLiteral("."));
        s.time.advance(500ms);
        s.state->checkAnswer();
        QCOMPARE(s.state->timingPaceKey(), QStringLiteral("timingGood"));

        s.state->nextQuestion();
        s.askFor(QStringLiteral("E"));
        s.state->addMark(QStringLiteral("."));
        s.time.advance(5s);
        s.state->clear();
        s.state->addMark(QStringLiteral("."));
        s.time.advance(200ms);
        s.state->checkAnswer();
        QCOMPARE(s.state->timingPaceKey(), QStringLiteral("timingFast"));
    }

    // A new mode or review turned on starts a new question: the pattern goes, the keyboard
    // comes back.
    void modeAndReviewClearThePattern()
    {
        Screen s;
        s.state->addMark(QStringLiteral("."));
        int request = s.state->keyboardRequest();
        s.state->cycleMode();
        QCOMPARE(s.state->mode(), PracticeMode::letters);
        QCOMPARE(s.state->pattern(), QString());
        QCOMPARE(s.state->keyboardRequest(), ++request);
        QTRY_COMPARE(s.preferences.values.value(QStringLiteral("typingPractice.selectedMode")).toString(),
                     QStringLiteral("letters"));

        // A wrong answer makes a weak symbol to review.
        s.state->addMark(QStringLiteral("."));
        s.state->addMark(QStringLiteral("."));
        s.state->addMark(QStringLiteral("."));
        s.state->addMark(QStringLiteral("."));
        s.state->addMark(QStringLiteral("."));
        s.state->checkAnswer();
        QVERIFY(!s.state->weakSymbols().isEmpty());
        QSignalSpy scroll(s.state.get(), &TypingPracticeKeyerState::targetPanelScrollRequested);
        s.state->changeReviewMode(true);
        QVERIFY(s.state->isReviewMode());
        QVERIFY(!s.state->isAnswered());
        QCOMPARE(s.state->keyboardRequest(), ++request);
        s.time.flush();
        QCOMPARE(scroll.size(), 1);
    }

    // Stored listening records stay as they are, and are not read: the tap record starts
    // on its own.
    void listeningRecordsStayApart()
    {
        Screen s({{"practice.selectedMode", "numbers"}, {"practice.progress.all.correct", 9}});
        QCOMPARE(s.state->mode(), PracticeMode::all);
        QCOMPARE(s.state->progress().correctCount, 0);
        s.state->addMark(QStringLiteral("."));
        s.state->checkAnswer();
        QTRY_VERIFY(s.preferences.values.contains(QStringLiteral("typingPractice.progress.all.wrong")));
        QCOMPARE(s.preferences.values.value(QStringLiteral("practice.progress.all.correct")).toInt(), 9);
        QCOMPARE(s.preferences.values.value(QStringLiteral("practice.selectedMode")).toString(), QStringLiteral("numbers"));
    }

    // A failed load leaves the records empty and in memory: answers still count.
    void aFailedLoadIsTold()
    {
        FakeTimeSource time;
        FakePreferencesChannel preferences;
        preferences.failLoad = true;
        TypingPracticeKeyerState state;
        state.setTimeSource(time);
        QSignalSpy snackBars(&state, &TypingPracticeKeyerState::snackBar);
        state.start();
        QTRY_VERIFY(!state.isLoading());
        QCOMPARE(snackBars.size(), 1);
        QCOMPARE(snackBars[0][0].toString(), QStringLiteral("loadTypingProgressError"));
        // Answers still count, in memory.
        state.addMark(QStringLiteral("."));
        state.checkAnswer();
        QCOMPARE(state.progress().correctCount + state.progress().wrongCount, 1);
    }

    // A failed save keeps the answer counted and says which record was not saved.
    void aFailedSaveIsTold()
    {
        Screen s;
        s.preferences.writeOutcome = FakePreferencesChannel::WriteOutcome::notStored;
        s.state->addMark(QStringLiteral("."));
        s.state->checkAnswer();
        QTRY_VERIFY(s.snackBars->size() >= 2);
        QStringList keys;
        for (const QList<QVariant> &arguments : *s.snackBars)
            keys << arguments.at(0).toString();
        QVERIFY(keys.contains(QStringLiteral("saveTypingProgressError")));
        QVERIFY(keys.contains(QStringLiteral("saveDailyStreakError")));
        QCOMPARE(s.state->progress().correctCount + s.state->progress().wrongCount, 1);
    }
};

QTEST_MAIN(TestTypingPracticeKeyerState)
#include "tst_typing_practice_keyer_state.moc"
