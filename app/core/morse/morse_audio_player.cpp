/*
 * Plays Morse either from a temporary WAV file or as 16-bit mono samples streamed block by block.
 * Clean sounds up to the streaming threshold go through a file; longer ones, and those with band
 * conditions, are streamed. The player stops the backend, starts a fallback timer and hands the
 * sound over; the plugin's completion callback or that timer then ends the playing state. Other
 * calls can run while a request is suspended, so a generation number in the player, and a cancel
 * flag and stream number in the backend, tell an overtaken request to give up.
 */
#include "morse_audio_player.h"

#include "core/diagnostics/crash_reporting.h"
#include "core/morse/morse_tone_generator.h"
#include "engine/method_channel.h"
#include "engine/platform_dispatcher.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtEndian>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace zavrin {

namespace detail {

FileMorseWavSource::FileMorseWavSource(QString directory, QString file)
    : _directory(std::move(directory))
    , _file(std::move(file))
{
}

QCoro::Task<> FileMorseWavSource::dispose()
{
    // A directory that is already gone is skipped, so a second call does nothing.
    QDir dir(_directory);
    if (dir.exists())
        dir.removeRecursively(); // a file-system failure leaves it; nothing to tell anyone
    co_return;
}

namespace {

// bytes per write; small next to any file worth a worker, large enough that the calls cost
// nothing next to the disk
constexpr std::uint64_t wavWriteBlockBytes = 256 * 1024;

// What became of one file write: the file, an error text, or cancelled.
struct WrittenWav {
    QString directory;
    QString file;
    // Kept as text instead of thrown, so a failure crosses from the worker thread as plain data;
    // createMorseWavSource() turns it into an exception on the caller's side.
    QString error;
    bool cancelled = false;

    static WrittenWav failed(const QString &error)
    {
        WrittenWav result;
        result.error = QStringLiteral("Could not write Morse audio: ") + error;
        return result;
    }
};

// Writes the stream into a new temporary directory; on any failure or cancellation the
// directory is gone again when this returns. Runs on any thread: it touches only its
// arguments and the file system.
WrittenWav writeWav(MorseWavStream &stream, const std::atomic<bool> &cancel)
{
    // Auto-removal stays on until the last step, so each early return deletes the directory. The
    // file is declared later and therefore closed before its directory is removed.
    QTemporaryDir directory(QDir::tempPath() + QStringLiteral("/zavrin_audio_XXXXXX"));
    if (!directory.isValid())
        return WrittenWav::failed(QStringLiteral("no temporary directory: ") + directory.errorString());
    WrittenWav result;
    result.directory = directory.path();
    result.file = directory.filePath(QStringLiteral("morse.wav"));
    QFile file(result.file);
    if (!file.open(QIODevice::WriteOnly))
        return WrittenWav::failed(file.errorString());
    // A stream shorter than one block gets a buffer of just its own size.
    std::vector<char> block(size_t(std::min(wavWriteBlockBytes, stream.size())));
    while (!stream.atEnd()) {
        // Looked at once per block, so a cancelled write stops after at most one more block of 256
        // KiB. Relaxed order is enough because the flag announces no other data.
        if (cancel.load(std::memory_order_relaxed)) {
            result.cancelled = true;
            return result; // the directory goes with it
        }
        const std::uint64_t n = stream.read(block.data(), block.size());
        if (file.write(block.data(), qint64(n)) != qint64(n))
            return WrittenWav::failed(file.errorString());
    }
    bool flushed = file.flush();
#ifdef Q_OS_UNIX
    // flush() only hands Qt's buffer to the system; fsync() waits until the system has written it
    // out. If either fails, the file is discarded.
    flushed = flushed && ::fsync(file.handle()) == 0;
#endif
    if (!flushed)
        return WrittenWav::failed(file.errorString());
    file.close();
    // From here the directory outlives this function, and whoever receives the result has to
    // remove it, normally through FileMorseWavSource::dispose().
    directory.setAutoRemove(false);
    return result;
}

// Runs work on a thread of the global pool; resumes on the caller's thread with its result.
template<typename Work>
QCoro::Task<std::invoke_result_t<Work &>> onWorkerThread(Work work)
{
    using Result = std::invoke_result_t<Work &>;
    // The promise and the work sit behind shared pointers so that the lambda given to the pool can
    // be copied; a QPromise itself can only be moved.
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::make_shared<Work>(std::move(work))] {
        promise->addResult((*work)());
        promise->finish();
    });
    co_await future;
    co_return future.result();
}

} // namespace

} // namespace detail

