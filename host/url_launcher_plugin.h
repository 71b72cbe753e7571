#pragma once

#include "plugin_registry.h"

#include <QCoro/QCoroTask>
#include <QVariant>

#include <functional>
#include <optional>

namespace zavrin::host {

// Opens URLs (mail, web) with the desktop's handlers; answers whether one opened.
class UrlLauncherPlugin final : public HostPlugin {
public:
    static const QString channelName;

    // Whether the desktop has a program for a URL scheme ("mailto"): true or false, or
    // nullopt when it cannot tell.
    using SchemeHandlerLookup = std::function<QCoro::Task<std::optional<bool>>(QString scheme)>;

    // Asks the desktop's MIME database through `xdgMime query default x-scheme-handler/...`;
    // cannot tell when the program is missing, fails or takes too long, nor off Linux.
    static SchemeHandlerLookup desktopSchemeHandlerLookup(QString xdgMime = QStringLiteral("xdg-mime"));

    static void registerWith(PluginRegistrar &registrar);

    explicit UrlLauncherPlugin(SchemeHandlerLookup lookup = desktopSchemeHandlerLookup());
    ~UrlLauncherPlugin() override;

private:
    static QCoro::Task<QVariant> _handle(SchemeHandlerLookup lookup, QString method, QVariant arguments);
};

} // namespace zavrin::host
