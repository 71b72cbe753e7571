// zavrin-morse table: the rows of one code table.
#include "cli_command.h"

#include "core/morse/morse_code_tables.h"

#include <nlohmann/json.hpp>

namespace zavrin::cli {
namespace {

// Lists the rows of one code set's table, as a JSON array or as tab-separated lines. Both forms
// walk the same entries in the same order; they differ in how a row without a source is shown,
// null in JSON and an empty last column in text.
int runTable(const QStringList &args)
{
    const QString command = QStringLiteral("table");
    const auto parsed = parseArguments(command, args, {QStringLiteral("--set")}, {QStringLiteral("--json")});
    if (!parsed)
        return exitUsage;
    if (!parsed->positional.isEmpty())
        return usageError(command, QStringLiteral("unexpected argument %1").arg(parsed->positional.first()));
    const auto set = codeSetOption(*parsed);
    if (!set)
        return exitUsage;

    const QList<MorseCodeSetEntry> entries = entriesForMorseCodeSet(*set);
    if (parsed->flags.contains(QStringLiteral("--json"))) {
        // An explicit array, so that a table without rows would still print as [] and not as null.
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const MorseCodeSetEntry &e : entries) {
            nlohmann::ordered_json row;
            row["symbol"] = e.symbol.toStdString();
            row["morse"] = e.morse.toStdString();
            // Both branches are wrapped in ordered_json because the two sides of ?: need a common
            // type.
            row["source"] = e.source ? nlohmann::ordered_json(e.source->toStdString()) : nlohmann::ordered_json(nullptr);
            rows.push_back(std::move(row));
        }
        writeOut(QString::fromStdString(rows.dump(2)) + u'\n');
        return exitOk;
    }
    QString out;
    // The second tab is written even without a source, so a line keeps its three columns for tools
    // that split on tabs.
    for (const MorseCodeSetEntry &e : entries)
        out += e.symbol + u'\t' + e.morse + u'\t' + e.source.value_or(QString()) + u'\n';
    writeOut(out);
    return exitOk;
}

const CommandRegistration registration(
    "table", "table [--set NAME] [--json]", "The rows of one code table.",
    "options:\n"
    "  --set NAME  the code set (default international); see zavrin-morse --help for the names\n"
    "  --json      print the rows as a JSON array of {symbol, morse, source}\n\n"
    "Without --json each row is the symbol, a tab, its pattern, a tab and its Latin hint.\n",
    runTable);

} // namespace
} // namespace zavrin::cli
