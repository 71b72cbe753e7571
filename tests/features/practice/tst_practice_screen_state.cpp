// The listening practice's state without a window: answers and records, the hint, modes,
// review, reset, loading and saving, against fake preferences and audio plugins.
#include "features/practice/practice_screen_state.h"

#include "core/storage/fake_preferences_channel.h"
#include "engine/task_wait.h"

#include "fake_morse_outputs.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace zavrin;
using zavrin::testing::FakePreferencesChannel;

namespace {

// Today, as far as the tests go. Stored dates are chosen relative to it, such as 2026-03-14 as
// yesterday, and noon keeps it well clear of a change of day.
const QDateTime march15(QDate(2026, 3, 15), QTime(12, 0));

// The screen on fake plugins and a fake clock, with its snack bars recorded.
struct Screen : zavrin::testing::FakeMorseOutputs {
    // Declared before state and so destroyed after it: the preferences outlast the screen that
    // uses them. The clock and the audio player sit in the base class and last longer still.
    FakePreferencesChannel preferences;
    std::unique_ptr<PracticeScreenState> state;
    std::unique_ptr<QSignalSpy> snackBars;

    // Prepares the screen but does not start it, so a test can still set failLoad, holdLoad or an
    // audio answer before anything is loaded. The stored map is what the preferences hold from an
    // earlier run.
    explicit Screen(QVariantMap stored = {}) : preferences(std::move(stored))
    {
        time.setDateTime(march15);
        state = std::make_unique<PracticeScreenState>();
        state->setTimeSource(time);
        state->setRandom(PracticeRandom(7));
        state->setPlayer(&audio);
        // Spying begins before load(), or the message of a failed load would be missed.
        snackBars = std::make_unique<QSignalSpy>(state.get(), &PracticeScreenState::snackBar);
    }

    // Waits until loading is over, also when it failed: the tests of load failures go through here
    // too and then look at the messages.
    void load()
    {
        state->start();
        QTRY_VERIFY(!state->isLoading());
    }

    QStringList messages() const
    {
        QStringList keys;
        // Argument 0 is the message key, and the list keeps the order in which the messages were
        // shown.
        for (const QList<QVariant> &arguments : *snackBars)
            keys << arguments.at(0).toString();
        return keys;
    }

    // An option other than the asked symbol.
    QString wrongOption() const
    {
        for (const QString &option : state->question().options) {
            if (option != state->question().answer)
                return option;
        }
        return {};
    }

    void answerRight() { state->chooseAnswer(state->question().answer); }
    void answerWrong() { state->chooseAnswer(wrongOption()); }

    // Counts the play calls that reached the fake plugin, so a request still waiting for a frame
    // or a scroll does not count.
    qsizetype plays() const { return audioPlugin.methods().count(QStringLiteral("play")); }
    // A key that is not stored gives an invalid QVariant, which reads as 0, false or an empty
    // string. Saves arrive later than the answer that caused them, so tests poll this with
    // QTRY_COMPARE.
    QVariant stored(const QString &key) const { return preferences.values.value(key); }
};

} // namespace

class TestPracticeScreenState : public QObject {
    Q_OBJECT

    QTemporaryDir _tmp;

private slots:
    void initTestCase()
    {
        // The audio player's WAV files go to a folder of this test's own.
        QVERIFY(_tmp.isValid());
        // Qt takes its temporary folder from TMPDIR on Unix, so this has to be set before the
        // first test makes a player.
        qputenv("TMPDIR", _tmp.path().toLocal8Bit());
    }

