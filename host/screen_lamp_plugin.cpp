/*
 * Answers the lamp channel from construction to destruction, keeping no lamp state of its own.
 */
#include "screen_lamp_plugin.h"

namespace zavrin::host {

const QString ScreenLampPlugin::channelName = QStringLiteral("zavrin/phone_torch");

void ScreenLampPlugin::registerWith(PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<ScreenLampPlugin>());
}

ScreenLampPlugin::ScreenLampPlugin()
{
    MethodChannel(channelName).setMethodCallHandler([](QString method, QVariant) {
        if (method == u"isAvailable")
            return immediateReply(true);
        // Both get the same empty reply, so repeated or unpaired calls behave alike.
        if (method == u"enable" || method == u"disable")
            return immediateReply({});
        throw PlatformException(QStringLiteral("not-implemented"), method);
    });
}

ScreenLampPlugin::~ScreenLampPlugin()
{
    // The empty handler replaces the one set at construction.
    MethodChannel(channelName).setMethodCallHandler({});
}

} // namespace zavrin::host
