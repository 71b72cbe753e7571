/*
 * Sends crash-reporting calls to the host over two method channels, one for start-up and one for
 * keys, errors and log lines. Arguments travel as maps under fixed names, and the replies to
 * reporting calls are awaited but not read. Nothing is caught here: failures go to the guard in
 * ServiceCrashReporter or, during start-up, to CrashReporting, which puts the service to use only
 * after initialize has finished.
 */
#include "core/diagnostics/crash_reporting_service.h"

#include "engine/method_channel.h"

#include <utility>

namespace zavrin {

const QString CrashReportingService::coreChannelName = QStringLiteral("zavrin/crash_reporting_core");
const QString CrashReportingService::channelName = QStringLiteral("zavrin/crash_reporting");

CrashReportingService::CrashReportingService(QString coreChannel, QString channel)
    : _coreChannel(std::move(coreChannel))
    , _channel(std::move(channel))
{
}

namespace {

// Built outside the coroutines: g++ 12 cannot compile QStringLiteral inside a co_await.
QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

} // namespace

QCoro::Task<void> CrashReportingService::initialize()
{
    const MethodChannel core(_coreChannel);
    // The options are passed on unread. If this lookup throws, initializeApp is never sent.
    const QVariant options = co_await core.invokeMethod(text("optionsForPlatform"));
    co_await core.invokeMethod(text("initializeApp"), options);
}

QCoro::Task<void> CrashReportingService::setCustomKey(QString key, QVariant value)
{
    const QVariantMap arguments{{text("key"), key}, {text("value"), value}};
    // The channel name belongs to this object, which must therefore live through the await; the
    // reporter's lambdas hold a shared pointer to it for that.
    co_await MethodChannel(_channel).invokeMethod(text("setCustomKey"), arguments);
}

QCoro::Task<void> CrashReportingService::recordError(QString error, QString stackTrace, QString reason,
                                                     QStringList information, bool fatal)
{
    // The host reads these names, so a key renamed here has to change there as well.
    const QVariantMap arguments{
        {text("error"), error},
        {text("stackTrace"), stackTrace},
        {text("reason"), reason},
        {text("information"), information},
        {text("fatal"), fatal},
    };
    co_await MethodChannel(_channel).invokeMethod(text("recordError"), arguments);
}

QCoro::Task<void> CrashReportingService::log(QString message)
{
    const QVariantMap arguments{{text("message"), message}};
    co_await MethodChannel(_channel).invokeMethod(text("log"), arguments);
}

} // namespace zavrin
