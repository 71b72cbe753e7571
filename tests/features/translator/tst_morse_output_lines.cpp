/*
 * Checks how Morse output is wrapped into lines and how a list model exposes those lines as rows,
 * one row to a block of linesPerBlock lines. Text and column count decide the lines; the first
 * visible line and the visible line count decide which blocks have rows. The tests read the lines
 * directly through line() and the rows through the model's roles, then compare the two. Signal
 * spies show how much of the model a scroll or an edit disturbs, and they are attached after the
 * setup so that its signals are not counted.
 */
#include "morse_output_lines.h"

#include "core/morse/morse_codec.h"

#include <QSignalSpy>
#include <QTest>

#include <random>

using namespace zavrin;

namespace {

QStringList linesOf(const MorseOutputLines &lines)
{
    QStringList out;
    for (int i = 0; i < lines.lineCount(); ++i)
        out << lines.line(i);
    return out;
}

// The row counts from the first block that has a row, not from the start of the output.
QString rowText(const MorseOutputLines &lines, int row)
{
    return lines.data(lines.index(row), MorseOutputLines::blockTextRole).toString();
}

// The Morse of a long text, as the translator shows it.
QString longMorse(int words)
{
    // A fixed seed, with the remainder taken directly from the generator, gives the same words on
    // every run and platform; the standard distributions may differ between libraries.
    static const QStringList vocabulary{"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "SOS", "0123"};
    std::mt19937 random(7);
    QString text;
    for (int i = 0; i < words; ++i)
        text += vocabulary[int(random() % vocabulary.size())] + u' ';
    return MorseCodec().encodeText(text, MorseCodeSetId::international).morse;
}

} // namespace

class TestMorseOutputLines : public QObject {
    Q_OBJECT

private slots:
    void wrapsAfterTheSpaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("expected");
        // Empty text has no lines at all, rather than one empty line.
        QTest::newRow("empty") << "" << 10 << QStringList{};
        QTest::newRow("fits-on-one-line") << "... --- ..." << 20 << QStringList{"... --- ..."};
        QTest::newRow("exactly-the-width") << "... --- ..." << 11 << QStringList{"... --- ..."};
        // Trailing spaces do not count towards the width: the first line has 11 visible characters
        // and keeps the three spaces of the word gap, 14 in all.
        QTest::newRow("a-word-gap-stays-at-the-line-end")
            << "... --- ...   .--. .- .-. .. ..." << 11 << QStringList{"... --- ...   ", ".--. .- .-. ", ".. ..."};
        QTest::newRow("one-symbol-a-line") << ".- -... -.-." << 4 << QStringList{".- ", "-... ", "-.-."};
        // Eight dots at three columns are cut into 3, 3 and 2. The dash starts a new line because
        // ".. -" would need four columns.
        QTest::newRow("a-symbol-longer-than-a-line-is-cut") << "........ -" << 3 << QStringList{"...", "...", ".. ", "-"};
    }
    void wrapsAfterTheSpaces()
    {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(QStringList, expected);
        MorseOutputLines lines;
        lines.setColumns(columns);
        lines.setText(text);
        QCOMPARE(linesOf(lines), expected);
        QCOMPARE(lines.lineCount(), expected.size());
    }

    void everyLineFitsAndTheLinesAreTheWholeOutput_data()
    {
        QTest::addColumn<int>("columns");
        QTest::newRow("narrow") << 7;
        QTest::newRow("phone") << 31;
        QTest::newRow("wide") << 120;
    }
    void everyLineFitsAndTheLinesAreTheWholeOutput()
    {
        QFETCH(int, columns);
        const QString morse = longMorse(3000);
        MorseOutputLines lines;
        // The text is set before the columns here, the other way round from the other tests, so a
        // change of width has to wrap the existing text again.
        lines.setText(morse);
        lines.setColumns(columns);
        const QStringList all = linesOf(lines);
        // Joining without a separator gives back the exact text only if no space is dropped at a
        // break and none is added.
        QCOMPARE(all.join(QString()), morse);
        for (const QString &line : all) {
            const QString shown = QStringView(line).trimmed().toString();
            QVERIFY2(shown.size() <= columns, qPrintable(line));
            QVERIFY(!shown.isEmpty());
            QVERIFY(!line.startsWith(u' '));
        }
    }

