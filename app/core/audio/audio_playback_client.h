#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace zavrin {

// One player instance of the host's audio playback plugin, reached over its channel.
// The plugin plays local files and reports when a file has played to its end. Its owner
// keeps it alive until every call it started has finished.
class AudioPlaybackClient {
public:
    static inline const QString channelName = QStringLiteral("zavrin/audio_player");

    enum class ReleaseMode { release, loop, stop };

    AudioPlaybackClient();
    ~AudioPlaybackClient();
    AudioPlaybackClient(const AudioPlaybackClient &) = delete;
    AudioPlaybackClient &operator=(const AudioPlaybackClient &) = delete;

    const QString &playerId() const { return _playerId; }

    // Plays a local file; completes once playback has started.
    QCoro::Task<> playDeviceFile(QString path, QString mimeType, double volume = 1.0);
    // Starts a streamed sound of 16-bit mono PCM with its first block; completes once it plays.
    // The plugin asks for the rest through the stream-needs listener; `stream` names this
    // sound in those requests and in writeStream. Replaces whatever the player played.
    QCoro::Task<> playStream(int stream, int sampleRate, QByteArray firstBlock, bool end, double volume = 1.0);
    // The next block of a stream; answers false when the stream is no longer the player's.
    // Touches nothing of this client after it starts, so it may outlive it.
    QCoro::Task<bool> writeStream(int stream, QByteArray block, bool end);
    QCoro::Task<> stop();
    QCoro::Task<> setVolume(double volume);
    QCoro::Task<> setReleaseMode(ReleaseMode mode);
    // Frees the plugin's player. Every later call, and every call still pending, ends without
    // reaching the plugin again.
    QCoro::Task<> release();

    // Called each time the current file has played to its end. One listener; an empty
    // function removes it.
    void setOnComplete(std::function<void()> listener);
    // Called when a stream of this player wants about `bytes` more. One listener, as above.
    void setOnStreamNeeds(std::function<void(int stream, qint64 bytes)> listener);

private:
    QCoro::Task<> _invoke(QString method, QVariantMap arguments);

    QString _playerId;
    bool _created = false;
    bool _released = false;
    int _listenerId = -1;
    int _needsListenerId = -1;
};

} // namespace zavrin
