#pragma once

#include <QString>

namespace zavrin::host {

// The audio playback channel, answered by AudioPlayerPlugin once AudioPlayerPluginLoader has
// loaded it.
inline const QString audioPlayerChannelName = QStringLiteral("zavrin/audio_player");

} // namespace zavrin::host
