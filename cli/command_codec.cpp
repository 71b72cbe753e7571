// zavrin-morse encode, decode and normalize: the codec from the command line.
#include "cli_command.h"

#include "core/morse/morse_codec.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace zavrin::cli {
namespace {

// Three commands share one shape here: parse the arguments, resolve the code set where there is
// one, take the single text or pattern, and hand it to MorseCodec. A helper that comes back empty
// ends the run with exitUsage before anything is printed. The functions are reached only through
// the CommandRegistration objects at the end, which pair each with its name and help. An input is
// dropped as soon as its result exists, so a large text and its output overlap only briefly.
int runEncode(const QStringList &args)
{
    const QString command = QStringLiteral("encode");
    // The first list names the options that take a value, the second the bare flags; they come
    // back in values and flags.
    const auto parsed = parseArguments(command, args, {QStringLiteral("--set")}, {QStringLiteral("--json")});
    if (!parsed)
        return exitUsage;
    const auto set = codeSetOption(*parsed);
    if (!set)
        return exitUsage;
    auto text = singleTextArgument(command, *parsed);
    if (!text)
        return exitUsage;

    if (parsed->flags.contains(QStringLiteral("--json"))) {
        // JSON needs the source texts as well as the morse, so this branch builds the whole
        // encoding at once instead of streaming it.
        MorseTextEncoding encoding = MorseCodec().encodeText(*text, *set);
        text.reset();
        // Each text leaves memory as soon as its JSON copy exists.
        const auto take = [](QString &s) {
            std::string utf8 = s.toStdString();
            s = QString();
            return utf8;
        };
        // ordered_json keeps keys in the order they are added; plain json would sort them by name.
        nlohmann::ordered_json json;
        json["morse"] = take(encoding.morse);
        json["sourceText"] = take(encoding.sourceText);
        json["displaySourceText"] = take(encoding.displaySourceText);
        json["sourceChanged"] = encoding.sourceChanged;
        const std::string out = json.dump(2) + '\n';
        // out already holds the serialized bytes, so the tree and its strings can go before the
        // write.
        json = nullptr;
        // The bytes are UTF-8 already and go out as they are. The result is not tested here,
        // because main checks stdout after the command returns.
        std::fwrite(out.data(), 1, out.size(), stdout);
        return exitOk;
    }
    // Only the morse is printed, so only the morse is made, and written as it is made.
    MorseCodec().encodeMorse(*text, *set, [](QStringView piece) { writeOut(piece); });
    writeOut(u"\n");
    return exitOk;
}

int runDecode(const QStringList &args)
{
    const QString command = QStringLiteral("decode");
    const auto parsed = parseArguments(command, args, {QStringLiteral("--set")}, {});
    if (!parsed)
        return exitUsage;
    const auto set = codeSetOption(*parsed);
    if (!set)
        return exitUsage;
    auto pattern = singlePatternArgument(command, *parsed);
    if (!pattern)
        return exitUsage;
    QString text = MorseCodec().morseToText(*pattern, *set);
    pattern.reset();
    text.append(u'\n');
    writeOut(text);
    return exitOk;
}

// Takes no --set: spacing is the same whatever alphabet the pattern belongs to.
int runNormalize(const QStringList &args)
{
    const QString command = QStringLiteral("normalize");
    const auto parsed = parseArguments(command, args, {}, {});
    if (!parsed)
        return exitUsage;
    auto pattern = singlePatternArgument(command, *parsed);
    if (!pattern)
        return exitUsage;
    QString normalized = MorseCodec::normalizeMorseSpacing(*pattern);
    pattern.reset();
    normalized.append(u'\n');
    writeOut(normalized);
    return exitOk;
}

// A namespace-scope object, built during static initialization, so the command is in place before
// main looks for it.
const CommandRegistration encodeRegistration(
    "encode", "encode [--set NAME] [--json] TEXT", "Text to Morse: one space between symbols, three between words.",
    "options:\n"
    "  --set NAME  the code set (default international); see zavrin-morse --help for the names\n"
    "  --json      print morse, sourceText, displaySourceText and sourceChanged as a JSON object\n\n"
    "Text in other scripts is romanized for International; a character the set cannot encode\n"
    "becomes \"?\".\n\n"
    "example: zavrin-morse encode --set greek \"Καλημέρα\"\n",
    runEncode);
const CommandRegistration decodeRegistration(
    "decode", "decode [--set NAME] PATTERN", "Morse to text.",
    "options:\n"
    "  --set NAME  the code set (default international); see zavrin-morse --help for the names\n\n"
    "Dots and dashes may be typed as \"·\" \"•\" \"–\" \"—\"; three or more spaces, \"/\" or \"|\" part words.\n"
    "An unknown pattern, or the \"?\" that encode writes, decodes to \"?\"; any other character is\n"
    "refused (exit status 2).\n\n"
    "example: zavrin-morse decode -- \"--.. .-\"\n",
    runDecode);
const CommandRegistration normalizeRegistration(
    "normalize", "normalize PATTERN", "A pattern in canonical spacing: one space between symbols, three between words.",
    "A pattern takes what decode takes; any other character is refused (exit status 2).\n\n"
    "example: zavrin-morse normalize \" / .-  //  -... / \"\n", runNormalize);

} // namespace
} // namespace zavrin::cli