    void loadsTheStoredModeAndRecords()
    {
        // Counts are stored as integers and symbolStats as JSON text. The last practice day is the
        // day before march15, so the streak of 3 is still alive.
        Screen s({{"practice.selectedMode", "numbers"},
                  {"practice.progress.numbers.correct", qint64(5)},
                  {"practice.progress.numbers.wrong", qint64(2)},
                  {"practice.progress.numbers.symbolStats", R"({"7":{"correct":0,"wrong":2}})"},
                  {"practice.daily.currentStreak", qint64(3)},
                  {"practice.daily.lastPracticeDate", "2026-03-14"},
                  {"practice.nextQuestionHintShown", true}});
        // The state counts as loading from its construction on, even before start().
        QVERIFY(s.state->isLoading());
        s.load();
        QVERIFY(s.state->hasStore());
        QCOMPARE(s.state->mode(), PracticeMode::numbers);
        QCOMPARE(s.state->progress().correctCount, 5);
        QCOMPARE(s.state->summary()->dailyStreak(), 3);
        QCOMPARE(s.state->weakSymbols().size(), 1);
        QVERIFY(practiceModeSymbols(PracticeMode::numbers).contains(s.state->question().answer));
        QVERIFY(s.state->canReset());
        QVERIFY(s.messages().isEmpty());
    }

    void anAnswerBeforeStartCounts()
    {
        Screen s;
        s.load();
        QVERIFY(!s.state->hasStarted());
        // Neither startListening() nor a playback is needed for an answer to be taken and
        // recorded.
        s.answerRight();
        QVERIFY(s.state->isAnswered());
        QCOMPARE(s.state->progress().correctCount, 1);
        QCOMPARE(s.state->summary()->todayCount(), 1);
        QTRY_COMPARE(s.stored("practice.progress.all.correct").toLongLong(), 1);
        QTRY_COMPARE(s.stored("practice.daily.lastPracticeDate").toString(), QStringLiteral("2026-03-15"));
        QCOMPARE(s.plays(), 0);
    }

    void aQuestionTakesOneAnswer()
    {
        Screen s;
        s.load();
        s.answerWrong();
        // Copied, to show below that the second tap changes nothing.
        const PracticeProgress afterFirst = s.state->progress();
        const QString chosen = s.state->selectedAnswer();
        // This answer is right, so it would raise the counts if the question took a second one.
        s.answerRight();
        QCOMPARE(s.state->selectedAnswer(), chosen);
        QCOMPARE(s.state->progress(), afterFirst);
        QCOMPARE(s.state->summary()->todayCount(), 1);
    }

    void aWrongAnswerRecordsTheAskedSymbol()
    {
        Screen s;
        s.load();
        const QString asked = s.state->question().answer;
        const QString tapped = s.wrongOption();
        s.state->chooseAnswer(tapped);
        const auto &stats = s.state->progress().symbolStats;
        // The miss counts against the symbol that was asked, not the one tapped by mistake, since
        // these statistics decide which symbols are weak.
        QCOMPARE(stats.keys(), QStringList{asked});
        QCOMPARE(stats.find(asked)->wrong, 1);
        QVERIFY(!stats.contains(tapped));
        QCOMPARE(s.state->progress().currentStreak, 0);
    }

    void theHintShowsOnce_data()
    {
        QTest::addColumn<bool>("storedFlag");
        QTest::addColumn<bool>("hintAfterFirst");
        QTest::newRow("fresh-install") << false << true;
        QTest::newRow("seen-before") << true << false;
    }
    void theHintShowsOnce()
    {
        QFETCH(bool, storedFlag);
        QFETCH(bool, hintAfterFirst);
        Screen s(storedFlag ? QVariantMap{{"practice.nextQuestionHintShown", true}} : QVariantMap{});
        s.load();
        QVERIFY(!s.state->showNextHint());
        s.answerRight();
        QCOMPARE(s.state->showNextHint(), hintAfterFirst);
        // Showing the hint stores the flag, so that a restart does not bring it back. In the
        // seen-before row it was true from the outset.
        QTRY_COMPARE(s.stored("practice.nextQuestionHintShown").toBool(), true);

        s.state->nextQuestion();
        QVERIFY(!s.state->showNextHint());
        s.answerWrong();
        // A later answer in the same run shows no hint either, whatever the row.
        QVERIFY(!s.state->showNextHint());
    }

