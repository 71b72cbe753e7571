/*
 * Turns each host service into a coroutine that sends one named method over a new MethodChannel
 * and converts the QVariant reply to a plain type. Errors from the await reach the caller, except
 * in packageInfoIfAvailable, which wraps packageInfo, reports the failure and yields nullopt. No
 * reply is cached, so each call asks the host again.
 */
#include "core/platform/platform_services.h"

#include "core/diagnostics/crash_reporting.h"
#include "engine/method_channel.h"

#include <QVariantMap>

namespace zavrin {

const QString PlatformServices::appInfoChannel = QStringLiteral("zavrin/app_info");
const QString PlatformServices::urlLauncherChannel = QStringLiteral("zavrin/url_launcher");
const QString PlatformServices::storeReviewChannel = QStringLiteral("zavrin/store_review");

QCoro::Task<PackageInfo> PlatformServices::packageInfo()
{
    const QString method = QStringLiteral("getAll");
    const QVariant reply = co_await MethodChannel(appInfoChannel).invokeMethod(method);
    // A reply that cannot convert to a map becomes an empty one, so both fields end up as empty
    // strings without an error.
    const QVariantMap map = reply.toMap();
    co_return PackageInfo{map.value(QStringLiteral("version")).toString(),
                          map.value(QStringLiteral("buildNumber")).toString()};
}

QCoro::Task<std::optional<PackageInfo>> PlatformServices::packageInfoIfAvailable()
{
    try {
        PackageInfo info = co_await packageInfo();
        co_return std::optional<PackageInfo>(std::move(info));
    } catch (...) {
        // current_exception is null once the handler has ended, so it has to be taken here.
        CrashReporting::recordNonFatalError(std::current_exception(), QStringLiteral("Failed to load package info"));
    }
    co_return std::optional<PackageInfo>();
}

QCoro::Task<bool> PlatformServices::launchUrl(QString url)
{
    const QString method = QStringLiteral("launch");
    const QVariantMap arguments{{QStringLiteral("url"), url}};
    const QVariant reply = co_await MethodChannel(urlLauncherChannel).invokeMethod(method, arguments);
    // An invalid QVariant converts to false, so an empty reply counts as not opened.
    co_return reply.toBool();
}

QCoro::Task<bool> PlatformServices::isReviewAvailable()
{
    const QString method = QStringLiteral("isAvailable");
    const QVariant reply = co_await MethodChannel(storeReviewChannel).invokeMethod(method);
    co_return reply.toBool();
}

QCoro::Task<> PlatformServices::requestReview()
{
    const QString method = QStringLiteral("requestReview");
    // The reply is dropped; normal completion says only that the call raised no error.
    co_await MethodChannel(storeReviewChannel).invokeMethod(method);
}

QCoro::Task<> PlatformServices::openStoreListing()
{
    const QString method = QStringLiteral("openStoreListing");
    co_await MethodChannel(storeReviewChannel).invokeMethod(method);
}

} // namespace zavrin
