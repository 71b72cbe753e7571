#include "morse_audio_player.h"

#include "core/diagnostics/crash_reporting.h"
#include "core/morse/morse_tone_generator.h"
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
    QTemporaryDir directory(QDir::tempPath() + QStringLiteral("/zavrin_audio_XXXXXX"));
    if (!directory.isValid())
        return WrittenWav::failed(QStringLiteral("no temporary directory: ") + directory.errorString());
    WrittenWav result;
    result.directory = directory.path();
    result.file = directory.filePath(QStringLiteral("morse.wav"));
    QFile file(result.file);
    if (!file.open(QIODevice::WriteOnly))
        return WrittenWav::failed(file.errorString());
    std::vector<char> block(size_t(std::min(wavWriteBlockBytes, stream.size())));
    while (!stream.atEnd()) {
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
    flushed = flushed && ::fsync(file.handle()) == 0;
#endif
    if (!flushed)
        return WrittenWav::failed(file.errorString());
    file.close();
    directory.setAutoRemove(false);
    return result;
}

// Runs work on a thread of the global pool; resumes on the caller's thread with its result.
template<typename Work>
QCoro::Task<std::invoke_result_t<Work &>> onWorkerThread(Work work)
{
    using Result = std::invoke_result_t<Work &>;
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

QCoro::Task<std::shared_ptr<MorseWavSource>> createMorseWavSource(MorseWavStream stream, MorseWavCancel cancel,
                                                                  std::uint64_t inlineLimit)
{
    detail::WrittenWav written;
    if (stream.size() <= inlineLimit) {
        written = detail::writeWav(stream, *cancel);
    } else {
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

PluginMorseAudioBackend::PluginMorseAudioBackend() = default;

void PluginMorseAudioBackend::_cancelWrite()
{
    if (_writeCancel)
        _writeCancel->store(true);
    _writeCancel.reset();
}

QCoro::Task<std::shared_ptr<MorseWavSource>> PluginMorseAudioBackend::_retainSource(MorseWavStream stream,
                                                                                    MorseWavCancel cancel)
{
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
    const auto cancel = std::make_shared<std::atomic<bool>>(false);
    _writeCancel = cancel;
    co_await _player.stop();
    if (cancel->load())
        co_return false;
    const std::shared_ptr<MorseWavSource> source = co_await _retainSource(std::move(stream), cancel);
    if (!source)
        co_return false;
    std::exception_ptr failure;
    try {
        co_await _player.playDeviceFile(source->path(), source->mimeType(), 1.0);
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    std::erase(_retainedSources, source);
    co_await source->dispose();
    std::rethrow_exception(failure);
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
    co_await _disposeRetainedSources();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> PluginMorseAudioBackend::dispose()
{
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
    QPointer<MorseAudioPlayer> self(this);
    _backend->player().setOnComplete([self] {
        if (!self || self->_disposed)
            return;
        self->_cancelCompletionFallback();
        self->_setPlaying(false);
    });
}

MorseAudioPlayer::~MorseAudioPlayer()
{
    if (!_disposed)
        dispose();
}

void MorseAudioPlayer::_setPlaying(bool value)
{
    if (_disposed || _isPlaying == value)
        return;
    _isPlaying = value;
    emit isPlayingChanged(value);
}

Microseconds MorseAudioPlayer::_wavDuration(const QByteArray &bytes)
{
    if (bytes.size() <= 43)
        return Microseconds(0);
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const quint64 byteRate = qFromLittleEndian<quint32>(data + 28);
    const quint64 dataSize = qFromLittleEndian<quint32>(data + 40);
    if (byteRate == 0 || dataSize == 0)
        return Microseconds(0);
    // round half away from zero of dataSize × 1e6 / byteRate; all positive
    return Microseconds((dataSize * 1'000'000 + byteRate / 2) / byteRate);
}

void MorseAudioPlayer::_scheduleCompletionFallback(int request, const QByteArray &header)
{
    const Microseconds duration = _wavDuration(header);
    if (duration <= Microseconds(0))
        return;
    _completionFallback = _time.startTimer(duration + completionFallbackMargin, [this, request] {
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
    // Only the segment list and the file's size are worked out here; the samples are made
    // while the file is written.
    std::optional<MorseWavStream> stream;
    try {
        stream.emplace(MorseToneGenerator::playback.wavStream(pattern, settings));
    } catch (const MorseWavTooLargeError &error) {
        CrashReporting::recordNonFatalError(std::current_exception(), QStringLiteral("Failed to play Morse audio"),
                                            {{QStringLiteral("bytes"), QVariant::fromValue(error.fileBytes())},
                                             {QStringLiteral("low_latency"), false}});
        throw;
    }
    if (stream->size() == 0)
        co_return;
    co_await _playStream(std::move(*stream));
}

QCoro::Task<> MorseAudioPlayer::playMorse(QString pattern, MorseAudioSettings settings, MorseBandConditions conditions)
{
    // TODO(streamed playback): render the conditions; until then the clean tone plays.
    Q_UNUSED(conditions)
    co_await playMorse(std::move(pattern), std::move(settings));
}

QCoro::Task<> MorseAudioPlayer::_playStream(MorseWavStream stream)
{
    const int request = ++_generation;
    _cancelCompletionFallback();
    QPointer<MorseAudioPlayer> self(this);
    const std::shared_ptr<PluginMorseAudioBackend> backend = _backend;
    const auto bytes = qint64(stream.size());
    const QByteArray header = stream.header();

    std::exception_ptr failure;
    try {
        _setPlaying(true);
        co_await backend->stop();
        if (!self || !_isCurrent(request))
            co_return; // a newer request or a stop took over
        _scheduleCompletionFallback(request, header);
        const bool started = co_await backend->playWav(std::move(stream), false);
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
    if (self && _isCurrent(request)) {
        _cancelCompletionFallback();
        _setPlaying(false);
    }
    std::rethrow_exception(failure);
}

QCoro::Task<> MorseAudioPlayer::stop()
{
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
    _disposed = true;
    _cancelCompletionFallback();
    _backend->player().setOnComplete({});
    PlatformDispatcher::runDetached(
        [](std::shared_ptr<PluginMorseAudioBackend> backend) -> QCoro::Task<> { co_await backend->dispose(); }(
            _backend));
}

} // namespace zavrin
