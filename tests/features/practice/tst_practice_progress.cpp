/*
 * Exercises the practice record as a value: recording an answer returns a new record with updated
 * counts, streaks and per-symbol statistics, and leaves the old one as it was. From those
 * statistics come the list of weakest symbols and the weights for spaced repetition. The
 * statistics keep the order of first answers, while the two results have orders of their own, so
 * the tests compare ordered lists and not just contents.
 */
#include "features/practice/practice_progress.h"

#include <QTest>

using namespace zavrin;

namespace {

// A record with the given counts per symbol, in the given order.
PracticeProgress withStats(std::initializer_list<std::pair<QString, PracticeSymbolProgress>> stats)
{
    PracticeProgress progress;
    for (const auto &[symbol, counts] : stats)
        progress.symbolStats.insertOrAssign(symbol, counts);
    return progress;
}

} // namespace

class TestPracticeProgress : public QObject {
    Q_OBJECT

private slots:
    // The best streak follows the current one only when overtaken: 4 and 4 become 5 and 5. A wrong
    // answer then sets the current streak to 0 and leaves the best at 5.
    void rightAnswerRaisesBothStreaks()
    {
        PracticeProgress progress;
        progress.currentStreak = 4;
        progress.bestStreak = 4;
        const PracticeProgress right = progress.recordAnswer(true, QStringLiteral("A"));
        QCOMPARE(right.correctCount, 1);
        QCOMPARE(right.currentStreak, 5);
        QCOMPARE(right.bestStreak, 5);

        const PracticeProgress wrong = right.recordAnswer(false, QStringLiteral("B"));
        QCOMPARE(wrong.wrongCount, 1);
        QCOMPARE(wrong.currentStreak, 0);
        QCOMPARE(wrong.bestStreak, 5);
    }

    void rightAnswerBelowBestKeepsBest()
    {
        PracticeProgress progress;
        progress.currentStreak = 1;
        progress.bestStreak = 6;
        const PracticeProgress next = progress.recordAnswer(true, QStringLiteral("A"));
        QCOMPARE(next.currentStreak, 2);
        QCOMPARE(next.bestStreak, 6);
    }

    void recordAnswerLeavesTheOldValue()
    {
        const PracticeProgress before = withStats({{QStringLiteral("E"), {1, 0}}});
        const PracticeProgress after = before.recordAnswer(false, QStringLiteral("E"));
        QCOMPARE(after.symbolStats.value(QStringLiteral("E")), (PracticeSymbolProgress{1, 1}));
        QCOMPARE(before, withStats({{QStringLiteral("E"), {1, 0}}}));
    }

    void symbolsKeepFirstAnswerOrder()
    {
        PracticeProgress progress;
        // Later answers to a known symbol raise its counts without moving it, so the second T and
        // E leave the order at T, E, A.
        for (const char *symbol : {"T", "E", "T", "A", "E"})
            progress = progress.recordAnswer(true, QString::fromLatin1(symbol));
        QCOMPARE(progress.symbolStats.keys(), QStringList({"T", "E", "A"}));
        QCOMPARE(progress.symbolStats.value(QStringLiteral("T")).correct, 2);
    }

    void weakestSymbolsOrder()
    {
        // The entries are stored in an order unlike the expected one. D, with 1 right of 5, still
        // comes before symbols never answered right, because the number of mistakes outranks
        // accuracy.
        const PracticeProgress progress = withStats({
            {QStringLiteral("A"), {0, 2}},
            {QStringLiteral("B"), {3, 2}},
            {QStringLiteral("C"), {5, 0}}, // never wrong: not weak
            {QStringLiteral("7"), {0, 2}},
            {QStringLiteral("D"), {1, 4}},
        });
        const QList<PracticeSymbolMistake> weakest = progress.weakestSymbols();
        QStringList symbols;
        for (const PracticeSymbolMistake &mistake : weakest)
            symbols.append(mistake.symbol);
        // Most wrong first; then 0 of 2 before 3 of 5; equal counts in code-unit order.
        QCOMPARE(symbols, QStringList({"D", "7", "A", "B"}));
        QCOMPARE(weakest[0], (PracticeSymbolMistake{QStringLiteral("D"), QStringLiteral("-.."), 1, 4}));
        QCOMPARE(weakest[0].accuracyPercent(), 20);
        QCOMPARE(weakest[1].morse, QStringLiteral("--..."));
        QCOMPARE(weakest[3].accuracyPercent(), 60);
    }

