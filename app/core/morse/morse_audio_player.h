#pragma once

#include "core/audio/audio_playback_client.h"
#include "core/morse/morse_audio_settings.h"
#include "core/morse/morse_band_conditions.h"
#include "core/morse/morse_tone_generator.h"
#include "core/time/time_source.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringView>

#include <atomic>
#include <chrono>
#include <functional>
#include <cstdint>
#include <memory>
#include <variant>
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

// Set by whoever no longer wants a WAV file that is being written; the writer looks at it
// between blocks, from whichever thread writes.
using MorseWavCancel = std::shared_ptr<std::atomic<bool>>;

// bytes; about 5.9 s of sound at 44100 Hz: any one symbol at every speed the app offers.
inline constexpr std::uint64_t defaultInlineWavWriteLimit = 512 * 1024;

// Writes the stream to "morse.wav" in a fresh temporary directory, flushed to disk before it
// completes. A file of at most inlineLimit bytes is written at once on the calling thread, so
// a short sound starts without waiting for another thread; a longer one is written block by
// block on a worker thread, so that neither is the whole file ever in memory nor does the
// calling thread wait for the disk. Answers null, leaving nothing on disk, when cancel is set
// before the file is complete. Fails when the directory or file cannot be written.
QCoro::Task<std::shared_ptr<MorseWavSource>> createMorseWavSource(MorseWavStream stream, MorseWavCancel cancel,
                                                                  std::uint64_t inlineLimit = defaultInlineWavWriteLimit);

namespace detail {
// Writes bytes already in memory to a fresh temporary WAV file, at once; safe on any thread,
// for callers that make a file off the user-interface thread. Throws when it cannot write.
std::shared_ptr<MorseWavSource> writeMorseWavSource(const QByteArray &bytes);
} // namespace detail

// 16-bit mono PCM of one sound, made block by block as the audio plugin asks for it: only the
// synthesis state is held, whatever the sound's length.
class MorsePcmSource {
public:
    virtual ~MorsePcmSource() = default;
    virtual int sampleRate() const = 0;
    virtual std::uint64_t totalBytes() const = 0;
    virtual std::uint64_t position() const = 0; // bytes read so far
    bool atEnd() const { return position() >= totalBytes(); }
    // The next bytes, at most maxBytes, in whole samples; empty at the end.
    virtual QByteArray read(qint64 maxBytes) = 0;

    // The clean tone: a WAV stream's samples without its header.
    static std::unique_ptr<MorsePcmSource> tone(MorseWavStream stream);
    // The pattern as MorseBandRenderer renders it at the playback rate; shares the pattern.
    static std::unique_ptr<MorsePcmSource> band(QString pattern, const MorseAudioSettings &settings,
                                                const MorseBandConditions &conditions);
};

// bytes; sounds whose WAV file is longer stream rather than go through a file (about 5.9 s)
inline constexpr std::uint64_t defaultStreamingThreshold = defaultInlineWavWriteLimit;
// ms of sound in the first block of a stream: small enough to make at once on Play, enough
// for the plugin to start on while it asks for the rest
inline constexpr int streamFirstBlockMs = 300;
// The most sound the audio plugin holds ahead of the device when it asks for more (its
// queue of at most a second and a half and its device buffer), with room to spare.
inline constexpr std::chrono::microseconds streamHeldByPlugin{2'000'000};

// Plays WAV files through one player of the audio plugin and keeps at most one temporary
// file alive: the one the plugin is (or was last) given. Long sounds stream instead: the
// plugin asks for blocks as it needs them and no file is written.
class PluginMorseAudioBackend {
public:
    PluginMorseAudioBackend();

    // Writes the stream's file and has the plugin play it. Answers false when a newer file,
    // a stop or dispose came first: then the plugin was not asked to play and no file is left.
    QCoro::Task<bool> playWav(MorseWavStream stream, bool lowLatency);
    // Streams the source; answers false when a newer stream started before the plugin
    // answered. Ends with the source's last block or with a stop, a newer sound or dispose.
    QCoro::Task<bool> playPcm(std::shared_ptr<MorsePcmSource> source);
    // Told, with each block sent, how much of the sound at most is still to be heard.
    void setOnStreamProgress(std::function<void(Microseconds remaining)> listener)
    {
        _onStreamProgress = std::move(listener);
    }
    // Both also cancel a file still being written.
    QCoro::Task<> stop();
    QCoro::Task<> dispose();

    AudioPlaybackClient &player() { return _player; }
    void setInlineWriteLimit(std::uint64_t bytes) { _inlineWriteLimit = bytes; }

private:
    QCoro::Task<std::shared_ptr<MorseWavSource>> _retainSource(MorseWavStream stream, MorseWavCancel cancel);
    QCoro::Task<> _disposeRetainedSources();
    void _cancelWrite();
    void _supply(int stream, qint64 bytes);

    AudioPlaybackClient _player;
    std::shared_ptr<MorsePcmSource> _streamSource; // of the stream playing, until its last block
    int _streamId = 0; // of the newest stream
    std::function<void(Microseconds)> _onStreamProgress;
    std::vector<std::shared_ptr<MorseWavSource>> _retainedSources;
    MorseWavCancel _writeCancel; // of the file being written, if any
    std::uint64_t _inlineWriteLimit = defaultInlineWavWriteLimit;
    bool _disposed = false;
};

// Plays Morse patterns as sound. One per app, owned by the home page and shared by every
// screen; a newer request always supersedes an older one. A short sound goes to the plugin as
// a WAV file (QSoundEffect's generous buffer rides out a busy interface thread); a long one,
// and any sound under band conditions, is streamed: synthesised a second at a time as the
// plugin asks, so neither memory nor disk grows with the sound's length.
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
    // The same pattern as heard on the air: noise, filter, fading, other stations. Conditions
    // that are all off play the clean tone, exactly as above.
    QCoro::Task<> playMorse(QString pattern, MorseAudioSettings settings, MorseBandConditions conditions);
    QCoro::Task<> stop();
    void dispose();

    // WAV files up to this many bytes are written on the user-interface thread, longer ones
    // on a worker (defaultInlineWavWriteLimit); 0 sends every file to the worker.
    void setInlineWavWriteLimit(std::uint64_t bytes) { _backend->setInlineWriteLimit(bytes); }
    // Sounds whose WAV file would pass this many bytes stream without a file
    // (defaultStreamingThreshold); the largest value sends every sound through a file.
    void setStreamingThreshold(std::uint64_t bytes) { _streamingThreshold = bytes; }

    // The sound's length, from the WAV header; zero when the data are not a WAV file.
    static Microseconds _wavDuration(const QByteArray &bytes);

signals:
    void isPlayingChanged(bool isPlaying);

private:
    // A sound through a file, or streamed.
    using Sound = std::variant<MorseWavStream, std::shared_ptr<MorsePcmSource>>;
    QCoro::Task<> _play(Sound sound);
    QCoro::Task<> _playStream(MorseWavStream stream);
    QCoro::Task<> _playPcm(std::shared_ptr<MorsePcmSource> source);
    void _scheduleFallbackIn(int request, Microseconds remaining);
    void _cancelCompletionFallback() { _completionFallback.reset(); }
    void _setPlaying(bool value);
    bool _isCurrent(int request) const { return !_disposed && request == _generation; }

    TimeSource &_time;
    std::shared_ptr<PluginMorseAudioBackend> _backend;
    std::unique_ptr<TimerHandle> _completionFallback;
    std::uint64_t _streamingThreshold = defaultStreamingThreshold;
    bool _isPlaying = false;
    int _generation = 0;
    bool _disposed = false;
};

} // namespace zavrin
