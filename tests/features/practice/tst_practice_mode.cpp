/*
 * Pins how practice modes map to names and symbols. Looking up a name takes exact matches only;
 * other text falls back to PracticeMode::all instead of failing, so a stored or mistyped name
 * still gives a usable mode.
 */
#include "features/practice/practice_mode.h"

#include <QTest>

using namespace zavrin;

// Lets PracticeMode be the type of a test data column; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(zavrin::PracticeMode)

class TestPracticeMode : public QObject {
    Q_OBJECT

private slots:
    void modeByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<PracticeMode>("expected");
        QTest::newRow("letters") << QStringLiteral("letters") << PracticeMode::letters;
        QTest::newRow("numbers") << QStringLiteral("numbers") << PracticeMode::numbers;
        QTest::newRow("all") << QStringLiteral("all") << PracticeMode::all;
        QTest::newRow("capitalised-is-not-a-name") << QStringLiteral("Letters") << PracticeMode::all;
        QTest::newRow("unknown") << QStringLiteral("symbols") << PracticeMode::all;
        QTest::newRow("padded") << QStringLiteral(" numbers") << PracticeMode::all;
        QTest::newRow("empty") << QString() << PracticeMode::all;
    }

    void modeByName()
    {
        QFETCH(QString, name);
        QFETCH(PracticeMode, expected);
        QCOMPARE(practiceModeByName(name), expected);
    }

    void namesRoundTrip()
    {
        for (PracticeMode mode : allPracticeModes)
            QCOMPARE(practiceModeByName(practiceModeName(mode)), mode);
    }

    void symbols()
    {
        const QStringList &letters = practiceModeSymbols(PracticeMode::letters);
        const QStringList &numbers = practiceModeSymbols(PracticeMode::numbers);
        QCOMPARE(letters.size(), 26);
        QCOMPARE(letters.first(), QStringLiteral("A"));
        QCOMPARE(letters.last(), QStringLiteral("Z"));
        // Splitting on an empty separator yields an empty string at both ends, which
        // SkipEmptyParts drops to leave the ten digits.
        QCOMPARE(numbers, QString("0123456789").split(QString(), Qt::SkipEmptyParts));
        // List comparison includes order: letters come first, then digits.
        QCOMPARE(practiceModeSymbols(PracticeMode::all), letters + numbers);
    }
};

QTEST_APPLESS_MAIN(TestPracticeMode)
#include "tst_practice_mode.moc"
