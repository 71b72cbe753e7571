// The keying time a symbol should take and the rating of the time taken.
#include "features/practice/typing_timing.h"

#include <QTest>

using namespace zavrin;

// Runs two data-driven checks, each test slot reading its rows from the slot of the same name
// ending in _data. One works out the expected time from a pattern and a unit length, the other
// rates an elapsed time. The rating rows give the expected time as a plain number, so an error in
// the first calculation does not fail them.
class TestTypingTiming : public QObject {
    Q_OBJECT

private slots:
    void expected_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("unitMs");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("E raised to the floor") << "." << 60 << qint64(800);
        // Five dashes of three units and four gaps of one unit make 19 units, 1140 ms at 60 ms
        // each; the expected time is four times that, 4560 ms.
        QTest::newRow("0 at 20 wpm") << "-----" << 60 << qint64(4560);
        QTest::newRow("A at 20 wpm") << ".-" << 60 << qint64(1200);
        QTest::newRow("no marks") << "" << 60 << qint64(800);
        QTest::newRow("spaces do not count") << ". -" << 60 << qint64(1200);
        // Four times 240 ms is 960, already above the 800 ms floor, so the unit length shows in
        // the result.
        QTest::newRow("slow speed") << "." << 240 << qint64(960);
    }
    void expected()
    {
        QFETCH(QString, pattern);
        QFETCH(int, unitMs);
        QFETCH(qint64, expected);
        QCOMPARE(expectedTypingMs(pattern, unitMs), expected);
    }

    void rated_data()
    {
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<int>("pace");
        QTest::addColumn<int>("score");
        // "E" at 20 wpm expects 800 ms: fast under 280, good to 1120.
        QTest::newRow("200 ms fast") << qint64(200) << qint64(800) << int(TypingTimingPace::fast) << 80;
        QTest::newRow("279 ms fast") << qint64(279) << qint64(800) << int(TypingTimingPace::fast) << 80;
        // The lower bound belongs to good: 35% of 800 is 280, so 279 is the last fast value.
        QTest::newRow("280 ms good") << qint64(280) << qint64(800) << int(TypingTimingPace::good) << 100;
        QTest::newRow("500 ms good") << qint64(500) << qint64(800) << int(TypingTimingPace::good) << 100;
        QTest::newRow("1120 ms good") << qint64(1120) << qint64(800) << int(TypingTimingPace::good) << 100;
        // A slow score is the upper bound of good as a percentage of the time taken: 1120 / 2000
        // gives 56.
        QTest::newRow("2000 ms slow 56") << qint64(2000) << qint64(800) << int(TypingTimingPace::slow) << 56;
        QTest::newRow("3000 ms slow 37 raised to 40") << qint64(3000) << qint64(800) << int(TypingTimingPace::slow) << 40;
        // "0" expects 4560 ms: good from 1596 to 6384.
        QTest::newRow("0 lower edge") << qint64(1596) << qint64(4560) << int(TypingTimingPace::good) << 100;
        QTest::newRow("0 upper edge") << qint64(6384) << qint64(4560) << int(TypingTimingPace::good) << 100;
        // One millisecond over is slow, yet 6384 / 6385 rounds to 100, so a full score does not
        // imply a good pace.
        QTest::newRow("0 just slow") << qint64(6385) << qint64(4560) << int(TypingTimingPace::slow) << 100;
    }
    void rated()
    {
        QFETCH(qint64, elapsed);
        QFETCH(qint64, expected);
        QFETCH(int, pace);
        QFETCH(int, score);
        const TypingTimingResult result = TypingTimingResult::fromElapsed(elapsed, expected);
        QCOMPARE(int(result.pace), pace);
        QCOMPARE(result.score, score);
    }
};

QTEST_GUILESS_MAIN(TestTypingTiming)
#include "tst_typing_timing.moc"
