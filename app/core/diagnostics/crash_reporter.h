#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>

namespace zavrin {

// Extra facts sent with a non-fatal error, in order: snake_case key to a text, number or
// bool; a null QVariant stands for a missing value.
using ErrorContext = QList<std::pair<QString, QVariant>>;

// What the toolkit tells about an error it caught (a QML or scene-graph error).
struct ToolkitErrorDetails {
    QString exception;        // the error message
    QString stack;            // where it happened, as far as the toolkit knows
    QString context;          // what the toolkit was doing ("QML", "scene graph")
    QStringList information;  // extra lines; empty when the toolkit has none
};

// The information lines of an error context: "key: value", a missing value printing as
// nothing after the ": ".
QStringList errorContextLines(const ErrorContext &context);

// The form a custom key's value is sent in: text, bool and integers as they are, a
// missing value as the empty text, anything else as its text form.
QVariant crashKeyValue(const QVariant &value);

// Turns a caught exception into the error text of a report.
QString describeError(std::exception_ptr error);

// Whether a failure is a known state of the machine rather than a fault of the app: the
// platform says a device it needs is missing (no sound output, say). The app handles these
// with a message to the user; they are logged, not reported as errors.
bool isExpectedFailure(std::exception_ptr error);

// Where reports go. Every operation completes when the report has been handed over.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    virtual QCoro::Task<void> recordToolkitFatalError(ToolkitErrorDetails details) = 0;
    virtual QCoro::Task<void> recordFatalError(QString error, QString stackTrace, QString reason) = 0;
    virtual QCoro::Task<void> recordNonFatalError(QString error, QString stackTrace, QString reason,
                                                  ErrorContext context) = 0;
    virtual QCoro::Task<void> setContext(QString key, QVariant value) = 0;
    // One line for the service's log: kept beside the reports, never a report itself.
    virtual QCoro::Task<void> log(QString message) = 0;
};

// The reporter for platforms without crash reporting: every operation completes at once
// and does nothing. One shared constant instance.
class NoopCrashReporter final : public CrashReporter {
public:
    static std::shared_ptr<NoopCrashReporter> instance();

    QCoro::Task<void> recordToolkitFatalError(ToolkitErrorDetails details) override;
    QCoro::Task<void> recordFatalError(QString error, QString stackTrace, QString reason) override;
    QCoro::Task<void> recordNonFatalError(QString error, QString stackTrace, QString reason,
                                          ErrorContext context) override;
    QCoro::Task<void> setContext(QString key, QVariant value) override;
    QCoro::Task<void> log(QString message) override;
};

} // namespace zavrin
