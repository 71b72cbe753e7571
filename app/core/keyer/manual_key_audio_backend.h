#pragma once

#include "core/audio/audio_playback_client.h"
#include "core/keyer/key_tone_worker.h"
#include "core/keyer/shared_future.h"
#include "core/morse/morse_audio_player.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

namespace zavrin {

// A looping key tone on a player of its own: the tone is started once, muted, and keying
// only changes the player's volume. Keeps at most one temporary WAV file, the one the player
// is (or was last) given, and deletes it when the loop is replaced, stopped or disposed.
// Every call fails when the plugin call fails. After dispose() nothing reaches the plugin.
// stop() and dispose() cancel a loop that is still starting and wait for it to give up
// before they delete its file, so the player is never handed a file already gone.
class ManualKeyAudioBackend {
public:
    explicit ManualKeyAudioBackend(std::shared_ptr<KeyToneWorker> worker = KeyToneWorker::background());
    ManualKeyAudioBackend(const ManualKeyAudioBackend &) = delete;
    ManualKeyAudioBackend &operator=(const ManualKeyAudioBackend &) = delete;

    // Stops the player, replaces the retained file with one of these bytes and plays it in
    // a loop at the volume (0 to 1). If the loop cannot start, the new file is deleted at once.
    // A start cancelled by stop() or dispose() completes without playing or failing.
    QCoro::Task<> playToneLoop(QByteArray bytes, double volume);
    // 0 to 1; one plugin call, the whole cost of a key press.
    QCoro::Task<> setVolume(double volume);
    // Stops the player, then deletes the file, even when stopping failed.
    QCoro::Task<> stop();
    // Releases the player for good, then deletes the file, even when releasing failed.
    QCoro::Task<> dispose();

    const AudioPlaybackClient &player() const { return _player; }
    bool isDisposed() const { return _disposed; }

private:
    QCoro::Task<> _startToneLoop(QByteArray bytes, double volume, int start);
    // Cancels the loop still starting, if any, and waits until it has given up.
    QCoro::Task<> _cancelStart();
    bool _startCancelled(int start) const { return _disposed || start <= _cancelledStarts; }
    QCoro::Task<std::shared_ptr<MorseWavSource>> _retainSource(QByteArray bytes);
    QCoro::Task<> _disposeRetainedSources();

    std::shared_ptr<KeyToneWorker> _worker;
    AudioPlaybackClient _player;
    std::vector<std::shared_ptr<MorseWavSource>> _retainedSources;
    bool _disposed = false;
    int _starts = 0;          // loops started so far
    int _cancelledStarts = 0; // starts up to this one are cancelled
    std::optional<detail::SharedFuture> _starting;
};

} // namespace zavrin
