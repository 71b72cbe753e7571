// Runs the real zavrin-morse wav: the bytes it writes, its options and its refusals.
#include "core/morse/morse_tone_generator.h"

#include "cli_runner.h"

#include <QTest>

using zavrin::testing::runTool;
using zavrin::testing::ToolResult;

using namespace zavrin;

// Lets the settings travel in a QVariant, which is how QTest::addColumn and QFETCH carry a
// column's value.
Q_DECLARE_METATYPE(zavrin::MorseAudioSettings)

namespace {

// A file that cannot be opened gives "<missing>" and not an empty array, so an absent file can
// never compare equal to one that exists and is empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// The tests share one folder and, through outPath(), one file name in it. init() deletes that file
// before each test and each data row, so a check that it exists or is absent speaks of the run
// just made and of no earlier one.
class TestCliWav : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

    QString outPath() const { return _dir.filePath(QStringLiteral("out.wav")); }

private slots:
    void init()
    {
        QVERIFY(_dir.isValid());
        // The result is ignored on purpose: before the first run there is nothing to remove.
        QFile::remove(outPath());
    }

    // The tool streams in blocks; the file must still be exactly what buildWav builds.
    void writesTheBytesOfBuildWav_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<MorseAudioSettings>("settings");
        QTest::addColumn<int>("sampleRate");
        // Single spaces part letters and three spaces part the two words, so the compared sound
        // holds gaps inside letters, between letters and between words.
        const QString parisMorse = QStringLiteral(".--. .- .-. .. ...   -- --- .-. ... .");
        // With no options the tool has to agree with 15 WPM, 700 Hz and 44100 Hz; a changed
        // default on its side fails here.
        QTest::newRow("defaults") << QStringList{} << "... --- ..." << MorseAudioSettings(15, 700) << 44100;
        QTest::newRow("all-options") << QStringList{"--wpm", "20", "--freq", "1000", "--rate", "22050"} << parisMorse
                                     << MorseAudioSettings(20, 1000) << 22050;
        // Covers the --name=value form. 5 and 400 are also the lowest values accepted; usageErrors
        // has 4 and 399 refused.
        QTest::newRow("inline-values") << QStringList{"--wpm=5", "--freq=400"} << "-.-" << MorseAudioSettings(5, 400)
                                       << 44100;
        QTest::newRow("stretched-spacing")
            << QStringList{"--wpm", "25", "--effective-wpm", "10", "--extra-word-space", "3"} << parisMorse
            << MorseAudioSettings(25, 700, 10, 3) << 44100;
        // An effective speed equal to the character speed must stretch nothing, so the expected
        // settings leave it out. 60 is the top of the range, one below the refused 61.
        QTest::newRow("fastest-unstretched") << QStringList{"--wpm", "60", "--effective-wpm", "60"} << parisMorse
                                             << MorseAudioSettings(60, 700) << 44100;
        // Several 1 MiB blocks: 2 minutes of sound.
        QTest::newRow("many-blocks") << QStringList{"--wpm", "5"} << QString(60, u'-') << MorseAudioSettings(5, 700)
                                     << 44100;
    }
    void writesTheBytesOfBuildWav()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, pattern);
        QFETCH(MorseAudioSettings, settings);
        QFETCH(int, sampleRate);
        // The reference comes from the generator in this process, at the row's rate. The tool is
        // then run twice against it, once for each way in and out.
        const QByteArray expected = MorseToneGenerator(sampleRate).buildWav(pattern, settings);

        // "--" is needed because patterns such as "-.-" begin with a dash and would otherwise be
        // read as options.
        const ToolResult toFile = runTool(QStringList{"wav"} + options + QStringList{"-o", outPath(), "--", pattern});
        QCOMPARE(toFile.exitCode, 0);
        QVERIFY2(toFile.err.isEmpty(), qPrintable(toFile.err));
        QVERIFY(toFile.stdoutBytes.isEmpty());
        const QByteArray written = readFile(outPath());
        // The sizes go first so that a wrong length is reported as two numbers. The contents are
        // compared with plain == because QVERIFY prints no audio bytes on failure.
        QCOMPARE(written.size(), expected.size());
        QVERIFY(written == expected);

        // The two dashes mean different things: after -o it sends the file to stdout, and as the
        // pattern argument it reads the pattern from stdin.
        const ToolResult toStdout = runTool(QStringList{"wav", "-o", "-"} + options + QStringList{"-"}, pattern.toUtf8());
        QCOMPARE(toStdout.exitCode, 0);
        QCOMPARE(toStdout.stdoutBytes.size(), expected.size());
        QVERIFY(toStdout.stdoutBytes == expected);
    }

    void textIsEncodedWithTheCodeSet_data()
    {
        QTest::addColumn<QStringList>("textOptions");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("international-by-default") << QStringList{"--text", "sos"} << "... --- ...";
        // Here --set has to reach the encoder: the expected marks are those of the Cyrillic
        // letters м, и and р.
        QTest::newRow("cyrillic") << QStringList{"--text", "мир", "--set", "cyrillic"} << "-- .. .-.";
    }
    void textIsEncodedWithTheCodeSet()
    {
        QFETCH(QStringList, textOptions);
        QFETCH(QString, pattern);
        const ToolResult r = runTool(QStringList{"wav", "-o", outPath()} + textOptions);
        QCOMPARE(r.exitCode, 0);
        // No speed, pitch or rate is passed, so this also ties the tool's defaults to those of a
        // default-built MorseAudioSettings.
        QVERIFY(readFile(outPath()) == MorseToneGenerator::playback.buildWav(pattern, MorseAudioSettings()));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("stderrContains");
        // The numeric rows stand just outside each range, and their "." is a valid pattern, so the
        // option under test is the only thing to refuse.
        QTest::newRow("wpm-too-low") << QStringList{"--wpm", "4", "."} << "from 5 to 60";
        QTest::newRow("wpm-too-high") << QStringList{"--wpm", "61", "."} << "from 5 to 60";
        QTest::newRow("wpm-not-a-number") << QStringList{"--wpm", "fast", "."} << "from 5 to 60";
        // The upper limit of --effective-wpm is the --wpm in force, so the message must show 20
        // here and not the general 60.
        QTest::newRow("effective-above-character-speed")
            << QStringList{"--wpm", "20", "--effective-wpm", "21", "."} << "from 5 to 20 (at most --wpm)";
        // Without --wpm the limit is the default character speed of 15, which makes 16 the first
        // value refused.
        QTest::newRow("effective-above-default-character-speed")
            << QStringList{"--effective-wpm", "16", "."} << "from 5 to 15 (at most --wpm)";
        QTest::newRow("effective-too-low") << QStringList{"--wpm", "20", "--effective-wpm", "4", "."}
                                           << "from 5 to 20 (at most --wpm)";
        // At --wpm 5 the range shrinks to the single value 5, so the message names that value
        // instead of a range.
        QTest::newRow("effective-at-slowest-character-speed")
            << QStringList{"--wpm", "5", "--effective-wpm", "6", "."} << "--effective-wpm must be 5 like --wpm";
        QTest::newRow("extra-word-space-negative") << QStringList{"--extra-word-space", "-1", "."} << "from 0 to 10";
        QTest::newRow("extra-word-space-too-high") << QStringList{"--extra-word-space", "11", "."} << "from 0 to 10";
        QTest::newRow("freq-too-low") << QStringList{"--freq", "399", "."} << "from 400 to 1000";
        QTest::newRow("freq-too-high") << QStringList{"--freq", "1001", "."} << "from 400 to 1000";
        QTest::newRow("rate-unsupported") << QStringList{"--rate", "48000", "."} << "44100 or 22050";
        QTest::newRow("text-and-pattern") << QStringList{"--text", "e", "."} << "not both";
        QTest::newRow("no-pattern") << QStringList{} << "missing argument";
        // --set chooses the table for encoding text; a pattern is already in dots and dashes, so
        // the option has nothing to act on.
        QTest::newRow("set-without-text") << QStringList{"--set", "greek", "."} << "--text only";
        QTest::newRow("unknown-set") << QStringList{"--text", "e", "--set", "klingon"} << "valid names";
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, stderrContains);
        // A valid -o is always given, so a missing output can't be what the tool complains about.
        const ToolResult r = runTool(QStringList{"wav", "-o", outPath()} + args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(stderrContains), qPrintable(r.err));
        // A refusal must come before the output is opened, or an empty out.wav would be left
        // behind.
        QVERIFY(!QFile::exists(outPath()));
    }

    void outputIsRequired()
    {
        // Two separate refusals: no -o at all, and -o as the last argument with no value after it.
        ToolResult r = runTool({"wav", "."});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("missing -o FILE"), qPrintable(r.err));
        r = runTool({"wav", ".", "-o"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("-o needs a value"), qPrintable(r.err));
    }

    // Everything after "--" is the pattern, so -o goes before it: the usage line shows that
    // order, and -o given after "--" is named as the problem.
    void outputOptionBeforeDoubleDash()
    {
        const QString usage = runTool({"wav", "--help"}).out().section(u'\n', 0, 0);
        // The >= 0 test matters because indexOf gives -1 when the text is absent, and -1 would
        // count as coming before PATTERN.
        QVERIFY2(usage.indexOf(u"-o FILE"_qs) >= 0 && usage.indexOf(u"-o FILE"_qs) < usage.indexOf(u"PATTERN"_qs),
                 qPrintable(usage));
        // The pattern starts with dashes, which is why a user needs "--" at all. The same
        // arguments in the right order succeed below.
        ToolResult r = runTool({"wav", "--", "--- ...", "-o", outPath()});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(u"-o came after \"--\""_qs), qPrintable(r.err));
        QVERIFY(!QFile::exists(outPath()));
        r = runTool({"wav", "-o", outPath(), "--", "--- ..."});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(QFile::exists(outPath()));
    }

    void unwritableOutput_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing-folder") << _dir.filePath("no/such/folder/out.wav") << "No such file or directory";
        QTest::newRow("nonexistent-root-folder") << "/nonexistent/x.wav" << "No such file or directory";
        // "blocker" is a regular file, so using it as a folder fails with a different system error
        // than a folder that is not there.
        QTest::newRow("folder-is-a-file") << _dir.filePath("blocker/out.wav") << "Not a directory";
    }
    void unwritableOutput()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        // Made for each row although only one path goes through it. Opening for writing also works
        // when an earlier row left the file in place.
        QFile blocker(_dir.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const ToolResult r = runTool({"wav", "-o", path, "."});
        QCOMPARE(r.exitCode, 2);
        // The whole of stderr is compared, so the system's reason must be there and nothing may be
        // printed besides this line.
        QCOMPARE(r.err, QStringLiteral("zavrin-morse wav: cannot write %1: %2\n").arg(path, reason));
    }

    // Nothing to sound is bad input like any other.
    void nothingToSound_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("pattern-without-marks") << QStringList{"? / ?"} << QByteArray();
        // An argument that is present but empty. It gets a different message from no argument at
        // all, which usageErrors expects to be "missing argument".
        QTest::newRow("empty-pattern") << QStringList{"--", ""} << QByteArray();
        QTest::newRow("empty-text") << QStringList{"--text", ""} << QByteArray();
        QTest::newRow("blank-text") << QStringList{"--text", " \t "} << QByteArray();
        // The euro sign gives no marks in the default set, so text that isn't empty still ends up
        // with nothing to play.
        QTest::newRow("unencodable-text") << QStringList{"--text", "€"} << QByteArray();
        QTest::newRow("empty-stdin-text") << QStringList{"--text", "-"} << QByteArray();
        QTest::newRow("empty-stdin-pattern") << QStringList{"-"} << QByteArray();
    }
    void nothingToSound()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        const ToolResult r = runTool(QStringList{"wav", "-o", outPath()} + args, input);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("nothing to sound"), qPrintable(r.err));
        QVERIFY(!QFile::exists(outPath()));
    }

    // A text whose sound would pass the limit is refused with the same figures as a pattern,
    // and before anything is synthesised.
    void tooLongTextIsRefused()
    {
        // At 20 WPM a PARIS word with its gap lasts 60 / 20 = 3 s, so 400000 words take 1200000 s,
        // or 333:20:00. The gap after the last word is not sounded: 7 units of 0.06 s, or 0.42 s,
        // come off, which gives 333:19:59.
        const QByteArray text = QByteArray("PARIS ").repeated(400000);
        const ToolResult r = runTool({"wav", "--wpm", "20", "-o", outPath(), "--text", "-"}, text);
        QCOMPARE(r.exitCode, 2);
        // The limit follows from the 32-bit size in a WAV header: about 4294967295 bytes at 2
        // bytes a sample and 44100 samples a second is 48695 s, or 13:31:35.
        QVERIFY2(r.err.contains("too long for one WAV file (at most 13:31:35 at 44100 Hz)"), qPrintable(r.err));
        QVERIFY2(r.err.contains("the sound would last 333:19:59"), qPrintable(r.err));
        QVERIFY(!QFile::exists(outPath()));
    }

    // Two PARIS words at 25 WPM stretched to 10: each word, with the gap after it, lasts
    // 60 / 10 s, so the file holds 12 s less the one word gap that does not end it.
    void stretchedLengthFollowsTheFormula()
    {
        const ToolResult r = runTool({"wav", "--wpm", "25", "--effective-wpm", "10", "--text", "PARIS PARIS", "-o", "-"});
        QCOMPARE(r.exitCode, 0);
        const double c = 25, s = 10;
        // PARIS has 31 units inside its letters and 19 in the gaps around them. The letters take
        // 31 * 1.2 / c = 37.2 / 25 = 1.488 s, so 6 - 1.488 = 4.512 s of each word is left for the
        // gaps.
        const double wordSilence = (60 * c - 37.2 * s) / (c * s); // s
        // A word gap is 7 of those 19 units, about 1.662 s, so the sound should last about 12 -
        // 1.662 = 10.338 s.
        const double seconds = 2 * 60 / s - 7.0 / 19.0 * wordSilence;
        // Takes off the 44-byte header and counts two bytes a sample. The 55 segments below are 14
        // marks and 13 gaps in each word plus the gap between the words: 27 + 27 + 1.
        const double samples = double(r.stdoutBytes.size() - 44) / 2;
        // Each of the 55 segments rounds to whole samples.
        QVERIFY2(std::abs(samples - seconds * 44100) <= 55 * 0.5,
                 qPrintable(QStringLiteral("%1 samples for %2 s").arg(samples).arg(seconds)));
    }

    // The slowest spacing there is: 60 WPM letters stretched to 5 WPM, with 10 extra units per
    // word gap. 20000 words of one dot last 24.5 hours; refused before anything is synthesised.
    void tooLongAtTheSlowestSpacingIsRefused()
    {
        // At 60 WPM a dot is 0.02 s. The stretched word gap is 7/19 of 11.38 s, about 4.193 s, and
        // the 10 extra units are unstretched, 0.2 s. That makes about 4.413 s a word, and 20000
        // words less the last gap come to 24:30:48.
        const QByteArray text = QByteArray("E ").repeated(20000);
        const ToolResult r = runTool(
            {"wav", "--wpm", "60", "--effective-wpm", "5", "--extra-word-space", "10", "-o", outPath(), "--text", "-"},
            text);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("the sound would last 24:30:48, too long for one WAV file"), qPrintable(r.err));
        QVERIFY(!QFile::exists(outPath()));
    }

    // 60000 dashes at 5 WPM last 16 hours, past what a WAV file can describe at 44100 Hz.
    void tooLongIsRefused()
    {
        // A dash and the gap after it are 4 units of 0.24 s. 60000 of them less the last gap are
        // 239999 units, or 57599.76 s, shown as 15:59:59. The pattern goes through stdin, and the
        // lone "-" asks for that.
        const ToolResult r = runTool({"wav", "--wpm", "5", "-o", outPath(), "-"}, QByteArray(60000, '-'));
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("15:59:59, too long for one WAV file (at most 13:31:35 at 44100 Hz)"),
                 qPrintable(r.err));
        QVERIFY(!QFile::exists(outPath()));
    }
};

// Gives the tests a QCoreApplication and no GUI, so they run without a display. The .moc include
// below is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestCliWav)
#include "tst_cli_wav.moc"
