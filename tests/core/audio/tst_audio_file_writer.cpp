// The sound file writer: every format reads back through libsndfile at its length, and a
// cancelled or failed write leaves nothing behind.
#include "core/audio/audio_file_writer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>

#include <cmath>
#include <numbers>

using namespace zavrin;

Q_DECLARE_METATYPE(zavrin::AudioFileFormat)

namespace {

// frames of a 700 Hz sine, pulled in whatever blocks the writer asks for.
AudioFileWriter::Source sine(std::int64_t frames, int rate)
{
    // The position lives in the mutable lambda, so each call carries on where the last one
    // stopped. At the end n is 0, which ends the write.
    return [frames, rate, at = std::int64_t(0)](float *out, std::int64_t maxFrames) mutable {
        const std::int64_t n = std::min(maxFrames, frames - at);
        // The phase comes from the position in the whole sound and not in the block, so the sine
        // runs on without a jump where blocks meet.
        for (std::int64_t i = 0; i < n; ++i, ++at)
            out[i] = float(0.5 * std::sin(2.0 * std::numbers::pi * 700.0 * double(at) / rate));
        return n;
    };
}

} // namespace

class TestAudioFileWriter : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

private slots:
    void init()
    {
        QVERIFY(_dir.isValid());
        // Hidden files go as well, since the tests list them to look for leftover temporary files.
        for (const QString &name : QDir(_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(_dir.filePath(name));
    }

    void everyFormatReadsBack_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("rate");
        QTest::newRow("wav") << "a.wav" << 44100;
        QTest::newRow("flac") << "a.flac" << 44100;
        QTest::newRow("ogg-vorbis") << "a.ogg" << 44100;
        QTest::newRow("opus") << "a.opus" << 48000;
        QTest::newRow("mp3") << "a.mp3" << 44100;
        // The capital extension checks that the format is found whatever the case, and the row
        // adds a second MP3 rate.
        QTest::newRow("mp3-22050") << "b.MP3" << 22050;
    }
    void everyFormatReadsBack()
    {
        QFETCH(QString, fileName);
        QFETCH(int, rate);
        const QString path = _dir.filePath(fileName);
        const auto format = audioFileFormatForPath(path);
        QVERIFY(format);
        constexpr std::int64_t seconds = 3;
        AudioFileWriter writer(path, {*format, rate, 0.5});
        QVERIFY2(writer.writeAll(sine(seconds * rate, rate)), qPrintable(writer.errorString()));
        // Only the final name may be there once writeAll() has returned.
        QCOMPARE(QDir(_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});

        SF_INFO info{};
        SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        QVERIFY2(file, sf_strerror(nullptr));
        sf_close(file);
        QCOMPARE(info.channels, 1);
        QCOMPARE(info.samplerate, rate);
        // One block of difference is allowed because lossy formats can pad the sound.
        QVERIFY2(std::abs(info.frames - seconds * rate) <= AudioFileWriter::blockFrames,
                 qPrintable(QString::number(info.frames)));
    }

    // Cancelled after the first blocks, or refused at open: no file, no temporary file.
    void cancelledOrFailedWriteLeavesNoFile()
    {
        const QString path = _dir.filePath(QStringLiteral("c.ogg"));
        AudioFileWriter writer(path, {AudioFileFormat::oggVorbis, 44100, std::nullopt});
        std::atomic_bool cancelled = false;
        int blocks = 0;
        // A cancelled write returns false, just as a failed one does. The source has 60 s of
        // sound, so the write is still far from its end when the flag is set.
        QVERIFY(!writer.writeAll(sine(60 * 44100, 44100), &cancelled, [&](std::int64_t) {
            if (++blocks == 3)
                cancelled = true;
        }));
        // The flag is set in the third callback and there must be no fourth, so the writer has to
        // look at it before it reports another block.
        QCOMPARE(blocks, 3);

        // Opus doesn't take 44100 Hz, which gives a write that is refused with a message.
        AudioFileWriter opusAt44100(_dir.filePath(QStringLiteral("d.opus")), {AudioFileFormat::opus, 44100, std::nullopt});
        QVERIFY(!opusAt44100.writeAll(sine(44100, 44100)));
        QVERIFY(!opusAt44100.errorString().isEmpty());

        QCOMPARE(QDir(_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

// No application object is needed: writeAll() does its work inside the call and the tests wait for
// no signals.
QTEST_APPLESS_MAIN(TestAudioFileWriter)
#include "tst_audio_file_writer.moc"
