#include "cli_command.h"

#include <QFile>

#include <cstdio>

namespace zavrin::cli {

namespace {
QList<Command> &registry()
{
    static QList<Command> list;
    return list;
}
} // namespace

CommandRegistration::CommandRegistration(const char *name, const char *usage, CommandFunction run)
{
    registry().append({QString::fromUtf8(name), QString::fromUtf8(usage), run});
}

const QList<Command> &commands()
{
    return registry();
}

static QString usageFor(const QString &command)
{
    for (const Command &c : commands()) {
        if (c.name == command)
            return c.usage;
    }
    return command;
}

int usageError(const QString &command, const QString &message)
{
    writeErr(QStringLiteral("zavrin-morse %1: %2\nusage: zavrin-morse %3\n").arg(command, message, usageFor(command)));
    return exitUsage;
}

std::optional<ParsedArguments> parseArguments(const QString &command, const QStringList &args,
                                              const QStringList &valueOptions, const QStringList &flagOptions)
{
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (optionsEnded || arg == u"-" || !arg.startsWith(u"--")) {
            // A lone "-" is standard input; anything else not starting with "--" is an argument,
            // so a pattern such as "-.-" needs no "--" in front of it.
            parsed.positional.append(arg);
            continue;
        }
        if (arg == u"--") {
            optionsEnded = true;
            continue;
        }
        QString name = arg;
        std::optional<QString> inlineValue;
        if (const qsizetype eq = arg.indexOf(u'='); eq > 0) {
            name = arg.left(eq);
            inlineValue = arg.mid(eq + 1);
        }
        if (valueOptions.contains(name)) {
            if (inlineValue) {
                parsed.values.insert(name, *inlineValue);
            } else if (i + 1 < args.size()) {
                parsed.values.insert(name, args[++i]);
            } else {
                usageError(command, QStringLiteral("option %1 needs a value").arg(name));
                return std::nullopt;
            }
        } else if (flagOptions.contains(name) && !inlineValue) {
            parsed.flags.insert(name);
        } else {
            usageError(command, QStringLiteral("unknown option %1").arg(arg));
            return std::nullopt;
        }
    }
    return parsed;
}

std::optional<MorseCodeSetId> codeSetOption(const ParsedArguments &parsed)
{
    const auto it = parsed.values.constFind(QStringLiteral("--set"));
    if (it == parsed.values.constEnd())
        return MorseCodeSetId::international;
    if (const auto set = morseCodeSetIdByName(*it))
        return set;
    QStringList names;
    for (MorseCodeSetId set : allMorseCodeSets)
        names.append(morseCodeSetName(set));
    writeErr(QStringLiteral("zavrin-morse: unknown code set \"%1\"; valid names: %2\n").arg(*it, names.join(u", ")));
    return std::nullopt;
}

QString textArgument(const QString &arg)
{
    if (arg != u"-")
        return arg;
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readAll());
}

std::optional<QString> singleTextArgument(const QString &command, const ParsedArguments &parsed)
{
    if (parsed.positional.size() != 1) {
        usageError(command, parsed.positional.isEmpty() ? QStringLiteral("missing argument")
                                                        : QStringLiteral("too many arguments"));
        return std::nullopt;
    }
    return textArgument(parsed.positional.first());
}

std::optional<QString> onlyTextArgument(const QString &command, const QStringList &args)
{
    const auto parsed = parseArguments(command, args, {}, {});
    if (!parsed)
        return std::nullopt;
    return singleTextArgument(command, *parsed);
}

void writeOut(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void writeErr(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

} // namespace zavrin::cli
