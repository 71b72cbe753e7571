/*
 * Plays a looping tone from a temporary WAV file and keeps the file's lifetime in step with the
 * player. Starting a loop stops the player, swaps the retained file and plays the new one; stop
 * and dispose first cancel a start in progress, then act on the player, then delete the file.
 * Starts are numbered, and a start checks its own number after the awaits to learn whether it was
 * cancelled meanwhile.
 */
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
    // The list is emptied before the first suspension, so a call that runs in between finds
    // nothing to dispose a second time; the local copy keeps the sources alive until done.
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
    const int start = ++_starts;
    const detail::SharedFuture starting = detail::SharedFuture::of(_startToneLoop(std::move(bytes), volume, start));
    // Kept so that _cancelStart() can wait for the same start this caller awaits.
    _starting = starting;
    co_await starting.wait();
}

QCoro::Task<> ManualKeyAudioBackend::_startToneLoop(QByteArray bytes, double volume, int start)
{
    co_await _player.stop();
    // No new file exists yet, so a start cancelled here has nothing to undo.
    if (_startCancelled(start))
        co_return;
    const std::shared_ptr<MorseWavSource> source = co_await _retainSource(std::move(bytes));
    std::exception_ptr failure;
    try {
        // Stopped or released while the file was being written: the file is all there is
        // to undo.
        if (_startCancelled(start))
            throw std::runtime_error("key tone stopped while starting");
        co_await _player.setReleaseMode(AudioPlaybackClient::ReleaseMode::loop);
        if (_startCancelled(start))
            throw std::runtime_error("key tone stopped while starting");
        co_await _player.playDeviceFile(source->path(), source->mimeType(), std::clamp(volume, 0.0, 1.0));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached by failure and cancellation alike: the source leaves the retained list before its
    // file is deleted.
    std::erase(_retainedSources, source);
    co_await source->dispose();
    if (!_startCancelled(start))
        std::rethrow_exception(failure);
}

QCoro::Task<> ManualKeyAudioBackend::_cancelStart()
{
    // Cancels by number, so later starts are unaffected: with 3 starts made, number 3 gives up
    // while the next one, 4, passes the check.
    _cancelledStarts = _starts;
    if (const std::optional<detail::SharedFuture> starting = std::exchange(_starting, std::nullopt))
        co_await starting->settled();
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
    co_await _cancelStart();
    std::exception_ptr failure;
    try {
        co_await _player.stop();
    } catch (...) {
        failure = std::current_exception();
    }
    // The player's failure is held back until the file is gone, then rethrown to the caller.
    co_await _disposeRetainedSources();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> ManualKeyAudioBackend::dispose()
{
    if (_disposed)
        co_return;
    // Set before the first suspension: calls made from here on return at once, and a start still
    // running sees itself cancelled.
    _disposed = true;
    co_await _cancelStart();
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
