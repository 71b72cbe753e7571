#pragma once

#include "core/morse/morse_audio_settings.h"
#include "core/morse/morse_code_set.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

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
    QString usage;   // one line, without the program name
    QString summary; // one line: what the command does
    QString details; // what `zavrin-morse COMMAND --help` adds below the usage: options, examples
    CommandFunction run;
};

// Each command file registers itself with a static CommandRegistration.
struct CommandRegistration {
    CommandRegistration(const char *name, const char *usage, const char *summary, const char *details,
                        CommandFunction run);
};

const QList<Command> &commands();
const Command *findCommand(QStringView name);

// The whole help text of one command, as `zavrin-morse COMMAND --help` prints it.
QString commandHelp(const Command &command);
// The code set names and aliases, as the help texts list them.
QString codeSetHelp();

// Options and positional arguments; "--" ends the options, so patterns may start with "-".
struct ParsedArguments {
    QHash<QString, QString> values; // "--set" -> "greek"
    QSet<QString> flags;            // "--json"
    QStringList positional;
};

// On failure prints the problem and the usage line on stderr and returns nullopt.
std::optional<ParsedArguments> parseArguments(const QString &command, const QStringList &args,
                                              const QStringList &valueOptions, const QStringList &flagOptions);

// A code set as a user types it: any letter case, with or without "-", "_" or spaces between
// the words ("japaneseWabun", "japanese-wabun", "Japanese Wabun"), or a short alias ("wabun").
std::optional<MorseCodeSetId> codeSetByUserName(QStringView name);

// "--set NAME", default international; prints the valid names on stderr when unknown.
std::optional<MorseCodeSetId> codeSetOption(const ParsedArguments &parsed);

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence (overlong
// forms, surrogates and code points past U+10FFFF are not well formed); nullopt when none.
std::optional<qsizetype> firstInvalidUtf8Byte(QByteArrayView bytes);

// All of standard input; nullopt after a message on stderr when it cannot be read.
std::optional<QByteArray> readStandardInput(const QString &command);

// An argument as text; "-" reads all of standard input. Input that is not UTF-8 is refused
// with a message naming the byte offset, and nullopt.
std::optional<QString> textArgument(const QString &command, const QString &arg);

// Exactly one positional argument, read with textArgument.
std::optional<QString> singleTextArgument(const QString &command, const ParsedArguments &parsed);

// For commands that take no options and one text: the text, or nullopt after a usage message.
std::optional<QString> onlyTextArgument(const QString &command, const QStringList &args);

// A character of a pattern that is not Morse: its place in code points, counted from 1.
struct NonMorseCharacter {
    qsizetype position;
    char32_t character;
};

// The first character that cannot stand in a pattern; nullopt when there is none. A pattern
// holds "." and "-" (also typed as "·" "•" "–" "—"), whitespace, the word gaps "/" and "|",
// and the "?" that encode writes for a character its code set has no pattern for.
std::optional<NonMorseCharacter> firstNonMorseCharacter(QStringView pattern);

// Exactly one positional argument, read with textArgument, that must be a pattern: anything
// else is refused with a usage message naming the first character that is not Morse.
std::optional<QString> singlePatternArgument(const QString &command, const ParsedArguments &parsed);

// The timing and tone options of a sound command (--wpm, --effective-wpm, --extra-word-space,
// --freq), with the app's defaults; nullopt after a usage message for a value out of range.
std::optional<MorseAudioSettings> soundSettingsOptions(const QString &command, const ParsedArguments &parsed);

// What a sound command sounds: --text TEXT encoded in --set's code set, or else the one
// PATTERN argument, in canonical spacing. Nullopt after a usage message for a mix of the two,
// --set without --text, or bad text or pattern.
std::optional<QString> soundPatternArgument(const QString &command, const ParsedArguments &parsed);

// A whole-number option from min to max, fallback when absent; otherwise nullopt after a usage
// message saying it must be `what`.
std::optional<int> intOption(const QString &command, const ParsedArguments &parsed, const QString &name, int fallback,
                             int min, int max, const QString &what);

// Write text as UTF-8, in pieces, so that a large result is never copied whole.
void writeOut(QStringView text);
void writeErr(QStringView text);
int usageError(const QString &command, const QString &message);

} // namespace zavrin::cli
