#include "shell/toolkit_error_hook.h"

#include "core/diagnostics/crash_reporting.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QRegularExpression>
#include <QThread>

namespace zavrin {

namespace {

QtMessageHandler previousHandler = nullptr;
bool installed = false;
thread_local bool inHook = false;

// Which part of the toolkit a category belongs to; empty for the rest.
QString toolkitPart(QLatin1StringView category, const QString &message)
{
    if (category == QLatin1StringView("qml") || category == QLatin1StringView("js")
        || category.startsWith(QLatin1StringView("qt.qml")))
        return QStringLiteral("QML");
    if (category.startsWith(QLatin1StringView("qt.scenegraph")) || category.startsWith(QLatin1StringView("qt.rhi")))
        return QStringLiteral("scene graph");
    if (category.startsWith(QLatin1StringView("qt.quick")))
        return QStringLiteral("Qt Quick");
    // The QML engine prints its own errors in the default category, led by the file.
    static const QRegularExpression qmlLocation(QStringLiteral(R"(^(qrc|file):/\S*\.qml(:\d+)?)"));
    if (category == QLatin1StringView("default") && qmlLocation.match(message).hasMatch())
        return QStringLiteral("QML");
    return {};
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Present it as usual first.
    if (previousHandler)
        previousHandler(type, context, message);
    if (inHook)
        return;
    inHook = true;
    // Without the application object (a warning at exit, after it is gone) there is no UI
    // thread to report on; the message has been printed above, which is all that can be done.
    QCoreApplication *const app = QCoreApplication::instance();
    if (auto details = app ? toolkitErrorDetails(type, context, message) : std::nullopt) {
        // The scene graph may log from its render thread; reports go out on the UI thread.
        if (QThread::currentThread() == app->thread()) {
            reportToolkitMessage(type, *details);
        } else {
            QMetaObject::invokeMethod(
                app, [type, d = *details] { reportToolkitMessage(type, d); }, Qt::QueuedConnection);
        }
    }
    inHook = false;
}

} // namespace

std::optional<ToolkitErrorDetails> toolkitErrorDetails(QtMsgType type, const QMessageLogContext &context,
                                                       const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return std::nullopt;
    const QLatin1StringView category(context.category ? context.category : "default");
    const QString part = toolkitPart(category, message);
    if (part.isEmpty())
        return std::nullopt;
    ToolkitErrorDetails details;
    details.exception = message;
    details.context = part;
    if (context.file)
        details.stack = QStringLiteral("%1:%2").arg(QString::fromUtf8(context.file)).arg(context.line);
    if (context.function)
        details.information.append(QStringLiteral("function: ") + QString::fromUtf8(context.function));
    details.information.append(QStringLiteral("category: ") + QString(category));
    return details;
}

QString toolkitWarningReason(const ToolkitErrorDetails &details)
{
    return details.context.isEmpty() ? QStringLiteral("Toolkit warning")
                                     : QStringLiteral("Toolkit warning during %1").arg(details.context);
}

void reportToolkitMessage(QtMsgType type, const ToolkitErrorDetails &details)
{
    if (type != QtWarningMsg) {
        CrashReporting::recordToolkitFatalError(details);
        return;
    }
    // The information lines are "key: value" already; as a context they print the same.
    ErrorContext context;
    for (const QString &line : details.information) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        context.append({line.left(colon), colon < 0 ? QVariant() : QVariant(line.mid(colon + 2))});
    }
    CrashReporting::recordNonFatalError(details.exception, details.stack, toolkitWarningReason(details), context);
}

void installToolkitErrorHook()
{
    if (installed)
        return;
    installed = true;
    previousHandler = qInstallMessageHandler(handleMessage);
}

} // namespace zavrin
