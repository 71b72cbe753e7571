#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>

#include <unistd.h>

Q_LOGGING_CATEGORY(zavrinInstance, "zavrin.instance")

namespace zavrin::host {

namespace {

constexpr QByteArrayView showRequest = "show\n";
constexpr QByteArrayView showAnswer = "shown\n";

} // namespace

QString SingleInstance::serverName(const QString &dataFolder)
{
    // The folder's path may be long and hold any character; a short digest of it keeps the
    // socket's path within the system's limit.
    const QByteArray folder = QDir::cleanPath(QDir(dataFolder).absolutePath()).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("zavrin-%1-%2").arg(::getuid()).arg(QString::fromLatin1(digest));
}

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent)
    , _serverName(std::move(serverName))
{
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Start SingleInstance::claim(int answerTimeoutMs)
{
    // Two starts at the same moment must not both find nobody and both listen (the second
    // would take the first's name away): asking and listening happen under one lock.
    QLockFile lock(QDir::temp().filePath(_serverName + QStringLiteral(".lock")));
    if (!lock.tryLock(answerTimeoutMs * 2))
        qCWarning(zavrinInstance) << "Cannot lock" << lock.fileName() << "; starting anyway";
    if (_askRunningToShow(answerTimeoutMs))
        return Start::AlreadyRunning;
    _listen();
    return Start::First;
}

bool SingleInstance::_askRunningToShow(int answerTimeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(_serverName);
    if (!socket.waitForConnected(answerTimeoutMs))
        return false;
    socket.write(showRequest.data(), showRequest.size());
    if (!socket.waitForBytesWritten(answerTimeoutMs))
        return false;
    QByteArray answer;
    while (answer.size() < showAnswer.size() && socket.waitForReadyRead(answerTimeoutMs))
        answer += socket.readAll();
    return answer.startsWith(showAnswer);
}

void SingleInstance::_listen()
{
    // Nobody answered: a socket under the name is left by a program that died or hangs.
    QLocalServer::removeServer(_serverName);
    _server = new QLocalServer(this);
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!_server->listen(_serverName)) {
        qCWarning(zavrinInstance) << "Cannot listen on" << _serverName << ":" << _server->errorString();
        return;
    }
    connect(_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = _server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() == showRequest) {
                    emit showRequested();
                    socket->write(showAnswer.data(), showAnswer.size());
                }
                socket->disconnectFromServer();
            });
        }
    });
}

} // namespace zavrin::host
