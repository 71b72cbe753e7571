/*
 * Turns the keyboard setting enums into the fixed strings they are persisted under, and hashes a
 * whole settings value for use as a key.
 */
#include "morse_keyboard_settings.h"

#include <QHashFunctions>

namespace zavrin::detail {

QString manualMorseInputModeName(ManualMorseInputMode mode)
{
    switch (mode) {
    case ManualMorseInputMode::manualKey:
        return QStringLiteral("manualKey");
    case ManualMorseInputMode::dotDash:
        return QStringLiteral("dotDash");
    case ManualMorseInputMode::paddles:
        return QStringLiteral("paddles");
    }
    // Reached only by a value outside the enumerators, such as a bad cast from int; it gets the
    // name of the default in MorseKeyboardSettings.
    return QStringLiteral("manualKey");
}

QString morseFeedbackModeName(MorseFeedbackMode mode)
{
    switch (mode) {
    case MorseFeedbackMode::audio:
        return QStringLiteral("audio");
    case MorseFeedbackMode::flash:
        return QStringLiteral("flash");
    case MorseFeedbackMode::vibration:
        return QStringLiteral("vibration");
    }
    return QStringLiteral("audio");
}

QString morseKeyboardTextSizeName(MorseKeyboardTextSize size)
{
    switch (size) {
    case MorseKeyboardTextSize::normal:
        return QStringLiteral("normal");
    case MorseKeyboardTextSize::large:
        return QStringLiteral("large");
    case MorseKeyboardTextSize::extraLarge:
        return QStringLiteral("extraLarge");
    }
    return QStringLiteral("normal");
}

QString paddleKeyerModeName(PaddleKeyerMode mode)
{
    // Any value other than a, even one out of range, yields "b", the default mode.
    return mode == PaddleKeyerMode::a ? QStringLiteral("a") : QStringLiteral("b");
}

size_t qHash(const MorseKeyboardSettings &settings, size_t seed) noexcept
{
    // Covers the same six fields as the defaulted operator==, so equal settings hash alike; a
    // field added to the class joins the comparison by itself but must be added here by hand.
    return qHashMulti(seed, int(settings.inputMode()), int(settings.feedbackMode()), settings.feedbackMuted(),
                      int(settings.textSize()), settings.manualKeyGuideDismissed(),
                      int(settings.paddleMode()));
}

} // namespace zavrin::detail
