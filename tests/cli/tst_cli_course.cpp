// Runs the real zavrin-morse order, lesson and score: they give what the app's course model
// gives for the same set, lesson and seed, and refuse bad input with exit status 2.
#include "core/morse/morse_codec.h"
#include "core/morse/morse_tone_generator.h"
#include "features/course/course_session.h"

#include "cli_runner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using zavrin::testing::runTool;
using zavrin::testing::ToolResult;

using namespace zavrin;

// The tests run the order, lesson and score commands and hold their output to the course model
// linked into this program. everySetMatchesTheApp chains all three for one code set: it compares
// the lesson order, draws a lesson with a fixed seed, rebuilds its text and sound in process, and
// feeds the drawn text back to score. The score tests use hand-counted texts instead, since they
// check the alignment and the percentage. badInput covers the refusals, each with status 2 and a
// telling part of the message.
class TestCliCourse : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

private slots:
    void everySetMatchesTheApp_data()
    {
        QTest::addColumn<MorseCodeSetId>("set");
        QTest::addColumn<int>("lesson");
        for (MorseCodeSetId set : allMorseCodeSets)
            QTest::newRow(qPrintable(morseCodeSetName(set))) << set << 3;
        // One past the last symbol lesson, so this row reaches the first lesson that comes after
        // the single symbols.
        QTest::newRow("international-words")
            << MorseCodeSetId::international << CourseOrder::forSet(MorseCodeSetId::international).symbolLessonCount() + 1;
    }
    void everySetMatchesTheApp()
    {
        QFETCH(MorseCodeSetId, set);
        QFETCH(int, lesson);
        const QString name = morseCodeSetName(set);
        const CourseOrder &order = CourseOrder::forSet(set);

        const ToolResult ordered = runTool({u"order"_qs, u"--set"_qs, name});
        QCOMPARE(ordered.exitCode, 0);
        QCOMPARE(ordered.out(), order.order().join(u' ') + u'\n');

        const QString wav = _dir.filePath(name + u".wav"_qs);
        const ToolResult drawn = runTool({u"lesson"_qs, u"--set"_qs, name, u"--lesson"_qs, QString::number(lesson),
                                          u"--seed"_qs, u"99"_qs, u"--groups"_qs, u"random"_qs, u"--wav"_qs, wav});
        QCOMPARE(drawn.exitCode, 0);
        // The command line names no minutes and no speeds, so the comparisons below also hold the
        // tool's defaults to the values written here. Seed 99 must be the same in the command, in
        // these options and in the generator.
        const CourseSessionOptions options{set, lesson, 1, 0, 10, 99};
        // The empty record means the tool has to draw as for a learner with no earlier results.
        const CourseGroups groups = CourseSessionGenerator(99).generate(options, CourseRecord{});
        QCOMPARE(drawn.out(), courseGroupsText(groups) + u'\n');
        // The equality above would still hold if courseGroupsText itself put in double spaces, so
        // this is checked separately.
        QVERIFY(!drawn.out().contains(u"  "_qs));
        // The sound: the course's 20 WPM characters at 10 WPM overall.
        QFile file(wav);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString morse = MorseCodec::normalizeMorseSpacing(courseGroupsMorse(order, groups));
        // The whole file is compared, header included. The pattern goes through
        // normalizeMorseSpacing first, and a difference in spacing would change the length of the
        // pauses.
        QVERIFY(file.readAll() == MorseToneGenerator(44100).buildWav(morse, MorseAudioSettings(20, 700, 10, 0)));

        // What was sent, copied perfectly, scores 100 %.
        const ToolResult perfect =
            runTool({u"score"_qs, u"--set"_qs, name, u"--sent"_qs, u"-"_qs, u"--typed"_qs, courseGroupsText(groups)},
                    drawn.stdoutBytes);
        // The sent text arrives on standard input with its final newline and the typed text has
        // none, so this also shows that the newline is not scored. Comparing the full output rules
        // out any error lines after the percentage.
        QCOMPARE(perfect.out(), u"accuracy 100%\n"_qs);
    }

    void score_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        // Ten symbols are sent; the fifth is left out and the ninth is wrong, so 8 of 10 gives
        // 80%. Case is ignored, the space is not counted, and errors are listed in the order of
        // the text.
        QTest::newRow("plain") << QStringList{"--sent", "KMKMK MMKKM", "--typed", "kmkm mmkrm"}
                               << "accuracy 80%\nK missing\nK typed as R\n";
        // An extra symbol costs as much as a wrong one: one error against two sent symbols gives
        // 50%.
        QTest::newRow("extra") << QStringList{"--sent", "KM", "--typed", "KMM"} << "accuracy 50%\nM extra\n";
        QTest::newRow("nothing-typed") << QStringList{"--sent", "KM", "--typed", ""}
                                       << "accuracy 0%\nK missing\nM missing\n";
        // Four errors against one sent symbol would fall below zero, so the percentage stops at 0
        // while each extra is still listed.
        QTest::newRow("far-more-typed") << QStringList{"--sent", "K", "--typed", "K MMMM"}
                                        << "accuracy 0%\nM extra\nM extra\nM extra\nM extra\n";
        // Two of three are right, 66.7%, which is rounded to 67. The lower-case Cyrillic input
        // shows that case folding is not limited to Latin letters.
        QTest::newRow("cyrillic") << QStringList{"--set", "russian", "--sent", "ОАД", "--typed", "оал"}
                                  << "accuracy 67%\nД typed as Л\n";
    }
    void score()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        const ToolResult r = runTool(QStringList{u"score"_qs} + args);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out(), out);
        QVERIFY(r.err.isEmpty());
    }

    void scoreJson()
    {
        // The typed text runs the two groups together, yet that is no error: only K typed as R and
        // the extra X count, so 10 sent symbols give 80%.
        const ToolResult r = runTool({u"score"_qs, u"--json"_qs, u"--sent"_qs, u"KMKMK MMKKM"_qs, u"--typed"_qs,
                                      u"KMKMKMMKRM X"_qs});
        QCOMPARE(r.exitCode, 0);
        const QJsonObject result = QJsonDocument::fromJson(r.stdoutBytes).object();
        QCOMPARE(result.value("accuracy").toInt(), 80);
        const QJsonArray errors = result.value("errors").toArray();
        QCOMPARE(errors.size(), 2);
        QCOMPARE(errors[0].toObject(), (QJsonObject{{"sent", "K"}, {"typed", "R"}}));
        // An extra symbol has no sent counterpart, and JSON shows this as an empty string rather
        // than a missing key.
        QCOMPARE(errors[1].toObject(), (QJsonObject{{"sent", ""}, {"typed", "X"}}));
    }

    void badInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("order-argument") << QStringList{"order", "greek"} << "unexpected argument greek";
        QTest::newRow("order-unknown-set") << QStringList{"order", "--set", "klingon"} << "klingon";
        QTest::newRow("lesson-missing") << QStringList{"lesson", "--set", "greek"} << "missing --lesson K (1 to 42";
        // Zero lies just below the first lesson. No --set is given, so the 55 in the message
        // belongs to the default set.
        QTest::newRow("lesson-zero") << QStringList{"lesson", "--lesson", "0"} << "a lesson from 1 to 55";
        QTest::newRow("lesson-past-the-last") << QStringList{"lesson", "--set", "hebrew", "--lesson", "35"}
                                              << "a lesson from 1 to 34";
        QTest::newRow("minutes") << QStringList{"lesson", "--lesson", "1", "--minutes", "0"} << "--minutes must be";
        QTest::newRow("groups") << QStringList{"lesson", "--lesson", "1", "--groups", "4"} << "5 or random";
        QTest::newRow("seed") << QStringList{"lesson", "--lesson", "1", "--seed", "-1"} << "--seed must be";
        // The overall speed is reached by stretching pauses around the characters, so it cannot be
        // higher than the character speed.
        QTest::newRow("effective-above-wpm") << QStringList{"lesson", "--lesson", "1", "--wpm", "8", "--effective-wpm", "10"}
                                             << "--effective-wpm must be";
        // Standard output already carries the text of the drawn groups, so the sound cannot go
        // there as well.
        QTest::newRow("wav-to-stdout") << QStringList{"lesson", "--lesson", "1", "--wav", "-"} << "--wav needs a file";
        QTest::newRow("wav-nowhere") << QStringList{"lesson", "--lesson", "1", "--wav", "/nonexistent/dir/x.wav"}
                                     << "cannot write /nonexistent/dir/x.wav";
        QTest::newRow("score-no-typed") << QStringList{"score", "--sent", "KM"} << "give both";
        // A blank text holds no symbols, which would leave the percentage without a divisor.
        QTest::newRow("score-nothing-sent") << QStringList{"score", "--sent", " ", "--typed", "KM"}
                                            << "nothing to score against";
        // Standard input can be read only once, so it cannot supply both texts.
        QTest::newRow("score-both-stdin") << QStringList{"score", "--sent", "-", "--typed", "-"} << "only one";
    }
    void badInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const ToolResult r = runTool(args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestCliCourse)
#include "tst_cli_course.moc"
