#pragma once

#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_flash_player.h"
#include "core/morse/morse_vibration_player.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace zavrin {

// The three ways the app plays a pattern.
enum class MorseOutput { sound, flash, vibration };

// Keeps a screen's sound, flash and vibration from running together: starting one stops the
// others first. The players are borrowed (sound and vibration belong to the home page, the
// flash player to the screen).
class MorseOutputSwitch {
public:
    struct Rules {
        // The translator lets a running flash go on under sound; the code table does not.
        bool soundStopsFlash = true;
    };

    explicit MorseOutputSwitch(Rules rules) : _rules(rules) {}
    MorseOutputSwitch() = default;

    void setAudioPlayer(MorseAudioPlayer *player) { _audio = player; }
    void setFlashPlayer(MorseFlashPlayer *player) { _flash = player; }
    void setVibrationPlayer(MorseVibrationPlayer *player) { _vibration = player; }
    MorseAudioPlayer *audioPlayer() const { return _audio; }
    MorseFlashPlayer *flashPlayer() const { return _flash; }
    MorseVibrationPlayer *vibrationPlayer() const { return _vibration; }

    bool isRunning(MorseOutput output) const;

    // Stops, in the order sound, flash, vibration, whatever may not run alongside `starting`,
    // waiting for each. Safe when the owner goes meanwhile: only the players are touched after
    // the first wait.
    QCoro::Task<> stopOthers(MorseOutput starting) const;
    // Stops every output that runs.
    QCoro::Task<> stopAll() const;

private:
    static QCoro::Task<> _stop(QPointer<MorseAudioPlayer> audio, QPointer<MorseFlashPlayer> flash,
                               QPointer<MorseVibrationPlayer> vibration);

    Rules _rules;
    QPointer<MorseAudioPlayer> _audio;
    QPointer<MorseFlashPlayer> _flash;
    QPointer<MorseVibrationPlayer> _vibration;
};

} // namespace zavrin
