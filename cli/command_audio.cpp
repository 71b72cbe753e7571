// zavrin-morse audio: a pattern, or a text encoded with a code set, as a sound file in any
// format the audio writer knows, optionally under band conditions (noise, filter, fading,
// other stations). Rendered and written in blocks, so hours of sound never sit in memory.
#include "cli_command.h"
#include "wav_size.h"

#include "core/audio/audio_file_writer.h"
#include "core/morse/morse_audio_settings.h"
#include "core/morse/morse_band_conditions.h"
#include "core/morse/morse_codec.h"
#include "core/morse/morse_tone_generator.h"

namespace zavrin::cli {
namespace {

const QString command = QStringLiteral("audio");

// Has no fallback: an absent option reads as empty text and is refused as a bad number, so callers
// first check that the option was given.
std::optional<double> doubleOption(const ParsedArguments &parsed, const QString &name, double min, double max)
{
    bool ok = false;
    const double v = parsed.values.value(name).toDouble(&ok);
    if (!ok || !(v >= min && v <= max)) {
        usageError(command, QStringLiteral("%1 must be a number from %2 to %3, not \"%4\"")
                                .arg(name)
                                .arg(min)
                                .arg(max)
                                .arg(parsed.values.value(name)));
        return std::nullopt;
    }
    return v;
}

// Settles the options first, from output and speed to format and band conditions, and only then
// reads the text or pattern, which may come from standard input. The size check follows, and the
// writer is created last, so a refused option or an overlong WAV never touches the output file.
int runAudio(const QStringList &args)
{
    // "-o FILE" is picked out first, as in wav: the shared parser takes "-" for an argument.
    QStringList rest;
    std::optional<QString> output;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // Only a "-o" before "--" names the output; after it the word is left among the arguments.
        // If -o is given twice, the last one counts.
        if (!optionsEnded && args[i] == u"-o") {
            if (i + 1 >= args.size())
                return usageError(command, QStringLiteral("option -o needs a value"));
            output = args[++i];
            continue;
        }
        // The "--" itself is passed on in rest, because parseArguments needs it too in order to
        // end the options.
        optionsEnded = optionsEnded || args[i] == u"--";
        rest.append(args[i]);
    }
    const auto parsed = parseArguments(
        command, rest,
        {QStringLiteral("--wpm"), QStringLiteral("--effective-wpm"), QStringLiteral("--extra-word-space"),
         QStringLiteral("--freq"), QStringLiteral("--rate"), QStringLiteral("--text"), QStringLiteral("--set"),
         QStringLiteral("--format"), QStringLiteral("--quality"), QStringLiteral("--snr"), QStringLiteral("--filter"),
         QStringLiteral("--qsb"), QStringLiteral("--qrm"), QStringLiteral("--seed")},
        {QStringLiteral("--random-pitch")});
    if (!parsed)
        return exitUsage;

    const std::optional<MorseAudioSettings> settingsOption = soundSettingsOptions(command, *parsed);
    if (!settingsOption)
        return exitUsage;
    const MorseAudioSettings &settings = *settingsOption;
    if (!output)
        return usageError(command, QStringLiteral("missing -o FILE (\"-o -\" writes to standard output)"));

    // The format: --format, else the file's extension.
    std::optional<AudioFileFormat> format;
    // An explicit --format wins over the extension, so "-o a.mp3 --format flac" writes FLAC data
    // into a.mp3.
    if (parsed->values.contains(QStringLiteral("--format"))) {
        format = audioFileFormatByName(parsed->values.value(QStringLiteral("--format")));
        if (!format)
            return usageError(command, QStringLiteral("--format must be wav, flac, ogg, opus or mp3, not \"%1\"")
                                           .arg(parsed->values.value(QStringLiteral("--format"))));
    } else if (*output == u"-") {
        // Standard output has no file name to take an extension from.
        return usageError(command, QStringLiteral("\"-o -\" needs --format to name the format"));
    } else {
        format = audioFileFormatForPath(*output);
        if (!format)
            return usageError(command, QStringLiteral("cannot tell the format from \"%1\": name it with --format "
                                                      "(wav, flac, ogg, opus or mp3) or end the name so")
                                           .arg(*output));
    }
    const AudioFileFormatInfo &info = audioFileFormatInfo(*format);

    const bool isOpus = *format == AudioFileFormat::opus;
    // The default depends on the format, so Opus works without --rate. Only an explicit other rate
    // is refused for it.
    const QString rate = parsed->values.value(QStringLiteral("--rate"), isOpus ? QStringLiteral("48000")
                                                                                : QStringLiteral("44100"));
    // The rate is compared as text, so "044100" or "44100.0" is refused even though the number
    // would fit. After this test toInt below cannot fail.
    if (isOpus ? rate != u"48000" : (rate != u"44100" && rate != u"22050" && rate != u"48000"))
        return usageError(command, isOpus ? QStringLiteral("--rate must be 48000 for opus, not \"%1\"").arg(rate)
                                          : QStringLiteral("--rate must be 44100, 48000 or 22050, not \"%1\"").arg(rate));
    const int sampleRate = rate.toInt();

