// The saver behind every screen's "Save audio": the format from the name, progress, one save at
// a time, and no file left by a cancel, a failure or a saver that goes away mid-save.
#include "core/audio/audio_file_saver.h"

#include <QDir>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>

#include <cerrno>

using namespace zavrin;

namespace {

// Upper bound for each wait on a signal. A wait ends as soon as the signal comes, so the length
// costs time only when a test fails.
constexpr int waitMs = 20000;

// frames of silence in blocks; after `freeBlocks` blocks each block waits for `gate`.
AudioFileSaver::SourceFactory silence(std::int64_t frames, QSemaphore *gate = nullptr, int freeBlocks = 0)
{
    // The factory's int argument is ignored, since the frame count is fixed by the caller. Each
    // call of the factory makes a source with its own position and block count, starting from
    // zero.
    return [=](int) {
        return AudioFileSaver::Source{frames, [=, at = std::int64_t(0), blocks = 0](float *out, std::int64_t maxFrames) mutable {
                                          // Blocks are counted only when there is a gate. With
                                          // freeBlocks 2, calls 0 and 1 pass and the third waits.
                                          // acquire() stops the thread that pulls the source, so a
                                          // test has to release the gate or the save never ends.
                                          if (gate && blocks++ >= freeBlocks)
                                              gate->acquire();
                                          // Once all frames are handed out n is 0, which tells the
                                          // writer that the sound has ended. That last call passes
                                          // the gate too and needs a permit of its own.
                                          const std::int64_t n = std::min(maxFrames, frames - at);
                                          std::fill(out, out + n, 0.0f);
                                          at += n;
                                          return n;
                                      }};
    };
}

QStringList filesIn(const QString &dir)
{
    // Hidden files are listed as well, so a temporary file whose name starts with a dot can't slip
    // past the checks.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// The saving tests compare the whole listing of one shared folder, so a leftover temporary file
// fails them just as a wrong name does. That works only because init() empties the folder before
// each test and data row.
class TestAudioFileSaver : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

private slots:
    void init()
    {
        QVERIFY(_dir.isValid());
        for (const QString &name : filesIn(_dir.path()))
            QFile::remove(_dir.filePath(name));
    }

    void formatExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("expected");
        // Filters: 0 MP3, 1 Ogg Vorbis, 2 Opus, 3 FLAC, 4 WAV.
        QTest::newRow("known-kept") << "/m/cq.flac" << 0 << "/m/cq.flac";
        // The case of a known extension is ignored when it is recognised, but the path comes back
        // as typed. Filter 4 has no say, because the name already settles the format.
        QTest::newRow("known-any-case") << "/m/CQ.OPUS" << 4 << "/m/CQ.OPUS";
        QTest::newRow("oga-is-ogg") << "/m/cq.oga" << 0 << "/m/cq.oga";
        QTest::newRow("missing-takes-filter") << "/m/lesson" << 1 << "/m/lesson.ogg";
        // The dot already there is used, so the result doesn't become "lesson..wav".
        QTest::newRow("trailing-dot") << "/m/lesson." << 4 << "/m/lesson.wav";
        // An extension that is no audio format is kept as part of the name, and the real one goes
        // after it.
        QTest::newRow("unknown-gains-filter") << "/m/notes.txt" << 0 << "/m/notes.txt.mp3";
        // Only the file name is searched for an extension; the dot in "v1.2" belongs to the
        // folder.
        QTest::newRow("dot-in-folder-only") << "/m/v1.2/cq" << 2 << "/m/v1.2/cq.opus";
        // An index past the five filters falls back to MP3.
        QTest::newRow("bad-filter-is-mp3") << "/m/cq" << 9 << "/m/cq.mp3";
    }
    void formatExtension()
    {
        QFETCH(QString, path);
        QFETCH(int, filter);
        QFETCH(QString, expected);
        QCOMPARE(AudioFileSaver::withFormatExtension(path, filter), expected);
        // Whatever goes in, the result must name a known format, since save() refuses a path
        // without one.
        QVERIFY(audioFileFormatForPath(expected));
    }

