/*
 * Asks the registry for a registrar under each plugin's fixed name and passes it to that plugin's
 * static registerWith, one after the other.
 */
#include "generated_plugin_registrant.h"

#include "app_info_plugin.h"
#include "audio_player_plugin_loader.h"
#include "crash_reporting_plugins.h"
#include "preferences_plugin.h"
#include "screen_lamp_plugin.h"
#include "store_review_plugin.h"
#include "url_launcher_plugin.h"

namespace zavrin::host {

void registerGeneratedPlugins(PluginRegistry &registry)
{
    // The loader goes in under the plugin's name: it holds the audio channel until the first call
    // there, when it loads the library and the real plugin takes the channel over. Registering it
    // therefore loads no audio code.
    AudioPlayerPluginLoader::registerWith(registry.registrarForPlugin(QStringLiteral("AudioPlayerPlugin")));
    CrashReportingCorePlugin::registerWith(registry.registrarForPlugin(QStringLiteral("CrashReportingCorePlugin")));
    CrashReportingPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("CrashReportingPlugin")));
    StoreReviewPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("StoreReviewPlugin")));
    AppInfoPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("AppInfoPlugin")));
    PreferencesPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("PreferencesPlugin")));
    UrlLauncherPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("UrlLauncherPlugin")));
    ScreenLampPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("ScreenLampPlugin")));
}

} // namespace zavrin::host
