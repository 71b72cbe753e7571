/*
 * Registers existing C++ classes with QML through small stand-alone structs, so the classes
 * themselves need no QML macros for it. The structs hold no data and serve only as carriers of
 * meta-information for the build's type registration. Each one names its class, the QML name and
 * the message QML reports when a document tries to create the type.
 */
#pragma once

#include "core/audio/audio_file_saver.h"
#include "core/keyer/dot_dash_tone_feedback_controller.h"
#include "core/keyer/manual_key_tone_controller.h"
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_flash_player.h"
#include "core/morse/morse_vibration_player.h"
#include "l10n/app_localizations.h"

#include <QQmlEngine>

namespace zavrin::detail {

// Makes the core and text types that screens receive known to QML by name, without QML
// creating them: a screen declares `required property AppLocalizations texts` and the like.
struct AppLocalizationsForeign {
    // Q_GADGET gives the struct the meta-object that carries the macros after it; without it the
    // type would not be registered.
    Q_GADGET
    QML_FOREIGN(zavrin::AppLocalizations)
    QML_NAMED_ELEMENT(AppLocalizations)
    QML_UNCREATABLE("The app root loads the texts of the display language.")
};

struct AudioFileSaverForeign {
    Q_GADGET
    QML_FOREIGN(zavrin::AudioFileSaver)
    QML_NAMED_ELEMENT(AudioFileSaver)
    QML_UNCREATABLE("A screen's state owns the saver of its sound.")
};

struct MorseAudioPlayerForeign {
    Q_GADGET
    QML_FOREIGN(zavrin::MorseAudioPlayer)
    QML_NAMED_ELEMENT(MorseAudioPlayer)
    QML_UNCREATABLE("The home page owns the app's one audio player.")
};

struct MorseVibrationPlayerForeign {
    Q_GADGET
    QML_FOREIGN(zavrin::MorseVibrationPlayer)
    QML_NAMED_ELEMENT(MorseVibrationPlayer)
    QML_UNCREATABLE("The home page owns the app's one vibration player.")
};

// Unlike the audio and vibration players, there can be several of these: CodeTableScreenState, for
// one, makes its own in C++.
struct MorseFlashPlayerForeign {
    Q_GADGET
    QML_FOREIGN(zavrin::MorseFlashPlayer)
    QML_NAMED_ELEMENT(MorseFlashPlayer)
    QML_UNCREATABLE("Each screen that flashes owns its flash player.")
};

struct ManualKeyToneControllerForeign {
    Q_GADGET
    QML_FOREIGN(zavrin::ManualKeyToneController)
    QML_NAMED_ELEMENT(ManualKeyToneController)
    QML_UNCREATABLE("The home page owns the app's one manual key tone.")
};

struct DotDashToneFeedbackControllerForeign {
    Q_GADGET
    QML_FOREIGN(zavrin::DotDashToneFeedbackController)
    QML_NAMED_ELEMENT(DotDashToneFeedbackController)
    QML_UNCREATABLE("The home page owns the app's one dot/dash tone.")
};

} // namespace zavrin::detail