    // What the view asks about before writing: the file the save would really replace, found
    // under the name the extension is added to (the dialog only ever saw "lesson").
    void existingTargetIsTheExtendedName()
    {
        QFile existing(_dir.filePath(QStringLiteral("lesson.ogg")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        const QUrl chosen = QUrl::fromLocalFile(_dir.filePath(QStringLiteral("lesson")));
        QCOMPARE(AudioFileSaver::existingTarget(chosen, 1), existing.fileName());
        // A name that already has a known extension is looked up as it is; filter 0 doesn't turn
        // it into an MP3 name.
        QCOMPARE(AudioFileSaver::existingTarget(QUrl::fromLocalFile(existing.fileName()), 0), existing.fileName());
        QCOMPARE(AudioFileSaver::existingTarget(chosen, 0), QString()); // lesson.mp3 is not there
        // A remote address has no local target, so the answer is empty even though the file name
        // matches the one on disk.
        QCOMPARE(AudioFileSaver::existingTarget(QUrl(QStringLiteral("https://example.org/lesson.ogg")), 1), QString());
    }

    void localPath_data()
    {
        QTest::addColumn<QUrl>("file");
        QTest::addColumn<QString>("path");
        // The %20 has to be decoded, or the file would be saved with the escape in its name.
        QTest::newRow("file-url") << QUrl(QStringLiteral("file:///m/cq%20cq.mp3")) << "/m/cq cq.mp3";
        // What Qt's own dialog hands over in save mode.
        QTest::newRow("no-scheme") << QUrl(QStringLiteral("/m/lesson5.ogg")) << "/m/lesson5.ogg";
        QTest::newRow("remote") << QUrl(QStringLiteral("https://example.org/cq.mp3")) << "";
        // Without a scheme only an absolute path is taken; a relative one gives an empty string,
        // like a remote address.
        QTest::newRow("relative") << QUrl(QStringLiteral("cq.mp3")) << "";
    }
    void localPath()
    {
        QFETCH(QUrl, file);
        QFETCH(QString, path);
        QCOMPARE(AudioFileSaver::localPathOf(file), path);
    }

    void suggestedFileName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Any run of white space, the line break included, becomes one space.
        QTest::newRow("words") << "CQ CQ  DE\nK1ABC" << "CQ CQ DE K1ABC.mp3";
        // Refused characters are dropped and not replaced, so the letters on either side close up.
        QTest::newRow("refused-characters") << "a/b\\c:d*e?f\"g<h>i|j" << "abcdefghij.mp3";
        QTest::newRow("hidden-and-trailing-dots") << "..end. " << "end.mp3";
        // When cleaning leaves nothing, the name is the fallback the test passes in, "Morse".
        QTest::newRow("nothing-left") << " ?/ " << "Morse.mp3";
        // The limit is 40 characters before the extension. The text up to LAZY has 39 and DOG
        // would make it 43, so the cut falls at the space before DOG.
        QTest::newRow("cut-between-words") << "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG AGAIN" << "THE QUICK BROWN FOX JUMPS OVER THE LAZY.mp3";
        // A single long word has no space to cut at, so it is cut at exactly 40.
        QTest::newRow("cut-long-word") << QString(50, u'A') << QString(40, u'A') + ".mp3";
        QTest::newRow("other-scripts") << "Привет мир" << "Привет мир.mp3";
    }
    void suggestedFileName()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(AudioFileSaver::suggestedFileName(text, QStringLiteral("Morse")), expected);
    }

