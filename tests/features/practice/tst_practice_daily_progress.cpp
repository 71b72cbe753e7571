/*
 * Checks how answers add up to daily streaks, counts per day and the cells of a month calendar.
 * Answers go in through recordPractice, which returns a new value and leaves the old one alone, so
 * the tests assign each result back before the next call. Moments go in as local time, while the
 * days that come out are midnight UTC carrying the local calendar date. The streak and calendar
 * tests are table driven, and the others build a short run of answers by hand.
 */
#include "features/practice/practice_daily_progress.h"

#include <QTest>

using namespace zavrin;

namespace {

// Noon local time of the day: the moment a screen would pass as "now".
QDateTime localNoon(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0));
}

// The form in which days are stored and compared. The UTC must be stated: local midnight in New
// York is a different instant, and a comparison with it would fail.
QDateTime dateValue(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::UTC);
}

} // namespace

// Runs with TZ=America/New_York (see CMakeLists.txt): days are local days, and the streak spans
// the March daylight-saving change.
class TestPracticeDailyProgress : public QObject {
    Q_OBJECT

private slots:
    void streak_data()
    {
        // Each answer day as yyyy-MM-dd[Thh:mm] local time; the streak and best after the last.
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<qint64>("streak");
        QTest::addColumn<qint64>("best");
        // The first answer ever starts the streak at 1, not 0.
        QTest::newRow("first-answer") << QStringList{"2026-03-01"} << qint64(1) << qint64(1);
        QTest::newRow("next-day") << QStringList{"2026-03-01", "2026-03-02"} << qint64(2) << qint64(2);
        QTest::newRow("same-day-again") << QStringList{"2026-03-01", "2026-03-02", "2026-03-02"} << qint64(2)
                                        << qint64(2);
        // The 3rd is left out, so the answer on the 4th starts again at 1, while the best keeps
        // the 2 reached before.
        QTest::newRow("gap-of-a-day") << QStringList{"2026-03-01", "2026-03-02", "2026-03-02", "2026-03-04"}
                                      << qint64(1) << qint64(2);
        QTest::newRow("month-end") << QStringList{"2026-02-27", "2026-02-28", "2026-03-01"} << qint64(3)
                                   << qint64(3);
        QTest::newRow("leap-day") << QStringList{"2024-02-28", "2024-02-29", "2024-03-01"} << qint64(3) << qint64(3);
        QTest::newRow("year-end") << QStringList{"2026-12-31", "2027-01-01"} << qint64(2) << qint64(2);
        // 8 March 2026 has only 23 hours in New York. Elapsed hours divided by 24 would give 0
        // whole days between its midnight and the next, so days have to be counted by the
        // calendar.
        QTest::newRow("daylight-saving-start") << QStringList{"2026-03-07T23:30", "2026-03-08T00:30", "2026-03-09"}
                                               << qint64(3) << qint64(3);
        // Twenty minutes apart but two days. In UTC both moments fall on 2 March, 04:50 and 05:10,
        // and would give a streak of 1.
        QTest::newRow("late-evening-is-still-that-day")
            << QStringList{"2026-03-01T23:50", "2026-03-02T00:10"} << qint64(2) << qint64(2);
        // A day before the last one does not continue the streak: the 4th and 5th make 2, then the
        // 3rd starts again at 1.
        QTest::newRow("clock-set-back") << QStringList{"2026-03-04", "2026-03-05", "2026-03-03"} << qint64(1)
                                        << qint64(2);
        // The last practice day moves back to the 3rd with the clock, so the 4th counts as the day
        // after it and the streak goes 1, 1, 2.
        QTest::newRow("after-clock-set-back") << QStringList{"2026-03-05", "2026-03-03", "2026-03-04"} << qint64(2)
                                              << qint64(2);
    }

    void streak()
    {
        QFETCH(QStringList, answers);
        QFETCH(qint64, streak);
        QFETCH(qint64, best);
        PracticeDailyProgress daily;
        for (const QString &answer : answers) {
            // Ten characters are a bare date, which is taken at noon; longer texts carry a time,
            // and without an offset Qt reads them as local.
            const QDateTime now = answer.size() == 10
                ? QDateTime(QDate::fromString(answer, Qt::ISODate), QTime(12, 0))
                : QDateTime::fromString(answer, Qt::ISODate);
            // Catches a mistyped table row here, before it could show up as a wrong streak.
            QVERIFY2(now.isValid() && now.timeSpec() == Qt::LocalTime, qPrintable(answer));
            daily = daily.recordPractice(now, false);
        }
        QCOMPARE(daily.currentStreak, streak);
        QCOMPARE(daily.bestStreak, best);
        // The day of the last answer given, not the latest day: "clock-set-back" ends on 3 March
        // although the 5th was recorded.
        const QDate lastDay = QDate::fromString(answers.last().left(10), Qt::ISODate);
        QCOMPARE(daily.lastPracticeDate, std::optional(QDateTime(lastDay, QTime(0, 0), Qt::UTC)));
    }

    void historyCountsPerDayInFirstPractisedOrder()
    {
        PracticeDailyProgress daily;
        daily = daily.recordPractice(localNoon(2026, 3, 5), true);
        daily = daily.recordPractice(localNoon(2026, 3, 3), false);
        daily = daily.recordPractice(localNoon(2026, 3, 5), false);
        daily = daily.recordPractice(QDateTime(QDate(2026, 3, 5), QTime(23, 59)), true);
        // The keys keep the order in which days were first practised; they are not sorted, and
        // further answers on the 5th do not move it.
        QCOMPARE(daily.history.keys(), QStringList({"2026-03-05", "2026-03-03"}));
        // Three answers fell on the 5th, right, wrong and right, the last at 23:59, so 2 right and
        // 1 wrong.
        QCOMPARE(daily.dayProgress(localNoon(2026, 3, 5)), (PracticeDayProgress{2, 1}));
        // A date value finds the same day as a local moment does, although midnight UTC is still
        // the evening before in New York.
        QCOMPARE(daily.dayProgress(dateValue(2026, 3, 3)), (PracticeDayProgress{0, 1}));
        QCOMPARE(daily.dayProgress(localNoon(2026, 3, 4)), PracticeDayProgress{});
    }