    // The empty third field means that no quality was asked for; it is filled only when --quality
    // is given.
    AudioFileWriter::Options writerOptions{*format, sampleRate, std::nullopt};
    if (parsed->values.contains(QStringLiteral("--quality"))) {
        // A quality for a lossless format is an error rather than being ignored, so the user does
        // not take it for having had an effect.
        if (!info.lossy)
            return usageError(command, QStringLiteral("--quality applies to ogg, opus and mp3; %1 is lossless")
                                           .arg(QLatin1StringView(info.name)));
        const auto quality = intOption(command, *parsed, QStringLiteral("--quality"), 0, 0, 10,
                                       QStringLiteral("a whole number from 0 (smallest) to 10 (best)"));
        if (!quality)
            return exitUsage;
        // Maps 0 to 10 onto 0.0 to 1.0, so 7 becomes 0.7. The divisor must stay a double: integer
        // division would turn everything below 10 into 0.
        writerOptions.quality = *quality / 10.0;
    }

    MorseBandConditions conditions;
    if (parsed->values.contains(QStringLiteral("--snr"))) {
        // The option's presence is tested first because doubleOption treats a missing one as an
        // error. An empty snrDb afterwards therefore means a refused value, already reported.
        conditions.snrDb = doubleOption(*parsed, QStringLiteral("--snr"), MorseBandConditions::minSnrDb,
                                        MorseBandConditions::maxSnrDb);
        if (!conditions.snrDb)
            return exitUsage;
    }
    if (parsed->values.contains(QStringLiteral("--filter"))) {
        const QString hz = parsed->values.value(QStringLiteral("--filter"));
        const int value = hz.toInt();
        // toInt returns 0 for text that is not a number, which the first test catches. Turning the
        // number back into text refuses other spellings of a valid width: "0500" reads as 500 but
        // does not equal "500".
        if (value == 0 || !MorseBandConditions::isValidFilter(value) || QString::number(value) != hz)
            return usageError(command, QStringLiteral("--filter must be 250, 500 or 2400, not \"%1\"").arg(hz));
        conditions.filterHz = value;
    }
    if (parsed->values.contains(QStringLiteral("--qsb"))) {
        const auto depth = doubleOption(*parsed, QStringLiteral("--qsb"), 0.0, MorseBandConditions::maxQsbDepthDb);
        if (!depth)
            return exitUsage;
        conditions.qsbDepthDb = *depth;
    }
    // No presence test is needed here: intOption returns its fallback of 0 when --qrm is absent,
    // which means no other stations.
    const auto stations = intOption(command, *parsed, QStringLiteral("--qrm"), 0, 0,
                                    MorseBandConditions::maxInterferingStations,
                                    QStringLiteral("a whole number of stations from 0 to 3"));
    if (!stations)
        return exitUsage;
    conditions.interferingStations = *stations;
    conditions.randomPitch = parsed->flags.contains(QStringLiteral("--random-pitch"));
    if (parsed->values.contains(QStringLiteral("--seed"))) {
        bool ok = false;
        // Read as unsigned 64-bit, whose largest value is the 18446744073709551615 in the message.
        // A negative number, a fraction or anything larger clears ok. The seed is stored before ok
        // is tested, which does no harm because a failure returns at once.
        conditions.seed = parsed->values.value(QStringLiteral("--seed")).toULongLong(&ok);
        if (!ok)
            return usageError(command, QStringLiteral("--seed must be a whole number from 0 to 18446744073709551615, "
                                                      "not \"%1\"")
                                           .arg(parsed->values.value(QStringLiteral("--seed"))));
    }

    // By now --text has been encoded or the pattern argument brought to canonical spacing, so the
    // code below handles both in the same way.
    const std::optional<QString> sound = soundPatternArgument(command, *parsed);
    if (!sound)
        return exitUsage;
    // A reference into the optional above, which must stay alive until the renderer is done.
    const QString &pattern = *sound;
    // Needed only to choose the wording of the message below, which should name what the user
    // gave.
    const auto text = parsed->values.constFind(QStringLiteral("--text"));

