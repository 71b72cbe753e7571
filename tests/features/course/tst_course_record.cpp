/*
 * Checks when a session opens the next lesson, how a scored session changes a record, and how the
 * parts of a record survive being stored as text. The session test feeds a real score from
 * scoreCourseSession into afterSession, so a change in scoring can fail here too. Each test builds
 * its own values and shares nothing with the others.
 */
#include "features/course/course_record.h"
#include "features/course/course_scoring.h"

#include <QTest>

using namespace zavrin;

class TestCourseRecord : public QObject {
    Q_OBJECT

private slots:
    void unlockBoundaries_data()
    {
        QTest::addColumn<int>("accuracy"); // percent of 100 sent
        QTest::addColumn<int>("newest");   // percent of 100 times the newest was sent
        QTest::addColumn<bool>("unlocks");
        QTest::newRow("89-80") << 89 << 80 << false;
        QTest::newRow("90-80") << 90 << 80 << true;
        // Both limits must be met: a perfect session still does not unlock when the newest symbol
        // was right only 79 times of 100.
        QTest::newRow("90-79") << 90 << 79 << false;
        QTest::newRow("100-79") << 100 << 79 << false;
        QTest::newRow("100-100") << 100 << 100 << true;
    }
    void unlockBoundaries()
    {
        QFETCH(int, accuracy);
        QFETCH(int, newest);
        QFETCH(bool, unlocks);
        // The function takes counts, not percents: for 89 it gets 1000 symbols sent with 10 * 11 =
        // 110 errors.
        QCOMPARE(courseSessionUnlocks(1000, 10 * (100 - accuracy), 100, newest), unlocks);
    }

    void aSessionGrowsTheRecordAndUnlocks()
    {
        const CourseOrder &order = CourseOrder::forSet(MorseCodeSetId::international);
        // Lesson 2 adds U: 10 sent, one wrong (U heard as A): 90 %, U right 4 times of 5.
        const CourseGroups sent{{u"K"_qs, u"U"_qs, u"M"_qs, u"U"_qs, u"U"_qs}, {u"U"_qs, u"K"_qs, u"M"_qs, u"U"_qs, u"K"_qs}};
        const CourseScore score = scoreCourseSession(order, sent, u"KUMUU AKMUK"_qs);
        QCOMPARE(score.accuracyPercent(), 90);
        // The first two values are the unlocked and the chosen lesson, both 2; the counts,
        // confusions and history start empty.
        const CourseRecord lessonTwo{2, 2, {}, {}, {}};
        const CourseRecord after = lessonTwo.afterSession(order, 2, score);
        // Both values sit exactly on their limits, 90 % overall and 4 of 5 = 80 % for U, so this
        // fails if either comparison becomes strict.
        QCOMPARE(after.unlockedLesson, 3);
        QCOMPARE(after.lesson, 3);
        QCOMPARE(after.symbols.value(u"U"_qs), (CourseSymbolCounts{5, 4}));
        QCOMPARE(after.confusions.value(std::pair(u"U"_qs, u"A"_qs)), 1);
        // The result is filed under the lesson that was played, 2, not under lesson 3 that it
        // opened.
        QCOMPARE(after.history.value(2), QList<int>({90}));
        // A worse session keeps the lesson.
        const CourseScore worse = scoreCourseSession(order, sent, u"KUMUU AKMAK"_qs);
        // U is now heard as A twice: 8 of 10 right overall and 3 of 5 for U, both under the
        // limits.
        QCOMPARE(lessonTwo.afterSession(order, 2, worse).unlockedLesson, 2);
    }

    // Stored forms read back; anything malformed costs only itself.
    void storedFormsForgive()
    {
        CourseRecord record;
        record.symbols.insert(u"K"_qs, {3, 2});
        record.confusions.insert({u"K"_qs, u"R"_qs}, 1);
        record.history.insert(1, {80, 95});
        QCOMPARE(detail::decodeCourseSymbols(detail::encodeCourseSymbols(record.symbols)), record.symbols);
        QCOMPARE(detail::decodeCourseConfusions(detail::encodeCourseConfusions(record.confusions)), record.confusions);
        QCOMPARE(detail::decodeCourseHistory(detail::encodeCourseHistory(record.history)), record.history);

        // Only K survives: M has a negative count, U is not an object, and R claims more right
        // than sent.
        QCOMPARE(detail::decodeCourseSymbols(u"{\"K\":{\"sent\":3,\"right\":2},\"M\":{\"sent\":-1,\"right\":0},"
                                             "\"U\":[1],\"R\":{\"sent\":1,\"right\":4}}"_qs),
                 (QMap<QString, CourseSymbolCounts>{{u"K"_qs, {3, 2}}}));
        QCOMPARE(detail::decodeCourseSymbols(u"not json"_qs), (QMap<QString, CourseSymbolCounts>{}));
        QCOMPARE(detail::decodeCourseConfusions(u"[{\"sent\":\"K\",\"typed\":\"R\",\"count\":2},{\"sent\":1}]"_qs).size(), 1);
        const QMap<int, QList<int>> forgiven{{1, {90, 70}}};
        // Within a list the text and the 101 are dropped and the rest keeps its order; a key that
        // is no number or a value that is no list loses the whole entry.
        QCOMPARE(detail::decodeCourseHistory(u"{\"1\":[90,\"x\",101,70],\"x\":[1],\"2\":5}"_qs), forgiven);
    }
};

QTEST_APPLESS_MAIN(TestCourseRecord)
#include "tst_course_record.moc"
