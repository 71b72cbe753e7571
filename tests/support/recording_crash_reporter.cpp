/*
 * Appends each report to a public list for the test to read. The coroutines await nothing, so a
 * report is in its list by the time the call returns. install() gives one recorder to both the
 * facade and the test.
 */
#include "recording_crash_reporter.h"

namespace zavrin::testing {

QStringList RecordingCrashReporter::reasons() const
{
    QStringList list;
    for (const NonFatal &report : nonFatal)
        list.append(report.reason);
    return list;
}

QCoro::Task<void> RecordingCrashReporter::recordToolkitFatalError(ToolkitErrorDetails details)
{
    fatalErrors.append(details.exception);
    co_return;
}

// The stack trace and reason are dropped: a fatal error is kept as its text alone, in the same
// list as the toolkit's.
QCoro::Task<void> RecordingCrashReporter::recordFatalError(QString error, QString, QString)
{
    fatalErrors.append(error);
    co_return;
}

QCoro::Task<void> RecordingCrashReporter::recordNonFatalError(QString error, QString, QString reason,
                                                               ErrorContext context)
{
    nonFatal.append({error, reason, context});
    co_return;
}

QCoro::Task<void> RecordingCrashReporter::setContext(QString key, QVariant value)
{
    contexts.append({key, value});
    co_return;
}

QCoro::Task<void> RecordingCrashReporter::log(QString message)
{
    logs.append(message);
    co_return;
}

std::shared_ptr<RecordingCrashReporter> RecordingCrashReporter::install()
{
    auto recorder = std::make_shared<RecordingCrashReporter>();
    CrashReporting::setReporterForTesting(recorder);
    return recorder;
}

} // namespace zavrin::testing
