/*
 * Checks that a set's course order holds every symbol of its table once, that designed orders
 * begin with patterns that are easy to tell apart, and that lesson numbers, kinds and spellings
 * resolve as expected. The first two tests run over many sets through CourseOrder::forSet(), and
 * the helpers at the top measure likeness for the second of them. The last test pins single
 * values.
 */
#include "features/course/course_order.h"

#include "core/morse/morse_code_tables.h"

#include <QTest>

using namespace zavrin;

namespace {

// Edit distance of two patterns over their dots and dashes.
int elementDistance(const QString &a, const QString &b)
{
    // One row of the edit distance table is enough. Before round i, row[j] is the distance from
    // the first i - 1 elements of a to the first j of b, and diagonal keeps the old row[j - 1]
    // that was just overwritten. For ".-" against "-." the row goes from 0 1 2 to 1 1 1 and then 2
    // 1 2, which gives 2.
    QList<int> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Swaps dots and dashes without reversing, so ".--" becomes "-..". The distance does not cover
// this case: ".-" and "-." are mirror images but 2 apart. Other characters stay.
QString mirrored(QString pattern)
{
    for (QChar &c : pattern)
        c = c == u'.' ? u'-' : c == u'-' ? u'.' : c;
    return pattern;
}

} // namespace

class TestCourseOrder : public QObject {
    Q_OBJECT

private slots:
    void orderCoversTheTableExactlyOnce_data()
    {
        QTest::addColumn<MorseCodeSetId>("set");
        for (MorseCodeSetId set : allMorseCodeSets)
            QTest::newRow(qPrintable(morseCodeSetName(set))) << set;
    }
    void orderCoversTheTableExactlyOnce()
    {
        QFETCH(MorseCodeSetId, set);
        const CourseOrder &course = CourseOrder::forSet(set);
        QStringList table;
        for (const MorseCodeSetEntry &entry : entriesForMorseCodeSet(set))
            table.append(entry.symbol);
        if (set == MorseCodeSetId::vietnameseTelex) {
            // Its letters are International's; its own rows follow them.
            for (const MorseTable::Row &row : morseByText().rows())
                table.append(row.symbolText);
        }
        QStringList order = course.order();
        // The set drops duplicates, so a smaller size means that a symbol comes twice. Sorting
        // both lists then compares their content only, as a course may order it differently from
        // the table.
        QCOMPARE(QSet<QString>(order.begin(), order.end()).size(), order.size());
        order.sort();
        table.sort();
        QCOMPARE(order, table);
        // Every lesson symbol sounds different, and every symbol can be typed.
        QSet<QString> sounds;
        for (const QString &symbol : course.lessonSymbols())
            sounds.insert(course.morseFor(symbol));
        QCOMPARE(sounds.size(), course.lessonSymbols().size());
        for (const QString &symbol : course.order())
            QVERIFY2(!course.symbolForSpelling(symbol.toLower()).isEmpty(), qPrintable(symbol));
    }

    // Early lessons pair patterns a learner tells apart: no two of the first five are one
    // element apart or mirror images, and they are not all short.
    void designedOrdersStartWithDistinctPatterns_data()
    {
        QTest::addColumn<MorseCodeSetId>("set");
        for (MorseCodeSetId set : allMorseCodeSets) {
            // International begins with K and M, -.- and --, which are one element apart, so the
            // rule cannot hold for it; Telex shares its letters.
            if (set != MorseCodeSetId::international && set != MorseCodeSetId::vietnameseTelex)
                QTest::newRow(qPrintable(morseCodeSetName(set))) << set;
        }
    }
    void designedOrdersStartWithDistinctPatterns()
    {
        QFETCH(MorseCodeSetId, set);
        const CourseOrder &course = CourseOrder::forSet(set);
        const QStringList first = course.order().mid(0, 5);
        int longest = 0;
        for (qsizetype i = 0; i < first.size(); ++i) {
            const QString a = course.morseFor(first[i]);
            longest = std::max(longest, int(a.size()));
            for (qsizetype j = i + 1; j < first.size(); ++j) {
                const QString b = course.morseFor(first[j]);
                QVERIFY2(elementDistance(a, b) >= 2, qPrintable(first[i] + u' ' + first[j]));
                QVERIFY2(mirrored(a) != b, qPrintable(first[i] + u' ' + first[j]));
            }
        }
        QVERIFY(longest >= 4);
    }

    void lessonsAddOneSymbolEach()
    {
        const CourseOrder &international = CourseOrder::forSet(MorseCodeSetId::international);
        QCOMPARE(international.symbolsOfLesson(1), (QStringList{u"K"_qs, u"M"_qs}));
        // Lesson numbers start at 1 and the first lesson brings two symbols, so lesson 3 ends with
        // the fourth.
        QCOMPARE(international.newestSymbolOfLesson(3), u"R"_qs);
        QCOMPARE(international.lessonKind(international.symbolLessonCount() + 1), CourseLessonKind::words);
        QCOMPARE(international.lessonKind(international.lessonCount()), CourseLessonKind::callsigns);
        // Sound-alikes are typed as their twin: Cyrillic ё for Е, Telex keys for their row.
        QCOMPARE(CourseOrder::forSet(MorseCodeSetId::cyrillic).symbolForSpelling(u"ё"), u"Е"_qs);
        QCOMPARE(CourseOrder::forSet(MorseCodeSetId::vietnameseTelex).symbolForSpelling(u"aw"), u"ă"_qs);
        QCOMPARE(CourseOrder::forSet(MorseCodeSetId::japaneseWabun).symbolForSpelling(u"い"), u"イ"_qs);
        // Equal counts mean that Cyrillic has no word or callsign lessons after its symbols.
        QCOMPARE(CourseOrder::forSet(MorseCodeSetId::cyrillic).lessonCount(),
                 CourseOrder::forSet(MorseCodeSetId::cyrillic).symbolLessonCount());
    }
};

QTEST_APPLESS_MAIN(TestCourseOrder)
#include "tst_course_order.moc"
