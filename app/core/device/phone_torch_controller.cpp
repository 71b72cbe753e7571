/*
 * Switches the phone's torch over a method channel, with a second controller around the first that
 * reports failures. The plugin controller answers false to isAvailable when the plugin is missing,
 * but lets the same exception out of enable and disable. The reporting controller catches whatever
 * the wrapped one throws, records it with a fixed reason and throws it again, so its callers still
 * have to handle failures.
 */
#include "phone_torch_controller.h"

#include "core/diagnostics/crash_reporting.h"
#include "engine/method_channel.h"

namespace zavrin {

QCoro::Task<bool> PluginPhoneTorchController::isAvailable() const
{
    const QString method = QStringLiteral("isAvailable");
    try {
        const QVariant result = co_await MethodChannel(channelName).invokeMethod(method);
        // A null reply reads as false. A platform error is not caught here and goes on to the
        // caller.
        co_return result.toBool();
    } catch (const MissingPluginException &) {
        // A host without a torch plugin has no torch: the user hears "No phone flash", and
        // nothing is reported, since nothing failed.
    }
    co_return false;
}

QCoro::Task<> PluginPhoneTorchController::enable() const
{
    co_await MethodChannel(channelName).invokeMethod(QStringLiteral("enable"));
}

QCoro::Task<> PluginPhoneTorchController::disable() const
{
    co_await MethodChannel(channelName).invokeMethod(QStringLiteral("disable"));
}

// Only a reference is kept, so the wrapped controller must outlive this one.
CrashReportingPhoneTorchController::CrashReportingPhoneTorchController(const PhoneTorchController &plugin)
    : _plugin(plugin)
{
}

const PluginPhoneTorchController &CrashReportingPhoneTorchController::pluginInstance()
{
    static const PluginPhoneTorchController plugin;
    return plugin;
}

const CrashReportingPhoneTorchController &CrashReportingPhoneTorchController::shared()
{
    // The default argument calls pluginInstance() first, so the plugin is complete before this
    // controller and is destroyed after it.
    static const CrashReportingPhoneTorchController controller;
    return controller;
}

QCoro::Task<bool> CrashReportingPhoneTorchController::isAvailable() const
{
    std::exception_ptr failure;
    try {
        // The await has to stay inside the try: a failure surfaces there, not when the task is
        // created.
        co_return co_await _plugin.isAvailable();
    } catch (...) {
        failure = std::current_exception();
    }
    // An expected failure ends up as a log line instead of a report, but is rethrown all the same.
    CrashReporting::recordNonFatalError(failure, QStringLiteral("Failed to check phone torch availability"));
    std::rethrow_exception(failure);
}

QCoro::Task<> CrashReportingPhoneTorchController::enable() const
{
    std::exception_ptr failure;
    try {
        co_await _plugin.enable();
        co_return;
    } catch (...) {
        // The pointer keeps the exception alive after the handler, for both the report and the
        // rethrow.
        failure = std::current_exception();
    }
    CrashReporting::recordNonFatalError(failure, QStringLiteral("Failed to enable phone torch"));
    std::rethrow_exception(failure);
}

QCoro::Task<> CrashReportingPhoneTorchController::disable() const
{
    std::exception_ptr failure;
    try {
        co_await _plugin.disable();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    CrashReporting::recordNonFatalError(failure, QStringLiteral("Failed to disable phone torch"));
    std::rethrow_exception(failure);
}

} // namespace zavrin
