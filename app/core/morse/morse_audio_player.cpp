#include "morse_audio_player.h"

#include "core/diagnostics/crash_reporting.h"
#include "core/morse/morse_tone_generator.h"
#include "engine/platform_dispatcher.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtEndian>

#include <stdexcept>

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

} // namespace detail

std::shared_ptr<MorseWavSource> detail::writeMorseWavSource(const QByteArray &bytes)
{
    QTemporaryDir directory(QDir::tempPath() + QStringLiteral("/zavrin_audio_XXXXXX"));
    if (!directory.isValid())
        throw std::runtime_error("Could not create a temporary directory for Morse audio: "
                                 + directory.errorString().toStdString());
    directory.setAutoRemove(false);
    const QString path = directory.filePath(QStringLiteral("morse.wav"));
    QFile file(path);
    bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
#ifdef Q_OS_UNIX
    written = written && ::fsync(file.handle()) == 0;
#endif
    if (!written) {
        const std::string error = file.errorString().toStdString();
        file.close();
        QDir(directory.path()).removeRecursively();
        throw std::runtime_error("Could not write Morse audio: " + error);
    }
    file.close();
    return std::make_shared<detail::FileMorseWavSource>(directory.path(), path);
}

QCoro::Task<std::shared_ptr<MorseWavSource>> createMorseWavSource(QByteArray bytes)
{
    co_return detail::writeMorseWavSource(bytes);
}

PluginMorseAudioBackend::PluginMorseAudioBackend() = default;

QCoro::Task<std::shared_ptr<MorseWavSource>> PluginMorseAudioBackend::_retainSource(QByteArray bytes)
{
    co_await _disposeRetainedSources();
    std::shared_ptr<MorseWavSource> source = co_await createMorseWavSource(std::move(bytes));
    _retainedSources.push_back(source);
    co_return source;
}

QCoro::Task<> PluginMorseAudioBackend::_disposeRetainedSources()
{
    const auto sources = std::exchange(_retainedSources, {});
    for (const auto &source : sources)
        co_await source->dispose();
}

QCoro::Task<> PluginMorseAudioBackend::playWav(QByteArray bytes, bool lowLatency)
{
    Q_UNUSED(lowLatency) // the plugin has one mode on every platform
    co_await _player.stop();
    const std::shared_ptr<MorseWavSource> source = co_await _retainSource(std::move(bytes));
    std::exception_ptr failure;
    try {
        co_await _player.playDeviceFile(source->path(), source->mimeType(), 1.0);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    std::erase(_retainedSources, source);
    co_await source->dispose();
    std::rethrow_exception(failure);
}

QCoro::Task<> PluginMorseAudioBackend::stop()
{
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

void MorseAudioPlayer::_scheduleCompletionFallback(int request, const QByteArray &bytes)
{
    const Microseconds duration = _wavDuration(bytes);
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
    QByteArray bytes;
    try {
        bytes = MorseToneGenerator::playback.buildWav(pattern, settings);
    } catch (const MorseWavTooLargeError &error) {
        CrashReporting::recordNonFatalError(std::current_exception(), QStringLiteral("Failed to play Morse audio"),
                                            {{QStringLiteral("bytes"), QVariant::fromValue(error.fileBytes())},
                                             {QStringLiteral("low_latency"), false}});
        throw;
    }
    if (bytes.isEmpty())
        co_return;
    co_await _playBytes(std::move(bytes));
}

QCoro::Task<> MorseAudioPlayer::_playBytes(QByteArray bytes)
{
    const int request = ++_generation;
    _cancelCompletionFallback();
    QPointer<MorseAudioPlayer> self(this);
    const std::shared_ptr<PluginMorseAudioBackend> backend = _backend;

    std::exception_ptr failure;
    try {
        _setPlaying(true);
        co_await backend->stop();
        if (!self || !_isCurrent(request))
            co_return; // a newer request or a stop took over
        _scheduleCompletionFallback(request, bytes);
        co_await backend->playWav(bytes, false);
        if (!self)
            co_return;
        if (!_isCurrent(request))
            co_await backend->stop(); // the sound started after it was superseded
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    CrashReporting::recordNonFatalError(failure, QStringLiteral("Failed to play Morse audio"),
                                        {{QStringLiteral("bytes"), bytes.size()}, {QStringLiteral("low_latency"), false}});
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
