/*
 * Plays a Morse pattern as timed vibrations in a coroutine that walks the segments of
 * MorseToneGenerator::buildSegments, queuing a vibration for a tone and waiting out the length of
 * tones and silences alike. Runs are told apart by _runNumber: starting or stopping raises it, and
 * an older run sees the mismatch after its current delay and leaves its loop.
 */
#include "morse_vibration_player.h"

#include "core/morse/morse_tone_generator.h"

#include <QPointer>

namespace zavrin {

MorseVibrationPlayer::MorseVibrationPlayer(PlatformMorseVibrationController controller, TimeSource &time,
                                           QObject *parent)
    : QObject(parent)
    , _controller(controller)
    , _time(time)
{
}

void MorseVibrationPlayer::_setPlaying(bool value)
{
    if (_disposed || _isPlaying == value)
        return;
    _isPlaying = value;
    emit isPlayingChanged(value);
}

void MorseVibrationPlayer::_vibrateTone(int run, Microseconds duration, std::optional<QChar> mark)
{
    if (!_isRunCurrent(run))
        return;
    std::optional<MorseVibrationMark> vibrationMark;
    if (mark == QChar(u'.'))
        vibrationMark = MorseVibrationMark::dot;
    else if (mark == QChar(u'-'))
        vibrationMark = MorseVibrationMark::dash;
    // Queuing completes at once; the vibration itself runs in the shared queue.
    _controller.vibrate(duration, vibrationMark);
}

QCoro::Task<> MorseVibrationPlayer::playMorse(QString pattern, MorseAudioSettings settings)
{
    if (_disposed)
        co_return;
    // Built before stop(), so a pattern without marks returns here and leaves a current run
    // playing.
    const QList<MorsePlaybackSegment> segments = MorseToneGenerator::buildSegments(pattern, settings);
    if (segments.isEmpty())
        co_return;

    // The player may be destroyed during a co_await, so self is tested before members are touched
    // again.
    QPointer<MorseVibrationPlayer> self(this);
    co_await stop();
    if (!self || _disposed)
        co_return;

    const int run = ++_runNumber;
    _setPlaying(true);

    std::exception_ptr failure;
    try {
        for (const MorsePlaybackSegment &segment : segments) {
            if (!_isRunCurrent(run))
                break;
            if (segment.isTone())
                _vibrateTone(run, segment.duration(), segment.mark());
            co_await _time.delay(segment.duration());
            if (!self)
                co_return;
        }
    } catch (...) {
        // Kept for later because co_await is not allowed inside a catch handler.
        failure = std::current_exception();
    }
    // A superseded run must not stop the controller, or it would cut off its successor's
    // vibration.
    if (!_disposed && run == _runNumber) {
        _setPlaying(false);
        co_await _controller.stop();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> MorseVibrationPlayer::stop()
{
    ++_runNumber;
    _setPlaying(false);
    co_await _controller.stop();
}

QCoro::Task<> MorseVibrationPlayer::dispose()
{
    QPointer<MorseVibrationPlayer> self(this);
    co_await stop();
    if (!self)
        co_return;
    // Set last: _setPlaying ignores calls once disposed, so setting it earlier would leave
    // isPlaying true.
    _disposed = true;
}

} // namespace zavrin
