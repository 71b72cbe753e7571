/*
 * Checks the three helpers that turn moments into days, days into text keys and text back into
 * days. A day is always midnight UTC: dateOnly takes the calendar date of the moment in its own
 * time spec, formatDate writes it as a key and parseDate reads such a key or a full date and time.
 * Since parseDate returns an optional, text that is no date gives no value.
 */
#include "features/practice/practice_date.h"

#include <QTest>

using namespace zavrin;

// Runs with TZ=America/New_York (see CMakeLists.txt), west of UTC, so a local day and its UTC
// day differ in the evening.
class TestPracticeDate : public QObject {
    Q_OBJECT

    static QDateTime day(int year, int month, int dayOfMonth)
    {
        return QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0), Qt::UTC);
    }

private slots:
    // Runs before the other tests and stops them if the time zone is not the expected one. With
    // UTC as local time, the local and the UTC day would agree and the tests could not tell them
    // apart.
    void initTestCase()
    {
        QCOMPARE(QDateTime(QDate(2026, 3, 1), QTime(23, 30)).offsetFromUtc(), -5 * 3600);
    }

    void dateOnlyTakesTheLocalDay()
    {
        const QDateTime lateEvening(QDate(2026, 3, 1), QTime(23, 30));
        // 23:30 at five hours behind UTC is 04:30 on the 2nd, so a result of the 1st can only come
        // from the local date.
        QCOMPARE(lateEvening.toUTC().date(), QDate(2026, 3, 2));
        const QDateTime date = detail::dateOnly(lateEvening);
        QCOMPARE(date, day(2026, 3, 1));
        // Equal QDateTime values may differ in time spec, as only the instants are compared, so
        // the spec needs its own check.
        QCOMPARE(date.timeSpec(), Qt::UTC);
        // A date value keeps its own day.
        QCOMPARE(detail::dateOnly(date), date);
    }

    void formatDate_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("key");
        QTest::newRow("padded-month-and-day") << day(2026, 3, 7) << QStringLiteral("2026-03-07");
        // Years are padded to four digits, and longer ones are written in full, as 10000 below.
        QTest::newRow("year-987") << day(987, 1, 5) << QStringLiteral("0987-01-05");
        QTest::newRow("year-5") << day(5, 12, 31) << QStringLiteral("0005-12-31");
        QTest::newRow("five-digit-year") << day(10000, 2, 29) << QStringLiteral("10000-02-29");
    }

    void formatDate()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, key);
        QCOMPARE(detail::formatDate(date), key);
    }

    void parseDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: no date
        QTest::newRow("date-key") << QStringLiteral("2026-03-07") << day(2026, 3, 7);
        QTest::newRow("year-987") << QStringLiteral("0987-01-05") << day(987, 1, 5);
        // Without an offset the written date stands, however late the time.
        QTest::newRow("local-date-time") << QStringLiteral("2026-03-07T23:59:00") << day(2026, 3, 7);
        // With a zone given, the UTC day counts: it is still 6 March, 21:00, in New York, yet the
        // result is the 7th.
        QTest::newRow("utc-instant") << QStringLiteral("2026-03-07T02:00:00Z") << day(2026, 3, 7);
        // 23:00 at -05:00 is 04:00 UTC on the 8th, so the day differs from the one written.
        QTest::newRow("offset-instant") << QStringLiteral("2026-03-07T23:00:00-05:00") << day(2026, 3, 8);
        QTest::newRow("with-milliseconds") << QStringLiteral("2026-03-07T10:00:00.250") << day(2026, 3, 7);
        QTest::newRow("empty") << QString() << QDateTime();
        QTest::newRow("words") << QStringLiteral("yesterday") << QDateTime();
        // A day outside its month is refused and does not roll over into March.
        QTest::newRow("no-such-day") << QStringLiteral("2026-02-30") << QDateTime();
        QTest::newRow("month-13") << QStringLiteral("2026-13-01") << QDateTime();
        // The whole text has to be a date; a valid beginning is not enough.
        QTest::newRow("trailing-text") << QStringLiteral("2026-03-07x") << QDateTime();
    }

    void parseDate()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> parsed = detail::parseDate(text);
        // An invalid expected date stands for "no value", so one comparison covers both the
        // accepted and the refused texts.
        QCOMPARE(parsed.has_value(), expected.isValid());
        if (parsed) {
            QCOMPARE(*parsed, expected);
            QCOMPARE(parsed->timeSpec(), Qt::UTC);
        }
    }

    void formattedKeysParseBack()
    {
        // Includes a year below 1000, whose key reads back only with its leading zero, and a leap
        // day.
        for (const QDateTime &date : {day(987, 1, 5), day(2026, 12, 31), day(2024, 2, 29)})
            QCOMPARE(detail::parseDate(detail::formatDate(date)), std::optional(date));
    }
};

QTEST_APPLESS_MAIN(TestPracticeDate)
#include "tst_practice_date.moc"
