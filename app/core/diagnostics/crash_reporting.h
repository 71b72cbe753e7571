#pragma once

#include "core/diagnostics/crash_reporter.h"
#include "core/diagnostics/crash_reporting_service.h"

#include <exception>
#include <memory>

namespace zavrin {

// The one way App reports failures and publishes its state to crash reporting. Every
// call is fire-and-forget: it starts the report and returns at once, and a failing
// reporter never reaches the caller.
class CrashReporting {
public:
    CrashReporting() = delete;

    // The reason of every fatal error that reaches the last-chance hook.
    static const QString unhandledErrorReason;

    // Whether the running platform has crash reporting at all.
    static bool isSupportedPlatform();

    // Picks the reporter once: the service reporter when the platform is supported and
    // the service starts, else the no-op reporter. Never fails.
    static QCoro::Task<void> initialize();
    static QCoro::Task<void> initialize(bool supportedPlatform, std::shared_ptr<CrashReportingService> service);

    static void setContext(const QString &key, const QVariant &value);
    static void recordNonFatalError(const QString &error, const QString &stackTrace, const QString &reason,
                                    const ErrorContext &context = {});
    // A caught failure that isExpectedFailure() is logged instead: the app told the user, and
    // nothing is wrong with the app.
    static void recordNonFatalError(std::exception_ptr error, const QString &reason,
                                    const ErrorContext &context = {});
    static void recordFatalError(const QString &error, const QString &stackTrace);
    static void recordFatalError(std::exception_ptr error);
    static void recordToolkitFatalError(const ToolkitErrorDetails &details);
    // A line for the service's log, not a report.
    static void log(const QString &message);

    // The current reporter (the no-op constant until initialize replaces it).
    static std::shared_ptr<CrashReporter> reporter();
    // Puts a reporter in place directly, allowing a later initialize again; for tests.
    static void setReporterForTesting(std::shared_ptr<CrashReporter> reporter);
};

} // namespace zavrin
