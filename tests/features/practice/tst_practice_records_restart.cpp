// Practice records survive a restart: a screen answers and changes mode over the real desktop
// preferences plugin and its file, then a new plugin and screen read them back. Listening and
// tap practice each keep their own.
#include "features/practice/practice_screen_state.h"
#include "features/practice/typing_practice_keyer_state.h"

#include "core/storage/preferences_client.h"
#include "preferences_plugin.h"

#include "fake_time_source.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zavrin;
using zavrin::host::PreferencesPlugin;
using zavrin::testing::FakeTimeSource;

namespace {

// One run of the app as far as the practice screen goes: the plugin over the file, the screen.
struct Run {
    std::unique_ptr<PreferencesPlugin> plugin;
    std::unique_ptr<PracticeScreenState> state;

    Run(const QString &file, FakeTimeSource &time)
    {
        // The client is a shared instance. Dropping it before the new plugin is made keeps this
        // run from meeting the one used before.
        PreferencesClient::resetInstance();
        plugin = std::make_unique<PreferencesPlugin>(file);
        state = std::make_unique<PracticeScreenState>();
        // Clock and generator go in before start(), so that the day and the drawn questions do not
        // depend on the real date or on chance.
        state->setTimeSource(time);
        state->setRandom(PracticeRandom(11));
        state->start();
    }
    // The body fixes the order: first the screen, which works over the plugin, then the plugin,
    // and the shared client last. Left to the members' own destructors, screen and plugin would go
    // only after the client had been reset.
    ~Run()
    {
        state.reset();
        plugin.reset();
        PreferencesClient::resetInstance();
    }

    // Empty if no option differs from the answer, which a question with two distinct options rules
    // out.
    QString wrongOption() const
    {
        for (const QString &option : state->question().options) {
            if (option != state->question().answer)
                return option;
        }
        return {};
    }
};

// The same for tap practice.
struct TapRun {
    std::unique_ptr<PreferencesPlugin> plugin;
    std::unique_ptr<TypingPracticeKeyerState> state;

    // Set up and torn down in the same order as Run, for the same reasons.
    TapRun(const QString &file, FakeTimeSource &time)
    {
        PreferencesClient::resetInstance();
        plugin = std::make_unique<PreferencesPlugin>(file);
        state = std::make_unique<TypingPracticeKeyerState>();
        state->setTimeSource(time);
        state->setRandom(PracticeRandom(11));
        state->start();
    }
    ~TapRun()
    {
        state.reset();
        plugin.reset();
        PreferencesClient::resetInstance();
    }

