// Runs the real zavrin-morse program: output, exit status, standard input.
#include "cli_runner.h"

#include <QProcess>
#include <QTest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using zavrin::testing::runTool;
using zavrin::testing::ToolResult;

namespace {


// A file that cannot be opened gives a marker text with its name, so the caller's comparison fails
// and shows which file was wanted. The folder comes from the environment variable
// ZAVRIN_TEST_DATA.
QString testData(const QString &name)
{
    QFile f(qEnvironmentVariable("ZAVRIN_TEST_DATA") + u'/' + name);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing %1>").arg(name);
    return QString::fromUtf8(f.readAll());
}

} // namespace

// Each test starts a fresh process and judges it by exit code, output and error text, so the tests
// share no state and may run in any order. Qt Test pairs a slot with the one of the same name
// ending in _data and runs it once for each row. A program that crashes or does not start gives -1
// from runTool, which matches no expected code.
class TestCli : public QObject {
    Q_OBJECT

private slots:
    // The set name is both the value of --set and the base name of the expected file, so a new row
    // also needs its own file under tables/.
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
        // The whole output is compared, so a changed, added or reordered row fails, and so does a
        // different line end.
        QCOMPARE(r.out(), testData(QStringLiteral("tables/%1.tsv").arg(set)));
    }

    void tableDefaultsToInternational()
    {
        const ToolResult r = runTool({QStringLiteral("table")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out(), testData(QStringLiteral("tables/international.tsv")));
    }

    // Also covers the joined spelling --set=greek, where the golden file test passes the name as
    // an argument of its own.
    void tableJson()
    {
        const ToolResult r = runTool({QStringLiteral("table"), QStringLiteral("--set=greek"), QStringLiteral("--json")});
        QCOMPARE(r.exitCode, 0);
        const QJsonArray rows = QJsonDocument::fromJson(r.out().toUtf8()).array();
        QCOMPARE(rows.size(), 43);
        // QJsonObject returns its keys sorted, so this checks which keys exist but not the order
        // in which the program wrote them.
        QCOMPARE(rows.first().toObject().keys(), (QStringList{"morse", "source", "symbol"}));
        QCOMPARE(rows.first().toObject().value("symbol").toString(), QStringLiteral("Α"));
        QCOMPARE(rows.first().toObject().value("source").toString(), QStringLiteral("alpha"));
        // The key must be present with a JSON null: for a missing key value() gives Undefined, and
        // isNull() is false for that.
        QVERIFY(rows.last().toObject().value("source").isNull());
        QCOMPARE(rows.last().toObject().value("morse").toString(), QStringLiteral("----."));
    }

    // Exit code 0 means a result was printed, 1 that suggest found no set to propose, and 2 that
    // the command line was refused. The expected output includes the final line end.
    void codecCommands_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::newRow("encode") << QStringList{"encode", "SOS"} << QByteArray() << 0 << "... --- ...\n";
        QTest::newRow("encode-set") << QStringList{"encode", "--set", "cyrillic", "мир"} << QByteArray() << 0
                                    << "-- .. .-.\n";
        // One space parts letters and three part words: "Hi" gives ".... .." and "you" gives "-.--
        // --- ..-".
        QTest::newRow("encode-stdin") << QStringList{"encode", "-"} << QByteArray("Hi you") << 0
                                      << ".... ..   -.-- --- ..-\n";
        QTest::newRow("encode-set-display-name") << QStringList{"encode", "--set", "Cyrillic", "мир"} << QByteArray()
                                                 << 0 << "-- .. .-.\n";
        QTest::newRow("encode-set-alias") << QStringList{"encode", "--set=wabun", "ア"} << QByteArray() << 0
                                          << "--.--\n";
        QTest::newRow("encode-set-dashed") << QStringList{"encode", "--set", "japanese-wabun", "ア"} << QByteArray()
                                           << 0 << "--.--\n";
        QTest::newRow("encode-set-spaced") << QStringList{"encode", "--set", "Korean SKATS", "ㅏ"} << QByteArray()
                                           << 0 << ".\n";
        // The word is spelled in Telex before it is encoded: ê becomes EE and the tone mark
        // becomes a J at the end, so the six patterns read V I E E T J.
        QTest::newRow("encode-set-telex") << QStringList{"encode", "--set", "telex", "Việt"} << QByteArray() << 0
                                          << "...- .. . . - .---\n";
        // Empty standard input is valid and gives an empty line, unlike the missing argument
        // further down, which is a usage error.
        QTest::newRow("encode-stdin-empty") << QStringList{"encode", "-"} << QByteArray() << 0 << "\n";
        // The line end between the two letters counts as a word gap, while the last one adds
        // nothing to the output.
        QTest::newRow("encode-stdin-keeps-lines-as-word-gaps") << QStringList{"encode", "-"} << QByteArray("e\ne\n")
                                                                << 0 << ".   .\n";
        // The pattern starts with a dash but must be taken as an argument, not as an unknown
        // option.
        QTest::newRow("decode-dash-first") << QStringList{"decode", "-.-"} << QByteArray() << 0 << "K\n";
        // A pattern that starts with two dashes looks like a long option, so "--" goes before it
        // to end the options.
        QTest::newRow("decode-after-double-dash") << QStringList{"decode", "--", "--.. .-"} << QByteArray() << 0
                                                  << "ZA\n";
        // There is no gap between the nine elements, so they are read as one pattern and not as
        // three letters.
        QTest::newRow("decode-prosign") << QStringList{"decode", "...---..."} << QByteArray() << 0 << "SOS\n";
        // The expected letter is the Cyrillic one, written as an escape because it looks the same
        // as the Latin E.
        QTest::newRow("decode-set") << QStringList{"decode", "--set", "cyrillic", "."} << QByteArray() << 0
                                    << "\u0415\n";
        QTest::newRow("decode-stdin") << QStringList{"decode", "-"} << QByteArray(".- | -...") << 0 << "A B\n";
        // Separators at either end vanish and the doubled one in the middle collapses, leaving a
        // single word gap of three spaces.
        QTest::newRow("normalize") << QStringList{"normalize", "--", " / .-  //  -... / "} << QByteArray() << 0
                                   << ".-   -...\n";
        // The middle dot and the two longer dashes count as dot and dash, so the outer patterns
        // are ".-" and "-...". The question mark between them passes through as itself.
        QTest::newRow("decode-look-alikes-and-unencodable-mark") << QStringList{"decode", "·– ? —···"} << QByteArray()
                                                                 << 0 << "A?B\n";
        QTest::newRow("suggest") << QStringList{"suggest", "Привет"} << QByteArray() << 0 << "cyrillic\n";
        QTest::newRow("suggest-none") << QStringList{"suggest", "Hello"} << QByteArray() << 1 << "";
        QTest::newRow("suggest-stdin") << QStringList{"suggest", "-"} << QByteArray("Tiếng Việt") << 0
                                       << "vietnameseTelex\n";
        QTest::newRow("missing-argument") << QStringList{"encode"} << QByteArray() << 2 << "";
        QTest::newRow("too-many-arguments") << QStringList{"decode", ".-", "-..."} << QByteArray() << 2 << "";
        QTest::newRow("bad-set") << QStringList{"encode", "--set", "klingon", "a"} << QByteArray() << 2 << "";
        // An empty name is refused; it must not fall back to the default set as if the option were
        // absent.
        QTest::newRow("empty-set-name") << QStringList{"encode", "--set=", "a"} << QByteArray() << 2 << "";
    }
    void codecCommands()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        // runTool closes the input channel even when there is nothing to send, so a command given
        // "-" sees the end of its input and does not wait.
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
        // The display form keeps the letter case of the input, while sourceText is all capitals.
        QCOMPARE(o.value("displaySourceText").toString(), QStringLiteral("Vieetj Nam"));
        QCOMPARE(o.value("sourceChanged").toBool(), true);
        // The parsed object has lost the order of the keys, so the order is checked in the raw
        // text. The checks above have already shown that both keys exist, so neither search can
        // give -1.
        QVERIFY(r.out().indexOf("\"morse\"") < r.out().indexOf("\"sourceChanged\""));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("stderrContains");
        // The message for an unknown set must list the valid names; one of them stands for the
        // list.
        QTest::newRow("unknown-set") << QStringList{"table", "--set", "Klingon"} << "koreanSkats";
        QTest::newRow("missing-set-value") << QStringList{"table", "--set"} << "needs a value";
        QTest::newRow("unknown-option") << QStringList{"table", "--colour"} << "unknown option";
        QTest::newRow("unknown-command") << QStringList{"frobnicate"} << "unknown command";
        // Without a command the usage text goes to standard error with exit code 2, while --help
        // prints to standard output with 0.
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

    // A pattern with anything but Morse in it is bad input for every command that reads one:
    // exit 2, the first such character named, no output.
    void nonMorsePatternIsRefused_data()
    {
        // Positions count characters from 1, spaces included: in ".- x" the x is character 4.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("stderrContains");
        QTest::newRow("decode-letters") << QStringList{"decode", "abc"} << QByteArray()
                                        << "character 1, \"a\" (U+0061), is not Morse";
        QTest::newRow("decode-mixed") << QStringList{"decode", ".- x"} << QByteArray() << "character 4, \"x\"";
        // A control character is named by its code point alone, without the quoted character that
        // the other messages show.
        QTest::newRow("decode-stdin-control") << QStringList{"decode", "-"} << QByteArray(".-\x01") << "character 3, U+0001,";
        // This character takes two UTF-16 units, yet it must be reported as one character with its
        // full code point.
        QTest::newRow("decode-astral") << QStringList{"decode", "\U0001F600"} << QByteArray()
                                             << "character 1, \"\U0001F600\" (U+1F600)";
        QTest::newRow("normalize-mixed") << QStringList{"normalize", ".- x"} << QByteArray() << "character 4, \"x\"";
        // The sound would go to standard output, so the pattern has to be refused before the first
        // byte is written.
        QTest::newRow("wav-pattern-mixed") << QStringList{"wav", "-o", "-", ".- x"} << QByteArray()
                                           << "character 4, \"x\"";
    }
    void nonMorsePatternIsRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QString, stderrContains);
        const ToolResult r = runTool(args, input);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(stderrContains), qPrintable(r.err));
        QVERIFY(r.stdoutBytes.isEmpty());
    }

    // Input that is not UTF-8 is bad input: exit 2, the offset of the first bad byte, no output.
    void invalidUtf8IsRefused_data()
    {
        // Offsets count bytes from 0 and point at the start of the bad sequence: in ".- " followed
        // by two bytes of a three-byte character, that is 3.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("stderrContains");
        // The literal is split because B is a hexadecimal digit and would otherwise be read as
        // part of the \x80 escape.
        QTest::newRow("lone-continuation") << QStringList{"encode", "-"} << QByteArray("A\x80" "B")
                                           << "invalid byte 0x80 at offset 1";
        QTest::newRow("invalid-lead") << QStringList{"encode", "-"} << QByteArray("AB\xff\xfe") << "at offset 2";
        QTest::newRow("truncated-at-end") << QStringList{"decode", "-"} << QByteArray(".- \xe2\x80") << "at offset 3";
        QTest::newRow("overlong-slash") << QStringList{"normalize", "-"} << QByteArray("\xc0\xaf") << "at offset 0";
        // These three bytes would decode to the surrogate U+D800, which UTF-8 does not allow.
        QTest::newRow("encoded-surrogate") << QStringList{"romanize", "-"} << QByteArray("ok \xed\xa0\x80")
                                           << "at offset 3";
        // These four bytes would decode to U+110000, one past the last code point.
        QTest::newRow("past-u10ffff") << QStringList{"suggest", "-"} << QByteArray("\xf4\x90\x80\x80") << "at offset 0";
        QTest::newRow("after-long-ascii") << QStringList{"encode", "-"} << QByteArray(1000, 'a') + "\xff"
                                          << "at offset 1000";
        QTest::newRow("wav-text") << QStringList{"wav", "-o", "-", "--text", "-"} << QByteArray("\xfe") << "at offset 0";
    }
    void invalidUtf8IsRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QString, stderrContains);
        const ToolResult r = runTool(args, input);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(u"not valid UTF-8"_qs) && r.err.contains(stderrContains), qPrintable(r.err));
        QVERIFY(r.stdoutBytes.isEmpty());
    }

    // Decoders commonly put U+FFFD in place of bad bytes, so a genuine one in the input must not
    // be taken for a sign of invalid UTF-8.
    void validUtf8OfEveryLengthIsAccepted()
    {
        // One, two, three and four bytes, a BOM-like character and U+FFFD itself.
        const ToolResult r = runTool({"romanize", "-"}, QStringLiteral("a é € \U0001F600 \uFEFF \uFFFD").toUtf8());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out(), QStringLiteral("a é € \U0001F600 \uFEFF \uFFFD\n"));
    }

    void invalidUtf8ArgumentIsRefused()
    {
        // Through a shell, so that no text codec stands between the raw byte and the program.
        QProcess p;
        // The shell's printf turns \377 into the byte 0xff after an x, hence offset 1, and
        // "encode" is argument 1, so the text is argument 2. With exec the program replaces the
        // shell, and the exit code is its own.
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("exec \"$ZAVRIN_MORSE\" encode \"$(printf 'x\\377')\"")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 2);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains(u"argument 2 is not valid UTF-8: invalid byte 0xff at offset 1"_qs), qPrintable(err));
        QVERIFY(p.readAllStandardOutput().isEmpty());
    }

    void helpForTheToolAndEveryCommand_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("contains");
        QTest::newRow("--help") << QStringList{"--help"} << "commands:";
        QTest::newRow("-h") << QStringList{"-h"} << "commands:";
        QTest::newRow("help") << QStringList{"help"} << "commands:";
        QTest::newRow("lists-set-aliases") << QStringList{"--help"} << "also wabun, japanese";
        // Each command must give its help in three spellings: with --help, with -h, and as the
        // argument of help.
        for (const char *command : {"encode", "decode", "normalize", "suggest", "romanize", "table", "wav", "order",
                                    "lesson", "score"}) {
            const QString name = QString::fromLatin1(command);
            QTest::newRow(qPrintable(name + u" --help"_qs)) << QStringList{name, "--help"} << "usage: zavrin-morse " + name;
            QTest::newRow(qPrintable(name + u" -h"_qs)) << QStringList{name, "-h"} << "usage: zavrin-morse " + name;
            QTest::newRow(qPrintable(u"help "_qs + name)) << QStringList{"help", name} << "usage: zavrin-morse " + name;
        }
        // Help is given although the text to encode is missing, so --help must be acted on before
        // the arguments are checked.
        QTest::newRow("help-after-other-options") << QStringList{"encode", "--set", "greek", "--help"} << "--json";
        QTest::newRow("wav-help-names-options") << QStringList{"wav", "--help"} << "--rate RATE";
        QTest::newRow("wav-help-names-effective-speed") << QStringList{"wav", "--help"} << "--effective-wpm N";
        QTest::newRow("wav-help-names-extra-word-space") << QStringList{"wav", "--help"} << "--extra-word-space N";
        QTest::newRow("wav-help-gives-speed-range") << QStringList{"wav", "--help"} << "5 to 60";
    }
    void helpForTheToolAndEveryCommand()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, contains);
        const ToolResult r = runTool(args);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out().contains(contains), qPrintable(r.out()));
        QVERIFY(r.err.isEmpty());
    }

    void helpAfterDoubleDashIsAnArgument()
    {
        // Read as a pattern, which it is not: refused, and no help printed.
        const ToolResult r = runTool({"decode", "--", "--help"});
        // The two dashes of "--help" are valid Morse, which makes the h, character 3, the first
        // one refused.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(u"character 3, \"h\""_qs), qPrintable(r.err));
        QVERIFY(r.out().isEmpty());
    }

    void helpForAnUnknownCommand()
    {
        const ToolResult r = runTool({"help", "frobnicate"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.err.contains("unknown command"));
    }

    void version()
    {
        const ToolResult r = runTool({"--version"});
        QCOMPARE(r.exitCode, 0);
        // Only the form of the version is fixed, three numbers and a line end, so a new release
        // does not break the test.
        QVERIFY2(QRegularExpression(u"^zavrin-morse \\d+\\.\\d+\\.\\d+\n$"_qs).match(r.out()).hasMatch(), qPrintable(r.out()));
    }

    // Every name a user might type for each set, in any case.
    void codeSetNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("set");
        const QList<QPair<QString, QString>> rows = {
            {"international", "international"}, {"INTERNATIONAL", "international"}, {"intl", "international"},
            {"greek", "greek"},                 {"Greek", "greek"},                 {"GREEK", "greek"},
            {"wabun", "japaneseWabun"},         {"japanese-wabun", "japaneseWabun"}, {"Japanese Wabun", "japaneseWabun"},
            {"japanese_wabun", "japaneseWabun"}, {"japaneseWabun", "japaneseWabun"}, {"japanese", "japaneseWabun"},
            {"cyrillic", "cyrillic"},           {"russian", "cyrillic"},            {"Hebrew", "hebrew"},
            {"arabic", "arabic"},               {"vietnamese-telex", "vietnameseTelex"}, {"Telex", "vietnameseTelex"},
            {"vietnamese", "vietnameseTelex"},  {"korean-skats", "koreanSkats"},    {"SKATS", "koreanSkats"},
            {"korean", "koreanSkats"},
        };
        for (const auto &[name, set] : rows)
            QTest::newRow(qPrintable(name)) << name << set;
    }
    // An alias is judged by the table it prints, so a name that resolves to the wrong set fails
    // even though the program exits with 0.
    void codeSetNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, set);
        const ToolResult viaAlias = runTool({"table", "--set", name});
        QCOMPARE(viaAlias.exitCode, 0);
        QCOMPARE(viaAlias.out(), testData(QStringLiteral("tables/%1.tsv").arg(set)));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
