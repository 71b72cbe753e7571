/*
 * Runs pulseaudio as a child process on a temporary directory and points this process at its
 * socket. start() prepares the directory and environment, launches the server, waits for the
 * socket and only then sets PULSE_SERVER. A failure returns its reason earlier and leaves that
 * variable as it was. The destructor ends a server that still runs.
 */
#include "pulse_null_sink.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace zavrin::testing {

PulseNullSink::~PulseNullSink()
{
    if (_pulse.state() != QProcess::NotRunning) {
        _pulse.terminate();
        _pulse.waitForFinished(5000);
    }
}

QString PulseNullSink::start()
{
    if (!_dir.isValid())
        return QStringLiteral("no temporary directory");
    const QString runtime = _dir.filePath(QStringLiteral("pulse"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString socket = runtime + QStringLiteral("/native");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("HOME"), runtime);
    _pulse.setProcessEnvironment(env);
    _pulse.setProgram(QStringLiteral("pulseaudio"));
    // With -n the default script is skipped, so the modules loaded at start are the two named by
    // -L; the idle time of -1 keeps the server up without clients.
    _pulse.setArguments({QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
                         QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=zavrin_test"),
                         QStringLiteral("-L"),
                         QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    _pulse.start();
    if (!_pulse.waitForStarted(5000))
        return QStringLiteral("pulseaudio is not runnable");

    // The server is ready once its socket exists; waiting on a process start-up, not a timer.
    const QDeadlineTimer deadline(10000);
    // waitForFinished() serves as a 50 ms pause that ends early if the server exits.
    while (!QFile::exists(socket) && _pulse.state() != QProcess::NotRunning && !deadline.hasExpired())
        _pulse.waitForFinished(50);
    if (!QFile::exists(socket))
        return QStringLiteral("pulseaudio exited or did not open its socket");
    qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
    return {};
}

} // namespace zavrin::testing
