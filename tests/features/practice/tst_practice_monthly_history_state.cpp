// The monthly history's calendar and chosen day, and the daily streak panel's summary.
#include "features/practice/practice_element_keys.h"
#include "features/practice/practice_monthly_history_state.h"
#include "features/practice/practice_streak_summary.h"

#include "l10n/app_localizations.h"

#include "fake_time_source.h"

#include <QTest>
#include <QSignalSpy>
#include <QVariantMap>

#include <memory>

using namespace zavrin;

namespace {

// Midnight UTC is the form in which the state reports its chosen date, so expected values are
// built with this helper and not with localNoon().
QDateTime day(int year, int month, int dayOfMonth)
{
    return QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0), Qt::UTC);
}

// Without a time spec the value is local time, as a user's clock would give it. Noon keeps it well
// away from the change of day.
QDateTime localNoon(int year, int month, int dayOfMonth)
{
    return QDateTime(QDate(year, month, dayOfMonth), QTime(12, 0));
}

// A daily record with the given number of answers (right ones first) on the given day.
PracticeDailyProgress withAnswers(PracticeDailyProgress daily, const QDateTime &when, int right, int wrong)
{
    // recordPractice() returns the changed record and leaves the old one alone, so each result has
    // to be assigned back or the answer is lost.
    for (int i = 0; i < right; ++i)
        daily = daily.recordPractice(when, true);
    for (int i = 0; i < wrong; ++i)
        daily = daily.recordPractice(when, false);
    return daily;
}

// The daily streak panel's summary on a clock that stands at the given time.
struct ClockedSummary {
    // Declared before the summary on purpose: members are built in this order and destroyed in
    // reverse, so the clock outlasts the summary that was given it.
    testing::FakeTimeSource clock;
    PracticeStreakSummary summary;

    explicit ClockedSummary(const QDateTime &now) : clock(now) { summary.setTimeSource(clock); }
};

QVariantMap cell(const PracticeMonthlyHistoryState &state, int index)
{
    return state.days().at(index).toMap();
}

// Finds the cell by calendar date, whatever its time part. A date that is not in the calendar
// shown gives -1, which must not be passed on to cell(), since at() needs a valid index.
int indexOf(const PracticeMonthlyHistoryState &state, const QDate &date)
{
    const auto &cells = state.cells();
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (cells[i].date.date() == date)
            return int(i);
    }
    return -1;
}

} // namespace

class TestPracticeMonthlyHistoryState : public QObject {
    Q_OBJECT

    std::unique_ptr<AppLocalizations> _texts;

private slots:
    // QTest runs this once before the first test, so the tests can share the English texts. The
    // state gets only a raw pointer; ownership stays with _texts.
    void initTestCase() { _texts = AppLocalizations::load(AppLocale::fromTag(u"en")); }