// Writes bytes that are already in memory, in one go on the calling thread and without a way to
// cancel. A failure throws, and the temporary directory goes with it; on success the returned
// source takes the directory over.
std::shared_ptr<MorseWavSource> detail::writeMorseWavSource(const QByteArray &bytes)
{
    QTemporaryDir directory(QDir::tempPath() + QStringLiteral("/zavrin_audio_XXXXXX"));
    if (!directory.isValid())
        throw std::runtime_error("Could not create a temporary directory for Morse audio: "
                                 + directory.errorString().toStdString());
    const QString path = directory.filePath(QStringLiteral("morse.wav"));
    QFile file(path);
    bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
#ifdef Q_OS_UNIX
    written = written && ::fsync(file.handle()) == 0;
#endif
    if (!written)
        throw std::runtime_error("Could not write Morse audio: " + file.errorString().toStdString());
    file.close();
    directory.setAutoRemove(false);
    return std::make_shared<detail::FileMorseWavSource>(directory.path(), path);
}

// Returns null when cancelled and throws when writing failed. A stream of up to inlineLimit bytes
// is written right here, blocking the caller; a larger one goes to a worker thread.
QCoro::Task<std::shared_ptr<MorseWavSource>> createMorseWavSource(MorseWavStream stream, MorseWavCancel cancel,
                                                                  std::uint64_t inlineLimit)
{
    detail::WrittenWav written;
    if (stream.size() <= inlineLimit) {
        written = detail::writeWav(stream, *cancel);
    } else {
        // The worker's lambda shares ownership of the stream and the flag, so both stay valid
        // until the write ends, even if this coroutine is destroyed first.
        auto shared = std::make_shared<MorseWavStream>(std::move(stream));
        auto work = [shared, cancel] { return detail::writeWav(*shared, *cancel); };
        written = co_await detail::onWorkerThread(std::move(work));
    }
    if (written.cancelled)
        co_return std::shared_ptr<MorseWavSource>();
    if (!written.error.isEmpty())
        throw std::runtime_error(written.error.toStdString());
    std::shared_ptr<MorseWavSource> source = std::make_shared<detail::FileMorseWavSource>(written.directory, written.file);
    if (cancel->load()) {
        // Cancelled after the last block, while the result was on its way back.
        co_await source->dispose();
        co_return std::shared_ptr<MorseWavSource>();
    }
    co_return source;
}

