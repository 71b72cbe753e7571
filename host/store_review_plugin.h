#pragma once

#include "plugin_registry.h"

#include <QString>
#include <QVariant>

namespace zavrin::host {

// The desktop has no in-app review: "isAvailable" answers false, "requestReview" fails,
// and "openStoreListing" opens the listing URL the build was configured with.
class StoreReviewPlugin final : public HostPlugin {
public:
    static const QString channelName;
    static void registerWith(PluginRegistrar &registrar);

    explicit StoreReviewPlugin(QString listingUrl);
    ~StoreReviewPlugin() override;

private:
    QVariant _handle(const QString &method);

    QString _listingUrl;
};

} // namespace zavrin::host
