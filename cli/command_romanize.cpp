// zavrin-morse romanize: text in any script as the Latin text International Morse sends.
#include "cli_command.h"

#include "core/morse/morse_romanizer.h"

namespace zavrin::cli {
namespace {

int runRomanize(const QStringList &args)
{
    const QString command = QStringLiteral("romanize");
    const auto text = onlyTextArgument(command, args);
    if (!text)
        return exitUsage;
    // Line breaks pass through, so text read from standard input keeps its own last newline.
    QString out = MorseRomanizer::romanize(*text);
    if (!out.endsWith(u'\n'))
        out += u'\n';
    writeOut(out);
    return exitOk;
}

const CommandRegistration registration("romanize", "romanize TEXT", runRomanize);

} // namespace
} // namespace zavrin::cli
