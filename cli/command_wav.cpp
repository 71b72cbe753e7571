// zavrin-morse wav: a pattern, or a text encoded with a code set, as a WAV file. The file is
// streamed in blocks, so hours of sound never sit in memory.
#include "cli_command.h"
#include "wav_output.h"

#include "core/morse/morse_audio_settings.h"
#include "core/morse/morse_codec.h"

namespace zavrin::cli {
namespace {

// Writes a WAV file from a pattern, or from a text encoded with a code set. The -o option is taken
// out of the arguments first and the rest goes to the shared parser. Sound settings, sample rate
// and output are then checked before the pattern or text is fetched, so a bad option is reported
// before any sound is written. The writer's result is the command's exit status.
const QString command = QStringLiteral("wav");

int runWav(const QStringList &args)
{
    // "-o FILE" is the one short option: the shared parser takes anything after a single "-"
    // for an argument, so it is picked out first.
    QStringList rest;
    // Empty means that no -o was seen, which is different from an -o with an empty name.
    std::optional<QString> output;
    bool optionsEnded = false;
    bool outputAfterOptionsEnded = false; // "-- PATTERN -o FILE": the "-o" is part of the arguments
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!optionsEnded && args[i] == u"-o") {
            if (i + 1 >= args.size())
                return usageError(command, QStringLiteral("option -o needs a value"));
            // The next argument is taken whatever it looks like, so "-o -" stores "-". When -o is
            // given twice, the last one wins.
            output = args[++i];
            continue;
        }
        // For "-- ... -o x.wav", the "--" sets optionsEnded, so "-o" skips the branch above, sets
        // this flag and stays in rest with the file name.
        outputAfterOptionsEnded = outputAfterOptionsEnded || (optionsEnded && args[i] == u"-o");
        optionsEnded = optionsEnded || args[i] == u"--";
        // The "--" itself is passed on too, because the shared parser needs it to see where the
        // options end.
        rest.append(args[i]);
    }
    const auto parsed = parseArguments(command, rest,
                                       {QStringLiteral("--wpm"), QStringLiteral("--effective-wpm"),
                                        QStringLiteral("--extra-word-space"), QStringLiteral("--freq"),
                                        QStringLiteral("--rate"), QStringLiteral("--text"), QStringLiteral("--set")},
                                       {});
    if (!parsed)
        return exitUsage;

    const std::optional<MorseAudioSettings> settingsOption = soundSettingsOptions(command, *parsed);
    if (!settingsOption)
        return exitUsage;
    // A reference into settingsOption, which is why the optional is kept as a named local.
    const MorseAudioSettings &settings = *settingsOption;
    // Compared as text, so only these two exact spellings pass and the toInt below cannot fail.
    const QString rate = parsed->values.value(QStringLiteral("--rate"), QStringLiteral("44100"));
    if (rate != u"44100" && rate != u"22050")
        return usageError(command, QStringLiteral("--rate must be 44100 or 22050, not \"%1\"").arg(rate));
    const int sampleRate = rate.toInt();
    // Comes before the general message, which would tell users that -o is missing when they can
    // see it on their own command line. A proper -o before the "--" makes this check pass.
    if (!output && outputAfterOptionsEnded)
        return usageError(command, QStringLiteral("-o came after \"--\", so it was read as part of the pattern; "
                                                  "put -o FILE before \"--\": wav -o FILE -- PATTERN"));
    if (!output)
        return usageError(command, QStringLiteral("missing -o FILE (\"-o -\" writes to standard output)"));

    const std::optional<QString> sound = soundPatternArgument(command, *parsed);
    if (!sound)
        return exitUsage;
    const QString &pattern = *sound;
    // Looked up only to word the writer's messages; the sound pattern has already been made.
    const auto text = parsed->values.constFind(QStringLiteral("--text"));

    return writeWavFile(command, *output, pattern, settings, sampleRate,
                        text != parsed->values.constEnd() ? QStringLiteral("the text's morse")
                                                          : QStringLiteral("the pattern"));
}

// The limit in the help follows from the 32-bit sizes in a WAV header: mono 16-bit sound at 44100
// Hz takes 88200 bytes a second, and 4294967295 / 88200 is about 48700 seconds, or 13.5 hours.
// Half the rate gives twice the time.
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
