/*
 * Entry point that finds a registered command by name and runs it with the remaining arguments.
 * Arguments are checked as UTF-8 before any is interpreted, and help and version are answered
 * without creating the QCoreApplication. Standard output is flushed and tested once after the
 * command returns, so the commands need not check their own writes.
 */
#include "cli_command.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace zavrin::cli;

namespace {

QString mainHelp()
{
    QString text = QStringLiteral("usage: zavrin-morse COMMAND [OPTIONS] [ARGUMENTS]\n"
                                  "       zavrin-morse COMMAND --help | --help | --version\n\n"
                                  "Morse code from the command line. TEXT or PATTERN may be \"-\" for standard input;\n"
                                  "\"--\" ends the options, so every option (wav's -o FILE too) goes before it:\n"
                                  "zavrin-morse wav -o FILE -- PATTERN. Text is UTF-8. A PATTERN holds \".\", \"-\",\n"
                                  "spaces and \"/\". Bad input gets a message on standard error and exit status 2.\n\n"
                                  "commands:\n");
    // From text to sound, whatever order the commands registered in.
    static const QStringList order = {u"encode"_qs, u"decode"_qs, u"normalize"_qs, u"suggest"_qs,
                                      u"romanize"_qs, u"table"_qs, u"wav"_qs, u"audio"_qs,
                                      u"order"_qs, u"lesson"_qs, u"score"_qs, u"analyze"_qs};
    // Sorting works on a copy, so the registered list keeps its order.
    QList<Command> sorted = commands();
    std::stable_sort(sorted.begin(), sorted.end(), [](const Command &a, const Command &b) {
        // indexOf gives -1 for a name not in the list, which would put it first. The list's size,
        // 12, is used instead, so such commands come last, and the stable sort keeps them in
        // registration order.
        const auto rank = [](const Command &c) { return order.contains(c.name) ? order.indexOf(c.name) : order.size(); };
        return rank(a) < rank(b);
    });
    qsizetype width = 0;
    for (const Command &c : sorted)
        width = std::max(width, c.name.size());
    // A negative field width pads on the right: at width 9, "encode" gets three extra spaces and
    // the summaries line up.
    for (const Command &c : sorted)
        text += QStringLiteral("  %1  %2\n").arg(c.name, -int(width)).arg(c.summary);
    text += u'\n' + codeSetHelp();
    return text;
}

// Whether the command's own arguments ask for its help: "--help" or "-h" before any "--".
bool asksForHelp(const QStringList &args)
{
    for (const QString &arg : args) {
        // After "--" the words are data, so "normalize -- -h" reaches the command.
        if (arg == u"--")
            return false;
        if (arg == u"--help" || arg == u"-h")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Arguments are UTF-8 whatever the locale; one that is not is refused like any bad input.
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView bytes(argv[i]);
        // The test is whether an offset was found, so a bad byte at offset 0 counts.
        if (const auto bad = firstInvalidUtf8Byte(bytes)) {
            // The byte goes through unsigned char because a signed char such as 0xFF would widen
            // to ffffffff.
            writeErr(QStringLiteral("zavrin-morse: argument %1 is not valid UTF-8: invalid byte 0x%2 at offset %3\n")
                         .arg(i)
                         .arg(uint(static_cast<unsigned char>(bytes[*bad])), 2, 16, QLatin1Char('0'))
                         .arg(*bad));
            return exitUsage;
        }
        args.append(QString::fromUtf8(bytes));
    }

    // Help that was not asked for goes to standard error with a failing status, so a script does
    // not take it for output.
    if (args.isEmpty()) {
        writeErr(mainHelp());
        return exitUsage;
    }
    const QString name = args.takeFirst();
    if (name == u"--help" || name == u"-h") {
        writeOut(mainHelp());
        return exitOk;
    }
    if (name == u"help") {
        if (args.isEmpty()) {
            writeOut(mainHelp());
            return exitOk;
        }
        // Exactly one known name is accepted; "help wav lesson" falls through to the error, which
        // quotes both words.
        if (const Command *c = findCommand(args.first()); c && args.size() == 1) {
            writeOut(commandHelp(*c));
            return exitOk;
        }
        writeErr(QStringLiteral("zavrin-morse help: unknown command \"%1\"\n").arg(args.join(u' ')));
        return exitUsage;
    }
    if (name == u"--version" || name == u"-V") {
        // ZAVRIN_VERSION must be a string literal, since it is joined to its neighbours at compile
        // time.
        writeOut(QStringLiteral("zavrin-morse " ZAVRIN_VERSION "\n"));
        return exitOk;
    }
    if (const Command *c = findCommand(name)) {
        // Asked before the command parses anything, so help appears even when its other arguments
        // are wrong.
        if (asksForHelp(args)) {
            writeOut(commandHelp(*c));
            return exitOk;
        }
        QCoreApplication app(argc, argv);
        const int status = c->run(args);
        // Buffered output may fail only when flushed, and ferror also catches an earlier failed
        // write. Either one replaces the command's own status.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            writeErr(QStringLiteral("zavrin-morse %1: cannot write standard output: %2\n")
                         .arg(name, QString::fromLocal8Bit(std::strerror(errno))));
            return exitUsage;
        }
        return status;
    }
    writeErr(QStringLiteral("zavrin-morse: unknown command \"%1\"\n\n").arg(name) + mainHelp());
    return exitUsage;
}
