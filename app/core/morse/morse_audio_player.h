#pragma once

#include "core/audio/audio_playback_client.h"
#include "core/morse/morse_audio_settings.h"
#include "core/time/time_source.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace zavrin {

// A synthesised WAV file handed to the audio plugin, and the storage to delete after it.
class MorseWavSource {
public:
    virtual ~MorseWavSource() = default;
    virtual QString path() const = 0;
    virtual QString mimeType() const = 0;
    virtual QCoro::Task<> dispose() = 0;
};

namespace detail {
// "morse.wav" in its own temporary directory named "zavrin_audio_" and a unique suffix.
class FileMorseWavSource final : public MorseWavSource {
public:
    FileMorseWavSource(QString directory, QString file);
    QString path() const override { return _file; }
    QString mimeType() const override { return QStringLiteral("audio/wav"); }
    QString directory() const { return _directory; }
    // Deletes the directory; one that is already gone or cannot be deleted is left silently.
    QCoro::Task<> dispose() override;

private:
    QString _directory;
    QString _file;
};
} // namespace detail

// Writes the bytes to a fresh temporary directory, flushed to disk before it completes.
// Fails when the directory or file cannot be written.
QCoro::Task<std::shared_ptr<MorseWavSource>> createMorseWavSource(QByteArray bytes);

namespace detail {
// The work of createMorseWavSource, done at once; safe on any thread, for callers that
// write large files off the user-interface thread. Throws when it cannot write.
std::shared_ptr<MorseWavSource> writeMorseWavSource(const QByteArray &bytes);
} // namespace detail

// Plays WAV bytes through one player of the audio plugin and keeps at most one temporary
// file alive: the one the plugin is (or was last) given.
class PluginMorseAudioBackend {
public:
    PluginMorseAudioBackend();

    QCoro::Task<> playWav(QByteArray bytes, bool lowLatency);
    QCoro::Task<> stop();
    QCoro::Task<> dispose();

    AudioPlaybackClient &player() { return _player; }

private:
    QCoro::Task<std::shared_ptr<MorseWavSource>> _retainSource(QByteArray bytes);
    QCoro::Task<> _disposeRetainedSources();

    AudioPlaybackClient _player;
    std::vector<std::shared_ptr<MorseWavSource>> _retainedSources;
};

// Plays Morse patterns as sound. One per app, owned by the home page and shared by every
// screen; a newer request always supersedes an older one.
class MorseAudioPlayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)

public:
    // ms past the WAV's length after which playing ends even without a completion event
    static constexpr Microseconds completionFallbackMargin{300'000};

    explicit MorseAudioPlayer(TimeSource &time = TimeSource::system(), QObject *parent = nullptr);
    ~MorseAudioPlayer() override;

    bool isPlaying() const { return _isPlaying; }

    // Completes when the plugin has started playing. Fails (after reporting it) when the
    // sound cannot be played; callers then say "Could not play audio".
    QCoro::Task<> playMorse(QString pattern, MorseAudioSettings settings);
    QCoro::Task<> stop();
    void dispose();

    // The sound's length, from the WAV header; zero when the data are not a WAV file.
    static Microseconds _wavDuration(const QByteArray &bytes);

signals:
    void isPlayingChanged(bool isPlaying);

private:
    QCoro::Task<> _playBytes(QByteArray bytes);
    void _scheduleCompletionFallback(int request, const QByteArray &bytes);
    void _cancelCompletionFallback() { _completionFallback.reset(); }
    void _setPlaying(bool value);
    bool _isCurrent(int request) const { return !_disposed && request == _generation; }

    TimeSource &_time;
    std::shared_ptr<PluginMorseAudioBackend> _backend;
    std::unique_ptr<TimerHandle> _completionFallback;
    bool _isPlaying = false;
    int _generation = 0;
    bool _disposed = false;
};

} // namespace zavrin
