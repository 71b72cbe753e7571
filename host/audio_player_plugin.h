#pragma once

#include "plugin_registry.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <memory>

class QSoundEffect;

namespace zavrin::host {

// Plays local WAV files, one sound per player id. QSoundEffect keeps the decoded samples
// in memory, so a volume change on a playing loop is heard at once: the key-press path
// of the manual key.
// Events on the channel: "completed" {playerId} when a sound ends by itself, "error"
// {playerId, message} when a file cannot be played or the sound device goes away mid-sound.
class AudioPlayerPlugin final : public QObject, public HostPlugin {
    Q_OBJECT

public:
    static const QString channelName;
    static void registerWith(PluginRegistrar &registrar);

    AudioPlayerPlugin();
    ~AudioPlayerPlugin() override;

    // For tests: the players that exist, and one player's sound.
    int playerCount() const { return int(_players.size()); }
    const QSoundEffect *soundForTesting(const QString &playerId) const;

private:
    struct Player {
        std::unique_ptr<QSoundEffect> effect;
        bool loop = false;
        bool stopRequested = false;
    };

    QVariant _handle(const QString &method, const QVariant &arguments);
    Player &_player(const QString &id);
    std::unique_ptr<QSoundEffect> _newEffect(const QString &id);
    void _checkDevices();
    void _onPlayingChanged(const QString &id);
    void _onStatusChanged(const QString &id);

    QHash<QString, std::shared_ptr<Player>> _players;
    // While a sound plays: a device that goes away is not reported by the sound itself, which
    // would go on "playing" forever, so its device is looked for now and then.
    QTimer _deviceWatch;
};

} // namespace zavrin::host
