#pragma once

#include "core/morse/morse_code_set.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The pieces every zavrin-morse command is built from: registration, argument parsing,
// UTF-8 input and output, and the exit statuses.
namespace zavrin::cli {

inline constexpr int exitOk = 0;
inline constexpr int exitNoResult = 1; // the command ran but has nothing to print
inline constexpr int exitUsage = 2;    // bad input or options

using CommandFunction = int (*)(const QStringList &args);

struct Command {
    QString name;
    QString usage; // one line, without the program name
    CommandFunction run;
};

// Each command file registers itself with a static CommandRegistration.
struct CommandRegistration {
    CommandRegistration(const char *name, const char *usage, CommandFunction run);
};

const QList<Command> &commands();

// Options and positional arguments; "--" ends the options, so patterns may start with "-".
struct ParsedArguments {
    QHash<QString, QString> values; // "--set" -> "greek"
    QSet<QString> flags;            // "--json"
    QStringList positional;
};

// On failure prints the problem and the usage line on stderr and returns nullopt.
std::optional<ParsedArguments> parseArguments(const QString &command, const QStringList &args,
                                              const QStringList &valueOptions, const QStringList &flagOptions);

// "--set NAME", default international; prints the valid names on stderr when unknown.
std::optional<MorseCodeSetId> codeSetOption(const ParsedArguments &parsed);

// An argument as text; "-" reads all of standard input. Invalid UTF-8 becomes U+FFFD.
QString textArgument(const QString &arg);

// Exactly one positional argument, read with textArgument.
std::optional<QString> singleTextArgument(const QString &command, const ParsedArguments &parsed);

// For commands that take no options and one text: the text, or nullopt after a usage message.
std::optional<QString> onlyTextArgument(const QString &command, const QStringList &args);

void writeOut(const QString &text);
void writeErr(const QString &text);
int usageError(const QString &command, const QString &message);

} // namespace zavrin::cli
