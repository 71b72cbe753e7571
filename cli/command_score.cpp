// zavrin-morse score: what was copied, scored against what was sent, as the course scores it.
#include "cli_command.h"

#include "features/course/course_scoring.h"

#include <nlohmann/json.hpp>

namespace zavrin::cli {
namespace {

// Compares what was typed with what was sent and reports the accuracy and the errors, as JSON or
// as plain lines. The sent text is split into groups first, by the course order of the chosen set;
// the typed text goes to scoreCourseSession unsplit, because where its groups divide is part of
// the scoring. Both output forms are built from the same score and the same list of errors.
int runScore(const QStringList &args)
{
    const QString command = QStringLiteral("score");
    const auto parsed = parseArguments(command, args,
                                       {QStringLiteral("--sent"), QStringLiteral("--typed"), QStringLiteral("--set")},
                                       {QStringLiteral("--json")});
    if (!parsed)
        return exitUsage;
    if (!parsed->positional.isEmpty())
        return usageError(command, QStringLiteral("unexpected argument %1").arg(parsed->positional.first()));
    const auto set = codeSetOption(*parsed);
    if (!set)
        return exitUsage;
    const auto sentArg = parsed->values.constFind(QStringLiteral("--sent"));
    const auto typedArg = parsed->values.constFind(QStringLiteral("--typed"));
    // Only presence is tested, not content, so an empty --typed value gets past this check.
    if (sentArg == parsed->values.constEnd() || typedArg == parsed->values.constEnd())
        return usageError(command, QStringLiteral("give both --sent TEXT and --typed TEXT"));
    // Standard input can be read to its end only once; the second reader would find nothing left.
    if (*sentArg == u"-" && *typedArg == u"-")
        return usageError(command, QStringLiteral("only one of --sent and --typed can read standard input"));
    const auto sentText = textArgument(command, *sentArg);
    if (!sentText)
        return exitUsage;
    const auto typedText = textArgument(command, *typedArg);
    if (!typedText)
        return exitUsage;

    const CourseOrder &order = CourseOrder::forSet(*set);
    // The sent text is read like the typed: groups at whitespace, symbols by the set's spellings.
    const CourseGroups sent = readCourseTyping(order, *sentText);
    // Text made only of spaces has no groups. Accuracy is a share of the symbols sent, so with
    // none there is nothing to divide by.
    if (sent.isEmpty())
        return usageError(command, QStringLiteral("--sent has nothing to score against"));
    // For the example in the help, 10 symbols are sent. The first group lacks its last K and the
    // second has R for K, so the distances sum to 2 and the accuracy is 1 - 2/10, or 80%.
    const CourseScore score = scoreCourseSession(order, sent, *typedText);
    const QList<CourseMark> errors = score.errors();

    if (parsed->flags.contains(QStringLiteral("--json"))) {
        nlohmann::ordered_json result;
        result["accuracy"] = score.accuracyPercent();
        result["sent"] = score.sentCount;
        result["distance"] = score.distance;
        // Made an array explicitly, so a faultless copy prints [] and not null.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        // Each inner pair starts with a string, so the library reads the braces as one object with
        // two keys, not as nested arrays.
        for (const CourseMark &mark : errors)
            list.push_back({{"sent", mark.sent.toStdString()}, {"typed", mark.typed.toStdString()}});
        result["errors"] = std::move(list);
        writeOut(QString::fromStdString(result.dump(2)) + u'\n');
        return exitOk;
    }
    // Only %1 is a placeholder; the % after it has no digit behind it and is printed as it stands.
    QString out = QStringLiteral("accuracy %1%\n").arg(score.accuracyPercent());
    for (const CourseMark &mark : errors) {
        switch (mark.kind) {
        // The two-argument form of arg fills both places in one pass, so a % inside a symbol is
        // not taken for a placeholder.
        case CourseMark::Kind::wrong: out += QStringLiteral("%1 typed as %2\n").arg(mark.sent, mark.typed); break;
        case CourseMark::Kind::missing: out += QStringLiteral("%1 missing\n").arg(mark.sent); break;
        case CourseMark::Kind::extra: out += QStringLiteral("%1 extra\n").arg(mark.typed); break;
        // A right mark adds no line. With no default case, a compiler can warn when a new Kind is
        // not handled.
        case CourseMark::Kind::right: break;
        }
    }
    writeOut(out);
    return exitOk;
}

const CommandRegistration registration(
    "score", "score --sent TEXT --typed TEXT [--set NAME] [--json]",
    "Scores copied text against the sent groups, as the course does.",
    "options:\n"
    "  --sent TEXT   the groups that were sent, separated by spaces; \"-\" reads standard input\n"
    "  --typed TEXT  what was copied; \"-\" reads standard input\n"
    "  --set NAME    the code set (default international); see zavrin-morse --help for the names\n"
    "  --json        print {accuracy, sent, distance, errors: [{sent, typed}]}\n\n"
    "Each sent group is aligned with what was typed by edit distance, so a missed character marks\n"
    "only itself; groups typed without a space between them are split where they fit best.\n"
    "Letter case does not count. Accuracy is 1 - (summed distances) / (symbols sent), never below\n"
    "0, in whole percent. Then one line per error: \"K typed as R\", \"K missing\" or \"K extra\"\n"
    "(with --json, a missing symbol has typed \"\" and an extra one sent \"\").\n\n"
    "example: zavrin-morse score --sent \"KMKMK MMKKM\" --typed \"KMKM MMKRM\"\n",
    runScore);

} // namespace
} // namespace zavrin::cli
