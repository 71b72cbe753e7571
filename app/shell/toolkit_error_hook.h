#pragma once

#include "core/diagnostics/crash_reporter.h"

#include <QtGlobal>

#include <optional>

namespace zavrin {

// The details of a toolkit error among Qt's log messages: a warning or worse from QML,
// Qt Quick or the scene graph. Nothing for any other message.
std::optional<ToolkitErrorDetails> toolkitErrorDetails(QtMsgType type, const QMessageLogContext &context,
                                                       const QString &message);

// Installs the message handler that first prints every message as before, then reports
// toolkit errors with CrashReporting::recordToolkitFatalError. Safe to call again.
void installToolkitErrorHook();

} // namespace zavrin
