#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zavrin {

// The client of the host's crash-reporting service: its core (set-up with the running
// platform's options) and the reporting calls, each behind its own channel.
class CrashReportingService {
public:
    static const QString coreChannelName;
    static const QString channelName;

    explicit CrashReportingService(QString coreChannel = coreChannelName, QString channel = channelName);

    // Looks up the platform's service options and starts the service with them. Fails
    // with a platform error ("unsupported-platform") where none are configured.
    QCoro::Task<void> initialize();

    QCoro::Task<void> setCustomKey(QString key, QVariant value);
    // One report: fatal ones are the unhandled and toolkit errors.
    QCoro::Task<void> recordError(QString error, QString stackTrace, QString reason, QStringList information,
                                  bool fatal);
    // A line for the service's log, which it keeps beside the reports.
    QCoro::Task<void> log(QString message);

private:
    QString _coreChannel;
    QString _channel;
};

} // namespace zavrin
