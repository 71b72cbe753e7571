/*
 * Routes reports, context values and log lines to a replaceable reporter held in one static State.
 * Until initialize succeeds that is the no-op reporter, so earlier calls are accepted and dropped.
 * The reporting calls copy their arguments into a lambda, which dispatch runs detached from the
 * caller. Errors given as exception pointers are first turned into text, and the expected ones go
 * to the log.
 */
#include "core/diagnostics/crash_reporting.h"

#include "core/diagnostics/service_crash_reporter.h"
#include "engine/platform_dispatcher.h"

#include <QtGlobal>

#include <utility>

namespace zavrin {

namespace {

// The reporter is never null: it starts as the no-op one and a null test reporter is replaced by
// it, so dispatch dereferences it unchecked. The initialized flag means that a start was
// attempted, not that it succeeded.
struct State {
    std::shared_ptr<CrashReporter> reporter = NoopCrashReporter::instance();
    bool initialized = false;
};

State &state()
{
    static State instance;
    return instance;
}

// Starts one reporter operation and lets it run on its own. The reporter is held for the
// whole report, so replacing it meanwhile is safe, and any failure, even from a reporter
// that throws before returning its task, is dropped here.
template<typename Operation>
void dispatch(Operation operation)
{
    auto reporter = state().reporter;
    // The guard's coroutine frame owns this lambda until the operation ends, and with it the
    // reporter and the copied arguments.
    PlatformDispatcher::runDetached(ServiceCrashReporter::guard([reporter, operation = std::move(operation)] {
        return operation(*reporter);
    }));
}

} // namespace

const QString CrashReporting::unhandledErrorReason = QStringLiteral("Unhandled platform error");

bool CrashReporting::isSupportedPlatform()
{
#if defined(Q_OS_MACOS)
    // Here initialize stops at its first check and the no-op reporter stays in place.
    return false;
#else
    return true;
#endif
}

QCoro::Task<void> CrashReporting::initialize()
{
    return initialize(isSupportedPlatform(), std::make_shared<CrashReportingService>());
}

QCoro::Task<void> CrashReporting::initialize(bool supportedPlatform, std::shared_ptr<CrashReportingService> service)
{
    // An unsupported platform returns without setting the flag, so a later call that names a
    // supported one can still start the service.
    if (state().initialized || !supportedPlatform)
        co_return;
    // Set before the await, so that a second call during start-up returns at once instead of
    // starting the service twice. It stays set after a failure, so there is no second attempt.
    state().initialized = true;
    try {
        co_await service->initialize();
        // Swapped in only after the service has started; reports made during the await go to the
        // earlier reporter.
        state().reporter = std::make_shared<ServiceCrashReporter>(std::move(service));
    } catch (...) {
        // No options for this platform, or the service did not start: report nowhere.
        state().reporter = NoopCrashReporter::instance();
    }
}

void CrashReporting::setContext(const QString &key, const QVariant &value)
{
    dispatch([key, value](CrashReporter &r) { return r.setContext(key, value); });
}

void CrashReporting::recordNonFatalError(const QString &error, const QString &stackTrace, const QString &reason,
                                         const ErrorContext &context)
{
    // Captured by value, because the report may still be running when the caller's strings are
    // gone.
    dispatch([error, stackTrace, reason, context](CrashReporter &r) {
        return r.recordNonFatalError(error, stackTrace, reason, context);
    });
}

void CrashReporting::recordNonFatalError(std::exception_ptr error, const QString &reason, const ErrorContext &context)
{
    if (!isExpectedFailure(error)) {
        // An exception pointer carries no stack trace, so that field is sent empty.
        recordNonFatalError(describeError(error), QString(), reason, context);
        return;
    }
    // The reason "Play tone", the code "no-audio-device" without a message and a context of volume
    // 3 give "Play tone: PlatformException(no-audio-device) (volume: 3)".
    QString message = reason + QStringLiteral(": ") + describeError(error);
    if (!context.isEmpty())
        message += QStringLiteral(" (%1)").arg(errorContextLines(context).join(QStringLiteral(", ")));
    log(message);
}

void CrashReporting::recordFatalError(const QString &error, const QString &stackTrace)
{
    dispatch([error, stackTrace](CrashReporter &r) { return r.recordFatalError(error, stackTrace, unhandledErrorReason); });
}

void CrashReporting::recordFatalError(std::exception_ptr error)
{
    recordFatalError(describeError(error), QString());
}

void CrashReporting::recordToolkitFatalError(const ToolkitErrorDetails &details)
{
    dispatch([details](CrashReporter &r) { return r.recordToolkitFatalError(details); });
}

void CrashReporting::log(const QString &message)
{
    dispatch([message](CrashReporter &r) { return r.log(message); });
}

std::shared_ptr<CrashReporter> CrashReporting::reporter()
{
    return state().reporter;
}

void CrashReporting::setReporterForTesting(std::shared_ptr<CrashReporter> reporter)
{
    state().reporter = reporter ? std::move(reporter) : NoopCrashReporter::instance();
    state().initialized = false;
}

} // namespace zavrin
