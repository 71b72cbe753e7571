// zavrin-morse romanize: text in any script as the Latin text International Morse sends.
#include "cli_command.h"

#include "core/morse/morse_romanizer.h"

namespace zavrin::cli {
namespace {

int runRomanize(const QStringList &args)
{
    const QString command = QStringLiteral("romanize");
    auto text = onlyTextArgument(command, args);
    if (!text)
        return exitUsage;
    // Line breaks pass through, so text read from standard input keeps its own last newline.
    QString out = MorseRomanizer::romanize(*text);
    text.reset();
    if (!out.endsWith(u'\n'))
        out += u'\n';
    writeOut(out);
    return exitOk;
}

const CommandRegistration registration(
    "romanize", "romanize TEXT", "Text in any script as the Latin letters International Morse sends.",
    "Accents stay; encode folds them. Text in a script no step knows comes back unchanged.\n\n"
    "example: zavrin-morse romanize \"Αθήνα\"\n",
    runRomanize);

} // namespace
} // namespace zavrin::cli
