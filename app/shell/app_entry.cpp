#include "shell/app_entry.h"

#include "core/diagnostics/crash_reporting.h"
#include "engine/platform_dispatcher.h"
#include "shell/toolkit_error_hook.h"

#include <QPointer>

namespace zavrin {

AppEntry::AppEntry(QObject *parent)
    : QObject(parent)
{
}

void AppEntry::componentComplete()
{
    PlatformDispatcher::runDetached(_run());
}

QCoro::Task<void> AppEntry::start()
{
    // The toolkit binding is ready: the engine that created this object runs, and the
    // host registered its plugins before loading App.
    co_await CrashReporting::initialize();
    installToolkitErrorHook();
    PlatformDispatcher::setOnError([](std::exception_ptr error) {
        CrashReporting::recordFatalError(error);
        return true;
    });
}

QCoro::Task<void> AppEntry::_run()
{
    QPointer<AppEntry> self(this);
    co_await start();
    if (!self)
        co_return;
    self->_ready = true;
    emit self->readyChanged();
}

} // namespace zavrin
