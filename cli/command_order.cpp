// zavrin-morse order: a code set's Koch lesson order.
#include "cli_command.h"

#include "features/course/course_order.h"

namespace zavrin::cli {
namespace {

// Prints one code set's course order on a single line. The only option is --set, and the symbols
// come straight from CourseOrder::forSet, joined with spaces in the order it gives them.
int runOrder(const QStringList &args)
{
    const QString command = QStringLiteral("order");
    const auto parsed = parseArguments(command, args, {QStringLiteral("--set")}, {});
    if (!parsed)
        return exitUsage;
    if (!parsed->positional.isEmpty())
        return usageError(command, QStringLiteral("unexpected argument %1").arg(parsed->positional.first()));
    const auto set = codeSetOption(*parsed);
    if (!set)
        return exitUsage;
    writeOut(CourseOrder::forSet(*set).order().join(u' ') + u'\n');
    return exitOk;
}

// Two Cyrillic letters in the help are written as UTF-8 byte escapes. A hex escape runs on through
// any hex digits after it, so the space behind each one must stay.
const CommandRegistration registration(
    "order", "order [--set NAME]", "A code set's course order: the symbols in the order lessons add them.",
    "options:\n"
    "  --set NAME  the code set (default international); see zavrin-morse --help for the names\n\n"
    "Prints every symbol of the set's code table once, separated by single spaces, on one line.\n"
    "Lesson K drills the first K + 1 symbols that sound different (a symbol that sounds like an\n"
    "earlier one, such as Cyrillic \xD0\x81 after \xD0\x95, is typed as that one and adds no lesson).\n\n"
    "example: zavrin-morse order --set cyrillic\n",
    runOrder);

} // namespace
} // namespace zavrin::cli