    void nextPlaysTheNewQuestionAfterTheFrame()
    {
        Screen s;
        s.load();
        s.answerRight();
        s.state->nextQuestion();
        QVERIFY(s.state->hasStarted());
        QVERIFY(!s.state->isAnswered());
        // Playback is put off to a frame callback, which the fake clock holds back until flush().
        QCOMPARE(s.plays(), 0);
        s.time.flush();
        QTRY_COMPARE(s.plays(), 1);
        QTRY_VERIFY(s.state->audioPlaying());
        s.state->stopAudio();
        QTRY_VERIFY(!s.state->audioPlaying());
    }

    void startMarksTheScreenStartedAndPlays()
    {
        Screen s;
        s.load();
        s.state->startListening();
        QVERIFY(s.state->hasStarted());
        // No flush() here: unlike nextQuestion(), this plays without waiting for a frame.
        QTRY_COMPARE(s.plays(), 1);
    }

    void aFailedPlaybackSaysSo()
    {
        Screen s;
        // Only play fails. Other methods get an empty answer, so the message can be put down to
        // the playback.
        s.audioPlugin.answer = [](const QString &method, const QVariant &) -> QVariant {
            if (method == u"play")
                throw PlatformException(QStringLiteral("no-device"));
            return {};
        };
        s.load();
        const PracticeQuestion question = s.state->question();
        // Waits for the playback task itself, so the message is already there when it is checked.
        waitForTask(s.state->playQuestionTask());
        QCOMPARE(s.messages(), QStringList{"couldNotPlayAudio"});
        QCOMPARE(s.state->question(), question);
    }

    void theModeButtonCyclesBackToItsStart()
    {
        Screen s;
        s.load();
        QCOMPARE(s.state->mode(), PracticeMode::all);
        QList<PracticeMode> seen;
        for (int press = 0; press < 3; ++press) {
            // Starts, answers and turns on review, so that the checks after cycleMode() have
            // something to clear.
            s.state->startListening();
            s.answerWrong();
            s.state->changeReviewMode(true);
            QVERIFY(s.state->isReviewMode());
            s.state->cycleMode();
            QVERIFY(!s.state->isReviewMode());
            QVERIFY(!s.state->hasStarted());
            QVERIFY(!s.state->isAnswered());
            QVERIFY(practiceModeSymbols(s.state->mode()).contains(s.state->question().answer));
            seen << s.state->mode();
        }
        QCOMPARE(seen, (QList<PracticeMode>{PracticeMode::letters, PracticeMode::numbers, PracticeMode::all}));
        QTRY_COMPARE(s.stored("practice.selectedMode").toString(), QStringLiteral("all"));
        // Each mode kept its own wrong answer.
        QCOMPARE(s.state->progress().wrongCount, 1);
    }

    void reviewAsksOnlyTheWeakSymbols()
    {
        // Q and 7 have wrong answers and are weak; E has none. One right answer does not take Q
        // off the list.
        Screen s({{"practice.progress.all.symbolStats",
                   R"({"Q":{"correct":1,"wrong":2},"7":{"correct":0,"wrong":1},"E":{"correct":9,"wrong":0}})"}});
        s.load();
        s.state->changeReviewMode(true);
        QVERIFY(s.state->hasStarted());
        for (int i = 0; i < 40; ++i) {
            const QString asked = s.state->question().answer;
            QVERIFY2(asked == u"Q" || asked == u"7", qPrintable(asked));
            QCOMPARE(s.state->question().options.size(), 4);
            // The right answers must not empty the weak list on the way, as review would then fall
            // back to every symbol and the check above would fail.
            s.answerRight();
            s.state->nextQuestion();
        }
    }

