// The manual page and the bash completion of zavrin-morse against the program itself: every
// command, option and code set that its help lists is described in the page and offered by the
// completion.
#include "cli_runner.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using zavrin::testing::runTool;

namespace {

// The indented first words of one list in "zavrin-morse --help" (the commands, the code sets),
// which starts at the line beginning with heading and ends at an empty line.
QStringList helpList(const QString &heading)
{
    const QString help = runTool({QStringLiteral("--help")}).out();
    const qsizetype start = help.indexOf(u'\n' + heading);
    if (start < 0)
        return {};
    const QString list = help.mid(start + 1).section(QStringLiteral("\n\n"), 0, 0);
    static const QRegularExpression item(QStringLiteral("^  (\\S+)"), QRegularExpression::MultilineOption);
    QStringList words;
    for (auto it = item.globalMatch(list); it.hasNext();)
        words.append(it.next().captured(1));
    return words;
}

// The options the usage line of "zavrin-morse COMMAND --help" names.
QStringList usageOptions(const QString &command)
{
    const QString usage = runTool({command, QStringLiteral("--help")}).out().section(u'\n', 0, 0);
    static const QRegularExpression option(QStringLiteral("(?:^|[\\s\\[(|])(--?[a-z][a-z-]*)"));
    QStringList options;
    for (auto it = option.globalMatch(usage); it.hasNext();)
        options.append(it.next().captured(1));
    return options;
}

// The text of one section of the manual page, from the line ".SS name" or ".SH NAME" to the next
// heading, as a reader sees it: font changes dropped, "\-" as "-".
QString manSection(const QString &heading)
{
    QFile file(qEnvironmentVariable("ZAVRIN_MAN_PAGE"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text;
    bool inSection = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(QLatin1String(".SS ")) || line.startsWith(QLatin1String(".SH "))) {
            inSection = line.mid(4) == heading;
            continue;
        }
        if (inSection)
            text += line + u'\n';
    }
    static const QRegularExpression font(QStringLiteral("\\\\f[BIRP]"));
    return text.remove(font).replace(QLatin1String("\\-"), QLatin1String("-"));
}

bool mentions(const QString &text, const QString &word)
{
    const QRegularExpression alone(QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(word)));
    return alone.match(text).hasMatch();
}

// What the bash completion offers for the words after the program's name, the last one being
// the word under the cursor.
QStringList completions(const QStringList &words)
{
    QProcess bash;
    const QString script = QStringLiteral(R"(source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1));
_zavrin_morse; printf '%s\n' "${COMPREPLY[@]}")");
    bash.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), script, QStringLiteral("bash"),
                                                   qEnvironmentVariable("ZAVRIN_BASH_COMPLETION"),
                                                   qEnvironmentVariable("ZAVRIN_MORSE")}
                                           + words);
    if (!bash.waitForFinished(60000) || bash.exitCode() != 0)
        return {};
    return QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestCliDocs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!helpList(QStringLiteral("commands:")).isEmpty(), "zavrin-morse --help lists no commands");
    }

    void commandIsDocumentedAndCompleted_data()
    {
        QTest::addColumn<QString>("command");
        for (const QString &command : helpList(QStringLiteral("commands:")))
            QTest::newRow(qPrintable(command)) << command;
    }
    void commandIsDocumentedAndCompleted()
    {
        QFETCH(QString, command);
        const QString section = manSection(command);
        QVERIFY2(!section.isEmpty(), "the manual page has no subsection \".SS name\" under COMMANDS");
        QVERIFY(completions({QString()}).contains(command));
        const QStringList offered = completions({command, QStringLiteral("-")});
        for (const QString &option : usageOptions(command)) {
            QVERIFY2(mentions(section, option), qPrintable(option + QStringLiteral(" is not in the manual page")));
            QVERIFY2(offered.contains(option), qPrintable(option + QStringLiteral(" is not completed")));
        }
    }

    void codeSetsAreDocumentedAndCompleted()
    {
        const QStringList sets = helpList(QStringLiteral("code sets"));
        QCOMPARE(sets.size(), 8);
        const QString section = manSection(QStringLiteral("CODE SETS"));
        QCOMPARE(completions({QStringLiteral("encode"), QStringLiteral("--set"), QString()}), sets);
        for (const QString &set : sets)
            QVERIFY2(mentions(section, set), qPrintable(set + QStringLiteral(" is not in the manual page")));
    }
};

QTEST_GUILESS_MAIN(TestCliDocs)
#include "tst_cli_docs.moc"
