// Runs the real zavrin-morse program: output, exit status, standard input.
#include "cli_runner.h"

#include <QtTest>

using zavrin::testing::runTool;
using zavrin::testing::ToolResult;

namespace {


QString testData(const QString &name)
{
    QFile f(qEnvironmentVariable("ZAVRIN_TEST_DATA") + u'/' + name);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing %1>").arg(name);
    return QString::fromUtf8(f.readAll());
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void tableMatchesGoldenFile_data()
    {
        QTest::addColumn<QString>("set");
        for (const char *set : {"international", "japaneseWabun", "cyrillic", "greek", "hebrew", "arabic",
                                "vietnameseTelex", "koreanSkats"})
            QTest::newRow(set) << QString::fromLatin1(set);
    }
    void tableMatchesGoldenFile()
    {
        QFETCH(QString, set);
        const ToolResult r = runTool({QStringLiteral("table"), QStringLiteral("--set"), set});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out(), testData(QStringLiteral("tables/%1.tsv").arg(set)));
    }

    void tableDefaultsToInternational()
    {
        const ToolResult r = runTool({QStringLiteral("table")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out(), testData(QStringLiteral("tables/international.tsv")));
    }

    void tableJson()
    {
        const ToolResult r = runTool({QStringLiteral("table"), QStringLiteral("--set=greek"), QStringLiteral("--json")});
        QCOMPARE(r.exitCode, 0);
        const QJsonArray rows = QJsonDocument::fromJson(r.out().toUtf8()).array();
        QCOMPARE(rows.size(), 43);
        QCOMPARE(rows.first().toObject().keys(), (QStringList{"morse", "source", "symbol"}));
        QCOMPARE(rows.first().toObject().value("symbol").toString(), QStringLiteral("Α"));
        QCOMPARE(rows.first().toObject().value("source").toString(), QStringLiteral("alpha"));
        QVERIFY(rows.last().toObject().value("source").isNull());
        QCOMPARE(rows.last().toObject().value("morse").toString(), QStringLiteral("----."));
    }

    void codecCommands_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::newRow("encode") << QStringList{"encode", "SOS"} << QByteArray() << 0 << "... --- ...\n";
        QTest::newRow("encode-set") << QStringList{"encode", "--set", "cyrillic", "мир"} << QByteArray() << 0
                                    << "-- .. .-.\n";
        QTest::newRow("encode-stdin") << QStringList{"encode", "-"} << QByteArray("Hi you") << 0
                                      << ".... ..   -.-- --- ..-\n";
        QTest::newRow("encode-invalid-utf8") << QStringList{"encode", "-"} << QByteArray("A\xff\xfe" "B") << 0
                                             << ".- ? ? -...\n";
        QTest::newRow("decode-dash-first") << QStringList{"decode", "-.-"} << QByteArray() << 0 << "K\n";
        QTest::newRow("decode-after-double-dash") << QStringList{"decode", "--", "--.. .-"} << QByteArray() << 0
                                                  << "ZA\n";
        QTest::newRow("decode-prosign") << QStringList{"decode", "...---..."} << QByteArray() << 0 << "SOS\n";
        QTest::newRow("decode-set") << QStringList{"decode", "--set", "cyrillic", "."} << QByteArray() << 0
                                    << "\u0415\n";
        QTest::newRow("decode-stdin") << QStringList{"decode", "-"} << QByteArray(".- | -...") << 0 << "A B\n";
        QTest::newRow("normalize") << QStringList{"normalize", "--", " / .-  //  -... / "} << QByteArray() << 0
                                   << ".-   -...\n";
        QTest::newRow("suggest") << QStringList{"suggest", "Привет"} << QByteArray() << 0 << "cyrillic\n";
        QTest::newRow("suggest-none") << QStringList{"suggest", "Hello"} << QByteArray() << 1 << "";
        QTest::newRow("suggest-stdin") << QStringList{"suggest", "-"} << QByteArray("Tiếng Việt") << 0
                                       << "vietnameseTelex\n";
        QTest::newRow("missing-argument") << QStringList{"encode"} << QByteArray() << 2 << "";
        QTest::newRow("too-many-arguments") << QStringList{"decode", ".-", "-..."} << QByteArray() << 2 << "";
        QTest::newRow("bad-set") << QStringList{"encode", "--set", "klingon", "a"} << QByteArray() << 2 << "";
    }
    void codecCommands()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        const ToolResult r = runTool(args, input);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.out(), out);
    }

    void encodeJson()
    {
        const ToolResult r = runTool({QStringLiteral("encode"), QStringLiteral("--json"), QStringLiteral("--set"),
                                  QStringLiteral("vietnameseTelex"), QStringLiteral("Việt Nam")});
        QCOMPARE(r.exitCode, 0);
        const QJsonObject o = QJsonDocument::fromJson(r.out().toUtf8()).object();
        QCOMPARE(o.value("morse").toString(), QStringLiteral("...- .. . . - .---   -. .- --"));
        QCOMPARE(o.value("sourceText").toString(), QStringLiteral("VIEETJ NAM"));
        QCOMPARE(o.value("displaySourceText").toString(), QStringLiteral("Vieetj Nam"));
        QCOMPARE(o.value("sourceChanged").toBool(), true);
        QVERIFY(r.out().indexOf("\"morse\"") < r.out().indexOf("\"sourceChanged\""));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("stderrContains");
        QTest::newRow("unknown-set") << QStringList{"table", "--set", "International"} << "koreanSkats";
        QTest::newRow("missing-set-value") << QStringList{"table", "--set"} << "needs a value";
        QTest::newRow("unknown-option") << QStringList{"table", "--colour"} << "unknown option";
        QTest::newRow("unknown-command") << QStringList{"frobnicate"} << "unknown command";
        QTest::newRow("no-command") << QStringList{} << "usage:";
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, stderrContains);
        const ToolResult r = runTool(args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(stderrContains), qPrintable(r.err));
        QVERIFY(r.out().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
