#pragma once

#include "plugin_registry.h"

#include <QVariant>

namespace zavrin::host {

// Opens URLs (mail, web) with the desktop's handlers; answers whether one opened.
class UrlLauncherPlugin final : public HostPlugin {
public:
    static const QString channelName;
    static void registerWith(PluginRegistrar &registrar);

    UrlLauncherPlugin();
    ~UrlLauncherPlugin() override;

private:
    static QVariant _handle(const QString &method, const QVariant &arguments);
};

} // namespace zavrin::host