namespace detail {
namespace {

class TonePcmSource final : public MorsePcmSource {
public:
    explicit TonePcmSource(MorseWavStream stream)
        : _stream(std::move(stream))
    {
        // A WAV header holds the sample rate as a little-endian number at byte 24. The header is
        // then read away, so the first read() delivers samples and position(), which subtracts the
        // header's length, starts at 0.
        const QByteArray header = _stream.header();
        _sampleRate = int(qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(header.constData()) + 24));
        char skipped[MorseWavStream::headerBytes];
        _stream.read(skipped, sizeof skipped);
    }
    int sampleRate() const override { return _sampleRate; }
    std::uint64_t totalBytes() const override { return _stream.size() - MorseWavStream::headerBytes; }
    std::uint64_t position() const override { return _stream.position() - MorseWavStream::headerBytes; }
    QByteArray read(qint64 maxBytes) override
    {
        // Clearing the lowest bit keeps 16-bit samples whole: a request for 1001 bytes yields
        // 1000. Near the end the block shrinks to what is left.
        QByteArray block(qsizetype(std::min<std::uint64_t>(std::uint64_t(maxBytes & ~qint64(1)), totalBytes() - position())),
                         Qt::Uninitialized);
        block.resize(qsizetype(_stream.read(block.data(), std::uint64_t(block.size()))));
        return block;
    }

private:
    MorseWavStream _stream;
    int _sampleRate = 0;
};

class BandPcmSource final : public MorsePcmSource {
public:
    // Rendered at the sample rate of the playback generator that also makes the clean tones.
    BandPcmSource(QString pattern, const MorseAudioSettings &settings, const MorseBandConditions &conditions)
        : _renderer(std::move(pattern), settings, conditions, MorseToneGenerator::playback.sampleRate())
    {
    }
    int sampleRate() const override { return _renderer.sampleRate(); }
    // Each frame is one 16-bit sample, so frames count double in bytes.
    std::uint64_t totalBytes() const override { return std::uint64_t(_renderer.totalFrames()) * 2; }
    std::uint64_t position() const override { return std::uint64_t(_renderer.position()) * 2; }
    QByteArray read(qint64 maxBytes) override
    {
        // An odd request is rounded down, 1001 bytes giving 500 frames, and a negative one reads
        // nothing. The buffer is a member so that its memory is reused from block to block.
        _floats.resize(size_t(std::max<qint64>(maxBytes / 2, 0)));
        const std::int64_t frames = _renderer.read(_floats.data(), std::int64_t(_floats.size()));
        QByteArray block(qsizetype(frames * 2), Qt::Uninitialized);
        auto *out = reinterpret_cast<uchar *>(block.data());
        for (std::int64_t i = 0; i < frames; ++i) {
            // Clamping comes before scaling because a peak of 1.2 would become 39320, which does
            // not fit in 16 bits; it ends as 32767 instead. Halves round away from zero, so -0.5
            // becomes -16384.
            const auto sample = qint16(std::lround(std::clamp(_floats[size_t(i)], -1.0f, 1.0f) * 32767.0f));
            qToLittleEndian<qint16>(sample, out + 2 * i);
        }
        return block;
    }

private:
    MorseBandRenderer _renderer;
    std::vector<float> _floats;
};

} // namespace
} // namespace detail

std::unique_ptr<MorsePcmSource> MorsePcmSource::tone(MorseWavStream stream)
{
    return std::make_unique<detail::TonePcmSource>(std::move(stream));
}

std::unique_ptr<MorsePcmSource> MorsePcmSource::band(QString pattern, const MorseAudioSettings &settings,
                                                     const MorseBandConditions &conditions)
{
    return std::make_unique<detail::BandPcmSource>(std::move(pattern), settings, conditions);
}

PluginMorseAudioBackend::PluginMorseAudioBackend()
{
    // Requests for more samples end in _supply(), which ignores those that name an older stream.
    _player.setOnStreamNeeds([this](int stream, qint64 bytes) { _supply(stream, bytes); });
}

void PluginMorseAudioBackend::_cancelWrite()
{
    _streamSource.reset(); // a stream, too, is written no further
    // A write under way holds its own reference to the flag and sees it at its next check.
    // Dropping ours here means the next request starts with a fresh flag.
    if (_writeCancel)
        _writeCancel->store(true);
    _writeCancel.reset();
}

QCoro::Task<std::shared_ptr<MorseWavSource>> PluginMorseAudioBackend::_retainSource(MorseWavStream stream,
                                                                                    MorseWavCancel cancel)
{
    // Files of earlier sounds go before a new one is made. This may suspend, so the flag is read
    // again before anything is written.
    co_await _disposeRetainedSources();
    if (cancel->load())
        co_return std::shared_ptr<MorseWavSource>();
    std::shared_ptr<MorseWavSource> source = co_await createMorseWavSource(std::move(stream), cancel, _inlineWriteLimit);
    if (source)
        _retainedSources.push_back(source);
    co_return source;
}

QCoro::Task<> PluginMorseAudioBackend::_disposeRetainedSources()
{
    // The list is emptied before the first co_await, so a call that comes in meanwhile cannot
    // dispose the same source again.
    const auto sources = std::exchange(_retainedSources, {});
    for (const auto &source : sources)
        co_await source->dispose();
}