    // The cell count is the days before the 1st back to Monday, plus the month, rounded up to
    // whole weeks. March 2026 starts on a Sunday: 6 + 31 = 37 gives 42. February 2021 fills
    // exactly 28, with no extra week. February 2024 starts on a Thursday: 3 + 29 = 32 gives 35.
    void calendarsRunFromMondayInWholeWeeks_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("cells");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("title");
        QTest::newRow("march-2026-starts-on-a-sunday")
            << QDate(2026, 3, 7) << 42 << QDate(2026, 2, 23) << QDate(2026, 4, 5) << "March 2026";
        QTest::newRow("february-2021-is-four-weeks")
            << QDate(2021, 2, 14) << 28 << QDate(2021, 2, 1) << QDate(2021, 2, 28) << "February 2021";
        QTest::newRow("february-2024-leap-year")
            << QDate(2024, 2, 29) << 35 << QDate(2024, 1, 29) << QDate(2024, 3, 3) << "February 2024";
        QTest::newRow("december-2026-runs-into-january")
            << QDate(2026, 12, 31) << 35 << QDate(2026, 11, 30) << QDate(2027, 1, 3) << "December 2026";
    }
    void calendarsRunFromMondayInWholeWeeks()
    {
        QFETCH(QDate, today);
        QFETCH(int, cells);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, title);
        PracticeMonthlyHistoryState state;
        state.setTexts(_texts.get());
        // Half past eleven at night is a different UTC day in zones west of Greenwich. The state
        // must keep the local calendar date and not convert the instant.
        state.open(PracticeDailyProgress{}, QDateTime(today, QTime(23, 30)));
        QCOMPARE(state.days().size(), cells);
        QCOMPARE(state.cells().first().date.date(), first);
        QCOMPARE(state.cells().last().date.date(), last);
        QCOMPARE(state.cells().first().date.date().dayOfWeek(), int(Qt::Monday));
        QCOMPARE(state.monthTitle(), title);
        // Today is chosen, in the month shown.
        QCOMPARE(state.selectedDate().date(), today);
        QCOMPARE(state.cells().at(state.selectedIndex()).date.date(), today);
        QVERIFY(cell(state, state.selectedIndex()).value("inMonth").toBool());
    }

    void weekdaysStartOnMonday()
    {
        PracticeMonthlyHistoryState state;
        state.setTexts(_texts.get());
        // The list begins with Monday in both languages, and setting other texts changes the names
        // at once, without reopening the calendar.
        QCOMPARE(state.weekdayNames(), (QStringList{"M", "T", "W", "T", "F", "S", "S"}));
        const auto german = AppLocalizations::load(AppLocale::fromTag(u"de"));
        state.setTexts(german.get());
        QCOMPARE(state.weekdayNames(), (QStringList{"M", "D", "M", "D", "F", "S", "S"}));
    }

    void theFourLooksOfADay()
    {
        // A day meets the goal from 20 answers on, right or wrong, and looks practised below that.
        // The February day is recorded last, out of calendar order, which does not matter because
        // a cell's look depends on its own day's counts.
        PracticeDailyProgress daily;
        daily = withAnswers(daily, localNoon(2026, 3, 2), 20, 0);
        daily = withAnswers(daily, localNoon(2026, 3, 3), 15, 4);
        daily = withAnswers(daily, localNoon(2026, 2, 27), 30, 0);
        PracticeMonthlyHistoryState state;
        state.setTexts(_texts.get());
        state.open(daily, localNoon(2026, 3, 7));

        const QVariantMap goalMet = cell(state, indexOf(state, QDate(2026, 3, 2)));
        QCOMPARE(goalMet.value("look").toString(), QStringLiteral("goalMet"));
        QCOMPARE(goalMet.value("count").toInt(), 20);
        QCOMPARE(goalMet.value("percent").toInt(), 100);

        const QVariantMap practised = cell(state, indexOf(state, QDate(2026, 3, 3)));
        QCOMPARE(practised.value("look").toString(), QStringLiteral("practised"));
        QCOMPARE(practised.value("count").toInt(), 19);
        // 15 of 19 is 78.9 percent, rounded to the nearest whole number and not cut down to 78.
        QCOMPARE(practised.value("percent").toInt(), 79);
        // The tool tip and the accessible name hold the same facts and differ only in the colon or
        // comma after the date.
        QCOMPARE(practised.value("toolTip").toString(), QStringLiteral("Mar 3: 19 answers, 79% correct"));
        QCOMPARE(practised.value("accessibleName").toString(), QStringLiteral("Mar 3, 19 answers, 79% correct"));

        QCOMPARE(cell(state, indexOf(state, QDate(2026, 3, 4))).value("look").toString(), QStringLiteral("empty"));
        // A day of the month before is shown faded, whatever its answers.
        const QVariantMap outside = cell(state, indexOf(state, QDate(2026, 2, 27)));
        // Thirty answers would meet the goal, but lying outside the month takes precedence over
        // it. The count itself is still reported.
        QCOMPARE(outside.value("look").toString(), QStringLiteral("outside"));
        QCOMPARE(outside.value("count").toInt(), 30);
        // A day without answers reads as 0%, so the accuracy must not divide by the zero count.
        QCOMPARE(cell(state, indexOf(state, QDate(2026, 3, 1))).value("toolTip").toString(),
                 QStringLiteral("Mar 1: 0 answers, 0% correct"));
    }

    void aDayOfTheMonthShowsItsDetails()
    {
        const PracticeDailyProgress daily = withAnswers({}, localNoon(2026, 3, 3), 15, 4);
        PracticeMonthlyHistoryState state;
        state.setTexts(_texts.get());
        state.open(daily, localNoon(2026, 3, 7));
        // Opening chooses today, 7 March, which has no answers, so the details start at zero
        // although another day of the month has some.
        QCOMPARE(state.selectedCount(), 0);

        state.selectDay(indexOf(state, QDate(2026, 3, 3)));
        // The chosen date comes back as midnight UTC even though both the record and the opening
        // time were given as local noon.
        QCOMPARE(state.selectedDate(), day(2026, 3, 3));
        QCOMPARE(state.selectedDateLabel(), QStringLiteral("Mar 3, 2026"));
        QCOMPARE(state.selectedCount(), 19);
        QCOMPARE(state.selectedCorrect(), 15);
        QCOMPARE(state.selectedWrong(), 4);
        QCOMPARE(state.selectedAccuracyPercent(), 79);
        // 19 answers out of the goal of 20. Wrong answers count towards the goal, so this is not
        // 15 of 20.
        QCOMPARE(state.selectedGoalRatio(), 0.95);
        QVERIFY(!state.selectedGoalMet());
    }

    void aDayOfANeighbouringMonthCannotBeChosen()
    {
        PracticeMonthlyHistoryState state;
        state.open(PracticeDailyProgress{}, localNoon(2026, 3, 7));
        // Attached after open(), so only the calls below can add to the count.
        QSignalSpy selections(&state, &PracticeMonthlyHistoryState::selectionChanged);
        state.selectDay(0); // Monday 23 February
        state.selectDay(int(state.cells().size()) - 1); // Sunday 5 April
        // An index outside the calendar is ignored just like a neighbouring month's day: no signal
        // and no change. This also makes the -1 of a failed search harmless to selectDay().
        state.selectDay(-1);
        state.selectDay(1000);
        QCOMPARE(selections.size(), 0);
        QCOMPARE(state.selectedDate(), day(2026, 3, 7));
    }

    // Going back from January has to change the year, and going back from a 31st must not spill
    // over into a shorter month. Forward moves stop at the month of the opening date, however
    // large the step.
    void changingMonthChoosesItsFirstDay_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QDate>("month");
        QTest::newRow("back-from-january-2027") << QDate(2027, 1, 20) << -1 << QDate(2026, 12, 1);
        QTest::newRow("back-from-a-31st") << QDate(2026, 3, 31) << -1 << QDate(2026, 2, 1);
        QTest::newRow("forward-stops-at-this-month") << QDate(2026, 12, 31) << 1 << QDate(2026, 12, 1);
        QTest::newRow("far-forward-stops-at-this-month") << QDate(2026, 1, 31) << 5 << QDate(2026, 1, 1);
    }
    void changingMonthChoosesItsFirstDay()
    {
        QFETCH(QDate, today);
        QFETCH(int, delta);
        QFETCH(QDate, month);
        PracticeMonthlyHistoryState state;
        state.open(PracticeDailyProgress{}, QDateTime(today, QTime(9, 0)));
        state.changeMonth(delta);
        QCOMPARE(state.visibleMonth().date(), month);
        // The first day is chosen even when the move was stopped: opened on 31 December and moved
        // by 1, the state stays in December but the choice jumps from the 31st to the 1st.
        QCOMPARE(state.selectedDate().date(), month);
        QVERIFY(cell(state, state.selectedIndex()).value("inMonth").toBool());
    }

    void theSheetShowsTheRecordAsOpened()
    {
        ClockedSummary clocked(localNoon(2026, 3, 7));
        PracticeStreakSummary &summary = clocked.summary;
        summary.update({}, withAnswers({}, localNoon(2026, 3, 7), 2, 0));
        PracticeMonthlyHistoryState state;
        // Opening takes the summary's record as it stands at that moment. The update below raises
        // the summary from 2 to 3 answers while the state goes on showing 2 until it is opened
        // again.
        state.open(&summary);
        QCOMPARE(state.selectedCount(), 2);
        summary.update({}, withAnswers(summary.dailyProgress(), localNoon(2026, 3, 7), 1, 0));
        QCOMPARE(state.selectedCount(), 2);
        state.open(&summary);
        QCOMPARE(state.selectedCount(), 3);
    }

    // The goal is 20 answers, so 15 + 4 gives 95 percent and 5 + 2 gives 35; 30 + 10 would be 200
    // and is held at 100. Accuracy is right answers over all answers: 5 of 7 is 71.4, rounded to
    // 71, and no answers at all give 0.
    void thePanelSummary_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("goalPercent");
        QTest::addColumn<bool>("goalMet");
        QTest::addColumn<int>("accuracy");
        QTest::newRow("no-answers-today") << 0 << 0 << 0 << false << 0;
        QTest::newRow("nineteen-is-95-percent") << 15 << 4 << 95 << false << 79;
        QTest::newRow("twenty-meets-the-goal") << 20 << 0 << 100 << true << 100;
        QTest::newRow("beyond-the-goal-stays-100") << 30 << 10 << 100 << true << 75;
        QTest::newRow("seven-of-twenty") << 5 << 2 << 35 << false << 71;
    }
    void thePanelSummary()
    {
        QFETCH(int, right);
        QFETCH(int, wrong);
        QFETCH(int, goalPercent);
        QFETCH(bool, goalMet);
        QFETCH(int, accuracy);
        // Yesterday's answers do not count for today.
        PracticeDailyProgress daily = withAnswers({}, localNoon(2026, 3, 6), 25, 0);
        daily = withAnswers(daily, localNoon(2026, 3, 7), right, wrong);
        // The clock stands ten hours after the answers, yet they still count, because today means
        // the calendar day and not an exact time.
        ClockedSummary clocked(QDateTime(QDate(2026, 3, 7), QTime(22, 0)));
        PracticeStreakSummary &summary = clocked.summary;
        summary.update({}, daily);
        QCOMPARE(summary.todayCount(), right + wrong);
        QCOMPARE(summary.goalPercent(), goalPercent);
        QCOMPARE(summary.goalMet(), goalMet);
        QCOMPARE(summary.todayAccuracyPercent(), accuracy);
    }

    void noPracticeYet()
    {
        ClockedSummary clocked(localNoon(2026, 3, 7));
        PracticeStreakSummary &summary = clocked.summary;
        summary.setTexts(_texts.get());
        // Two empty records stand for a user who has never practised. The date label is then empty
        // text, even though texts are set.
        summary.update({}, {});
        QVERIFY(!summary.hasPracticed());
        QCOMPARE(summary.lastPracticeDateLabel(), QString());
        QCOMPARE(summary.dailyStreak(), 0);
        QCOMPARE(summary.todayCount(), 0);

        summary.update(PracticeProgress{}.recordAnswer(true, "A"),
                       withAnswers({}, localNoon(2026, 3, 7), 1, 0));
        QVERIFY(summary.hasPracticed());
        QCOMPARE(summary.lastPracticeDateLabel(), QStringLiteral("Mar 7, 2026"));
        QCOMPARE(summary.dailyStreak(), 1);
        QCOMPARE(summary.correctRun(), 1);
    }

    // With a prefix, the name's first letter becomes a capital: "typing" and "dailyStreakStat"
    // give "typingDailyStreakStat". Without one, the plain key is the name itself, while the
    // optional key is empty. The reset button differs: without a prefix its key begins with
    // "practice".
    void elementKeysCarryThePrefix_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("prefixed");
        QTest::addColumn<QString>("optional");
        QTest::addColumn<QString>("reset");
        QTest::newRow("listening") << "" << "dailyStreakStat" << "" << "practiceResetProgressButton";
        QTest::newRow("tap") << "typing" << "typingDailyStreakStat" << "typingDailyStreakStat"
                             << "typingResetProgressButton";
    }
    void elementKeysCarryThePrefix()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, prefixed);
        QFETCH(QString, optional);
        QFETCH(QString, reset);
        const QString name = QStringLiteral("dailyStreakStat");
        QCOMPARE(detail::prefixedKey(prefix, name), prefixed);
        QCOMPARE(detail::optionalPrefixedKey(prefix, name), optional);
        QCOMPARE(detail::resetProgressButtonKey(prefix), reset);
    }
};

QTEST_MAIN(TestPracticeMonthlyHistoryState)
#include "tst_practice_monthly_history_state.moc"
