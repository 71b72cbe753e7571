#include "platform_dispatcher.h"

#include <QDebug>

#include <utility>

namespace zavrin {

namespace {

PlatformDispatcher::ErrorHook &hookSlot()
{
    static PlatformDispatcher::ErrorHook hook;
    return hook;
}

QString describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QCoro::Task<void> awaitAndReport(QCoro::Task<void> task)
{
    try {
        co_await task;
    } catch (...) {
        PlatformDispatcher::reportError(std::current_exception());
    }
}

} // namespace

void PlatformDispatcher::setOnError(ErrorHook hook)
{
    hookSlot() = std::move(hook);
}

bool PlatformDispatcher::hasOnError()
{
    return static_cast<bool>(hookSlot());
}

bool PlatformDispatcher::reportError(std::exception_ptr error)
{
    if (!error)
        return false;
    // Copy: the hook may replace itself while it runs.
    const ErrorHook hook = hookSlot();
    bool handled = false;
    if (hook) {
        try {
            handled = hook(error);
        } catch (...) {
            handled = false;
        }
    }
    if (!handled)
        qWarning().noquote() << "Unhandled error:" << describe(error);
    return handled;
}

void PlatformDispatcher::runDetached(QCoro::Task<void> task)
{
    // The wrapper's own task is dropped on purpose: QCoro keeps the frame alive until the
    // coroutine finishes.
    awaitAndReport(std::move(task));
}

} // namespace zavrin
