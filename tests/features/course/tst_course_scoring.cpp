/*
 * Checks how typed text is matched against the groups sent: by the fewest missing, extra and
 * substituted symbols, not position by position. The table rows fix the distance, the percent that
 * follows from it, the errors in order and the groups handed back. Two further tests cover a very
 * long input and alphabets where several spellings count as one symbol.
 */
#include "features/course/course_scoring.h"

#include <QTest>

using namespace zavrin;

namespace {

// Makes each UTF-16 unit one symbol, so it suits only symbols of a single unit; longer ones must
// be listed by hand. Repeated spaces give no empty groups.
CourseGroups groupsOf(const QString &text)
{
    CourseGroups groups;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        QStringList group;
        for (const QChar c : word)
            group.append(QString(c));
        groups.append(group);
    }
    return groups;
}

} // namespace

class TestCourseScoring : public QObject {
    Q_OBJECT

private slots:
    void alignment_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("errors"); // sent>typed per error, "_" for none

        QTest::newRow("identical") << "KMKMK MMKKM" << "KMKMK MMKKM" << 0 << 100 << "";
        QTest::newRow("letter-case-does-not-count") << "KMKMK MMKKM" << "kmkmk mmKkm" << 0 << 100 << "";
        QTest::newRow("one-missing") << "KMKMK MMKKM" << "KMKM MMKKM" << 1 << 90 << "K>_";
        QTest::newRow("one-extra") << "KMKMK MMKKM" << "KMKMKK MMKKM" << 1 << 90 << "_>K";
        QTest::newRow("one-substituted") << "KMKMK MMKKM" << "KMKMK MMKRM" << 1 << 90 << "K>R";
        // A miss early in a group leaves the rest of it right.
        QTest::newRow("miss-does-not-shift-the-group") << "KMUKR" << "MUKR" << 1 << 80 << "K>_";
        // Five of 15 symbols are missing: 100 * 10 / 15 = 66.7, shown as 67.
        QTest::newRow("whole-group-missing") << "KMKMK MMKKM KKKMM" << "KMKMK KKKMM" << 5 << 67
                                             << "M>_ M>_ K>_ K>_ M>_";
        // Spaces the learner leaves out or adds cost nothing; only symbols are counted.
        QTest::newRow("groups-run-together") << "KMKMK MMKKM" << "KMKMKMMKKM" << 0 << 100 << "";
        QTest::newRow("stray-space-inside-a-group") << "KMKMK MMKKM" << "KM KMK MMKKM" << 0 << 100 << "";
        // Dropping the fourth and fifth symbols, M then K, would also cost 2. The row fixes which
        // of the equally short alignments is reported.
        QTest::newRow("run-together-with-a-miss") << "KMKMK MMKKM" << "KMKMMKKM" << 2 << 80 << "K>_ M>_";
        QTest::newRow("empty-input") << "KMKMK MMKKM" << "" << 10 << 0
                                     << "K>_ M>_ K>_ M>_ K>_ M>_ M>_ K>_ K>_ M>_";
        QTest::newRow("only-spaces") << "KM" << "   " << 2 << 0 << "K>_ M>_";
        // The first KM matches and the other 8 + 6 symbols are extra, so the errors outnumber the
        // two symbols sent.
        QTest::newRow("much-longer-than-sent") << "KM" << "KM KMKMKMKM KKKKKK" << 14 << 0
                                               << "_>K _>M _>K _>M _>K _>M _>K _>M _>K _>K _>K _>K _>K _>K";
    }
    void alignment()
    {
        QFETCH(QString, sent);
        QFETCH(QString, typed);
        QFETCH(int, distance);
        QFETCH(int, percent);
        QFETCH(QString, errors);

        const CourseScore score =
            scoreCourseSession(CourseOrder::forSet(MorseCodeSetId::international), groupsOf(sent), typed);
        QCOMPARE(score.distance, distance);
        QCOMPARE(score.accuracyPercent(), percent);
        // Extras can push the distance past the number sent: 1 - 14 / 2 would be -6, so accuracy
        // stops at 0.
        QCOMPARE(score.accuracy(), std::max(0.0, 1.0 - double(distance) / double(score.sentCount)));
        QStringList shown;
        // An empty sent side marks an extra symbol and an empty typed side a missed one.
        for (const CourseMark &mark : score.errors())
            shown.append((mark.sent.isEmpty() ? u"_"_qs : mark.sent) + u'>'
                         + (mark.typed.isEmpty() ? u"_"_qs : mark.typed));
        QCOMPARE(shown.join(u' '), errors);
        // Every sent group is in the result, in order.
        CourseGroups scored;
        for (const CourseGroupScore &group : score.groups) {
            // A scored group with nothing sent can hold only extras; it is passed over so that the
            // rest can be compared with the input.
            if (!group.sent.isEmpty())
                scored.append(group.sent);
        }
        QCOMPARE(scored, groupsOf(sent));
    }

    // A huge paste is scored as extra symbols, in little time and memory.
    void typingFarPastTheSessionIsExtra()
    {
        const CourseGroups sent = groupsOf(u"KMKMK MMKKM"_qs);
        const QString typed = u"KMKMK MMKKM "_qs + QString(200000, u'M');
        const CourseScore score = scoreCourseSession(CourseOrder::forSet(MorseCodeSetId::international), sent, typed);
        QCOMPARE(score.distance, 200000);
        QCOMPARE(score.accuracyPercent(), 0);
        // Every extra M has its own mark; the list is not shortened for long input.
        QCOMPARE(score.errors().size(), 200000);
    }

    void otherScriptsFoldTheirCaseAndSpellings()
    {
        const CourseOrder &cyrillic = CourseOrder::forSet(MorseCodeSetId::cyrillic);
        // Small letters match capitals, and a typed ё is accepted for the Е that was sent.
        const CourseScore score = scoreCourseSession(cyrillic, {{u"О"_qs, u"Е"_qs, u"Л"_qs}}, u"оёл"_qs);
        QCOMPARE(score.distance, 0);
        const CourseOrder &telex = CourseOrder::forSet(MorseCodeSetId::vietnameseTelex);
        // The two keys a and w together stand for the one symbol ă; counted singly they would give
        // at least one error.
        QCOMPARE(scoreCourseSession(telex, {{u"K"_qs, u"ă"_qs}}, u"kaw"_qs).distance, 0);
    }
};

QTEST_APPLESS_MAIN(TestCourseScoring)
#include "tst_course_scoring.moc"
