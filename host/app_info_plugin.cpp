/*
 * Answers the app's "getAll" call on a named method channel with a fixed map of build-time
 * strings, from construction of the plugin until its destruction.
 */
#include "app_info_plugin.h"

namespace zavrin::host {

const QString AppInfoPlugin::channelName = QStringLiteral("zavrin/app_info");

void AppInfoPlugin::registerWith(PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<AppInfoPlugin>());
}

AppInfoPlugin::AppInfoPlugin()
{
    MethodChannel(channelName).setMethodCallHandler([](QString method, QVariant) {
        // Any other method name raises an error carrying that name.
        if (method != u"getAll")
            throw PlatformException(QStringLiteral("not-implemented"), method);
        return immediateReply(info());
    });
}

AppInfoPlugin::~AppInfoPlugin()
{
    // The channel name alone ties this to the handler the constructor set.
    MethodChannel(channelName).setMethodCallHandler({});
}

QVariantMap AppInfoPlugin::info()
{
    // Both macros must expand to string literals for QStringLiteral, so buildNumber is sent as
    // text.
    return {
        {QStringLiteral("appName"), QStringLiteral("Zavrin")},
        {QStringLiteral("packageName"), QStringLiteral("zavrin")},
        {QStringLiteral("version"), QStringLiteral(ZAVRIN_VERSION)},
        {QStringLiteral("buildNumber"), QStringLiteral(ZAVRIN_BUILD_NUMBER)},
    };
}

} // namespace zavrin::host