    void reviewWithoutWeakSymbolsAsksEverySymbol()
    {
        Screen s;
        s.load();
        s.state->changeReviewMode(true);
        QVERIFY(s.state->isReviewMode());
        QSet<QString> asked;
        // Nothing is answered, so no weak symbol arises and the 36 symbols keep equal weights. 60
        // questions then bring up about 29 different ones; asking for more than 10 allows for
        // chance and still rules out a small fixed set.
        for (int i = 0; i < 60; ++i) {
            asked.insert(s.state->question().answer);
            s.state->nextQuestion();
        }
        QVERIFY2(asked.size() > 10, qPrintable(QString::number(asked.size())));
    }

    void reviewPlaysOnceTheListIsAtTheTop()
    {
        Screen s({{"practice.progress.all.symbolStats", R"({"Q":{"correct":0,"wrong":1}})"}});
        // With a scroll view attached, playback takes two steps: after a frame the screen asks for
        // a scroll to the top, and it plays once scrollToTopFinished() comes back with the token
        // of that request.
        s.state->setScrollViewAttached(true);
        QSignalSpy scrolls(s.state.get(), &PracticeScreenState::scrollToTopRequested);
        s.load();
        s.state->changeReviewMode(true);
        s.time.flush();
        QCOMPARE(scrolls.size(), 1);
        QCOMPARE(s.plays(), 0);
        // Kept so that this request can be reported as finished after a newer one has been made.
        const int token = scrolls.first().at(0).toInt();

        // Review turned off and on again while scrolling: only the newer request plays.
        s.state->changeReviewMode(false);
        QVERIFY(!s.state->hasStarted());
        s.state->changeReviewMode(true);
        s.time.flush();
        QCOMPARE(scrolls.size(), 2);
        // The first token is out of date by now and must not start playback, as the newer scroll
        // has not finished yet.
        s.state->scrollToTopFinished(token);
        QCOMPARE(s.plays(), 0);
        s.state->scrollToTopFinished(scrolls.last().at(0).toInt());
        QTRY_COMPARE(s.plays(), 1);
    }

    void aLoadFailureKeepsWorkingInMemory()
    {
        Screen s;
        // Has to be set before load(), which is when the preferences are read.
        s.preferences.failLoad = true;
        s.load();
        QCOMPARE(s.messages(), QStringList{"loadPracticeProgressError"});
        QVERIFY(!s.state->hasStore());

        s.answerWrong();
        QCOMPARE(s.state->progress().wrongCount, 1);
        QCOMPARE(s.state->summary()->todayCount(), 1);
        QVERIFY(s.state->showNextHint());
        QVERIFY(s.state->canReset());
        // Without a store the reset has only memory to clear. It takes the mode's record and
        // leaves the daily one, so today's count stays at 1.
        waitForTask(s.state->resetProgressTask());
        QCOMPARE(s.state->progress(), PracticeProgress{});
        QCOMPARE(s.state->summary()->todayCount(), 1);
        QCOMPARE(s.messages(), QStringList{"loadPracticeProgressError"});
        // Still only the read from loading: after it failed, neither the answer nor the reset
        // tried to write.
        QCOMPARE(s.preferences.calls, QStringList{"getAll"});
    }

    void aValueOfTheWrongTypeIsALoadFailure()
    {
        // Text where an integer is expected. It is not converted to 12; the load fails and the
        // record starts empty.
        Screen s({{"practice.progress.all.correct", "12"}});
        s.load();
        QCOMPARE(s.messages(), QStringList{"loadPracticeProgressError"});
        QCOMPARE(s.state->progress(), PracticeProgress{});
    }

