// Runs the real zavrin-morse audio: every format it writes reads back at the sound's length,
// a seed reproduces a file, and bad options leave no file.
#include "core/morse/morse_tone_generator.h"

#include "cli_runner.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>

using zavrin::testing::runTool;
using zavrin::testing::ToolResult;

using namespace zavrin;

namespace {

// Each test hands options to the tool's audio command through runTool, then judges the exit
// status, both output streams and what is left in one shared temporary directory. init() empties
// that directory before each row, so files() counts only the current run's output. After a good
// run libsndfile opens the result, and its rate and frame count are set against expectedFrames(),
// which times the same text in process. A refused run must end with status 2, a message on
// standard error and an empty directory.
const QString text = QStringLiteral("CQ DE K1ABC");

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Frames of the clean sound of `text` at 20 WPM, as the tone generator times it.
std::int64_t expectedFrames(int sampleRate)
{
    // The speed has to equal the --wpm 20 that the length test passes, or the two lengths drift
    // apart.
    const MorseAudioSettings settings(20, 700);
    std::int64_t frames = 0;
    // This is `text` written out by hand, one space after a letter and three after a word, so the
    // two must change together. Standard Morse timing makes it 115 units of 60 ms, which is 6.9 s
    // or 304290 frames at 44100 Hz.
    const QString pattern = QStringLiteral("-.-. --.-   -.. .   -.- .---- .- -... -.-.");
    for (const MorsePlaybackSegment &s : MorseToneGenerator::buildSegments(pattern, settings))
        frames += detail::sampleCountFor(s.duration(), sampleRate);
    return frames;
}

} // namespace

class TestCliAudio : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

    // Hidden brings dot files into the count, so a leftover under such a name is noticed too.
    QStringList files() const { return QDir(_dir.path()).entryList(QDir::Files | QDir::Hidden); }