    // Enters the pattern one mark at a time, then has it judged. The pattern need not fit the
    // question, which is how a wrong answer is given.
    void keyAndCheck(const QString &pattern)
    {
        for (const QChar mark : pattern)
            state->addMark(QString(mark));
        state->checkAnswer();
    }
};

// A value as the file holds it: a text as itself, anything else as JSON.
QString storedInFile(const QString &path, const char *key)
{
    // A missing file, unreadable content and a missing key each give an empty string. A caller can
    // therefore poll with QTRY_COMPARE until the value arrives, but an empty result alone does not
    // tell which of the three it was.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const auto values = PreferencesPlugin::readValues(bytes);
    if (!values || !values->contains(key))
        return {};
    const auto &value = (*values)[key];
    // A count stored as the number 2 comes back as "2", so callers can compare texts whatever the
    // stored type.
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

} // namespace

class TestPracticeRecordsRestart : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

private slots:
    void recordsSurviveARestart()
    {
        QVERIFY(_dir.isValid());
        const QString file = _dir.filePath(QStringLiteral("preferences.json"));
        FakeTimeSource time(QDateTime(QDate(2026, 3, 6), QTime(20, 0)));

        PracticeProgress progress;
        PracticeDailyProgress daily;
        QString weakSymbol;
        {
            // The first run lives in this block. Its end tears down screen and plugin, so the
            // second run has only the file to go by.
            Run first(file, time);
            QTRY_VERIFY(!first.state->isLoading());
            QVERIFY(first.state->hasStore());
            first.state->cycleMode(); // letters
            first.state->chooseAnswer(first.state->question().answer);
            first.state->nextQuestion();
            // Noted before the wrong answer below, as the weak symbol to expect after the restart.
            weakSymbol = first.state->question().answer;
            first.state->chooseAnswer(first.wrongOption());
            // The next day continues the streak.
            time.setDateTime(QDateTime(QDate(2026, 3, 7), QTime(8, 30)));
            first.state->nextQuestion();
            first.state->chooseAnswer(first.state->question().answer);
            // Copied out before the block ends, since the first run's state is gone by the time of
            // the comparison.
            progress = first.state->progress();
            daily = first.state->dailyProgress();
            // Every write has reached the file.
            QTRY_COMPARE(storedInFile(file, "practice.daily.history"),
                         detail::encodeDailyHistory(daily.history));
            // Writes land some time after the answers, so the run must not be torn down until they
            // are seen in the file.
            QTRY_COMPARE(storedInFile(file, "practice.progress.letters.symbolStats"),
                         detail::encodeSymbolStats(progress.symbolStats));
            // Two right answers: one on the 6th and one on the 7th.
            QTRY_COMPARE(storedInFile(file, "practice.progress.letters.correct"), QStringLiteral("2"));
        }

        Run second(file, time);
        QTRY_VERIFY(!second.state->isLoading());
        QCOMPARE(second.state->mode(), PracticeMode::letters);
        QCOMPARE(second.state->progress(), progress);
        QCOMPARE(second.state->dailyProgress(), daily);
        QCOMPARE(second.state->progress().correctCount, 2);
        QCOMPARE(second.state->progress().wrongCount, 1);
        // Practice on 6 and 7 March makes a streak of 2. The clock still stands at the 7th, when
        // one of the three answers was given, hence the count of 1 below.
        QCOMPARE(second.state->summary()->dailyStreak(), 2);
        QCOMPARE(second.state->summary()->todayCount(), 1);
        QCOMPARE(second.state->weakSymbols().size(), 1);
        QCOMPARE(second.state->weakSymbols().first().toMap().value("symbol").toString(), weakSymbol);
        // The hint was shown on the first run's first answer, and never again.
        second.state->chooseAnswer(second.state->question().answer);
        QVERIFY(!second.state->showNextHint());
    }

    void tapRecordsSurviveARestartApartFromListening()
    {
        QVERIFY(_dir.isValid());
        const QString file = _dir.filePath(QStringLiteral("tap-preferences.json"));
        FakeTimeSource time(QDateTime(QDate(2026, 3, 6), QTime(20, 0)));
        PracticeProgress progress;
        {
            TapRun first(file, time);
            QTRY_VERIFY(!first.state->isLoading());
            first.state->cycleMode(); // letters
            first.keyAndCheck(first.state->expectedMorse());
            QVERIFY(first.state->isCorrect());
            first.state->nextQuestion();
            // Morse letters have at most four marks, so six dots are wrong whatever letter was
            // asked.
            first.keyAndCheck(QStringLiteral("......"));
            QVERIFY(!first.state->isCorrect());
            progress = first.state->progress();
            QTRY_COMPARE(storedInFile(file, "typingPractice.progress.letters.symbolStats"),
                         detail::encodeSymbolStats(progress.symbolStats));
            QTRY_COMPARE(storedInFile(file, "typingPractice.selectedMode"), QStringLiteral("letters"));
        }

        TapRun second(file, time);
        QTRY_VERIFY(!second.state->isLoading());
        QCOMPARE(second.state->mode(), PracticeMode::letters);
        QCOMPARE(second.state->progress(), progress);
        // The right and the wrong answer both count, and the clock has not moved on from the 6th.
        QCOMPARE(second.state->summary()->todayCount(), 2);
        QCOMPARE(second.state->weakSymbols().size(), 1);
        // Listening practice finds nothing of it.
        QCOMPARE(storedInFile(file, "practice.selectedMode"), QString());
        QCOMPARE(storedInFile(file, "practice.daily.history"), QString());
    }
};

QTEST_MAIN(TestPracticeRecordsRestart)
#include "tst_practice_records_restart.moc"
