/*
 * Picks which of three borrowed players must stop, copies their guarded pointers, and hands the
 * copies to one static coroutine that stops them in turn.
 */
#include "core/morse/morse_output_switch.h"

namespace zavrin {

bool MorseOutputSwitch::isRunning(MorseOutput output) const
{
    // A player never set or already destroyed leaves its QPointer null and counts as not running.
    switch (output) {
    case MorseOutput::sound:
        return _audio && _audio->isPlaying();
    case MorseOutput::flash:
        return _flash && _flash->isPlaying();
    case MorseOutput::vibration:
        return _vibration && _vibration->isPlaying();
    }
    return false;
}

QCoro::Task<> MorseOutputSwitch::stopOthers(MorseOutput starting) const
{
    const bool sound = starting != MorseOutput::sound;
    // With soundStopsFlash false, starting sound stops only vibration; starting vibration stops
    // the flash whatever the rule. Starting flash gives false, sparing the flash player itself.
    const bool flash = starting == MorseOutput::vibration || (starting == MorseOutput::sound && _rules.soundStopsFlash);
    const bool vibration = starting != MorseOutput::vibration;
    // Built before the await: g++ 12 mishandles temporaries inside a co_await expression.
    QPointer<MorseAudioPlayer> audio = sound ? _audio : nullptr;
    QPointer<MorseFlashPlayer> flashPlayer = flash ? _flash : nullptr;
    QPointer<MorseVibrationPlayer> vibrationPlayer = vibration ? _vibration : nullptr;
    co_await _stop(std::move(audio), std::move(flashPlayer), std::move(vibrationPlayer));
}

QCoro::Task<> MorseOutputSwitch::stopAll() const
{
    QPointer<MorseAudioPlayer> audio = _audio;
    QPointer<MorseFlashPlayer> flash = _flash;
    QPointer<MorseVibrationPlayer> vibration = _vibration;
    co_await _stop(std::move(audio), std::move(flash), std::move(vibration));
}

QCoro::Task<> MorseOutputSwitch::_stop(QPointer<MorseAudioPlayer> audio, QPointer<MorseFlashPlayer> flash,
                                       QPointer<MorseVibrationPlayer> vibration)
{
    if (audio && audio->isPlaying())
        co_await audio->stop();
    // Tested only after the wait for the sound: a flash player that finished or was destroyed
    // meanwhile is skipped.
    if (flash && flash->isPlaying())
        co_await flash->stop();
    if (vibration && vibration->isPlaying())
        co_await vibration->stop();
}

} // namespace zavrin