    void onlyTheBlocksOnTheScreenHaveRows()
    {
        const QString morse = longMorse(20000);
        MorseOutputLines lines;
        lines.setColumns(30);
        lines.setText(morse);
        // Makes sure the text reaches far past block 50, so the end of the output cannot cut the
        // range of rows short.
        QVERIFY(lines.lineCount() > 100 * MorseOutputLines::linesPerBlock);
        lines.setVisibleLineCount(40);
        lines.setFirstVisibleLine(50 * MorseOutputLines::linesPerBlock + 10);
        // The blocks of the visible lines, and one to spare on each side.
        QCOMPARE(lines.firstBlock(), 49);
        // The end block is exclusive: blocks 49 to 52 have rows, with the visible lines in 50 and
        // 51 and a spare on either side.
        QCOMPARE(lines.endBlock(), 53);
        QCOMPARE(lines.rowCount(), 4);
        for (int row = 0; row < lines.rowCount(); ++row) {
            const int first = lines.data(lines.index(row), MorseOutputLines::firstLineRole).toInt();
            // Row 0 stands for block 49, so its first line is 49 times linesPerBlock, counted from
            // the start of the whole output.
            QCOMPARE(first, (49 + row) * MorseOutputLines::linesPerBlock);
            QStringList expected;
            for (int i = first; i < first + MorseOutputLines::linesPerBlock; ++i)
                expected << lines.line(i);
            QCOMPARE(rowText(lines, row), expected.join(u'\n'));
        }
    }

    void scrollingKeepsTheRowsThatStay()
    {
        MorseOutputLines lines;
        lines.setColumns(30);
        lines.setText(longMorse(20000));
        lines.setVisibleLineCount(40);
        lines.setFirstVisibleLine(10 * MorseOutputLines::linesPerBlock);
        QSignalSpy reset(&lines, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&lines, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&lines, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&lines, &QAbstractItemModel::dataChanged);
        // Moving down by one block drops the row of block 9 at the top and adds one at the bottom.
        // The rows between must send no signal, or a view would rebuild text that has not changed.
        lines.setFirstVisibleLine(11 * MorseOutputLines::linesPerBlock);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(lines.firstBlock(), 10);
        // A jump far away starts over.
        lines.setFirstVisibleLine(90 * MorseOutputLines::linesPerBlock);
        // The new range starts at block 89 and shares no block with the old one, so a single reset
        // replaces the separate removals and insertions.
        QCOMPARE(reset.size(), 1);
        QCOMPARE(lines.firstBlock(), 89);
    }

    void anEditChangesOnlyTheRowsItReaches()
    {
        const QString morse = longMorse(20000);
        MorseOutputLines lines;
        lines.setColumns(30);
        lines.setText(morse);
        lines.setVisibleLineCount(40);
        // At the top there is no block before the first visible one, so the spare on that side is
        // left out.
        QCOMPARE(lines.firstBlock(), 0);
        const int rows = lines.rowCount();
        QSignalSpy reset(&lines, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&lines, &QAbstractItemModel::dataChanged);
        // Typing at the end of a long text: the top of the output stays as it is.
        lines.setText(morse + QStringLiteral(" .-"));
        QCOMPARE(reset.size(), 0);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(lines.rowCount(), rows);
        // A change at the start reaches every line after it.
        lines.setText(QStringLiteral("-.-.-. ") + morse);
        // The seven added characters shift the wrapping of all that follows, and each row reports
        // its change in a signal of its own.
        QCOMPARE(changed.size(), rows);
    }

    void clearingRemovesEveryRow()
    {
        MorseOutputLines lines;
        // Neither columns nor a visible line count is set, so this also relies on a new model's
        // defaults giving rows.
        lines.setText(longMorse(500));
        QVERIFY(lines.rowCount() > 0);
        lines.setText(QString());
        QCOMPARE(lines.rowCount(), 0);
        QCOMPARE(lines.lineCount(), 0);
    }
};

// No application object is needed: the model's signals reach the spies by direct calls, without an
// event loop.
QTEST_APPLESS_MAIN(TestMorseOutputLines)
#include "tst_morse_output_lines.moc"
