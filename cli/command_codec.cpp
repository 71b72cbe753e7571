// zavrin-morse encode, decode and normalize: the codec from the command line.
#include "cli_command.h"

#include "core/morse/morse_codec.h"

#include <nlohmann/json.hpp>

namespace zavrin::cli {
namespace {

int runEncode(const QStringList &args)
{
    const QString command = QStringLiteral("encode");
    const auto parsed = parseArguments(command, args, {QStringLiteral("--set")}, {QStringLiteral("--json")});
    if (!parsed)
        return exitUsage;
    const auto set = codeSetOption(*parsed);
    if (!set)
        return exitUsage;
    const auto text = singleTextArgument(command, *parsed);
    if (!text)
        return exitUsage;

    const MorseTextEncoding encoding = MorseCodec().encodeText(*text, *set);
    if (parsed->flags.contains(QStringLiteral("--json"))) {
        nlohmann::ordered_json json;
        json["morse"] = encoding.morse.toStdString();
        json["sourceText"] = encoding.sourceText.toStdString();
        json["displaySourceText"] = encoding.displaySourceText.toStdString();
        json["sourceChanged"] = encoding.sourceChanged;
        writeOut(QString::fromStdString(json.dump(2)) + u'\n');
    } else {
        writeOut(encoding.morse + u'\n');
    }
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
    const auto pattern = singleTextArgument(command, *parsed);
    if (!pattern)
        return exitUsage;
    writeOut(MorseCodec().morseToText(*pattern, *set) + u'\n');
    return exitOk;
}

int runNormalize(const QStringList &args)
{
    const QString command = QStringLiteral("normalize");
    const auto pattern = onlyTextArgument(command, args);
    if (!pattern)
        return exitUsage;
    writeOut(MorseCodec::normalizeMorseSpacing(*pattern) + u'\n');
    return exitOk;
}

const CommandRegistration encodeRegistration("encode", "encode [--set NAME] [--json] TEXT", runEncode);
const CommandRegistration decodeRegistration("decode", "decode [--set NAME] PATTERN", runDecode);
const CommandRegistration normalizeRegistration("normalize", "normalize PATTERN", runNormalize);

} // namespace
} // namespace zavrin::cli
