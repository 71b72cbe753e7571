/*
 * Translates reporter operations into calls on the crash-reporting service and drops their
 * failures. Each operation moves its data into a lambda that shares ownership of the service, and
 * guard awaits the task that lambda returns, so a failing service still gives a task that
 * completes normally. Toolkit and other fatal errors are sent with the fatal flag set, non-fatal
 * ones without it.
 */
#include "core/diagnostics/service_crash_reporter.h"

#include <utility>

namespace zavrin {

ServiceCrashReporter::ServiceCrashReporter(std::shared_ptr<CrashReportingService> service)
    : _service(std::move(service))
{
}

// The function is taken by value so that the coroutine frame keeps it and its captures alive until
// the awaited task ends.
QCoro::Task<void> ServiceCrashReporter::guard(std::function<QCoro::Task<void>()> call)
{
    try {
        co_await call();
    } catch (...) {
        // Reporting must never fail its caller; there is nowhere better to send this.
    }
}

QString ServiceCrashReporter::toolkitReason(const ToolkitErrorDetails &details)
{
    // The context "QML" gives "Toolkit error during QML".
    return details.context.isEmpty() ? QStringLiteral("Toolkit error")
                                     : QStringLiteral("Toolkit error during %1").arg(details.context);
}

QCoro::Task<void> ServiceCrashReporter::recordToolkitFatalError(ToolkitErrorDetails details)
{
    // The lambdas own copies of what they send: the guard may outlive this call's frame.
    return guard([service = _service, details = std::move(details)] {
        return service->recordError(details.exception, details.stack, toolkitReason(details), details.information,
                                    true);
    });
}

QCoro::Task<void> ServiceCrashReporter::recordFatalError(QString error, QString stackTrace, QString reason)
{
    // Fatal errors have no context, so the information list is empty.
    return guard([service = _service, error = std::move(error), stackTrace = std::move(stackTrace),
                  reason = std::move(reason)] { return service->recordError(error, stackTrace, reason, {}, true); });
}

QCoro::Task<void> ServiceCrashReporter::recordNonFatalError(QString error, QString stackTrace, QString reason,
                                                            ErrorContext context)
{
    // The context becomes text while the capture is built, before guard's try begins; an exception
    // there goes to the caller, where dispatch has a guard of its own.
    return guard([service = _service, error = std::move(error), stackTrace = std::move(stackTrace),
                  reason = std::move(reason), lines = errorContextLines(context)] {
        return service->recordError(error, stackTrace, reason, lines, false);
    });
}

QCoro::Task<void> ServiceCrashReporter::setContext(QString key, QVariant value)
{
    // The value is converted before sending: a null becomes the empty text, so the key is still
    // set and not skipped.
    return guard([service = _service, key = std::move(key), value = crashKeyValue(value)] {
        return service->setCustomKey(key, value);
    });
}

QCoro::Task<void> ServiceCrashReporter::log(QString message)
{
    return guard([service = _service, message = std::move(message)] { return service->log(message); });
}

} // namespace zavrin
