#pragma once

#include "core/device/morse_vibration_controller.h"
#include "core/morse/morse_audio_settings.h"
#include "core/time/time_source.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace zavrin {

// Plays a whole pattern as vibrations with the sound's timing. One per app, owned by the
// home page; a new play or a stop ends the current run.
class MorseVibrationPlayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    // False where nothing can vibrate (a desktop): the views show vibration as unavailable.
    Q_PROPERTY(bool available READ isAvailable CONSTANT)

public:
    explicit MorseVibrationPlayer(PlatformMorseVibrationController controller = {},
                                  TimeSource &time = TimeSource::system(), QObject *parent = nullptr);

    bool isPlaying() const { return _isPlaying; }
    static bool isAvailable() { return PlatformMorseVibrationController::isAvailable(); }

    // Completes when the whole pattern has been played or the run was ended.
    QCoro::Task<> playMorse(QString pattern, MorseAudioSettings settings);
    QCoro::Task<> stop();
    QCoro::Task<> dispose();

signals:
    void isPlayingChanged(bool isPlaying);

private:
    bool _isRunCurrent(int run) const { return !_disposed && run == _runNumber && _isPlaying; }
    void _vibrateTone(int run, Microseconds duration, std::optional<QChar> mark);
    void _setPlaying(bool value);

    PlatformMorseVibrationController _controller;
    TimeSource &_time;
    bool _isPlaying = false;
    int _runNumber = 0;
    bool _disposed = false;
};

} // namespace zavrin
