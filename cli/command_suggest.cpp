// zavrin-morse suggest: the national code set for a text in one native script.
#include "cli_command.h"

#include "core/morse/native_code_set_suggestion.h"

namespace zavrin::cli {
namespace {

int runSuggest(const QStringList &args)
{
    const QString command = QStringLiteral("suggest");
    const auto text = onlyTextArgument(command, args);
    if (!text)
        return exitUsage;
    const auto set = suggestNativeMorseCodeSet(*text);
    if (!set)
        return exitNoResult;
    writeOut(morseCodeSetName(*set) + u'\n');
    return exitOk;
}

const CommandRegistration registration(
    "suggest", "suggest TEXT", "The national code set for a text written in one native script.",
    "Prints the set's name, or nothing with exit status 1 when no set fits.\n\n"
    "example: zavrin-morse suggest \"Привет\"\n",
    runSuggest);

} // namespace
} // namespace zavrin::cli