    void weakestSymbolsAreAtMostEight()
    {
        PracticeProgress progress;
        const QStringList symbols = QString("ABCDEFGHIJ").split(QString(), Qt::SkipEmptyParts);
        for (const QString &symbol : symbols)
            progress = progress.recordAnswer(false, symbol);
        const QList<PracticeSymbolMistake> weakest = progress.weakestSymbols();
        QCOMPARE(weakest.size(), 8);
        QCOMPARE(weakest.first().symbol, QStringLiteral("A"));
        QCOMPARE(weakest.last().symbol, QStringLiteral("H"));
    }

    void symbolWithoutPatternHasEmptyMorse()
    {
        const PracticeProgress progress = withStats({{QStringLiteral("Ж"), {0, 1}}});
        QCOMPARE(progress.weakestSymbols().value(0).morse, QString());
    }

    // Right answers alone bring the weight down from 4 to a floor of 1, reached at the fourth.
    // Mistakes push it up, to a ceiling of 12: 3-1 gives 5, 10-2 gives 9 and 100-3 is already at
    // the limit.
    void spacedRepetitionWeight_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<qint64>("correct");
        QTest::addColumn<qint64>("wrong");
        QTest::addColumn<int>("weight");
        QTest::newRow("never-answered") << false << qint64(0) << qint64(0) << 4;
        QTest::newRow("stored-zero-and-zero") << true << qint64(0) << qint64(0) << 4;
        QTest::newRow("1-0") << true << qint64(1) << qint64(0) << 4;
        QTest::newRow("2-0") << true << qint64(2) << qint64(0) << 3;
        QTest::newRow("3-0") << true << qint64(3) << qint64(0) << 2;
        QTest::newRow("4-0") << true << qint64(4) << qint64(0) << 1;
        QTest::newRow("40-0") << true << qint64(40) << qint64(0) << 1;
        QTest::newRow("0-1") << true << qint64(0) << qint64(1) << 9;
        QTest::newRow("1-1") << true << qint64(1) << qint64(1) << 7;
        QTest::newRow("3-1") << true << qint64(3) << qint64(1) << 5;
        QTest::newRow("10-2") << true << qint64(10) << qint64(2) << 9;
        QTest::newRow("0-2-limited") << true << qint64(0) << qint64(2) << 12;
        QTest::newRow("100-3") << true << qint64(100) << qint64(3) << 12;
        // A count this large must end at the ceiling; arithmetic on it must not overflow into a
        // small or negative weight.
        QTest::newRow("huge-wrong") << true << qint64(0) << std::numeric_limits<qint64>::max() / 2 << 12;
        // Right plus wrong no longer fits in a qint64 here. The weight still has to be 5, the same
        // as for 3-1.
        QTest::newRow("sum-past-the-range") << true << std::numeric_limits<qint64>::max() << qint64(1) << 5;
    }

    void spacedRepetitionWeight()
    {
        QFETCH(bool, answered);
        QFETCH(qint64, correct);
        QFETCH(qint64, wrong);
        QFETCH(int, weight);
        // A symbol with no entry and one stored with two zeros take different paths into the
        // record but must weigh the same.
        const PracticeProgress progress =
            answered ? withStats({{QStringLiteral("K"), {correct, wrong}}}) : PracticeProgress{};
        const PracticeWeights weights = progress.spacedRepetitionWeights({QStringLiteral("K")});
        QCOMPARE(weights, (PracticeWeights{{QStringLiteral("K"), weight}}));
    }

    void weightsFollowTheGivenList()
    {
        // Z is stored before B, but the result follows the list passed in. Q has no entry and
        // still gets a weight, that of a symbol never answered.
        const PracticeProgress progress = withStats({{QStringLiteral("Z"), {0, 1}}, {QStringLiteral("B"), {4, 0}}});
        const PracticeWeights weights =
            progress.spacedRepetitionWeights({QStringLiteral("B"), QStringLiteral("Q"), QStringLiteral("Z")});
        QCOMPARE(weights.keys(), QStringList({"B", "Q", "Z"}));
        QCOMPARE(weights.value(QStringLiteral("B")), 1);
        QCOMPARE(weights.value(QStringLiteral("Q")), 4);
        QCOMPARE(weights.value(QStringLiteral("Z")), 9);
    }
};

QTEST_APPLESS_MAIN(TestPracticeProgress)
#include "tst_practice_progress.moc"
