#include "manual_key_audio_backend.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace zavrin {

ManualKeyAudioBackend::ManualKeyAudioBackend(std::shared_ptr<KeyToneWorker> worker)
    : _worker(std::move(worker))
{
}

QCoro::Task<> ManualKeyAudioBackend::_disposeRetainedSources()
{
    const auto sources = std::exchange(_retainedSources, {});
    for (const auto &source : sources)
        co_await source->dispose();
}

QCoro::Task<std::shared_ptr<MorseWavSource>> ManualKeyAudioBackend::_retainSource(QByteArray bytes)
{
    // The old file goes before the new one is written: never two at a time.
    co_await _disposeRetainedSources();
    std::shared_ptr<MorseWavSource> source = co_await _worker->writeSource(std::move(bytes));
    _retainedSources.push_back(source);
    co_return source;
}

QCoro::Task<> ManualKeyAudioBackend::playToneLoop(QByteArray bytes, double volume)
{
    if (_disposed)
        co_return;
    co_await _player.stop();
    const std::shared_ptr<MorseWavSource> source = co_await _retainSource(std::move(bytes));
    std::exception_ptr failure;
    try {
        // Released while the file was being written: the file is all there is to undo.
        if (_disposed)
            throw std::runtime_error("key tone released while starting");
        co_await _player.setReleaseMode(AudioPlaybackClient::ReleaseMode::loop);
        co_await _player.playDeviceFile(source->path(), source->mimeType(), std::clamp(volume, 0.0, 1.0));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    std::erase(_retainedSources, source);
    co_await source->dispose();
    if (!_disposed)
        std::rethrow_exception(failure);
}

QCoro::Task<> ManualKeyAudioBackend::setVolume(double volume)
{
    if (_disposed)
        co_return;
    co_await _player.setVolume(std::clamp(volume, 0.0, 1.0));
}

QCoro::Task<> ManualKeyAudioBackend::stop()
{
    if (_disposed)
        co_return;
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

QCoro::Task<> ManualKeyAudioBackend::dispose()
{
    if (_disposed)
        co_return;
    _disposed = true;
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

} // namespace zavrin
