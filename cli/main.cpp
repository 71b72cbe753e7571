#include "cli_command.h"

#include <QCoreApplication>

#include <cstdio>

using namespace zavrin::cli;

static void printHelp(std::FILE *to)
{
    QString text = QStringLiteral("usage: zavrin-morse COMMAND [OPTIONS] [ARGUMENTS]\n\n"
                                  "Morse code from the command line. TEXT or PATTERN may be \"-\" for standard input;\n"
                                  "\"--\" ends the options.\n\ncommands:\n");
    for (const Command &c : commands())
        text += QStringLiteral("  zavrin-morse %1\n").arg(c.usage);
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}

int main(int argc, char *argv[])
{
    // Arguments are read as UTF-8 whatever the locale; invalid bytes become U+FFFD.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromUtf8(argv[i]));

    if (args.isEmpty()) {
        printHelp(stderr);
        return exitUsage;
    }
    const QString name = args.takeFirst();
    if (name == u"help" || name == u"--help" || name == u"-h") {
        printHelp(stdout);
        return exitOk;
    }
    for (const Command &c : commands()) {
        if (c.name == name) {
            QCoreApplication app(argc, argv);
            return c.run(args);
        }
    }
    writeErr(QStringLiteral("zavrin-morse: unknown command \"%1\"\n").arg(name));
    printHelp(stderr);
    return exitUsage;
}