    void aSaveFailureShowsItsMessageAndLosesNothing()
    {
        Screen s;
        s.load();
        // Set after loading, so that the store is open and only the saves fail.
        s.preferences.writeOutcome = FakePreferencesChannel::WriteOutcome::notStored;
        s.answerRight();
        // The mode's progress and the daily record each report their own failure, so both messages
        // must appear.
        QTRY_VERIFY(s.messages().contains("savePracticeProgressError"));
        QTRY_VERIFY(s.messages().contains("saveDailyStreakError"));
        QCOMPARE(s.state->progress().correctCount, 1);
        QCOMPARE(s.state->summary()->todayCount(), 1);

        // The next save carries the whole record, the earlier answer too.
        s.preferences.writeOutcome = FakePreferencesChannel::WriteOutcome::stored;
        s.state->nextQuestion();
        s.answerWrong();
        QTRY_COMPARE(s.stored("practice.progress.all.wrong").toLongLong(), 1);
        // Read once, without waiting: the right answer must be in the store no later than the
        // wrong one.
        QCOMPARE(s.stored("practice.progress.all.correct").toLongLong(), 1);
        QTRY_COMPARE(s.stored("practice.daily.history").toString(),
                     QStringLiteral(R"({"2026-03-15":{"correct":1,"wrong":1}})"));
    }

    void aChannelErrorOnSaveIsShownLikeAFailedSave()
    {
        Screen s;
        s.load();
        // Here the channel answers with an error instead of reporting that nothing was stored.
        // Both must end in the same message.
        s.preferences.writeOutcome = FakePreferencesChannel::WriteOutcome::platformError;
        s.answerRight();
        QTRY_VERIFY(s.messages().contains("savePracticeProgressError"));
        QCOMPARE(s.state->progress().correctCount, 1);
    }

    void resettingLettersKeepsTheDailyRecord()
    {
        Screen s({{"practice.selectedMode", "letters"}});
        s.load();
        s.answerRight();
        s.state->nextQuestion();
        s.answerWrong();
        // Waits for the save, so that the reset has a stored value to remove. Otherwise the check
        // that the key is gone would prove nothing.
        QTRY_COMPARE(s.stored("practice.progress.letters.wrong").toLongLong(), 1);
        const qint64 streak = s.state->summary()->dailyStreak();

        waitForTask(s.state->resetProgressTask());
        QCOMPARE(s.state->progress(), PracticeProgress{});
        QVERIFY(!s.state->isAnswered());
        QVERIFY(!s.state->hasStarted());
        QVERIFY(!s.state->canReset());
        QCOMPARE(s.state->summary()->dailyStreak(), streak);
        QCOMPARE(s.state->summary()->todayCount(), 2);
        // The key itself goes, rather than being set to 0.
        QVERIFY(!s.preferences.values.contains("practice.progress.letters.wrong"));
        QVERIFY(s.preferences.values.contains("practice.daily.history"));
        QVERIFY(s.messages().isEmpty());
    }

    void aFailedResetKeepsTheRecord()
    {
        Screen s;
        s.load();
        s.answerRight();
        // The answer's count has to be saved before writes are made to fail, or its own failure
        // message could join that of the reset.
        QTRY_COMPARE(s.stored("practice.progress.all.correct").toLongLong(), 1);
        s.preferences.writeOutcome = FakePreferencesChannel::WriteOutcome::notStored;
        waitForTask(s.state->resetProgressTask());
        QCOMPARE(s.messages(), QStringList{"resetPracticeProgressError"});
        // Memory is not cleared ahead of the store: when the removal fails, the record and the
        // answered question stay and the reset can be tried again.
        QCOMPARE(s.state->progress().correctCount, 1);
        QVERIFY(s.state->isAnswered());
        QVERIFY(s.state->canReset());
    }

    void theScreenMayGoWhileItLoads()
    {
        Screen s;
        // Keeps the load open, so that the screen can be destroyed while it still waits for the
        // preferences.
        s.preferences.holdLoad = true;
        s.state->start();
        s.state.reset();
        s.snackBars.reset();
        // The store opens and its reading runs after the screen has gone: it finishes into nothing.
        s.preferences.releaseLoad();
        // The pool first finishes its work, then the event loop delivers what that work has
        // queued. The second round gives events queued during the first their turn as well.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Only the read took place; nothing was written for a screen that no longer exists.
        QCOMPARE(s.preferences.calls, QStringList{"getAll"});
    }
};

QTEST_MAIN(TestPracticeScreenState)
#include "tst_practice_screen_state.moc"
