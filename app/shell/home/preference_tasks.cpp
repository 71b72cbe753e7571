#include "shell/home/preference_tasks.h"

namespace zavrin {

QString notStoredError()
{
    return QStringLiteral("The preferences store did not keep the value");
}

QCoro::Task<> reportingFailures(QCoro::Task<> operation, QString reason, ErrorContext context)
{
    try {
        co_await std::move(operation);
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(), reason, context);
    }
}

QCoro::Task<> storePreference(std::function<QCoro::Task<bool>(PreferencesClient &)> write, QString reason,
                              ErrorContext context)
{
    try {
        const auto preferences = co_await PreferencesClient::getInstance();
        QCoro::Task<bool> writing = write(*preferences);
        const bool stored = co_await std::move(writing);
        if (!stored)
            CrashReporting::recordNonFatalError(notStoredError(), {}, reason, context);
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(), reason, context);
    }
}

} // namespace zavrin