    void failureWording_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("key");
        QTest::newRow("disk-full") << ENOSPC << "saveAudioDiskFull";
        QTest::newRow("quota") << EDQUOT << "saveAudioDiskFull";
        QTest::newRow("permission") << EACCES << "saveAudioNotWritable";
        QTest::newRow("read-only-disk") << EROFS << "saveAudioNotWritable";
        QTest::newRow("no-folder") << ENOENT << "saveAudioFolderMissing";
        QTest::newRow("other") << EIO << "saveAudioFailed";
        // 0 means that no system call reported an error, so it gets the general wording, as does
        // an errno without a wording of its own.
        QTest::newRow("not-the-system") << 0 << "saveAudioFailed";
    }
    void failureWording()
    {
        QFETCH(int, error);
        QFETCH(QString, key);
        QCOMPARE(AudioFileSaver::failureTextKey(error), key);
    }

    // A pattern saved in each format reads back at its rate and length.
    void savesMorseInEachFormat_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("rate");
        QTest::newRow("mp3") << "paris.mp3" << 44100;
        QTest::newRow("ogg") << "paris.ogg" << 44100;
        // The rate is not passed to saveMorse(); the saver picks it from the format. Opus gets
        // 48000 because the codec does not take 44100.
        QTest::newRow("opus") << "paris.opus" << 48000;
        QTest::newRow("flac") << "paris.flac" << 44100;
        QTest::newRow("wav") << "paris.wav" << 44100;
    }
    void savesMorseInEachFormat()
    {
        QFETCH(QString, fileName);
        QFETCH(int, rate);
        const QString path = _dir.filePath(fileName);
        const MorseAudioSettings settings(20, 700);
        const QString pattern = QStringLiteral(".--. .- .-. .. ...");
        AudioFileSaver saver;
        // The spy has to exist before the save starts, or an early signal would be missed and the
        // wait would run out.
        QSignalSpy saved(&saver, &AudioFileSaver::saved);
        QVERIFY(saver.saveMorse(path, pattern, settings));
        // saving() must be true as soon as the call returns, and false again by the time saved has
        // arrived.
        QVERIFY(saver.saving());
        QVERIFY(saved.wait(waitMs));
        QCOMPARE(saved.first().first().toString(), path);
        QVERIFY(!saver.saving());
        QCOMPARE(filesIn(_dir.path()), QStringList{fileName});

        // libsndfile wants the structure zeroed before it opens a file for reading; it then fills
        // in the rate and length, so the file can be closed at once.
        SF_INFO info{};
        SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        QVERIFY2(file, sf_strerror(nullptr));
        sf_close(file);
        QCOMPARE(info.samplerate, rate);
        // The expected length is counted by the renderer at the file's own rate. One block of
        // difference is allowed because lossy formats can pad the sound.
        const std::int64_t expected = MorseBandRenderer(pattern, settings, {}, rate).totalFrames();
        QVERIFY2(std::abs(info.frames - expected) <= AudioFileWriter::blockFrames, qPrintable(QString::number(info.frames)));
    }

    // Progress climbs to the end; a second save is refused while one runs; no extension, no save.
    void progressAndOneAtATime()
    {
        // Declared before the saver so that it is destroyed after it: the source holds a plain
        // pointer to the gate.
        QSemaphore gate;
        AudioFileSaver saver;
        QList<double> seen;
        connect(&saver, &AudioFileSaver::progressChanged, this, [&] { seen.append(saver.progress()); });
        QSignalSpy saved(&saver, &AudioFileSaver::saved);
        QSignalSpy savingChanged(&saver, &AudioFileSaver::savingChanged);
        const std::int64_t blocks = 10;
        // No block is free, so this save cannot finish before the refusals below have been tried.
        QVERIFY(saver.save(_dir.filePath(QStringLiteral("a.flac")), silence(blocks * AudioFileWriter::blockFrames, &gate)));
        QVERIFY(!saver.save(_dir.filePath(QStringLiteral("b.flac")), silence(100)));
        // A fresh saver is used so that the missing extension is the only ground for refusal, not
        // a save already running.
        QVERIFY(!AudioFileSaver().save(_dir.filePath(QStringLiteral("c")), silence(100)));
        // Ten permits for the blocks and one for the last call, which returns 0 frames.
        gate.release(int(blocks) + 1);
        QVERIFY(saved.wait(waitMs));
        // One change when saving starts and one when it ends; the refused save must not add any.
        QCOMPARE(savingChanged.count(), 2);
        QVERIFY(seen.size() >= 3);
        QCOMPARE(seen.first(), 0.0);
        QCOMPARE(seen.last(), 1.0);
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QCOMPARE(filesIn(_dir.path()), QStringList{QStringLiteral("a.flac")});
    }

    // Cancelled mid-way, failed at the folder, refused as too long for WAV, or dropped with its
    // saver: no file and no temporary file, and the outcome said.
    void cancelLeavesNoFile()
    {
        QSemaphore gate;
        AudioFileSaver saver;
        QSignalSpy cancelled(&saver, &AudioFileSaver::cancelled);
        QSignalSpy saved(&saver, &AudioFileSaver::saved);
        // Two blocks pass and the third waits, so there is progress to see but the save can't
        // complete before it is cancelled.
        QVERIFY(saver.save(_dir.filePath(QStringLiteral("a.mp3")), silence(50 * AudioFileWriter::blockFrames, &gate, 2)));
        QSignalSpy progressed(&saver, &AudioFileSaver::progressChanged);
        QVERIFY(progressed.wait(waitMs));
        // The order matters: cancel first, then open the gate. The 100 permits would cover all 50
        // blocks, so the other way round the save could finish before the cancel is seen.
        saver.cancel();
        gate.release(100);
        QVERIFY(cancelled.wait(waitMs));
        QCOMPARE(saved.count(), 0);
        QVERIFY(!saver.saving());
        QCOMPARE(filesIn(_dir.path()), QStringList());
    }

    void failureLeavesNoFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<QString>("key");
        QTest::newRow("no-folder") << "missing/a.ogg" << qint64(1000) << "saveAudioFolderMissing";
        // At two bytes or more a frame this is at least 6 GB, past what the 32-bit sizes in a WAV
        // header can hold.
        QTest::newRow("too-long-for-wav") << "a.wav" << qint64(3'000'000'000) << "saveAudioTooLongForWav";
    }
    void failureLeavesNoFile()
    {
        QFETCH(QString, fileName);
        QFETCH(qint64, frames);
        QFETCH(QString, key);
        AudioFileSaver saver;
        QSignalSpy failed(&saver, &AudioFileSaver::failed);
        // The long one is refused before a sample is made: the source never runs for it.
        QVERIFY(saver.save(_dir.filePath(fileName), silence(frames)));
        // save() returned true, so both faults are reported later, through failed() with the key
        // of the text to show.
        QVERIFY(failed.wait(waitMs));
        QCOMPARE(failed.first().first().toString(), key);
        QVERIFY(!saver.saving());
        QCOMPARE(filesIn(_dir.path()), QStringList());
    }

    // Hours of sound: the saver goes long before they could be written.
    void savingWhenDestroyedLeavesNoFile()
    {
        {
            // The inner block makes the destructor run before the folder is listed. No event loop
            // runs in between, so the destructor itself has to stop the write and remove the file.
            AudioFileSaver saver;
            QVERIFY(saver.save(_dir.filePath(QStringLiteral("a.ogg")), silence(qint64(44100) * 3600 * 10)));
            QSignalSpy progressed(&saver, &AudioFileSaver::progressChanged);
            // Waits for progress first, so the saver is destroyed in the middle of a write and not
            // before it has begun.
            QVERIFY(progressed.wait(waitMs));
        }
        QCOMPARE(filesIn(_dir.path()), QStringList());
    }
};

// An application object is needed here because QSignalSpy::wait() runs an event loop.
QTEST_GUILESS_MAIN(TestAudioFileSaver)
#include "tst_audio_file_saver.moc"
