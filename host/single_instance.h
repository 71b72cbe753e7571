#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace zavrin::host {

// One running program per user and data folder. A start first asks a running one, through a
// local socket named after both, to show its window, and ends when it answers; one that does
// not answer in time (it died, or hangs) is replaced: this start takes the name over.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    enum class Start { First, AlreadyRunning };

    // The socket's name for this user and data folder.
    static QString serverName(const QString &dataFolder);

    explicit SingleInstance(QString serverName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // AlreadyRunning when a running program answered (it shows its window); otherwise
    // First, and this one listens from then on. Blocks for at most about `answerTimeoutMs`.
    Start claim(int answerTimeoutMs = 1500);

signals:
    // A later start asked this one to show its window.
    void showRequested();

private:
    bool _askRunningToShow(int answerTimeoutMs) const;
    void _listen();

    QString _serverName;
    QLocalServer *_server = nullptr;
};

} // namespace zavrin::host