    void recordPracticeLeavesTheOldValue()
    {
        const PracticeDailyProgress before = PracticeDailyProgress{}.recordPractice(localNoon(2026, 3, 1), true);
        // The second copy shows whether recordPractice wrote into data that the values share.
        const PracticeDailyProgress copy = before;
        const PracticeDailyProgress after = before.recordPractice(localNoon(2026, 3, 2), true);
        QCOMPARE(before, copy);
        QCOMPARE(after.history.size(), 2);
    }

    void monthDays_data()
    {
        QTest::addColumn<QDateTime>("month");
        QTest::addColumn<int>("cells");
        QTest::addColumn<QDate>("firstCell");
        QTest::addColumn<QDate>("lastCell");
        // The number of cells before the 1st, and so also the index of the 1st.
        QTest::addColumn<int>("leading");
        // 1 March 2026 is a Sunday, so six February days come first: 6 + 31 = 37 cells, filled up
        // to six weeks, 42.
        QTest::newRow("march-2026-starts-on-sunday")
            << dateValue(2026, 3, 17) << 42 << QDate(2026, 2, 23) << QDate(2026, 4, 5) << 6;
        // Starts on a Monday and has 28 days, so there is no filling on either side and no extra
        // week.
        QTest::newRow("february-2021-exactly-four-weeks")
            << dateValue(2021, 2, 1) << 28 << QDate(2021, 2, 1) << QDate(2021, 2, 28) << 0;
        // Tuesday the 1st leaves one cell before it: 1 + 31 = 32, filled up to 35. The last day of
        // the month must still select that month.
        QTest::newRow("december-2026-into-next-year")
            << dateValue(2026, 12, 31) << 35 << QDate(2026, 11, 30) << QDate(2027, 1, 3) << 1;
        // In UTC this moment is already 1 March, 04:30; the calendar has to show February, the
        // local month.
        QTest::newRow("local-now-late-evening")
            << QDateTime(QDate(2026, 2, 28), QTime(23, 30)) << 35 << QDate(2026, 1, 26) << QDate(2026, 3, 1) << 6;
    }

    void monthDays()
    {
        QFETCH(QDateTime, month);
        QFETCH(int, cells);
        QFETCH(QDate, firstCell);
        QFETCH(QDate, lastCell);
        QFETCH(int, leading);
        const QList<PracticeMonthDaySummary> days = PracticeDailyProgress{}.monthDays(month);
        QCOMPARE(days.size(), cells);
        QCOMPARE(days.first().date, QDateTime(firstCell, QTime(0, 0), Qt::UTC));
        QCOMPARE(days.last().date, QDateTime(lastCell, QTime(0, 0), Qt::UTC));
        // Weeks run from Monday, 1 in Qt, to Sunday, 7.
        QCOMPARE(days.first().date.date().dayOfWeek(), 1);
        QCOMPARE(days.last().date.date().dayOfWeek(), 7);
        const qsizetype inMonth = std::count_if(days.begin(), days.end(),
                                                [](const PracticeMonthDaySummary &d) { return d.isCurrentMonth; });
        // Together with the unbroken run of days checked below, this count means that the month is
        // there in full and no neighbouring day is marked as part of it.
        QCOMPARE(inMonth, qsizetype(month.date().daysInMonth()));
        QVERIFY(days.value(leading).isCurrentMonth);
        QCOMPARE(days.value(leading).dayLabel, QStringLiteral("1"));
        if (leading > 0)
            QVERIFY(!days.value(leading - 1).isCurrentMonth);
        for (qsizetype i = 1; i < days.size(); ++i)
            QCOMPARE(days[i - 1].date.date().daysTo(days[i].date.date()), 1);
    }

    void monthDaysCarryEachDaysAnswers()
    {
        PracticeDailyProgress daily;
        // i % 4 is 0 for 0, 4, 8, 12 and 16, so of the 20 answers 5 are wrong and 15 right.
        for (int i = 0; i < 20; ++i)
            daily = daily.recordPractice(localNoon(2026, 3, 31), i % 4 != 0);
        // The first cell of the March calendar: days of the neighbouring month carry their answers
        // too.
        daily = daily.recordPractice(QDateTime(QDate(2026, 2, 23), QTime(0, 5)), true);
        const QList<PracticeMonthDaySummary> days = daily.monthDays(dateValue(2026, 3, 1));
        QCOMPARE(days.first().progress, (PracticeDayProgress{1, 0}));
        QVERIFY(!days.first().isCurrentMonth);
        QCOMPARE(days.first().dayLabel, QStringLiteral("23"));
        // Six February cells, then 30 days after the 1st: index 36 is 31 March.
        const PracticeMonthDaySummary &lastOfMarch = days[6 + 30];
        QCOMPARE(lastOfMarch.dayLabel, QStringLiteral("31"));
        QCOMPARE(lastOfMarch.progress, (PracticeDayProgress{15, 5}));
        // The 30th, right beside it, must stay empty, so the answers did not slip by a day.
        QCOMPARE(days[6 + 29].progress, PracticeDayProgress{});
    }
};

QTEST_APPLESS_MAIN(TestPracticeDailyProgress)
#include "tst_practice_daily_progress.moc"
