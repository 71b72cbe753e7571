/*
 * Draws practice sessions from fixed seeds and checks their contents: which symbols appear, how
 * often, in what group lengths and how many in all. The record passed to the generator supplies
 * earlier results, so a symbol that was often wrong can be set up as weak. Fixed seeds make the
 * frequency checks repeatable, but a change in how random numbers are used can shift the counts.
 */
#include "features/course/course_session.h"

#include <QTest>

using namespace zavrin;

class TestCourseSession : public QObject {
    Q_OBJECT

private slots:
    // A seeded session draws only the lesson's symbols, the newest at least as often as the
    // average symbol, and every symbol keeps coming (the floor) even when another is weak.
    void drawsTheLessonsSymbolsWeightedToTheNewest_data()
    {
        QTest::addColumn<MorseCodeSetId>("set");
        QTest::addColumn<int>("lesson");
        QTest::addColumn<int>("groupLength");
        QTest::addColumn<bool>("firstIsWeak");
        QTest::newRow("international-1") << MorseCodeSetId::international << 1 << 5 << false;
        // A group length of 0 asks for random lengths, which the test expects to stay between 2
        // and 7.
        QTest::newRow("international-8-random-lengths") << MorseCodeSetId::international << 8 << 0 << false;
        QTest::newRow("cyrillic-5-first-weak") << MorseCodeSetId::cyrillic << 5 << 5 << true;
        QTest::newRow("wabun-12") << MorseCodeSetId::japaneseWabun << 12 << 5 << false;
        // Lessons count from 1, so the number of symbol lessons is also the last one, with the
        // whole set in play.
        QTest::newRow("telex-last") << MorseCodeSetId::vietnameseTelex
                                    << CourseOrder::forSet(MorseCodeSetId::vietnameseTelex).symbolLessonCount() << 0
                                    << false;
    }
    void drawsTheLessonsSymbolsWeightedToTheNewest()
    {
        QFETCH(MorseCodeSetId, set);
        QFETCH(int, lesson);
        QFETCH(int, groupLength);
        QFETCH(bool, firstIsWeak);
        const CourseOrder &order = CourseOrder::forSet(set);
        const QStringList symbols = order.symbolsOfLesson(lesson);
        CourseRecord record;
        // Sent 200 times and right 20 times, the first symbol stands at 10 %, which must not crowd
        // the others out.
        if (firstIsWeak)
            record.symbols.insert(symbols.first(), {200, 20});

        // In order: set, lesson, minutes, group length, words per minute and seed.
        const CourseSessionOptions options{set, lesson, 5, groupLength, 10, 1234};
        const CourseGroups groups = CourseSessionGenerator(options.seed).generate(options, record);
        QHash<QString, int> counts;
        int total = 0;
        for (const QStringList &group : groups) {
            QVERIFY(group.size() >= 2 && group.size() <= 7);
            if (groupLength > 0)
                QCOMPARE(group.size(), groupLength);
            for (const QString &symbol : group) {
                QVERIFY2(symbols.contains(symbol), qPrintable(symbol));
                ++counts[symbol];
                ++total;
            }
        }
        // A word counts as five symbols, so the session needs at least 250; it may run over, as
        // when the last group is completed.
        QVERIFY(total >= 5 * 10 * 5); // five minutes at 10 WPM
        const QString newest = order.newestSymbolOfLesson(lesson);
        // This is count >= total / symbols without the rounding of a division: with 10 symbols and
        // 250 drawn, the newest must come at least 25 times.
        QVERIFY(counts.value(newest) * symbols.size() >= total);
        // In lessons of more than ten symbols, one that never appears does not fail the test.
        if (symbols.size() <= 10) {
            for (const QString &symbol : symbols)
                QVERIFY2(counts.value(symbol) > 0, qPrintable(symbol));
        }
        // The same seed draws the same session.
        QCOMPARE(CourseSessionGenerator(options.seed).generate(options, record), groups);
    }

    void wordAndCallsignLessons()
    {
        const CourseOrder &order = CourseOrder::forSet(MorseCodeSetId::international);
        const QStringList words{u"CQ"_qs, u"TEST"_qs};
        // The lesson after the last symbol lesson sends words; the final lesson of the order sends
        // callsigns.
        CourseSessionOptions options{MorseCodeSetId::international, order.symbolLessonCount() + 1, 1, 5, 10, 7};
        // Group length 5 does not apply here: a group is one whole word from the list, so CQ makes
        // a group of two.
        for (const QStringList &group : CourseSessionGenerator(7).generate(options, {}, words))
            QVERIFY(words.contains(group.join(QString())));
        options.lesson = order.lessonCount();
        // One or two letters, a digit, then one to three letters, as in K1ABC. The words passed in
        // have no digit, so a word sent in this lesson would fail.
        static const QRegularExpression callsign(u"^[A-Z]{1,2}[0-9][A-Z]{1,3}$"_qs);
        for (const QStringList &group : CourseSessionGenerator(7).generate(options, {}, words))
            QVERIFY2(callsign.match(group.join(QString())).hasMatch(), qPrintable(group.join(QString())));
    }
};

QTEST_APPLESS_MAIN(TestCourseSession)
#include "tst_course_session.moc"
