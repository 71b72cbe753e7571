#pragma once

#include "core/diagnostics/crash_reporter.h"
#include "core/diagnostics/crash_reporting_service.h"

#include <functional>
#include <memory>

namespace zavrin {

// Sends reports to the crash-reporting service. Every service call runs inside the
// guard, so a failing or hanging service never reaches the caller.
class ServiceCrashReporter final : public CrashReporter {
public:
    explicit ServiceCrashReporter(std::shared_ptr<CrashReportingService> service);

    // Runs the call and drops any failure, whether thrown while starting it or by the
    // task it returns. The guard's own task always completes normally.
    static QCoro::Task<void> guard(std::function<QCoro::Task<void>()> call);

    // The reason sent for a toolkit error.
    static QString toolkitReason(const ToolkitErrorDetails &details);

    QCoro::Task<void> recordToolkitFatalError(ToolkitErrorDetails details) override;
    QCoro::Task<void> recordFatalError(QString error, QString stackTrace, QString reason) override;
    QCoro::Task<void> recordNonFatalError(QString error, QString stackTrace, QString reason,
                                          ErrorContext context) override;
    QCoro::Task<void> setContext(QString key, QVariant value) override;
    QCoro::Task<void> log(QString message) override;

private:
    std::shared_ptr<CrashReportingService> _service;
};

} // namespace zavrin
