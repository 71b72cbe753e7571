// Runs the real zavrin-morse program's romanize command.
#include "cli_runner.h"

#include <QTest>

using zavrin::testing::runTool;
using zavrin::testing::ToolResult;

// Each row gives the arguments, the bytes for standard input, and the exact exit status and output
// expected from one run. Rows that succeed cover several scripts and both ways of passing text;
// the others check that a wrong number of texts ends with status 2 and prints nothing on standard
// output.
class TestCliRomanize : public QObject {
    Q_OBJECT

private slots:
    void romanize_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::newRow("greek") << QStringList{"romanize", "Αθήνα"} << QByteArray() << 0 << "Athina\n";
        // The input has no space; the one in the result comes from the romanization.
        QTest::newRow("phrase-in-text") << QStringList{"romanize", "ขอบคุณครับ"} << QByteArray() << 0
                                        << "khop khunkhrap\n";
        QTest::newRow("japanese-readings") << QStringList{"romanize", "東京に行きます"} << QByteArray() << 0
                                           << "tōkyō ni ikimasu\n";
        // Text from standard input keeps its own line ends and gets no second newline, unlike text
        // given as an argument.
        QTest::newRow("stdin-keeps-its-newline") << QStringList{"romanize", "-"} << QByteArray("Москва\nნ\n") << 0
                                                 << "Moskva\nn\n";
        // After "--" a leading dash no longer marks an option, so -x is plain text.
        QTest::newRow("after-double-dash") << QStringList{"romanize", "--", "-x"} << QByteArray() << 0 << "-x\n";
        QTest::newRow("missing-text") << QStringList{"romanize"} << QByteArray() << 2 << "";
        QTest::newRow("two-texts") << QStringList{"romanize", "a", "b"} << QByteArray() << 2 << "";
    }
    void romanize()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        const ToolResult r = runTool(args, input);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.out(), out);
        if (exitCode != 0)
            QVERIFY(r.err.contains(QStringLiteral("romanize")));
    }
};

QTEST_APPLESS_MAIN(TestCliRomanize)
#include "tst_cli_romanize.moc"
