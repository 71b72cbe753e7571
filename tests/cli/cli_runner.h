#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace zavrin::testing {

// What one run of the real zavrin-morse program gave.
struct ToolResult {
    int exitCode = -1; // -1 when it did not start or crashed
    QByteArray stdoutBytes;
    QString err;

    QString out() const { return QString::fromUtf8(stdoutBytes); }
};

// Runs the program named by ZAVRIN_MORSE with the arguments, feeding input on stdin.
inline ToolResult runTool(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    p.start(qEnvironmentVariable("ZAVRIN_MORSE"), args);
    if (!p.waitForStarted())
        return {};
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace zavrin::testing
