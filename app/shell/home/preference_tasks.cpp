/*
 * Runs preference work as coroutines that turn exceptions into crash reports, so an awaiting
 * caller sees at most a bool. The store without an answer awaits the one with an answer and drops
 * its result, so both share one write path.
 */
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

QCoro::Task<bool> preferenceStored(std::function<QCoro::Task<bool>(PreferencesClient &)> write, QString reason,
                                   ErrorContext context)
{
    try {
        const auto preferences = co_await PreferencesClient::getInstance();
        // `write` is a by-value parameter, so the callable and its captures live in this
        // coroutine's frame while the write is suspended.
        QCoro::Task<bool> writing = write(*preferences);
        const bool stored = co_await std::move(writing);
        // A refused write throws nothing, so an error text is reported in place of an exception.
        if (!stored)
            CrashReporting::recordNonFatalError(notStoredError(), {}, reason, context);
        co_return stored;
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(), reason, context);
    }
    co_return false;
}

QCoro::Task<> storePreference(std::function<QCoro::Task<bool>(PreferencesClient &)> write, QString reason,
                              ErrorContext context)
{
    co_await preferenceStored(std::move(write), std::move(reason), std::move(context));
}

} // namespace zavrin
