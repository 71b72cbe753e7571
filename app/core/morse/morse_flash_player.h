#pragma once

#include "core/morse/morse_audio_settings.h"
#include "core/time/time_source.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace zavrin {

class PhoneTorchController;

// Whether the torch can flash, as far as this player has asked.
enum class MorseFlashAvailability {
    available,
    absent,     // the platform says there is no torch: "No phone flash"
    checkFailed // the question itself failed: "Phone flash unavailable"
};

// How a flash run ended.
enum class MorseFlashOutcome {
    finished,   // every segment shown, or the run was stopped or superseded
    torchFailed // the torch would not come on: "Phone flash unavailable"
};

// Plays a pattern as light from the phone's torch with the sound's timing. Each screen that
// flashes owns one: the availability answer is cached for the owner's lifetime, and the torch
// is only ever switched off by a player that switched it on (where there is no torch plugin,
// asking to switch it off would only file a failure report).
class MorseFlashPlayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    // Whether this player has the light on now: what a lamp drawn on the screen shows.
    Q_PROPERTY(bool torchOn READ torchOn NOTIFY torchOnChanged)

public:
    explicit MorseFlashPlayer(QObject *parent = nullptr);
    MorseFlashPlayer(const PhoneTorchController &torch, TimeSource &time, QObject *parent = nullptr);
    ~MorseFlashPlayer() override;

    bool isPlaying() const { return _isPlaying; }
    bool torchOn() const { return _torchOn; }
    // The cached answer; nullopt until a check succeeded.
    std::optional<bool> cachedAvailability() const { return _available; }

    // Asks the torch once; a successful answer is kept, a failed check is asked again next time.
    QCoro::Task<MorseFlashAvailability> checkAvailability();

    // A new play supersedes the current run. Completes when the run ends. Does not check
    // availability: callers do that first, before stopping their other outputs.
    QCoro::Task<MorseFlashOutcome> playMorse(QString pattern, MorseAudioSettings settings);
    // Ends the run and switches the torch off if this player lit it.
    QCoro::Task<> stop();
    // Nothing runs after this; a torch this player lit is switched off, also when a switch-on
    // still on its way lands later.
    void dispose();

signals:
    void isPlayingChanged(bool isPlaying);
    void torchOnChanged(bool torchOn);

private:
    bool _isRunCurrent(int run) const { return !_disposed && run == _run && _isPlaying; }
    void _setPlaying(bool value);
    void _setTorchOn(bool value);
    QCoro::Task<bool> _torchOnFor(int run);
    QCoro::Task<> _torchOff(bool force);

    const PhoneTorchController *_torch;
    TimeSource *_time;
    bool _isPlaying = false;
    bool _torchOn = false;
    bool _everLit = false; // a switch-on was asked at least once
    std::optional<bool> _available;
    int _run = 0;
    int _enableRequest = 0;
    bool _disposed = false;
};

} // namespace zavrin
