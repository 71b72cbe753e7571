#pragma once

#include "zavrin_engine_export.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>

namespace zavrin {

// The last stop for errors nobody caught: an exception escaping a detached coroutine or
// an event handler. App installs the hook at start-up; it returns true when it handled
// the error, and the program then keeps running.
class ZAVRIN_ENGINE_EXPORT PlatformDispatcher {
public:
    using ErrorHook = std::function<bool(std::exception_ptr error)>;

    static void setOnError(ErrorHook hook);
    static bool hasOnError();

    // Hands the error to the hook. Without a hook, or when the hook declines, the error is
    // printed as a warning and false is returned.
    static bool reportError(std::exception_ptr error);

    // Runs a task nobody awaits; an exception it ends with goes to reportError.
    static void runDetached(QCoro::Task<void> task);
};

} // namespace zavrin
