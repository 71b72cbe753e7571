/*
 * Checks the small value types that hold right and wrong counts: how they are read from JSON,
 * written back, increased and turned into percentages and ratios. Most tests come in pairs, where
 * a _data function lists inputs with expected results and the function of the same name runs once
 * per row. Symbol and day counts go through the same JSON rows, since both must read stored data
 * alike. Many rows sit at the edge of the 64-bit range, where plain addition would overflow.
 */
#include "features/practice/practice_day_progress.h"
#include "features/practice/practice_symbol_mistake.h"
#include "features/practice/practice_symbol_progress.h"

#include <nlohmann/json.hpp>

// QTest declares a comparison for qfloat16 that json values are matched against: it needs
// the whole type.
#include <QFloat16>
#include <QTest>

using namespace zavrin;

namespace {
// 9223372036854775807. Adding one to it is undefined behaviour for a signed integer, so the code
// under test must not simply add.
constexpr qint64 largest = std::numeric_limits<qint64>::max();
} // namespace

class TestPracticeSymbolProgress : public QObject {
    Q_OBJECT

private slots:
    // Only a whole number from 0 up to the largest qint64 is taken. A member that is missing or
    // anything else reads as 0, and the other member keeps its value.
    void fromJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("correct");
        QTest::addColumn<qint64>("wrong");
        QTest::newRow("plain") << R"({"correct":3,"wrong":2})" << qint64(3) << qint64(2);
        QTest::newRow("members-in-any-order") << R"({"wrong":2,"correct":3})" << qint64(3) << qint64(2);
        QTest::newRow("string-and-negative") << R"({"correct":"3","wrong":-1})" << qint64(0) << qint64(0);
        // The parser stores 3.0 as a floating-point number, and the type decides, not the value,
        // so it reads as 0.
        QTest::newRow("real-even-if-whole") << R"({"correct":3.0,"wrong":1})" << qint64(0) << qint64(1);
        QTest::newRow("missing-member") << R"({"wrong":4})" << qint64(0) << qint64(4);
        QTest::newRow("bool-and-null") << R"({"correct":true,"wrong":null})" << qint64(0) << qint64(0);
        // This is the largest unsigned 64-bit number. A plain cast to qint64 would turn it into
        // -1; it has to read as 0 and leave the 7 alone.
        QTest::newRow("too-large-for-a-count") << R"({"correct":18446744073709551615,"wrong":7})"
                                               << qint64(0) << qint64(7);
        QTest::newRow("largest-count") << R"({"correct":9223372036854775807,"wrong":0})"
                                       << std::numeric_limits<qint64>::max() << qint64(0);
        // Valid JSON of the wrong kind gives zero counts and no exception.
        QTest::newRow("not-an-object") << R"([3,2])" << qint64(0) << qint64(0);
        QTest::newRow("number") << R"(5)" << qint64(0) << qint64(0);
    }

    void fromJson()
    {
        QFETCH(QString, json);
        QFETCH(qint64, correct);
        QFETCH(qint64, wrong);
        const auto value = nlohmann::ordered_json::parse(json.toStdString());
        QCOMPARE(PracticeSymbolProgress::fromJson(value), (PracticeSymbolProgress{correct, wrong}));
        QCOMPARE(PracticeDayProgress::fromJson(value), (PracticeDayProgress{correct, wrong}));
    }

    void toJsonKeepsMemberOrder()
    {
        // The output is compared as text, so the order of the members and the lack of spaces both
        // count. A count of zero is written too, not left out.
        QCOMPARE(PracticeSymbolProgress({7, 0}).toJson().dump(), std::string(R"({"correct":7,"wrong":0})"));
        QCOMPARE(PracticeDayProgress({1, 12}).toJson().dump(), std::string(R"({"correct":1,"wrong":12})"));
    }

    // The answer is added to a returned copy, and the original must still be 2 and 1 after both
    // calls. At the largest count a further right answer leaves it unchanged.
    void recordAnswerCopies()
    {
        const PracticeSymbolProgress before{2, 1};
        QCOMPARE(before.recordAnswer(true), (PracticeSymbolProgress{3, 1}));
        QCOMPARE(before.recordAnswer(false), (PracticeSymbolProgress{2, 2}));
        QCOMPARE(before, (PracticeSymbolProgress{2, 1}));
        QCOMPARE(PracticeSymbolProgress({largest, 0}).recordAnswer(true).correct, largest);
    }

    void accuracy_data()
    {
        QTest::addColumn<qint64>("correct");
        QTest::addColumn<qint64>("wrong");
        QTest::addColumn<double>("accuracy");
        // No answers count as full accuracy, which also avoids dividing zero by zero.
        QTest::newRow("no-answers") << qint64(0) << qint64(0) << 1.0;
        QTest::newRow("all-wrong") << qint64(0) << qint64(3) << 0.0;
        QTest::newRow("three-of-four") << qint64(3) << qint64(1) << 0.75;
        // Stored counts whose sum passes the 64-bit range.
        QTest::newRow("right-past-the-range") << largest << qint64(1) << 1.0;
        QTest::newRow("wrong-past-the-range") << qint64(1) << largest << 0.0;
        // Equal counts must give a half, although their sum is about twice what a qint64 can hold.
        QTest::newRow("both-largest") << largest << largest << 0.5;
    }

    void accuracy()
    {
        QFETCH(qint64, correct);
        QFETCH(qint64, wrong);
        QFETCH(double, accuracy);
        QCOMPARE(PracticeSymbolProgress({correct, wrong}).accuracy(), accuracy);
    }

    void dayPercentAndRatio_data()
    {
        QTest::addColumn<qint64>("correct");
        QTest::addColumn<qint64>("wrong");
        QTest::addColumn<int>("percent");
        QTest::addColumn<double>("ratio");
        // Unlike the accuracy of a symbol, a day without answers shows 0 percent.
        QTest::newRow("no-answers") << qint64(0) << qint64(0) << 0 << 0.0;
        // 5 of 7 is 71.4, rounded to 71, and 7 answers of 20 make 0.35.
        QTest::newRow("five-of-seven") << qint64(5) << qint64(2) << 71 << 0.35;
        QTest::newRow("half-rounds-up") << qint64(1) << qint64(7) << 13 << 0.4;
        // 1 of 40 is 2.5 percent and must become 3; rounding halves to the even number would give
        // 2. The 40 answers are twice the goal, and the ratio stops at 1.
        QTest::newRow("exact-half-of-forty") << qint64(1) << qint64(39) << 3 << 1.0;
        QTest::newRow("nineteen") << qint64(19) << qint64(0) << 100 << 0.95;
        QTest::newRow("goal-met") << qint64(10) << qint64(10) << 50 << 1.0;
        QTest::newRow("beyond-goal") << qint64(2) << qint64(28) << 7 << 1.0;
        // Stored counts whose sum passes the 64-bit range.
        QTest::newRow("right-past-the-range") << largest << qint64(1) << 100 << 1.0;
        QTest::newRow("wrong-past-the-range") << qint64(1) << largest << 0 << 1.0;
        QTest::newRow("both-largest") << largest << largest << 50 << 1.0;
        // The largest count that can still be multiplied by 200 within a qint64.
        QTest::newRow("edge-of-exact-rounding") << largest / 200 << qint64(0) << 100 << 1.0;
    }

    void dayPercentAndRatio()
    {
        QFETCH(qint64, correct);
        QFETCH(qint64, wrong);
        QFETCH(int, percent);
        QFETCH(double, ratio);
        const PracticeDayProgress day{correct, wrong};
        QCOMPARE(day.accuracyPercent(), percent);
        // Right and wrong answers alike fill the goal of 20.
        QCOMPARE(day.completionRatio(20), ratio);
        // A weak symbol shows the same percent, except 100 before any answer.
        const PracticeSymbolMistake mistake{QStringLiteral("A"), QStringLiteral(".-"), correct, wrong};
        QCOMPARE(mistake.accuracyPercent(), correct == 0 && wrong == 0 ? 100 : percent);
    }
};

// No application object is created; these are plain values that need no event loop or window.
QTEST_APPLESS_MAIN(TestPracticeSymbolProgress)
#include "tst_practice_symbol_progress.moc"
