/*
 * Encodes blocks of mono float samples through libsndfile and makes the result appear under its
 * final name only when it is complete. open() chooses a descriptor (a temporary file or standard
 * output), write() appends to it, and commit() closes the encoder and then renames or copies out.
 * writeAll() runs that whole sequence from a pull source. The open file and the libsndfile handle
 * live in State, so resetting _state is the one cleanup used by failure, cancel and success alike.
 * Error text and errno sit outside State and outlast it.
 */
#include "audio_file_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sndfile.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zavrin {

namespace {

// Indexed by the enum's numeric value in audioFileFormatInfo(), so the rows must stay in the order
// in which AudioFileFormat declares its values.
constexpr std::array<AudioFileFormatInfo, 5> formats = {{
    {AudioFileFormat::wav, "wav", "wav", false, true},
    {AudioFileFormat::flac, "flac", "flac", false, false},
    {AudioFileFormat::oggVorbis, "ogg", "ogg", true, false},
    {AudioFileFormat::opus, "opus", "opus", true, false},
    {AudioFileFormat::mp3, "mp3", "mp3", true, false},
}};

// Vorbis and Opus share the Ogg container and differ just in the codec part.
int sndfileFormat(AudioFileFormat format)
{
    switch (format) {
    case AudioFileFormat::wav:
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case AudioFileFormat::flac:
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case AudioFileFormat::oggVorbis:
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case AudioFileFormat::opus:
        return SF_FORMAT_OGG | SF_FORMAT_OPUS;
    case AudioFileFormat::mp3:
        return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    return 0;
}

// Whether the format can be written front to back without going back to its start: WAV and
// FLAC finish their headers last, and MP3 its frame count (read back wrong without it).
bool streamable(AudioFileFormat format)
{
    return format == AudioFileFormat::oggVorbis || format == AudioFileFormat::opus;
}

QString systemMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

const AudioFileFormatInfo &audioFileFormatInfo(AudioFileFormat format)
{
    return formats[size_t(format)];
}

std::optional<AudioFileFormat> audioFileFormatByName(QStringView name)
{
    // An extra name for the format that the table lists as "ogg".
    if (name.compare(u"vorbis", Qt::CaseInsensitive) == 0)
        return AudioFileFormat::oggVorbis;
    for (const AudioFileFormatInfo &info : formats) {
        if (name.compare(QLatin1StringView(info.name), Qt::CaseInsensitive) == 0)
            return info.format;
    }
    return std::nullopt;
}

std::optional<AudioFileFormat> audioFileFormatForPath(QStringView path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    // A slash after the last dot means that the dot belongs to a folder: "/a.wav/take" has no
    // extension.
    if (dot < 0 || path.indexOf(u'/', dot) >= 0)
        return std::nullopt;
    const QStringView extension = path.mid(dot + 1);
    if (extension.compare(u"oga", Qt::CaseInsensitive) == 0)
        return AudioFileFormat::oggVorbis;
    // "vorbis" is accepted as a format name but not as a file extension, so it must be stopped
    // before the lookup by name, which would take it.
    if (extension.compare(u"vorbis", Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return audioFileFormatByName(extension);
}

bool audioFileFormatTakesRate(AudioFileFormat format, int sampleRate)
{
    if (format != AudioFileFormat::opus)
        return sampleRate > 0;
    return sampleRate == 8000 || sampleRate == 12000 || sampleRate == 16000 || sampleRate == 24000
        || sampleRate == 48000;
}

struct AudioFileWriter::State {
    // The file being written: beside the final name, or the spool of standard output.
    std::optional<QTemporaryFile> file;
    bool toStandardOutput = false;
    SNDFILE *sound = nullptr;

    // The body runs before the members are destroyed, so libsndfile makes its last writes while
    // the temporary file's descriptor is still open. The file is removed after that.
    ~State()
    {
        if (sound)
            sf_close(sound);
    }
};

AudioFileWriter::AudioFileWriter(QString path, Options options) : _path(std::move(path)), _options(options) {}

AudioFileWriter::~AudioFileWriter() = default;

// Callers pass the reason as a finished QString, since text from sf_strerror() must be read from
// the handle before the reset here closes it. Returning false lets them fail in one statement.
bool AudioFileWriter::_fail(const QString &reason, int systemError)
{
    _error = reason;
    _systemError = systemError;
    _state.reset(); // closes and removes the temporary file
    return false;
}

bool AudioFileWriter::open()
{
    // Replaces any earlier state, so opening again drops a file that was not committed.
    _state = std::make_unique<State>();
    if (!audioFileFormatTakesRate(_options.format, _options.sampleRate))
        return _fail(QStringLiteral("%1 does not take %2 samples per second")
                         .arg(QLatin1StringView(audioFileFormatInfo(_options.format).name))
                         .arg(_options.sampleRate));
    SF_INFO info{};
    info.samplerate = _options.sampleRate;
    info.channels = 1;
    info.format = sndfileFormat(_options.format);

    int fd = -1;
    if (_path == u"-") {
        _state->toStandardOutput = true;
        // lseek succeeds when standard output is redirected to a regular file, so a WAV can go
        // there directly and have its header completed in place. On a pipe it fails, and WAV, FLAC
        // and MP3 take the spool below.
        if (streamable(_options.format) || ::lseek(STDOUT_FILENO, 0, SEEK_CUR) != -1)
            fd = STDOUT_FILENO;
        else {
            _state->file.emplace(QDir::temp().filePath(QStringLiteral("zavrin-audio-XXXXXX")));
            // Cleared first, so that a failure which sets no errno reports 0 rather than a
            // leftover from an earlier call.
            errno = 0;
            if (!_state->file->open())
                return _fail(_state->file->errorString(), errno);
            fd = _state->file->handle();
        }
    } else {
        const QFileInfo target(_path);
        if (!target.absoluteDir().exists())
            return _fail(systemMessage(ENOENT), ENOENT);
        // Placed in the target's own folder because rename() works only within one file system.
        // "take.mp3" is written as ".take.mp3." plus six characters that Qt fills in.
        _state->file.emplace(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
        errno = 0;
        if (!_state->file->open())
            return _fail(_state->file->errorString(), errno);
        fd = _state->file->handle();
    }
    // SF_FALSE leaves the descriptor with its owner when libsndfile closes. commit() still needs
    // it afterwards to read the spool or set permissions, and standard output must stay open.
    _state->sound = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
    // There is no handle to ask, so the null argument fetches the error of the failed open.
    if (!_state->sound)
        return _fail(QString::fromUtf8(sf_strerror(nullptr)));
    // Ignored for WAV and FLAC. A quality of 0.8 gives level 0.2, and 1.5 is clamped to 1, giving
    // level 0.
    if (_options.quality && audioFileFormatInfo(_options.format).lossy) {
        // libsndfile's compression level runs the other way: 0 is the best sound.
        double level = 1.0 - std::clamp(*_options.quality, 0.0, 1.0);
        sf_command(_state->sound, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
    }
    return true;
}

bool AudioFileWriter::write(const float *samples, std::int64_t frames)
{
    // After an earlier failure the state is gone. The first message is kept, as it names the real
    // cause.
    if (!_state || !_state->sound)
        return _fail(_error.isEmpty() ? QStringLiteral("not open") : _error);
    errno = 0;
    // Fewer frames than asked for counts as failure. errno is copied at once, before building the
    // message can change it.
    if (sf_writef_float(_state->sound, samples, frames) != frames) {
        const int error = errno;
        return _fail(QString::fromUtf8(sf_strerror(_state->sound)), error);
    }
    return true;
}

bool AudioFileWriter::commit()
{
    if (!_state || !_state->sound)
        return _fail(_error.isEmpty() ? QStringLiteral("not open") : _error);
    errno = 0;
    // Closing flushes the encoder and completes the header, so a full disk may show up only here.
    // The handle is invalid afterwards even on failure, so it is set to null before _fail(), or
    // State's destructor would close it twice. The message then has to come from the returned
    // code.
    const int closed = sf_close(_state->sound);
    const int closeError = errno;
    _state->sound = nullptr;
    if (closed != 0)
        return _fail(QString::fromUtf8(sf_error_number(closed)), closeError);

    if (_state->toStandardOutput) {
        if (_state->file) {
            // The spool, copied out now that its header is complete.
            QTemporaryFile &spool = *_state->file;
            spool.seek(0);
            std::vector<char> block(1 << 20);
            for (qint64 n; (n = spool.read(block.data(), qint64(block.size()))) > 0;) {
                // write() may accept just part of a block, above all on a pipe, so the rest is
                // offered again from done. An interrupted call is repeated and does not count as
                // an error.
                for (qint64 done = 0; done < n;) {
                    const ssize_t w = ::write(STDOUT_FILENO, block.data() + done, size_t(n - done));
                    if (w < 0 && errno == EINTR)
                        continue;
                    if (w <= 0) {
                        const int error = errno;
                        return _fail(systemMessage(error), error);
                    }
                    done += w;
                }
            }
        }
        // Output that went straight to the descriptor has no spool and nothing to rename, so it is
        // finished once the encoder has closed.
        _state.reset();
        return true;
    }

    QTemporaryFile &file = *_state->file;
    errno = 0;
    if (!file.flush()) {
        const int error = errno;
        return _fail(file.errorString(), error);
    }
    // A temporary file is private; the finished one gets the permissions a new file would.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(file.handle(), 0666 & ~mask);
    // Replaces an existing file in one step, so a reader finds either the old file or the complete
    // new one.
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(_path).constData()) != 0) {
        const int error = errno;
        return _fail(systemMessage(error), error);
    }
    // Switched off only after the rename has succeeded. Until then, each failure path relies on
    // auto-removal to delete the temporary file.
    file.setAutoRemove(false);
    _state.reset();
    return true;
}

void AudioFileWriter::cancel()
{
    _error = QStringLiteral("cancelled");
    _systemError = 0;
    _state.reset();
}

bool AudioFileWriter::writeAll(const Source &source, const std::atomic_bool *cancelled,
                               const std::function<void(std::int64_t)> &progress)
{
    // A caller may have opened the writer already; otherwise it is opened here.
    if (!_state && !open())
        return false;
    std::vector<float> block(static_cast<size_t>(blockFrames));
    std::int64_t written = 0;
    for (;;) {
        // Checked once per block, so a cancel waits for at most 16384 frames, about 0.37 s of
        // sound at 44100 Hz. Relaxed order is enough because the flag guards no other data.
        if (cancelled && cancelled->load(std::memory_order_relaxed)) {
            cancel();
            return false;
        }
        const std::int64_t n = source(block.data(), blockFrames);
        // Short blocks are fine; zero or less ends the sound. A source that ends at once still
        // commits a file, one without samples. From here on a cancel no longer has an effect.
        if (n <= 0)
            break;
        if (!write(block.data(), n))
            return false;
        written += n;
        if (progress)
            progress(written);
    }
    return commit();
}

} // namespace zavrin
