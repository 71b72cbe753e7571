#pragma once

#include "audio_player_channel.h"
#include "plugin_registry.h"

#include <QAudioDevice>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>

#include <functional>
#include <memory>

class QSoundEffect;

namespace zavrin::host {

namespace detail {
class LoopTonePlayer;
class StreamPlayer;
enum class StreamNotice;
}

// Plays local WAV files, one sound per player id.
//
// A sound played once (a Morse pattern) goes through QSoundEffect, whose generous buffer
// rides out a busy interface thread. A sound played in a loop is the key tone, which the
// app keys by changing its volume: it goes through a QAudioSink in push mode, fed from a
// thread of its own through a buffer of about 10 ms, so that a volume change is heard
// within that time. (QSoundEffect's stream buffers about 130 ms, which a player of a real
// key hears as lag.)
//
// A long sound is streamed rather than read from a file: "playStream" {playerId, stream,
// sampleRate, channels, volume, data, end} starts it with its first block of 16-bit PCM (a
// byte array), and the plugin feeds it to a QAudioSink on a thread of its own. When it holds
// less than a second ahead it sends "streamNeeds" {playerId, stream, bytes}, which the
// app answers with "streamWrite" {playerId, stream, data, end}; a write for a stream that is
// no longer the player's answers false. Memory stays bounded whatever the sound's length.
//
// Events on the channel: "completed" {playerId} when a sound played once ends by itself,
// "error" {playerId, message} when a file cannot be played or the sound device goes away
// mid-sound.
// With no audio output device, "play" fails ("no-audio-device"): Qt would otherwise play
// into nothing and the app would show Stop through a message nobody hears.
class AudioPlayerPlugin final : public QObject, public HostPlugin {
    Q_OBJECT

public:
    static const QString channelName;

    // Whether the system has an audio output at all; asked by every play call.
    using OutputCheck = std::function<bool()>;
    static bool hasAudioOutput();

    explicit AudioPlayerPlugin(OutputCheck hasOutput = hasAudioOutput);
    ~AudioPlayerPlugin() override;

    // For tests: the players that exist, one player's once-played sound, and its loop.
    int playerCount() const { return int(_players.size()); }
    QStringList playerIdsForTesting() const { return _players.keys(); }
    const QSoundEffect *soundForTesting(const QString &playerId) const;
    bool isLoopPlayingForTesting(const QString &playerId) const;
    double loopVolumeForTesting(const QString &playerId) const;
    bool isStreamPlayingForTesting(const QString &playerId) const;

private:
    struct Player {
        Player();
        ~Player();
        std::unique_ptr<QSoundEffect> effect;
        QAudioDevice device; // what the once-played sound plays on
        std::unique_ptr<detail::LoopTonePlayer> loop;
        std::unique_ptr<detail::StreamPlayer> stream;
        bool looping = false; // the release mode: the next play loops
        bool stopRequested = false;
    };

    QVariant _handle(const QString &method, const QVariant &arguments);
    Player &_player(const QString &id);
    void _stop(Player &player);
    void _startStream(const QString &id, Player &player, const QVariantMap &args);
    void _onStreamNotice(const QString &id, std::uint64_t serial, detail::StreamNotice notice, qint64 bytes);
    std::unique_ptr<QSoundEffect> _newEffect(const QString &id);
    void _checkDevices();
    void _onPlayingChanged(const QString &id);
    void _onStatusChanged(const QString &id);

    OutputCheck _hasOutput;
    QHash<QString, std::shared_ptr<Player>> _players;
    std::uint64_t _streamSerial = 0;
    // While a sound plays: a device that goes away is not reported by the sound itself, which
    // would go on "playing" forever, so its device is looked for now and then.
    QTimer _deviceWatch;
};

} // namespace zavrin::host
