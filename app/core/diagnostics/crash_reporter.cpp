/*
 * Turns values and exceptions into the forms a crash report carries, and supplies the reporter
 * that does nothing. Context lines and custom key values share one recursive text form, so nested
 * lists and maps read the same in both. Exceptions are examined by rethrowing the pointer and
 * catching by type, once to get a message and once to tell a missing device from a real fault.
 */
#include "core/diagnostics/crash_reporter.h"

#include "engine/method_channel.h"

namespace zavrin {

namespace {

// A readable text for any value; lists and maps show their items, which QVariant's own
// toString() drops.
QString textForm(const QVariant &value)
{
    // Strings and byte arrays are kept out so that they print as plain text and not in brackets.
    if (value.canConvert<QVariantList>() && value.typeId() != QMetaType::QString
        && value.typeId() != QMetaType::QByteArray) {
        QStringList items;
        for (const QVariant &item : value.toList())
            items.append(textForm(item));
        // Nesting is kept: a list of 1 and a list of 2 and 3 gives "[1, [2, 3]]".
        return u'[' + items.join(QStringLiteral(", ")) + u']';
    }
    if (value.typeId() == QMetaType::QVariantMap) {
        QStringList items;
        const QVariantMap map = value.toMap();
        // QVariantMap iterates in key order, so equal maps give equal text whatever the order of
        // insertion.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            items.append(it.key() + QStringLiteral(": ") + textForm(it.value()));
        return u'{' + items.join(QStringLiteral(", ")) + u'}';
    }
    return value.toString();
}

} // namespace

QStringList errorContextLines(const ErrorContext &context)
{
    QStringList lines;
    lines.reserve(context.size());
    // The context is a list, so its order is kept and a repeated key gives a line each time.
    for (const auto &[key, value] : context)
        lines.append(key + QStringLiteral(": ") + (value.isNull() ? QString() : textForm(value)));
    return lines;
}

QVariant crashKeyValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return QString();
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value;
    // Floating-point numbers land here too: 1.5 is sent as the text "1.5".
    default:
        return textForm(value);
    }
}

QString describeError(std::exception_ptr error)
{
    // Rethrowing a null pointer is undefined behaviour, so it must be ruled out first.
    if (!error)
        return QStringLiteral("unknown error");
    try {
        std::rethrow_exception(error);
    } catch (const PlatformException &e) {
        // The code "busy" alone gives "PlatformException(busy)"; with the message "in use" it
        // gives "PlatformException(busy, in use)". The two-argument arg() fills both places in one
        // pass, so a "%1" inside the code is not replaced by the message.
        return e.message().isEmpty() ? QStringLiteral("PlatformException(%1)").arg(e.code())
                                     : QStringLiteral("PlatformException(%1, %2)").arg(e.code(), e.message());
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

bool isExpectedFailure(std::exception_ptr error)
{
    // Codes the host's plugins use for a device this machine does not have.
    static const QStringList missingDeviceCodes = {QStringLiteral("no-audio-device")};
    // No exception does not count as expected, so it is reported as "unknown error" and not just
    // logged.
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const PlatformException &e) {
        // The code must match exactly; any other code or exception type counts as a fault.
        return missingDeviceCodes.contains(e.code());
    } catch (...) {
        return false;
    }
}

std::shared_ptr<NoopCrashReporter> NoopCrashReporter::instance()
{
    static const auto constant = std::make_shared<NoopCrashReporter>();
    return constant;
}

QCoro::Task<void> NoopCrashReporter::recordToolkitFatalError(ToolkitErrorDetails)
{
    // The co_return makes this a coroutine, so the caller gets a finished task it can await like a
    // real one.
    co_return;
}

QCoro::Task<void> NoopCrashReporter::recordFatalError(QString, QString, QString)
{
    co_return;
}

QCoro::Task<void> NoopCrashReporter::recordNonFatalError(QString, QString, QString, ErrorContext)
{
    co_return;
}

QCoro::Task<void> NoopCrashReporter::setContext(QString, QVariant)
{
    co_return;
}

QCoro::Task<void> NoopCrashReporter::log(QString)
{
    co_return;
}

} // namespace zavrin
