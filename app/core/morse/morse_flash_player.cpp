#include "core/morse/morse_flash_player.h"

#include "core/device/phone_torch_controller.h"
#include "core/morse/morse_tone_generator.h"
#include "core/text/unicode_text.h"
#include "engine/platform_dispatcher.h"

#include <QPointer>

namespace zavrin {

namespace {

// Switches the torch off without touching the player, which may already be gone. A failure
// has been reported by the controller; a torch that will not go off is not the user's to fix.
QCoro::Task<> switchTorchOff(const PhoneTorchController *torch)
{
    try {
        co_await torch->disable();
    } catch (...) {
    }
}

} // namespace

MorseFlashPlayer::MorseFlashPlayer(QObject *parent)
    : MorseFlashPlayer(CrashReportingPhoneTorchController::shared(), TimeSource::system(), parent)
{
}

MorseFlashPlayer::MorseFlashPlayer(const PhoneTorchController &torch, TimeSource &time, QObject *parent)
    : QObject(parent), _torch(&torch), _time(&time)
{
}

MorseFlashPlayer::~MorseFlashPlayer()
{
    dispose();
}

void MorseFlashPlayer::_setPlaying(bool value)
{
    if (_disposed || value == _isPlaying)
        return;
    _isPlaying = value;
    emit isPlayingChanged(value);
}

void MorseFlashPlayer::_setTorchOn(bool value)
{
    if (value == _torchOn)
        return;
    _torchOn = value;
    emit torchOnChanged(value);
}

QCoro::Task<MorseFlashAvailability> MorseFlashPlayer::checkAvailability()
{
    if (_available)
        co_return *_available ? MorseFlashAvailability::available : MorseFlashAvailability::absent;
    QPointer<MorseFlashPlayer> self(this);
    const PhoneTorchController *torch = _torch;
    bool available = false;
    try {
        available = co_await torch->isAvailable();
    } catch (...) {
        // Reported by the controller; not cached, the next press asks again.
        co_return MorseFlashAvailability::checkFailed;
    }
    if (self)
        _available = available;
    co_return available ? MorseFlashAvailability::available : MorseFlashAvailability::absent;
}

QCoro::Task<MorseFlashOutcome> MorseFlashPlayer::playMorse(QString pattern, MorseAudioSettings settings)
{
    if (_disposed)
        co_return MorseFlashOutcome::finished;
    const QList<MorsePlaybackSegment> segments =
        MorseToneGenerator::buildSegments(text::withoutTrailingWhitespace(pattern), settings);
    if (segments.isEmpty())
        co_return MorseFlashOutcome::finished;

    QPointer<MorseFlashPlayer> self(this);
    TimeSource *time = _time;
    const int run = ++_run;
    _setPlaying(true);
    MorseFlashOutcome outcome = MorseFlashOutcome::finished;
    std::exception_ptr failure;
    try {
        for (const MorsePlaybackSegment &segment : segments) {
            if (!self || !_isRunCurrent(run))
                break;
            if (segment.isTone()) {
                const bool lit = co_await _torchOnFor(run);
                if (!self)
                    co_return MorseFlashOutcome::finished;
                if (!lit) {
                    if (_isRunCurrent(run))
                        outcome = MorseFlashOutcome::torchFailed;
                    break;
                }
                if (!_isRunCurrent(run))
                    break;
            } else if (_torchOn) {
                co_await _torchOff(false);
                if (!self)
                    co_return MorseFlashOutcome::finished;
            }
            co_await time->delay(segment.duration());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Every way out of a current run leaves the torch off.
    if (self && !_disposed && run == _run) {
        _setPlaying(false);
        co_await _torchOff(true);
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return outcome;
}

QCoro::Task<bool> MorseFlashPlayer::_torchOnFor(int run)
{
    QPointer<MorseFlashPlayer> self(this);
    const PhoneTorchController *torch = _torch;
    const int request = ++_enableRequest;
    _everLit = true;
    bool failed = false;
    try {
        co_await torch->enable();
    } catch (...) {
        failed = true; // reported by the controller
    }
    if (!self) {
        // The owner went while the torch came on; nobody is left to put it out.
        if (!failed)
            co_await switchTorchOff(torch);
        co_return false;
    }
    if (failed)
        co_return false;
    if (!_isRunCurrent(run)) {
        // Stopped while the torch was coming on: it must not stay on, unless a newer run
        // asked for it since.
        if (request == _enableRequest)
            co_await _torchOff(true);
        co_return true;
    }
    _setTorchOn(true);
    co_return true;
}

QCoro::Task<> MorseFlashPlayer::_torchOff(bool force)
{
    if (!_torchOn && !force)
        co_return;
    _setTorchOn(false);
    if (_everLit)
        co_await switchTorchOff(_torch);
}

QCoro::Task<> MorseFlashPlayer::stop()
{
    ++_run;
    _setPlaying(false);
    co_await _torchOff(true);
}

void MorseFlashPlayer::dispose()
{
    if (_disposed)
        return;
    ++_run;
    _setPlaying(false);
    _setTorchOn(false);
    _disposed = true;
    if (_everLit)
        PlatformDispatcher::runDetached(switchTorchOff(_torch));
}

} // namespace zavrin
