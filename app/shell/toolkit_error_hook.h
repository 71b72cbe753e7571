#pragma once

#include "core/diagnostics/crash_reporter.h"

#include <QtGlobal>

#include <optional>

namespace zavrin {

// The details of a toolkit error among Qt's log messages: a warning or worse from QML,
// Qt Quick or the scene graph. Nothing for any other message.
std::optional<ToolkitErrorDetails> toolkitErrorDetails(QtMsgType type, const QMessageLogContext &context,
                                                       const QString &message);

// The reason a toolkit warning is reported under ("Toolkit warning during QML").
QString toolkitWarningReason(const ToolkitErrorDetails &details);

// Reports one toolkit message: a warning (QML's binding and type errors, a layout loop) as
// a non-fatal error under toolkitWarningReason, with the details' information as its
// context; a critical or fatal message with CrashReporting::recordToolkitFatalError.
void reportToolkitMessage(QtMsgType type, const ToolkitErrorDetails &details);

// Installs the message handler that first prints every message as before, then reports
// toolkit messages with reportToolkitMessage. Safe to call again.
void installToolkitErrorHook();

} // namespace zavrin
