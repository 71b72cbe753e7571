#pragma once

#include <QString>
#include <QStringView>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace zavrin {

// The sound file formats Zavrin writes, all through libsndfile.
enum class AudioFileFormat { wav, flac, oggVorbis, opus, mp3 };

struct AudioFileFormatInfo {
    AudioFileFormat format;
    const char *name;      // as --format takes it: "wav", "flac", "ogg", "opus", "mp3"
    const char *extension; // without the dot
    bool lossy;            // has a quality setting
    bool sizeLimited;      // 32-bit sizes: at most 4 GiB
};

const AudioFileFormatInfo &audioFileFormatInfo(AudioFileFormat format);
// "wav", "flac", "ogg" (or "vorbis"), "opus", "mp3", in any letter case.
std::optional<AudioFileFormat> audioFileFormatByName(QStringView name);
// From the file name's extension (".oga" is Ogg Vorbis); nullopt for an unknown one.
std::optional<AudioFileFormat> audioFileFormatForPath(QStringView path);
// Opus only takes 8, 12, 16, 24 or 48 kHz; the others any rate.
bool audioFileFormatTakesRate(AudioFileFormat format, int sampleRate);

// Writes mono float samples as one sound file, block by block. A file is written beside its
// final name and renamed into place by commit(), so a failed or cancelled write leaves no file;
// "-" writes to standard output (spooled through a temporary file for WAV, FLAC and MP3 when it
// is a pipe, since they finish their headers last).
class AudioFileWriter {
public:
    struct Options {
        AudioFileFormat format = AudioFileFormat::wav;
        int sampleRate = 44100;
        // 0 (smallest) to 1 (best) for the lossy formats; their default when absent.
        std::optional<double> quality;
    };

    AudioFileWriter(QString path, Options options);
    ~AudioFileWriter(); // removes whatever was not committed
    AudioFileWriter(const AudioFileWriter &) = delete;
    AudioFileWriter &operator=(const AudioFileWriter &) = delete;

    bool open();
    bool write(const float *samples, std::int64_t frames);
    // Finishes the file and renames it into place.
    bool commit();
    // Drops the file; nothing is left behind.
    void cancel();
    QString errorString() const { return _error; }
    // The system's error number behind the last failure (ENOSPC, EACCES, ENOENT...), 0 when the
    // failure was not the system's (a format refusing a rate, a cancel).
    int systemError() const { return _systemError; }

    // Samples pulled from `source` (frames written into the buffer, 0 at the end) until it ends,
    // then committed. Stops and leaves nothing when `cancelled` becomes true; `progress` gets
    // the frames written so far after every block.
    using Source = std::function<std::int64_t(float *out, std::int64_t maxFrames)>;
    bool writeAll(const Source &source, const std::atomic_bool *cancelled = nullptr,
                  const std::function<void(std::int64_t)> &progress = {});

    static constexpr std::int64_t blockFrames = 16384;

private:
    struct State;
    bool _fail(const QString &reason, int systemError = 0);

    QString _path;
    Options _options;
    std::unique_ptr<State> _state;
    QString _error;
    int _systemError = 0;
};

} // namespace zavrin
