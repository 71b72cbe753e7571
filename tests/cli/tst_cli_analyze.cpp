// Runs the real zavrin-morse analyze: it reads keyed timings as the app's reader does, from a
// file or standard input, and refuses bad input with exit status 2.
#include "core/keyer/adaptive_keying_reader.h"
#include "core/keyer/keying_statistics.h"

#include "cli_runner.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using zavrin::testing::runTool;
using zavrin::testing::ToolResult;

using namespace zavrin;

namespace {

// "CQ" at 25 WPM (a 48 ms dot), a little uneven, with a bounce in the first dash, then
// "DE" after a word gap.
const QByteArray keying = "150 -50 50 -46 140 -48 46\n-150\n"
                          "144 -48 4 -3 141 -52 50 -48 142 -50\n"
                          "-340 150 -48 50 -50 48 -150 52\n";

} // namespace

// Takes the reader and the statistics from the core library as the reference and expects the
// program to agree with them on the same keying; bad input is tested apart from that. The
// temporary folder goes away with the test object.
class TestCliAnalyze : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

private slots:
    void readsLikeTheApp()
    {
        // The reader starts at 10 WPM, as the program does below with --wpm 10, though the keying
        // is much faster, so both have to adapt.
        AdaptiveKeyingReader reader(10);
        // simplified() turns line ends into single spaces, so split gives no empty token. The sign
        // tells the kind: -50 becomes a gap of 50000 microseconds.
        for (const QByteArray &token : keying.simplified().split(' ')) {
            const double ms = token.toDouble();
            reader.add({ms > 0 ? KeyedElement::Kind::mark : KeyedElement::Kind::gap,
                        Microseconds(qint64(std::abs(ms) * 1000))});
        }
        reader.finish();
        // The short "4 -3" bounce must add no dot, and the two gaps in a row, -50 and -340, must
        // give just one space.
        QCOMPARE(reader.text(MorseCodeSetId::international), QStringLiteral("CQ DE"));
        const KeyingStatistics stats = KeyingStatistics::of(reader.elements());

        const QString path = _dir.filePath(QStringLiteral("keying.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(keying);
        // Closing flushes the buffered bytes, so the program started next finds the whole keying
        // in the file.
        file.close();

        const ToolResult json = runTool({u"analyze"_qs, u"--wpm"_qs, u"10"_qs, u"--json"_qs, path});
        QCOMPARE(json.exitCode, 0);
        const QJsonObject object = QJsonDocument::fromJson(json.stdoutBytes).object();
        // The text and the seven figures listed below make eight; a key added to the output has to
        // be added here too.
        QCOMPARE(object.keys().size(), 8);
        QCOMPARE(object.value(u"text"_qs).toString(), QStringLiteral("CQ DE"));
        const QList<std::pair<QString, std::optional<double>>> figures = {
            {u"wpm"_qs, stats.wpm},
            {u"dashDotRatio"_qs, stats.dashDotRatio},
            {u"elementGapRatio"_qs, stats.elementGapRatio},
            {u"letterGapRatio"_qs, stats.letterGapRatio},
            {u"wordGapRatio"_qs, stats.wordGapRatio},
            {u"dotSpread"_qs, stats.dotSpread},
            {u"dashSpread"_qs, stats.dashSpread},
        };
        for (const auto &[key, value] : figures) {
            QVERIFY2(value && object.value(key).isDouble(), qPrintable(key));
            QCOMPARE_LE(std::abs(object.value(key).toDouble() - *value), 1e-4);
        }
        // A check that does not rest on agreement between the two: leaving out the bounce, the six
        // dashes average 144.5 ms and the six dots 49.3, a ratio of about 2.93 against 145/49, or
        // 2.96.
        QCOMPARE_LE(std::abs(*stats.dashDotRatio - 145.0 / 49), 0.05);

        // Standard input, as text, in another code set: the same reading.
        const ToolResult text = runTool({u"analyze"_qs, u"--set"_qs, u"cyrillic"_qs, u"-"_qs}, keying);
        QCOMPARE(text.exitCode, 0);
        const QStringList lines = text.out().split(u'\n');
        QCOMPARE(lines.first(), reader.text(MorseCodeSetId::cyrillic));
        // This run gives no --wpm, so the program must arrive at the same speed from its own
        // starting value. The figure is compared as printed, to one decimal.
        QCOMPARE(lines[1], QStringLiteral("wpm          %1").arg(*stats.wpm, 0, 'f', 1));
        QVERIFY(lines[2].startsWith(QStringLiteral("dash:dot     %1").arg(*stats.dashDotRatio, 0, 'f', 2)));
    }

    // No row but the last two names a file, so the others also show that analyze reads standard
    // input by default. Durations are counted from 1.
    void refusesBadInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        QTest::newRow("not-a-number") << QStringList{"analyze"} << QByteArray("60 -60 dash") << "duration 3";
        // The sign tells mark from gap, so zero is neither and is refused.
        QTest::newRow("zero") << QStringList{"analyze"} << QByteArray("60 0 60") << "duration 2";
        QTest::newRow("nothing") << QStringList{"analyze"} << QByteArray(" \n") << "nothing was keyed";
        QTest::newRow("only-gaps") << QStringList{"analyze"} << QByteArray("-60 -180") << "nothing was keyed";
        // The numbers are well formed, but marks of 4 and 5 ms are dropped as bounce, which leaves
        // nothing to read.
        QTest::newRow("only-bounce") << QStringList{"analyze"} << QByteArray("4 -3 5") << "nothing was keyed";
        QTest::newRow("too-fast") << QStringList{"analyze", "--wpm", "61"} << QByteArray("60") << "--wpm";
        QTest::newRow("unknown-set") << QStringList{"analyze", "--set", "klingon"} << QByteArray("60") << "klingon";
        QTest::newRow("no-such-file") << QStringList{"analyze", "/nonexistent/keying"} << QByteArray() << "cannot read";
        QTest::newRow("two-files") << QStringList{"analyze", "a", "b"} << QByteArray() << "unexpected argument b";
    }
    void refusesBadInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        const ToolResult result = runTool(args, input);
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.out().isEmpty());
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    }
};

QTEST_GUILESS_MAIN(TestCliAnalyze)
#include "tst_cli_analyze.moc"
