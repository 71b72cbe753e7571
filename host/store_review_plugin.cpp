/*
 * Answers three method names on one channel through a single handler, which stays installed as
 * long as the plugin object lives. Each call ends in _handle, which either returns a value or
 * throws a PlatformException whose code names the reason.
 */
#include "store_review_plugin.h"

#include <QDesktopServices>
#include <QUrl>

#include <utility>

namespace zavrin::host {

const QString StoreReviewPlugin::channelName = QStringLiteral("zavrin/store_review");

void StoreReviewPlugin::registerWith(PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<StoreReviewPlugin>(QStringLiteral(ZAVRIN_STORE_LISTING_URL)));
}

StoreReviewPlugin::StoreReviewPlugin(QString listingUrl)
    : _listingUrl(std::move(listingUrl))
{
    MethodChannel(channelName).setMethodCallHandler([this](QString method, QVariant) {
        return immediateReply(_handle(method));
    });
}

StoreReviewPlugin::~StoreReviewPlugin()
{
    // The handler holds this, so an empty one replaces it before the object goes.
    MethodChannel(channelName).setMethodCallHandler({});
}

QVariant StoreReviewPlugin::_handle(const QString &method)
{
    if (method == u"isAvailable")
        return false;
    if (method == u"requestReview")
        throw PlatformException(QStringLiteral("unavailable"), QStringLiteral("No in-app review on the desktop"));
    if (method == u"openStoreListing") {
        // StrictMode refuses malformed text instead of repairing it. A relative address such as
        // "apps/x" still counts as valid, hence the separate scheme test.
        const QUrl url(_listingUrl, QUrl::StrictMode);
        if (!url.isValid() || url.scheme().isEmpty())
            throw PlatformException(QStringLiteral("no-listing"), QStringLiteral("No store listing is configured"));
        if (!QDesktopServices::openUrl(url))
            throw PlatformException(QStringLiteral("launch-failed"), _listingUrl);
        return true;
    }
    throw PlatformException(QStringLiteral("not-implemented"), method);
}

} // namespace zavrin::host
