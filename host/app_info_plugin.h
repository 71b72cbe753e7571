#pragma once

#include "plugin_registry.h"

#include <QVariant>

namespace zavrin::host {

// The program's name, version and build number, fixed by the build.
class AppInfoPlugin final : public HostPlugin {
public:
    static const QString channelName;
    static void registerWith(PluginRegistrar &registrar);

    AppInfoPlugin();
    ~AppInfoPlugin() override;

    // {appName, packageName, version, buildNumber}
    static QVariantMap info();
};

} // namespace zavrin::host
