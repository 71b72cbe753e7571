#pragma once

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
    QCoro::Task<> stop();
    QCoro::Task<> setVolume(double volume);
    QCoro::Task<> setReleaseMode(ReleaseMode mode);
    // Frees the plugin's player. Every later call, and every call still pending, ends without
    // reaching the plugin again.
    QCoro::Task<> release();

    // Called each time the current file has played to its end. One listener; an empty
    // function removes it.
    void setOnComplete(std::function<void()> listener);

private:
    QCoro::Task<> _invoke(QString method, QVariantMap arguments);

    QString _playerId;
    bool _created = false;
    bool _released = false;
    int _listenerId = -1;
};

} // namespace zavrin