    // Counted before any sample exists, so a text far past WAV's limit is refused at once.
    const MorseWavSize size = wavSizeOf(pattern, settings, sampleRate);
    // A pattern such as "/" passes the character check, since it is a valid word gap, but holds no
    // dot or dash and would give a file without any tone.
    if (size.marks == 0)
        return usageError(command, QStringLiteral("nothing to sound: %1 has no \".\" or \"-\"")
                                       .arg(text != parsed->values.constEnd() ? QStringLiteral("the text's morse")
                                                                              : QStringLiteral("the pattern")));
    // Only formats marked as size limited are held to the bound; the others may run longer. Size
    // grows with the rate: going by the 13.5 hours the help gives for 44100 Hz, 22050 Hz allows
    // about 27.
    if (info.sizeLimited && size.dataBytes > MorseWavStream::maxDataBytes)
        return usageError(command, QStringLiteral("the sound is too long for one WAV file (4 GiB); choose another "
                                                  "--format (flac, ogg, opus, mp3), split the text or lower --rate"));

    MorseBandRenderer renderer(pattern, settings, conditions, sampleRate);
    AudioFileWriter writer(*output, writerOptions);
    // The writer pulls the sound: it calls the lambda for up to maxFrames at a time and the
    // renderer fills the buffer it is given. The renderer keeps its place between calls, so it is
    // captured by reference and must outlive writeAll.
    const bool written =
        writer.writeAll([&](float *out, std::int64_t maxFrames) { return renderer.read(out, maxFrames); });
    if (!written) {
        writeErr(QStringLiteral("zavrin-morse %1: cannot write %2: %3\n").arg(command, *output, writer.errorString()));
        // A failed write shares the status for bad input; there is no separate one for output
        // errors.
        return exitUsage;
    }
    return exitOk;
}

// The help repeats ranges, defaults and format names that the code above takes from constants or
// checks by itself. Nothing ties the two together, so a changed limit or a new option has to be
// entered here by hand, in the usage line as well as in the details.
const CommandRegistration registration(
    "audio",
    "audio [--format NAME] [--quality Q] [--wpm N] [--effective-wpm N] [--extra-word-space N] [--freq HZ] "
    "[--rate RATE] [--snr DB] [--filter HZ] [--qsb DEPTH_DB] [--qrm N] [--random-pitch] [--seed N] -o FILE "
    "(--text TEXT [--set NAME] | [--] PATTERN)",
    "A pattern, or a text in Morse, as a WAV, FLAC, Ogg Vorbis, Opus or MP3 file, clean or as heard on the air.",
    "options:\n"
    "  --format NAME           wav, flac, ogg, opus or mp3 (default: from the file's extension;\n"
    "                          needed with \"-o -\")\n"
    "  --quality Q             ogg, opus and mp3: 0 (smallest file) to 10 (best sound)\n"
    "  --wpm N                 character speed in words per minute, 5 to 60 (default 15)\n"
    "  --effective-wpm N       overall speed, 5 up to --wpm (default: --wpm); below it the gaps\n"
    "                          between letters and words stretch (Farnsworth spacing)\n"
    "  --extra-word-space N    units added to every word gap, 0 to 10 (default 0)\n"
    "  --freq HZ               tone frequency, 400 to 1000 (default 700)\n"
    "  --rate RATE             samples per second: 44100 (default), 48000 or 22050; opus takes 48000 only\n"
    "  --snr DB                add white noise: the tone's power against the noise's within 500 Hz\n"
    "                          of the tone, -30 to 60 dB (default: no noise)\n"
    "  --filter HZ             a receiver's band-pass around the tone: 250, 500 or 2400 Hz wide\n"
    "  --qsb DEPTH_DB          slow fading (0.1 to 0.6 Hz) down to DEPTH_DB below full strength, 0 to 20\n"
    "  --qrm N                 N other stations (0 to 3) sending random letters within 300 Hz, at\n"
    "                          other speeds\n"
    "  --random-pitch          a pitch drawn from 500 to 900 Hz instead of --freq\n"
    "  --seed N                the seed of everything random above (default 0): the same seed gives\n"
    "                          the same file\n"
    "  --text TEXT             encode TEXT instead of reading a PATTERN; \"-\" reads standard input\n"
    "  --set NAME              the code set for --text (default international)\n"
    "  -o FILE                 where to write; \"-o -\" writes to standard output\n\n"
    "Options go before \"--\": everything after it is the pattern.\n\n"
    "Mono. The sound is scaled so that nothing clips, so noise and other stations make the tone\n"
    "quieter. Only WAV is limited to 4 GiB (about 13.5 hours at 44100 Hz); a longer WAV is refused\n"
    "before anything is written. A failed write leaves no file.\n\n"
    "examples: zavrin-morse audio --wpm 20 -o cq.mp3 --text \"CQ CQ\"\n"
    "          zavrin-morse audio --snr 3 --filter 500 --qsb 10 --qrm 2 --seed 7 -o band.ogg --text \"CQ DE K1ABC\"\n"
    "          zavrin-morse audio --format opus -o - --text \"TEST\" > test.opus\n",
    runAudio);

} // namespace
} // namespace zavrin::cli