private slots:
    void init()
    {
        QVERIFY(_dir.isValid());
        for (const QString &name : files())
            QFile::remove(_dir.filePath(name));
    }

    // By extension, or through standard output with --format (a pipe: WAV, FLAC and MP3, whose
    // headers are finished last, are spooled).
    void everyFormatReadsBackAtItsLength_data()
    {
        // The second entry must be the output name or "-", because the test reads options[1] and
        // puts the temporary directory in front of a name.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("rate");
        const QStringList band{"--snr", "6", "--filter", "500", "--qsb", "10", "--qrm", "2"};
        QTest::newRow("wav") << QStringList{"-o", "out.wav"} << 44100;
        QTest::newRow("flac-band") << (QStringList{"-o", "out.flac"} + band) << 44100;
        QTest::newRow("ogg-quality") << QStringList{"-o", "out.ogg", "--quality", "2"} << 44100;
        // No --rate is given, so this row also fixes the default for opus at 48000, where the
        // other formats default to 44100.
        QTest::newRow("opus-band") << (QStringList{"-o", "out.opus"} + band) << 48000;
        QTest::newRow("mp3-22050") << QStringList{"-o", "out.mp3", "--rate", "22050"} << 22050;
        QTest::newRow("stdout-wav") << QStringList{"-o", "-", "--format", "wav"} << 44100;
        QTest::newRow("stdout-flac") << QStringList{"-o", "-", "--format", "FLAC"} << 44100;
        QTest::newRow("stdout-mp3") << (QStringList{"-o", "-", "--format", "mp3"} + band) << 44100;
        QTest::newRow("stdout-opus") << QStringList{"-o", "-", "--format", "opus"} << 48000;
    }
    void everyFormatReadsBackAtItsLength()
    {
        QFETCH(QStringList, options);
        QFETCH(int, rate);
        const bool toStdout = options[1] == u"-";
        if (!toStdout)
            options[1] = _dir.filePath(options[1]);
        const ToolResult r = runTool(QStringList{"audio", "--wpm", "20", "--text", text} + options);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        const QString path = toStdout ? _dir.filePath(QStringLiteral("stdout")) : options[1];
        if (toStdout) {
            // The inner block closes f, and so flushes it, before libsndfile opens the same path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(r.stdoutBytes);
        }
        QCOMPARE(files().size(), 1);

        // libsndfile wants the format field to be zero when it opens a file for reading; it then
        // works out the format itself, which the saved "stdout" file needs as its name has no
        // extension.
        SF_INFO info{};
        SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        QVERIFY2(file, sf_strerror(nullptr));
        // info is already filled by the open. Closing here keeps the handle from leaking when a
        // comparison below fails and returns.
        sf_close(file);
        QCOMPARE(info.samplerate, rate);
        // Lossy encoders may pad the sound to whole blocks, so the length may be off by 16384
        // frames either way, about 0.37 s at 44100 Hz and 0.74 s at 22050 Hz.
        QVERIFY2(std::abs(info.frames - expectedFrames(rate)) <= 16384,
                 qPrintable(QStringLiteral("%1 frames, %2 expected").arg(info.frames).arg(expectedFrames(rate))));
    }

    // FLAC: Ogg streams carry a serial number libsndfile draws anew for every file.
    void sameSeedSameBytes()
    {
        const auto run = [&](const QString &seed) {
            return runTool({"audio", "--snr", "0", "--filter", "250", "--qsb", "20", "--qrm", "3", "--random-pitch",
                            "--seed", seed, "--format", "flac", "-o", "-", "--text", text});
        };
        // This seed is above the largest signed 64-bit number but fits an unsigned one, so the
        // option has to be read as unsigned 64-bit.
        const ToolResult first = run(QStringLiteral("12345678901234567890"));
        QCOMPARE(first.exitCode, 0);
        // Without this check two empty outputs would count as a reproduced file.
        QVERIFY(!first.stdoutBytes.isEmpty());
        QCOMPARE(run(QStringLiteral("12345678901234567890")).stdoutBytes, first.stdoutBytes);
        QVERIFY(run(QStringLiteral("1")).stdoutBytes != first.stdoutBytes);
    }

    void refusesBadOptionsAndLeavesNoFile_data()
    {
        // The message is only a fragment that standard error must contain, so the wording around
        // it can change freely.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("stdout-without-format") << QStringList{"-o", "-"} << "needs --format";
        QTest::newRow("unknown-extension") << QStringList{"-o", "out.xyz"} << "cannot tell the format";
        QTest::newRow("unknown-format") << QStringList{"-o", "out.wav", "--format", "aac"} << "--format must be";
        QTest::newRow("quality-of-flac") << QStringList{"-o", "out.flac", "--quality", "5"} << "lossless";
        QTest::newRow("quality-past-10") << QStringList{"-o", "out.mp3", "--quality", "11"} << "--quality";
        QTest::newRow("opus-at-44100") << QStringList{"-o", "out.opus", "--rate", "44100"} << "48000 for opus";
        QTest::newRow("filter-300") << QStringList{"-o", "out.wav", "--filter", "300"} << "250, 500 or 2400";
        // One step past a value that works: sameSeedSameBytes runs with --qsb 20 and --qrm 3,
        // while 21 here and 4 in the next row are refused.
        QTest::newRow("qsb-past-20") << QStringList{"-o", "out.wav", "--qsb", "21"} << "--qsb";
        QTest::newRow("four-stations") << QStringList{"-o", "out.wav", "--qrm", "4"} << "--qrm";
        QTest::newRow("snr-not-a-number") << QStringList{"-o", "out.wav", "--snr", "loud"} << "--snr";
        QTest::newRow("negative-seed") << QStringList{"-o", "out.wav", "--seed", "-1"} << "--seed";
        QTest::newRow("missing-folder") << QStringList{"-o", "no/such/out.wav"} << "cannot write";
    }
    void refusesBadOptionsAndLeavesNoFile()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        if (options[1] != u"-")
            options[1] = _dir.filePath(options[1]);
        const ToolResult r = runTool(QStringList{"audio", "--text", text} + options);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.stdoutBytes.isEmpty());
        QCOMPARE(files(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestCliAudio)
#include "tst_cli_audio.moc"
