#include "wav_output.h"

#include "cli_command.h"
#include "wav_size.h"

#include "core/morse/morse_tone_generator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace zavrin::cli {
namespace {

// Small enough to stay in cache between synthesis and the write, large enough that the
// per-call overhead vanishes.
constexpr std::uint64_t blockBytes = 1 << 20;

// "3:05:09" for 11109 seconds.
QString clockTime(std::uint64_t seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

int tooLong(const QString &command, const MorseWavTooLargeError &e, int sampleRate)
{
    const auto secondsOf = [&](std::uint64_t dataBytes) { return dataBytes / 2 / std::uint64_t(sampleRate); };
    writeErr(QStringLiteral("zavrin-morse %4: the sound would last %1, too long for one WAV file "
                            "(at most %2 at %3 Hz); split the pattern or lower --rate\n")
                 .arg(clockTime(secondsOf(e.fileBytes() - MorseWavStream::headerBytes)),
                      clockTime(secondsOf(MorseWavStream::maxDataBytes)), QString::number(sampleRate), command));
    return exitUsage;
}

// Why a file cannot be written, in the system's words where it has them.
QString writeProblem(const QString &path, int error)
{
    if (error != 0)
        return QString::fromLocal8Bit(std::strerror(error));
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return QString::fromLocal8Bit(std::strerror(ENOENT));
    return QStringLiteral("cannot open it");
}

} // namespace

int writeWavFile(const QString &command, const QString &output, const QString &pattern,
                 const MorseAudioSettings &settings, int sampleRate, const QString &what)
{
    // The length is counted before any segment or sample exists, so a text far past the
    // limit is refused at once and in little memory.
    const MorseWavSize size = wavSizeOf(pattern, settings, sampleRate);
    if (size.dataBytes > MorseWavStream::maxDataBytes)
        return tooLong(command, MorseWavTooLargeError(std::min(size.dataBytes, UINT64_MAX - MorseWavStream::headerBytes)
                                             + MorseWavStream::headerBytes),
                       sampleRate);
    if (size.marks == 0) {
        writeErr(QStringLiteral("zavrin-morse %1: nothing to sound: %2 has no \".\" or \"-\"\n").arg(command, what));
        return exitUsage;
    }
    std::optional<MorseWavStream> stream;
    try {
        stream.emplace(MorseToneGenerator(sampleRate).wavStream(pattern, settings));
    } catch (const MorseWavTooLargeError &e) {
        return tooLong(command, e, sampleRate);
    }

    // A file is written beside its final name and renamed when complete, so a failed run
    // leaves no half-written file behind.
    std::unique_ptr<QFileDevice> out;
    int openError = 0;
    if (output == u"-") {
        auto file = std::make_unique<QFile>();
        if (file->open(stdout, QIODevice::WriteOnly))
            out = std::move(file);
    } else {
        auto file = std::make_unique<QSaveFile>(output);
        file->setDirectWriteFallback(true); // devices and files in read-only folders
        errno = 0;
        if (file->open(QIODevice::WriteOnly))
            out = std::move(file);
        else
            openError = errno;
    }
    const auto writeFailed = [&](const QString &reason) {
        writeErr(QStringLiteral("zavrin-morse %1: cannot write %2: %3\n").arg(command, output, reason));
        return exitUsage;
    };
    if (!out)
        return writeFailed(writeProblem(output, openError));

    QByteArray block(qsizetype(blockBytes), Qt::Uninitialized);
    while (const std::uint64_t n = stream->read(block.data(), blockBytes)) {
        if (out->write(block.constData(), qint64(n)) != qint64(n))
            return writeFailed(out->errorString());
    }
    if (auto *save = qobject_cast<QSaveFile *>(out.get())) {
        if (!save->commit())
            return writeFailed(save->errorString());
    } else if (!out->flush()) {
        return writeFailed(out->errorString());
    }
    return exitOk;
}

} // namespace zavrin::cli
