// zavrin-morse lesson: one course session's groups, as the app draws them, and their sound.
#include "cli_command.h"
#include "wav_output.h"

#include "core/morse/morse_codec.h"
#include "features/course/course_session.h"

#include <QRandomGenerator>

namespace zavrin::cli {
namespace {

// Draws one course session from a lesson, a length and a seed, prints its groups, and with --wav
// writes the same groups as sound. Options are checked in order of dependence: the set fixes the
// range of lessons, and --wpm caps --effective-wpm. The groups are printed before the sound is
// started, so they are there even when the sound file cannot be written.
const QString command = QStringLiteral("lesson");

// Takes options only, and of these --lesson alone is required; the others fall back to a default
// or, for --wav, to no sound.
int runLesson(const QStringList &args)
{
    const auto parsed = parseArguments(command, args,
                                       {QStringLiteral("--set"), QStringLiteral("--lesson"), QStringLiteral("--minutes"),
                                        QStringLiteral("--groups"), QStringLiteral("--seed"), QStringLiteral("--wav"),
                                        QStringLiteral("--wpm"), QStringLiteral("--effective-wpm")},
                                       {});
    if (!parsed)
        return exitUsage;
    if (!parsed->positional.isEmpty())
        return usageError(command, QStringLiteral("unexpected argument %1").arg(parsed->positional.first()));
    const auto set = codeSetOption(*parsed);
    if (!set)
        return exitUsage;
    const CourseOrder &order = CourseOrder::forSet(*set);
    // Tested by hand because intOption falls back to its default when an option is absent. The
    // default of 1 passed below is therefore never used.
    if (!parsed->values.contains(QStringLiteral("--lesson")))
        return usageError(command, QStringLiteral("missing --lesson K (1 to %1 for this set)").arg(order.lessonCount()));
    const auto lesson = intOption(command, *parsed, QStringLiteral("--lesson"), 1, 1, order.lessonCount(),
                                  QStringLiteral("a lesson from 1 to %1 for this set").arg(order.lessonCount()));
    if (!lesson)
        return exitUsage;
    const auto minutes = intOption(command, *parsed, QStringLiteral("--minutes"), CourseSessionOptions::defaultMinutes,
                                   1, 60, QStringLiteral("a whole number of minutes from 1 to 60"));
    if (!minutes)
        return exitUsage;
    // Kept as text because one of the two choices is a word. Only these exact spellings pass, so
    // "05" is refused.
    const QString groups = parsed->values.value(QStringLiteral("--groups"), QStringLiteral("5"));
    if (groups != u"5" && groups != u"random")
        return usageError(command, QStringLiteral("--groups must be 5 or random, not \"%1\"").arg(groups));

    using Limits = MorseAudioSettings;
    const auto wpm = intOption(command, *parsed, QStringLiteral("--wpm"), CourseSessionOptions::defaultWpm,
                               Limits::minWpm, Limits::maxWpm,
                               QStringLiteral("a whole number of words per minute from %1 to %2")
                                   .arg(Limits::minWpm)
                                   .arg(Limits::maxWpm));
    if (!wpm)
        return exitUsage;
    // The default is lowered to --wpm when that is slower. With --wpm 8 the range ends at 8, so
    // the course default of 10 would fall outside it; std::min makes it 8.
    const auto effectiveWpm = intOption(
        command, *parsed, QStringLiteral("--effective-wpm"), std::min(CourseSessionOptions::defaultEffectiveWpm, *wpm),
        Limits::minWpm, *wpm,
        QStringLiteral("a whole number of words per minute from %1 to %2 (at most --wpm)").arg(Limits::minWpm).arg(*wpm));
    if (!effectiveWpm)
        return exitUsage;

    // This random seed stands only when --seed is absent. It is not printed, so a session that
    // must be repeated needs --seed.
    quint32 seed = QRandomGenerator::system()->generate();
    if (const auto it = parsed->values.constFind(QStringLiteral("--seed")); it != parsed->values.constEnd()) {
        bool ok = false;
        // toUInt fails on a negative number, on other text and on overflow: 4294967295 is taken,
        // 4294967296 is refused.
        seed = it->toUInt(&ok);
        if (!ok)
            return usageError(command,
                              QStringLiteral("--seed must be a whole number from 0 to 4294967295, not \"%1\"").arg(*it));
    }

    // The fields are filled by position, so their order must match the struct. A group size of 0
    // stands for random lengths, 5 for fixed groups. The speed passed is the effective one, since
    // that decides how many groups fill the minutes; the character speed matters only to the
    // sound.
    const CourseSessionOptions options{*set, *lesson, *minutes, groups == u"random" ? 0 : 5, *effectiveWpm, seed};
    // A learner with no record yet: the app draws the same groups from the same seed until its
    // records weight the weak symbols.
    const CourseGroups drawn = CourseSessionGenerator(seed).generate(options, CourseRecord{});
    writeOut(courseGroupsText(drawn) + u'\n');

    const auto wav = parsed->values.constFind(QStringLiteral("--wav"));
    if (wav == parsed->values.constEnd())
        return exitOk;
    if (*wav == u"-")
        return usageError(command, QStringLiteral("--wav needs a file: the groups go to standard output"));
    // Built from the groups just printed, not from a second draw, so the text and the sound agree.
    const QString pattern = MorseCodec::normalizeMorseSpacing(courseGroupsMorse(order, drawn));
    // Tone frequency has no option in this command and stays at the default; only the two speeds
    // come from the user.
    const MorseAudioSettings settings(*wpm, MorseAudioSettings::defaultFrequencyHz, *effectiveWpm, 0);
    // The writer's result becomes the exit status. The sample rate is fixed at 44100.
    return writeWavFile(command, *wav, pattern, settings, 44100, QStringLiteral("the session"));
}

// The ranges and defaults in this help are typed out, while the code takes most of them from
// CourseSessionOptions and MorseAudioSettings. A change to those constants has to be repeated
// here.
const CommandRegistration registration(
    "lesson",
    "lesson [--set NAME] --lesson K [--minutes M] [--groups 5|random] [--seed N] [--wav FILE] [--wpm N] "
    "[--effective-wpm N]",
    "One course session: random groups of a lesson's symbols, and their sound.",
    "options:\n"
    "  --set NAME         the code set (default international); see zavrin-morse --help for the names\n"
    "  --lesson K         the lesson, from 1 (see zavrin-morse order); International's last two are\n"
    "                     English words and callsign-like groups\n"
    "  --minutes M        how long the session plays at --effective-wpm, 1 to 60 (default 1)\n"
    "  --groups 5|random  groups of five symbols (default), or of 2 to 7\n"
    "  --seed N           draws the same groups as the app's session with this seed (default: random)\n"
    "  --wav FILE         also write the session's sound to FILE, as zavrin-morse wav does\n"
    "  --wpm N            character speed, 5 to 60 (default 20, the course's)\n"
    "  --effective-wpm N  overall speed, 5 up to --wpm (default 10, the course's); it also sets how\n"
    "                     many groups fill the minutes\n\n"
    "Prints the groups separated by single spaces on one line. The symbols are drawn at random,\n"
    "the lesson's newest more often than the others.\n\n"
    "example: zavrin-morse lesson --set greek --lesson 3 --seed 7 --wav lesson3.wav\n",
    runLesson);

} // namespace
} // namespace zavrin::cli
