#pragma once

#include "core/diagnostics/crash_reporting.h"

#include <memory>

namespace zavrin::testing {

// Keeps every report it is given; install() makes it the facade's reporter until the
// returned guard goes.
class RecordingCrashReporter final : public CrashReporter {
public:
    struct NonFatal {
        QString error;
        QString reason;
        ErrorContext context;
    };

    QList<NonFatal> nonFatal;
    QStringList fatalErrors;
    QList<std::pair<QString, QVariant>> contexts;
    QStringList logs;

    QStringList reasons() const;

    QCoro::Task<void> recordToolkitFatalError(ToolkitErrorDetails details) override;
    QCoro::Task<void> recordFatalError(QString error, QString stackTrace, QString reason) override;
    QCoro::Task<void> recordNonFatalError(QString error, QString stackTrace, QString reason,
                                          ErrorContext context) override;
    QCoro::Task<void> setContext(QString key, QVariant value) override;
    QCoro::Task<void> log(QString message) override;

    // Installs a fresh recorder as the facade's reporter; the no-op reporter returns when
    // the guard is destroyed.
    static std::shared_ptr<RecordingCrashReporter> install();
};

} // namespace zavrin::testing
