// The keying figures per day in the preferences: lines that do not read are skipped, a day
// replaces the one of its date, the oldest go beyond the limit, and a day and a session
// combine weighted by their marks.
#include "keyboard/keying_day_store.h"

#include "core/storage/fake_preferences_channel.h"
#include "core/storage/preferences_client.h"
#include "engine/task_wait.h"

#include <QTest>
#include <QVariantMap>

using namespace zavrin;
using testing::FakePreferencesChannel;

namespace {

KeyingDayStore loadStore()
{
    // The test's fake channel must exist before this call. Resetting the shared client makes
    // load() ask that channel instead of answering with values kept from an earlier test.
    PreferencesClient::resetInstance();
    return waitForTask(KeyingDayStore::load());
}

// Sets only two of the figures. The others stay empty, which the checks on missing and one-sided
// figures rely on.
KeyingDay day(QDate date, int marks, double wpm, double dashDot)
{
    KeyingDay d{date, marks, {}};
    d.statistics.wpm = wpm;
    d.statistics.dashDotRatio = dashDot;
    return d;
}

} // namespace

class TestKeyingDayStore : public QObject {
    Q_OBJECT

private slots:
    void readsOnlyWhatReads_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("days");
        // Ten fields: the date, the marks and eight figures, each of which may be "-" as in the
        // next row.
        const QString good = QStringLiteral("2026-12-17 40 60 20 2.9 1.1 3.2 6.5 0.1 0.08");
        QTest::newRow("one-day") << QVariant(QStringList{good}) << 1;
        QTest::newRow("missing-figures") << QVariant(QStringList{good, QStringLiteral("2026-12-18 40 - - - - - - - -")}) << 2;
        // Month 13, marks that are no number, nine fields instead of ten, and a negative figure:
        // each costs only its own line, and the good one stays.
        QTest::newRow("bad-lines-skipped")
            << QVariant(QStringList{good, QStringLiteral("2026-13-01 40 60 20 3 1 3 7 0 0"),
                                    QStringLiteral("2026-12-18 forty 60 20 3 1 3 7 0 0"),
                                    QStringLiteral("2026-12-18 40 60 20 3 1 3 7 0"),
                                    QStringLiteral("2026-12-18 40 60 20 -3 1 3 7 0 0")})
            << 1;
        QTest::newRow("another-type") << QVariant(QStringLiteral("2026-12-17")) << 0;
    }
    void readsOnlyWhatReads()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, days);
        FakePreferencesChannel host({{KeyingDayStore::daysKey, stored}});
        QCOMPARE(loadStore().readDays().size(), days);
    }

    void aDayReplacesItsDateAndTheOldestGo()
    {
        FakePreferencesChannel host;
        const KeyingDayStore store = loadStore();
        const QDate first(2026, 1, 1);
        // Writes maxDays + 1 days from the newest back to January 1, so the dates, not the order
        // of writing, must decide what is oldest.
        for (int i = KeyingDayStore::maxDays; i >= 0; --i)
            QVERIFY(waitForTask(store.writeDay(day(first.addDays(i), 10, 20, 3))));
        QVERIFY(waitForTask(store.writeDay(day(first.addDays(5), 12, 25, 2.5))));
        const QList<KeyingDay> days = store.readDays();
        QCOMPARE(days.size(), KeyingDayStore::maxDays);
        // Oldest first; the first day went.
        QCOMPARE(days.first().date, first.addDays(1));
        QCOMPARE(days.last().date, first.addDays(KeyingDayStore::maxDays));
        // January 1 went, so index 0 is day 1 and index 4 is day 5, the one written twice.
        QCOMPARE(days[4].marks, 12);
        QCOMPARE(*days[4].statistics.dashDotRatio, 2.5);
        QVERIFY(!days[4].statistics.letterGapRatio);
    }

    void figuresCombineByTheirMarks()
    {
        const QDate today(2026, 12, 18);
        KeyingDay before = day(today, 30, 20, 3.2);
        KeyingDay session = day(today, 10, 10, 2.4);
        session.statistics.wordGapRatio = 6;
        const KeyingDay both = KeyingDay::combined(before, session);
        QCOMPARE(both.marks, 40);
        // (30 * 20 + 10 * 10) / 40 = 17.5 for the speed, and (30 * 3.2 + 10 * 2.4) / 40 = 3.0 for
        // the dash.
        QCOMPARE(*both.statistics.wpm, 17.5);
        QCOMPARE(*both.statistics.dashDotRatio, 3.0);
        // A figure only one side has is that side's.
        QCOMPARE(*both.statistics.wordGapRatio, 6.0);
    }
};

QTEST_GUILESS_MAIN(TestKeyingDayStore)
#include "tst_keying_day_store.moc"
