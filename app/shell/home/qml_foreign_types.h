#pragma once

#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_vibration_player.h"
#include "l10n/app_localizations.h"

#include <QQmlEngine>

namespace zavrin::detail {

// Makes the types the home page hands to QML known to it, without QML creating them.
struct AppLocalizationsForeign {
    Q_GADGET
    QML_FOREIGN(zavrin::AppLocalizations)
    QML_NAMED_ELEMENT(AppLocalizations)
    QML_UNCREATABLE("The app root loads the texts of the display language.")
};

struct MorseAudioPlayerForeign {
    Q_GADGET
    QML_FOREIGN(zavrin::MorseAudioPlayer)
    QML_ANONYMOUS
};

struct MorseVibrationPlayerForeign {
    Q_GADGET
    QML_FOREIGN(zavrin::MorseVibrationPlayer)
    QML_ANONYMOUS
};

} // namespace zavrin::detail
