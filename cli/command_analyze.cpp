// zavrin-morse analyze: keyed timings read as the app reads a key, with the fist's ratios.
#include "cli_command.h"

#include "core/keyer/adaptive_keying_reader.h"
#include "core/keyer/keying_statistics.h"
#include "core/morse/morse_audio_settings.h"

#include <QFile>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <cmath>

namespace zavrin::cli {
namespace {

// The durations of a file or of standard input; nullopt after a message when unreadable.
std::optional<QByteArray> readInput(const QString &command, const ParsedArguments &parsed)
{
    // At most one input can be named. The message shows the second argument, the first one that is
    // too many.
    if (parsed.positional.size() > 1) {
        usageError(command, QStringLiteral("unexpected argument %1").arg(parsed.positional[1]));
        return std::nullopt;
    }
    // No argument and "-" mean the same, so the command can stand at the end of a pipe without
    // naming an input.
    if (parsed.positional.isEmpty() || parsed.positional.first() == u"-")
        return readStandardInput(command);
    QFile file(parsed.positional.first());
    if (!file.open(QIODevice::ReadOnly)) {
        writeErr(QStringLiteral("zavrin-morse %1: cannot read %2: %3\n")
                     .arg(command, parsed.positional.first(), file.errorString()));
        return std::nullopt;
    }
    // The bytes go on without a UTF-8 check, unlike text arguments, because parseDurations accepts
    // nothing but numbers.
    return file.readAll();
}

// One element per number: ms, positive for key down, negative for key up.
std::optional<QList<KeyedElement>> parseDurations(const QString &command, const QByteArray &input)
{
    QList<KeyedElement> elements;
    qsizetype index = 0;
    // simplified turns each run of spaces, tabs and line breaks into one space, so the layout of
    // the input does not matter. Empty input still gives one empty token from split; it is
    // skipped, and the result is an empty list rather than an error.
    for (const QByteArray &token : input.simplified().split(' ')) {
        if (token.isEmpty())
            continue;
        // Counts numbers from 1, so the message can say which duration is wrong even when the
        // input runs over many lines.
        ++index;
        bool ok = false;
        const double ms = token.toDouble(&ok);
        if (!ok || !std::isfinite(ms) || ms == 0 || std::abs(ms) > 1e9) {
            usageError(command, QStringLiteral("duration %1 is not a number of milliseconds other than 0: \"%2\"")
                                    .arg(index)
                                    .arg(QString::fromUtf8(token.left(40))));
            return std::nullopt;
        }
        // The sign moves into the kind and the length is stored positive: 60 becomes a mark of
        // 60000 microseconds and -180 a gap of 180000. Neighbours of the same kind are not merged
        // here.
        elements.append({ms > 0 ? KeyedElement::Kind::mark : KeyedElement::Kind::gap,
                         Microseconds(std::llround(std::abs(ms) * 1000))});
    }
    return elements;
}

QString ratioText(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'f', 2) : QStringLiteral("-");
}

// The value is a fraction, so 0.123 prints as 12%. A figure that could not be computed prints as
// "-", as in ratioText.
QString percentText(const std::optional<double> &value)
{
    return value ? QStringLiteral("%1%").arg(std::lround(*value * 100)) : QStringLiteral("-");
}

// Rounds to four decimals, so 3.14159 becomes 3.1416. A missing value becomes JSON null and its
// key stays, so a script finds the same keys whatever was keyed.
nlohmann::ordered_json jsonNumber(const std::optional<double> &value)
{
    if (!value)
        return nullptr;
    return std::round(*value * 10000) / 10000;
}

// The options are checked before any input is read, so a mistyped option fails at once instead of
// after the user has typed or piped the timings.
int runAnalyze(const QStringList &args)
{
    const QString command = QStringLiteral("analyze");
    const auto parsed = parseArguments(command, args, {QStringLiteral("--set"), QStringLiteral("--wpm")},
                                       {QStringLiteral("--json")});
    if (!parsed)
        return exitUsage;
    const auto set = codeSetOption(*parsed);
    if (!set)
        return exitUsage;
    using Limits = MorseAudioSettings;
    const auto wpm = intOption(command, *parsed, QStringLiteral("--wpm"), Limits::defaultWpm, Limits::minWpm,
                               Limits::maxWpm,
                               QStringLiteral("a whole number of words per minute from %1 to %2")
                                   .arg(Limits::minWpm)
                                   .arg(Limits::maxWpm));
    if (!wpm)
        return exitUsage;
    const auto input = readInput(command, *parsed);
    if (!input)
        return exitUsage;
    const auto elements = parseDurations(command, *input);
    if (!elements)
        return exitUsage;

    AdaptiveKeyingReader reader(*wpm);
    for (const KeyedElement &e : *elements)
        reader.add(e);
    // Called after the last element and before elements() and text() are read, because timings may
    // still be waiting for what follows them. The statistics are taken from the reader's elements,
    // not from the parsed list, so they describe the same keying as the text.
    reader.finish();
    const KeyingStatistics stats = KeyingStatistics::of(reader.elements());
    // Input that is empty or holds only gaps ends here. The table below dereferences stats.wpm
    // without a test of its own and relies on this return.
    if (!stats.wpm)
        return usageError(command, QStringLiteral("nothing was keyed: give key-down durations as positive numbers"));
    const QString text = reader.text(*set);

    if (parsed->flags.contains(QStringLiteral("--json"))) {
        // ordered_json keeps the keys in the order they are added, which is the order the help
        // lists; plain nlohmann::json would sort them by name.
        nlohmann::ordered_json result;
        result["text"] = text.toStdString();
        result["wpm"] = jsonNumber(stats.wpm);
        result["dashDotRatio"] = jsonNumber(stats.dashDotRatio);
        result["elementGapRatio"] = jsonNumber(stats.elementGapRatio);
        result["letterGapRatio"] = jsonNumber(stats.letterGapRatio);
        result["wordGapRatio"] = jsonNumber(stats.wordGapRatio);
        result["dotSpread"] = jsonNumber(stats.dotSpread);
        result["dashSpread"] = jsonNumber(stats.dashSpread);
        writeOut(QString::fromStdString(result.dump(2)) + u'\n');
        return exitOk;
    }
    // All values go in with one arg call, which replaces the placeholders in a single pass. With
    // chained calls, a "%" and digit in the decoded text could be taken for a later placeholder.
    writeOut(QStringLiteral("%1\n"
                            "wpm          %2\n"
                            "dash:dot     %3  (ideal 3)\n"
                            "element gap  %4  (ideal 1)\n"
                            "letter gap   %5  (ideal 3)\n"
                            "word gap     %6  (ideal 7)\n"
                            "dot spread   %7\n"
                            "dash spread  %8\n")
                 .arg(text, QString::number(*stats.wpm, 'f', 1), ratioText(stats.dashDotRatio),
                      ratioText(stats.elementGapRatio), ratioText(stats.letterGapRatio),
                      ratioText(stats.wordGapRatio), percentText(stats.dotSpread), percentText(stats.dashSpread)));
    return exitOk;
}

// runAnalyze has internal linkage, so this object is what makes it reachable: its constructor puts
// the function into the command list before main starts. In the help's example the dots last 60
// ms, so the speed is 1200 / 60 = 20 and the dash ratio 180 / 60 = 3.
const CommandRegistration registration(
    "analyze", "analyze [--set NAME] [--wpm N] [--json] [FILE|-]",
    "Reads keyed timings at the sender's own speed: the text, the speed and the fist's ratios.",
    "options:\n"
    "  --set NAME  the code set to decode in (default international); see zavrin-morse --help\n"
    "  --wpm N     the speed the reader starts from, 5 to 60 (default 20); it then follows the keying\n"
    "  --json      print {text, wpm, dashDotRatio, elementGapRatio, letterGapRatio, wordGapRatio,\n"
    "              dotSpread, dashSpread}; a figure never keyed is null\n\n"
    "Reads FILE, or standard input when it is \"-\" or absent: durations in milliseconds separated\n"
    "by spaces or lines, positive for key down, negative for key up. Bursts under 10 ms (contact\n"
    "bounce) belong to the stretch they interrupt. The reader estimates the dot from the keying,\n"
    "as the app's keyer does, and decodes with it. The ratios are means over the whole input, each\n"
    "divided by the mean dot (ideal: dash 3, element gap 1, letter gap 3, word gap 7); the spreads\n"
    "are coefficients of variation (standard deviation / mean); wpm is 1200 / the mean dot.\n\n"
    "example: echo \"60 -60 180 -180 60\" | zavrin-morse analyze\n",
    runAnalyze);

} // namespace
} // namespace zavrin::cli