QCoro::Task<bool> PluginMorseAudioBackend::playWav(MorseWavStream stream, bool lowLatency)
{
    Q_UNUSED(lowLatency) // the plugin has one mode on every platform
    if (_disposed)
        co_return false;
    // The newest file wins; one still being written is of no more use.
    _cancelWrite();
    // The local copy matters: after a co_await, _writeCancel may already belong to a newer
    // request.
    const auto cancel = std::make_shared<std::atomic<bool>>(false);
    _writeCancel = cancel;
    co_await _player.stop();
    if (cancel->load())
        co_return false;
    const std::shared_ptr<MorseWavSource> source = co_await _retainSource(std::move(stream), cancel);
    if (!source)
        co_return false;
    // C++ allows no co_await inside a catch block, so the exception is kept, the file cleaned up
    // outside, and the exception thrown again. stop(), dispose() and _play() use the same pattern.
    std::exception_ptr failure;
    try {
        co_await _player.playDeviceFile(source->path(), source->mimeType(), 1.0);
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    // Taken off the list before it is disposed, so no later clean-up meets it again. After a
    // successful start the file stays listed until the next sound or stop.
    std::erase(_retainedSources, source);
    co_await source->dispose();
    std::rethrow_exception(failure);
}

QCoro::Task<bool> PluginMorseAudioBackend::playPcm(std::shared_ptr<MorsePcmSource> source)
{
    if (_disposed)
        co_return false;
    _cancelWrite();
    // A newer playPcm() raises the number during a co_await below, which tells this one that it
    // was overtaken.
    const int stream = ++_streamId;
    co_await _disposeRetainedSources(); // the file of an earlier sound
    if (_disposed || stream != _streamId)
        co_return false;
    // At 48,000 samples a second, a first block of 500 ms would be 48,000 × 2 × 500 / 1000 =
    // 48,000 bytes.
    const auto firstBytes = qint64(source->sampleRate()) * 2 * streamFirstBlockMs / 1000;
    const QByteArray first = source->read(firstBytes);
    const bool end = source->atEnd();
    // Set before playStream() is awaited, so a request for data that arrives before that call
    // completes can be answered. A sound that fits into the first block needs no source.
    if (!end)
        _streamSource = source;
    try {
        co_await _player.playStream(stream, source->sampleRate(), first, end);
    } catch (...) {
        // Only our own source is dropped; a newer request may have put its source here in the
        // meantime.
        if (_streamSource == source)
            _streamSource.reset();
        throw;
    }
    // False when a newer stream has taken over, so that _play() does not stop that one by mistake.
    co_return stream == _streamId;
}

void PluginMorseAudioBackend::_supply(int stream, qint64 bytes)
{
    // Drops requests that arrive after the last block or a stop, or that belong to an earlier
    // stream.
    if (!_streamSource || stream != _streamId || bytes <= 0)
        return;
    // This reference keeps the source alive after the member is reset below; its sample rate is
    // still needed.
    const std::shared_ptr<MorsePcmSource> source = _streamSource;
    // Measured before the read, so the time reported below still includes the block about to be
    // sent.
    const std::uint64_t left = source->totalBytes() - source->position();
    const QByteArray block = source->read(bytes);
    const bool end = source->atEnd();
    if (end)
        _streamSource.reset();
    if (_onStreamProgress) {
        // What this block leaves, and at most what the plugin still holds.
        const auto bytesPerSecond = std::uint64_t(source->sampleRate()) * 2;
        _onStreamProgress(Microseconds(left * 1'000'000 / bytesPerSecond) + streamHeldByPlugin);
    }
    // A write that fails (the plugin gone meanwhile) leaves the sound to its completion
    // fallback; there is nobody to tell.
    PlatformDispatcher::runDetached([](QCoro::Task<bool> write) -> QCoro::Task<> {
        // The write comes in as a parameter, which the coroutine's frame keeps; a capture would
        // die with the temporary lambda.
        try {
            co_await std::move(write);
        } catch (const PlatformException &) {
        } catch (const MissingPluginException &) {
        }
    }(_player.writeStream(stream, block, end)));
}

QCoro::Task<> PluginMorseAudioBackend::stop()
{
    _cancelWrite();
    std::exception_ptr failure;
    try {
        co_await _player.stop();
    } catch (...) {
        failure = std::current_exception();
    }
    // Files are deleted only after the player was told to let go of them, and also when that
    // failed.
    co_await _disposeRetainedSources();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> PluginMorseAudioBackend::dispose()
{
    // Set before anything is awaited, so playWav() and playPcm() refuse new sounds from here on.
    _disposed = true;
    _cancelWrite();
    std::exception_ptr failure;
    try {
        co_await _player.release();
    } catch (...) {
        failure = std::current_exception();
    }
    co_await _disposeRetainedSources();
    if (failure)
        std::rethrow_exception(failure);
}

MorseAudioPlayer::MorseAudioPlayer(TimeSource &time, QObject *parent)
    : QObject(parent)
    , _time(time)
    , _backend(std::make_shared<PluginMorseAudioBackend>())
{
    // The callbacks live in the backend, which can outlast this player, so they hold it weakly.
    QPointer<MorseAudioPlayer> self(this);
    _backend->player().setOnComplete([self] {
        if (!self || self->_disposed)
            return;
        // Cancelled before the signal goes out: a slot may start the next sound, whose own timer
        // must not be cancelled here.
        self->_cancelCompletionFallback();
        self->_setPlaying(false);
    });
    // A stream that gapped ends later than its length says: each block moves the fallback to
    // what is at most still to be heard.
    _backend->setOnStreamProgress([self](Microseconds remaining) {
        if (self && !self->_disposed && self->_isPlaying)
            self->_scheduleFallbackIn(self->_generation, remaining);
    });
}

MorseAudioPlayer::~MorseAudioPlayer()
{
    if (!_disposed)
        dispose();
}

void MorseAudioPlayer::_setPlaying(bool value)
{
    // Nothing is emitted when the value stays the same, nor once the player is disposed.
    if (_disposed || _isPlaying == value)
        return;
    _isPlaying = value;
    emit isPlayingChanged(value);
}

Microseconds MorseAudioPlayer::_wavDuration(const QByteArray &bytes)
{
    // The data size fills bytes 40 to 43, so 44 bytes are the least that can be read. The fixed
    // offsets assume the plain header with no extra chunks before the data.
    if (bytes.size() <= 43)
        return Microseconds(0);
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const quint64 byteRate = qFromLittleEndian<quint32>(data + 28);
    const quint64 dataSize = qFromLittleEndian<quint32>(data + 40);
    // Adding half the divisor rounds to the nearest microsecond: 2 bytes at 88,200 a second are
    // 22.68 µs and give 23.
    if (byteRate == 0 || dataSize == 0)
        return Microseconds(0);
    // round half away from zero of dataSize × 1e6 / byteRate; all positive
    return Microseconds((dataSize * 1'000'000 + byteRate / 2) / byteRate);
}

void MorseAudioPlayer::_scheduleFallbackIn(int request, Microseconds remaining)
{
    // Ends the playing state when no completion arrives; the margin gives the plugin's own message
    // time to come first. A later call replaces the timer, so the newest estimate counts.
    _completionFallback = _time.startTimer(remaining + completionFallbackMargin, [this, request] {
        if (!_isCurrent(request))
            return;
        _setPlaying(false);
        _completionFallback.reset();
    });
}

QCoro::Task<> MorseAudioPlayer::playMorse(QString pattern, MorseAudioSettings settings)
{
    if (_disposed)
        co_return;
    // Only the file's size is worked out here, from a walk over the pattern that stores
    // nothing; the segments and samples are made while the file is written or streamed.
    std::optional<MorseWavStream> stream;
    try {
        stream.emplace(MorseToneGenerator::playback.wavStream(pattern, settings));
    } catch (const MorseWavTooLargeError &) {
        // Too long for any WAV file: it streams from the renderer's clean tone, which has no
        // such limit.
    }
    if (!stream) {
        std::shared_ptr<MorsePcmSource> source = MorsePcmSource::band(pattern, settings, MorseBandConditions());
        co_await _playPcm(std::move(source));
        co_return;
    }
    // Nothing to play. Returning here leaves a sound that is already playing undisturbed.
    if (stream->size() == 0)
        co_return;
    // A stream of exactly the threshold's size still goes through a file.
    if (stream->size() > _streamingThreshold) {
        std::shared_ptr<MorsePcmSource> source = MorsePcmSource::tone(std::move(*stream));
        co_await _playPcm(std::move(source));
        co_return;
    }
    co_await _playStream(std::move(*stream));
}

QCoro::Task<> MorseAudioPlayer::playMorse(QString pattern, MorseAudioSettings settings, MorseBandConditions conditions)
{
    // Conditions that change nothing take the other overload, which may play from a file. A
    // qsbDepthDb of zero or less counts as off.
    const bool clean = !conditions.snrDb && conditions.filterHz == 0 && conditions.qsbDepthDb <= 0.0
        && conditions.interferingStations == 0 && !conditions.randomPitch;
    if (clean) {
        co_await playMorse(std::move(pattern), std::move(settings));
        co_return;
    }
    if (_disposed)
        co_return;
    // Rendered as it plays, whatever its length: there is never a file.
    std::shared_ptr<MorsePcmSource> source = MorsePcmSource::band(pattern, settings, conditions);
    if (source->totalBytes() == 0)
        co_return;
    co_await _playPcm(std::move(source));
}

QCoro::Task<> MorseAudioPlayer::_playPcm(std::shared_ptr<MorsePcmSource> source)
{
    co_await _play(Sound(std::move(source)));
}

QCoro::Task<> MorseAudioPlayer::_playStream(MorseWavStream stream)
{
    co_await _play(Sound(std::move(stream)));
}

QCoro::Task<> MorseAudioPlayer::_play(Sound sound)
{
    // If this request gets number 5 and another play or stop raises it to 6 during a co_await,
    // _isCurrent(5) fails and this one gives up.
    const int request = ++_generation;
    _cancelCompletionFallback();
    // The player may be destroyed during any co_await below, so self is tested before members are
    // touched again, and the backend is held separately.
    QPointer<MorseAudioPlayer> self(this);
    const std::shared_ptr<PluginMorseAudioBackend> backend = _backend;
    auto *file = std::get_if<MorseWavStream>(&sound);
    auto *source = std::get_if<std::shared_ptr<MorsePcmSource>>(&sound);
    // Size and duration are read now because the sound is moved into the backend further down. For
    // samples at 48,000 Hz, 96,000 bytes × 1,000,000 / 96,000 makes one second.
    const auto bytes = qint64(file ? file->size() : (*source)->totalBytes());
    // From the WAV header, or from the samples of a stream (16-bit mono).
    const Microseconds duration = file ? _wavDuration(file->header())
                                       : Microseconds((*source)->totalBytes() * 1'000'000
                                                      / (std::uint64_t((*source)->sampleRate()) * 2));

    std::exception_ptr failure;
    try {
        // Reported before the old sound is stopped, so replacing one sound by another keeps the
        // state true and emits nothing.
        _setPlaying(true);
        co_await backend->stop();
        if (!self || !_isCurrent(request))
            co_return; // a newer request or a stop took over
        // A duration of 0 gets no timer, as it would end the playing state after the margin alone.
        if (duration > Microseconds(0))
            _scheduleFallbackIn(request, duration);
        bool started = false;
        if (file)
            started = co_await backend->playWav(std::move(*file), false);
        else
            started = co_await backend->playPcm(std::move(*source));
        // The sound started after a newer request, a stop or the end of this player: stop it
        // again (the backend outlives the player for this).
        if (started && (!self || !_isCurrent(request)))
            co_await backend->stop();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    CrashReporting::recordNonFatalError(failure, QStringLiteral("Failed to play Morse audio"),
                                        {{QStringLiteral("bytes"), bytes}, {QStringLiteral("low_latency"), false}});
    // An overtaken request leaves the timer and the playing state to the newer one, but its error
    // is still thrown.
    if (self && _isCurrent(request)) {
        _cancelCompletionFallback();
        _setPlaying(false);
    }
    std::rethrow_exception(failure);
}

QCoro::Task<> MorseAudioPlayer::stop()
{
    // Makes a _play() that is still suspended give up when it resumes.
    ++_generation;
    _cancelCompletionFallback();
    QPointer<MorseAudioPlayer> self(this);
    const std::shared_ptr<PluginMorseAudioBackend> backend = _backend;
    std::exception_ptr failure;
    try {
        co_await backend->stop();
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        _setPlaying(false);
    if (failure)
        std::rethrow_exception(failure);
}

void MorseAudioPlayer::dispose()
{
    if (_disposed)
        return;
    // Set first, since the callbacks and suspended requests test it before they change anything.
    _disposed = true;
    _cancelCompletionFallback();
    _backend->player().setOnComplete({});
    // The release runs on without being waited for. The backend is passed as an argument, so the
    // coroutine keeps it alive after the player is gone.
    PlatformDispatcher::runDetached(
        [](std::shared_ptr<PluginMorseAudioBackend> backend) -> QCoro::Task<> { co_await backend->dispose(); }(
            _backend));
}

} // namespace zavrin
