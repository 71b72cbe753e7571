#pragma once

#include "plugin_registry.h"

namespace zavrin::host {

// Registers every desktop plugin, each under its registration name, in this order: audio
// playback, the crash-reporting core, crash reporting, store review, app information,
// preferences, URL launching, and the on-screen lamp that stands in for the phone torch.
// Vibration has no desktop plugin: a computer has no motor.
void registerGeneratedPlugins(PluginRegistry &registry);

} // namespace zavrin::host
