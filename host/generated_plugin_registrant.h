#pragma once

#include "plugin_registry.h"

namespace zavrin::host {

// Registers every desktop plugin, each under its registration name, in this order: audio
// playback, the crash-reporting core, crash reporting, store review, app information,
// preferences, URL launching. Vibration and the phone torch have no desktop plugin.
void registerGeneratedPlugins(PluginRegistry &registry);

} // namespace zavrin::host
