#pragma once

#include "plugin_registry.h"

namespace zavrin::host {

// The phone torch's stand-in: a computer has no torch, so Flash lights a small lamp drawn on
// the screen (beside the output, on a code table tile, on the keyboard panel) while the
// screen's flash player has its light on. The plugin answers the torch channel so that the
// players run with their usual timing; the drawing is the screens' own.
class ScreenLampPlugin final : public HostPlugin {
public:
    static const QString channelName;
    static void registerWith(PluginRegistrar &registrar);

    ScreenLampPlugin();
    ~ScreenLampPlugin() override;
};

} // namespace zavrin::host
