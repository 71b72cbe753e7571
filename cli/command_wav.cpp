// zavrin-morse wav: a pattern, or a text encoded with a code set, as a WAV file. The file is
// streamed in blocks, so hours of sound never sit in memory.
#include "cli_command.h"
#include "wav_size.h"

#include "core/morse/morse_audio_settings.h"
#include "core/morse/morse_codec.h"
#include "core/morse/morse_tone_generator.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace zavrin::cli {
namespace {

const QString command = QStringLiteral("wav");

// Small enough to stay in cache between synthesis and the write, large enough that the
// per-call overhead vanishes.
constexpr std::uint64_t blockBytes = 1 << 20;

std::optional<int> intOption(const ParsedArguments &parsed, const QString &name, int fallback, int min, int max,
                             const QString &what)
{
    const auto it = parsed.values.constFind(name);
    if (it == parsed.values.constEnd())
        return fallback;
    bool ok = false;
    const int value = it->toInt(&ok);
    if (ok && value >= min && value <= max)
        return value;
    usageError(command, QStringLiteral("%1 must be %2, not \"%3\"").arg(name, what, *it));
    return std::nullopt;
}

// "3:05:09" for 11109 seconds.
QString clockTime(std::uint64_t seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

int tooLong(const MorseWavTooLargeError &e, int sampleRate)
{
    const auto secondsOf = [&](std::uint64_t dataBytes) { return dataBytes / 2 / std::uint64_t(sampleRate); };
    writeErr(QStringLiteral("zavrin-morse wav: the sound would last %1, too long for one WAV file "
                            "(at most %2 at %3 Hz); split the pattern or lower --rate\n")
                 .arg(clockTime(secondsOf(e.fileBytes() - MorseWavStream::headerBytes)),
                      clockTime(secondsOf(MorseWavStream::maxDataBytes)), QString::number(sampleRate)));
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

int runWav(const QStringList &args)
{
    // "-o FILE" is the one short option: the shared parser takes anything after a single "-"
    // for an argument, so it is picked out first.
    QStringList rest;
    std::optional<QString> output;
    bool optionsEnded = false;
    bool outputAfterOptionsEnded = false; // "-- PATTERN -o FILE": the "-o" is part of the arguments
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!optionsEnded && args[i] == u"-o") {
            if (i + 1 >= args.size())
                return usageError(command, QStringLiteral("option -o needs a value"));
            output = args[++i];
            continue;
        }
        outputAfterOptionsEnded = outputAfterOptionsEnded || (optionsEnded && args[i] == u"-o");
        optionsEnded = optionsEnded || args[i] == u"--";
        rest.append(args[i]);
    }
    const auto parsed = parseArguments(command, rest,
                                       {QStringLiteral("--wpm"), QStringLiteral("--effective-wpm"),
                                        QStringLiteral("--extra-word-space"), QStringLiteral("--freq"),
                                        QStringLiteral("--rate"), QStringLiteral("--text"), QStringLiteral("--set")},
                                       {});
    if (!parsed)
        return exitUsage;

    using Limits = MorseAudioSettings;
    const auto wpm = intOption(*parsed, QStringLiteral("--wpm"), Limits::defaultWpm, Limits::minWpm, Limits::maxWpm,
                               QStringLiteral("a whole number of words per minute from %1 to %2")
                                   .arg(Limits::minWpm)
                                   .arg(Limits::maxWpm));
    if (!wpm)
        return exitUsage;
    // The effective speed may stretch the gaps, never squeeze them: at most the character speed.
    const auto effectiveWpm =
        intOption(*parsed, QStringLiteral("--effective-wpm"), *wpm, Limits::minWpm, *wpm,
                  *wpm == Limits::minWpm
                      ? QStringLiteral("%1 like --wpm").arg(*wpm)
                      : QStringLiteral("a whole number of words per minute from %1 to %2 (at most --wpm)")
                            .arg(Limits::minWpm)
                            .arg(*wpm));
    if (!effectiveWpm)
        return exitUsage;
    const auto extraWordSpace =
        intOption(*parsed, QStringLiteral("--extra-word-space"), 0, 0, Limits::maxExtraWordSpace,
                  QStringLiteral("a whole number of units from 0 to %1").arg(Limits::maxExtraWordSpace));
    if (!extraWordSpace)
        return exitUsage;
    const auto frequencyHz = intOption(*parsed, QStringLiteral("--freq"), MorseAudioSettings::defaultFrequencyHz, 400,
                                       1000, QStringLiteral("a whole number of hertz from 400 to 1000"));
    if (!frequencyHz)
        return exitUsage;
    const QString rate = parsed->values.value(QStringLiteral("--rate"), QStringLiteral("44100"));
    if (rate != u"44100" && rate != u"22050")
        return usageError(command, QStringLiteral("--rate must be 44100 or 22050, not \"%1\"").arg(rate));
    const int sampleRate = rate.toInt();
    if (!output && outputAfterOptionsEnded)
        return usageError(command, QStringLiteral("-o came after \"--\", so it was read as part of the pattern; "
                                                  "put -o FILE before \"--\": wav -o FILE -- PATTERN"));
    if (!output)
        return usageError(command, QStringLiteral("missing -o FILE (\"-o -\" writes to standard output)"));

    QString pattern;
    const auto text = parsed->values.constFind(QStringLiteral("--text"));
    if (text != parsed->values.constEnd()) {
        if (!parsed->positional.isEmpty())
            return usageError(command, QStringLiteral("give either --text or a pattern, not both"));
        const auto set = codeSetOption(*parsed);
        if (!set)
            return exitUsage;
        auto source = textArgument(command, *text);
        if (!source)
            return exitUsage;
        pattern = MorseCodec().encodeMorse(*source, *set);
    } else {
        if (parsed->values.contains(QStringLiteral("--set")))
            return usageError(command, QStringLiteral("--set applies to --text only"));
        auto arg = singlePatternArgument(command, *parsed);
        if (!arg)
            return exitUsage;
        pattern = MorseCodec::normalizeMorseSpacing(*arg);
    }

    // The length is counted before any segment or sample exists, so a text far past the
    // limit is refused at once and in little memory.
    const MorseAudioSettings settings(*wpm, *frequencyHz, *effectiveWpm, *extraWordSpace);
    const MorseWavSize size = wavSizeOf(pattern, settings, sampleRate);
    if (size.dataBytes > MorseWavStream::maxDataBytes)
        return tooLong(MorseWavTooLargeError(std::min(size.dataBytes, UINT64_MAX - MorseWavStream::headerBytes)
                                             + MorseWavStream::headerBytes),
                       sampleRate);
    if (size.marks == 0) {
        writeErr(QStringLiteral("zavrin-morse wav: nothing to sound: %1 has no \".\" or \"-\"\n")
                     .arg(text != parsed->values.constEnd() ? QStringLiteral("the text's morse") : QStringLiteral("the pattern")));
        return exitUsage;
    }
    std::optional<MorseWavStream> stream;
    try {
        stream.emplace(MorseToneGenerator(sampleRate).wavStream(pattern, settings));
    } catch (const MorseWavTooLargeError &e) {
        return tooLong(e, sampleRate);
    }

    // A file is written beside its final name and renamed when complete, so a failed run
    // leaves no half-written file behind.
    std::unique_ptr<QFileDevice> out;
    int openError = 0;
    if (*output == u"-") {
        auto file = std::make_unique<QFile>();
        if (file->open(stdout, QIODevice::WriteOnly))
            out = std::move(file);
    } else {
        auto file = std::make_unique<QSaveFile>(*output);
        file->setDirectWriteFallback(true); // devices and files in read-only folders
        errno = 0;
        if (file->open(QIODevice::WriteOnly))
            out = std::move(file);
        else
            openError = errno;
    }
    const auto writeFailed = [&](const QString &reason) {
        writeErr(QStringLiteral("zavrin-morse wav: cannot write %1: %2\n").arg(*output, reason));
        return exitUsage;
    };
    if (!out)
        return writeFailed(writeProblem(*output, openError));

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

const CommandRegistration registration(
    "wav",
    "wav [--wpm N] [--effective-wpm N] [--extra-word-space N] [--freq HZ] [--rate RATE] -o FILE "
    "(--text TEXT [--set NAME] | [--] PATTERN)",
    "A pattern, or a text in Morse, as a WAV file.",
    "options:\n"
    "  --wpm N                 character speed in words per minute, 5 to 60 (default 15)\n"
    "  --effective-wpm N       overall speed, 5 up to --wpm (default: --wpm); below it the gaps\n"
    "                          between letters and words stretch (Farnsworth spacing)\n"
    "  --extra-word-space N    units added to every word gap, 0 to 10 (default 0)\n"
    "  --freq HZ               tone frequency, 400 to 1000 (default 700)\n"
    "  --rate RATE             samples per second, 44100 (default) or 22050\n"
    "  --text TEXT             encode TEXT instead of reading a PATTERN; \"-\" reads standard input\n"
    "  --set NAME              the code set for --text (default international)\n"
    "  -o FILE                 where to write; \"-o -\" writes to standard output\n\n"
    "Options go before \"--\": everything after it is the pattern, so a pattern that starts\n"
    "with \"--\" is written as wav -o FILE -- PATTERN.\n\n"
    "Mono 16-bit PCM. A WAV file holds at most about 13.5 hours at 44100 Hz (27 at 22050);\n"
    "a longer sound is refused before anything is written.\n\n"
    "examples: zavrin-morse wav --wpm 20 -o cq.wav --text \"CQ CQ\"\n"
    "          zavrin-morse wav --wpm 25 --effective-wpm 10 -o paris.wav --text \"PARIS PARIS\"\n"
    "          zavrin-morse wav -o sos.wav -- \"... --- ...\"\n",
    runWav);

} // namespace
} // namespace zavrin::cli
