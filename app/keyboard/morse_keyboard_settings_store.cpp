/*
 * Keeps the Morse keyboard's settings in the preferences and holds the in-memory copy that is
 * shared while the app runs. Enumerations are stored by name, and byName turns the stored text
 * back into a value, while the two flags are stored as booleans. read() gathers the settings into
 * one value, with a separate fallback for each. The writes go to the preferences and do not touch
 * the shared notifier, so a caller that wants other hosts to follow a change has to call setValue
 * as well.
 */
#include "morse_keyboard_settings_store.h"

#include "core/storage/preferences_client.h"

#include <utility>

namespace zavrin::detail {

// These strings are the stored format. Changing one leaves the value already saved under the old
// key unread, and the setting falls back to its default.
const QString MorseKeyboardSettingsStore::inputModeKey = QStringLiteral("morseKeyboard.inputMode");
const QString MorseKeyboardSettingsStore::feedbackModeKey = QStringLiteral("morseKeyboard.feedbackMode");
const QString MorseKeyboardSettingsStore::feedbackMutedKey = QStringLiteral("morseKeyboard.feedbackMuted");
const QString MorseKeyboardSettingsStore::textSizeKey = QStringLiteral("morseKeyboard.textSize");
const QString MorseKeyboardSettingsStore::manualKeyGuideDismissedKey =
    QStringLiteral("morseKeyboard.manualKeyGuideDismissed");
const QString MorseKeyboardSettingsStore::paddleModeKey = QStringLiteral("morseKeyboard.paddleMode");

namespace {

// The value whose persisted name is exactly the text, in the enumeration's order; the
// default when none is.
template<typename Enum, std::size_t N>
Enum byName(const QString &name, const std::array<Enum, N> &values, QString (*nameOf)(Enum), Enum fallback)
{
    // The comparison is case-sensitive, so a stored name that differs in case alone falls through
    // to the fallback.
    for (Enum value : values) {
        if (nameOf(value) == name)
            return value;
    }
    return fallback;
}

} // namespace

void MorseKeyboardSettingsNotifier::setValue(const MorseKeyboardSettings &value)
{
    // Publishing an equal value ends here, so a listener that publishes the same value back from
    // its slot cannot start a loop.
    if (_value == value)
        return;
    // Stored before the signal, so that slots calling value() already see the new settings.
    _value = value;
    emit valueChanged();
}

MorseKeyboardSettingsStore::MorseKeyboardSettingsStore(std::shared_ptr<PreferencesClient> preferences)
    : _preferences(std::move(preferences))
{
}

QCoro::Task<MorseKeyboardSettingsStore> MorseKeyboardSettingsStore::load()
{
    // An exception from the awaited call passes through this task to whoever awaits it.
    co_return MorseKeyboardSettingsStore(co_await PreferencesClient::getInstance());
}

MorseKeyboardSettingsNotifier &MorseKeyboardSettingsStore::sharedSettings()
{
    // Built on the first call and kept until the program exits, so the reference stays valid for
    // hosts that come and go.
    static MorseKeyboardSettingsNotifier notifier;
    return notifier;
}

QString MorseKeyboardSettingsStore::_readString(const QString &key) const
{
    try {
        // An absent entry arrives as an empty optional and an entry of another type as
        // PreferenceTypeError. Both end as an empty string, which byName then treats like an
        // unknown name. Other exceptions pass through.
        return _preferences->getString(key).value_or(QString());
    } catch (const PreferenceTypeError &) {
        return {};
    }
}

bool MorseKeyboardSettingsStore::_readBool(const QString &key) const
{
    try {
        return _preferences->getBool(key).value_or(false);
    } catch (const PreferenceTypeError &) {
        return false;
    }
}

ManualMorseInputMode MorseKeyboardSettingsStore::_readInputMode() const
{
    return byName(_readString(inputModeKey), allManualMorseInputModes, manualMorseInputModeName,
                  ManualMorseInputMode::manualKey);
}

MorseFeedbackMode MorseKeyboardSettingsStore::_readFeedbackMode() const
{
    return byName(_readString(feedbackModeKey), allMorseFeedbackModes, morseFeedbackModeName, MorseFeedbackMode::audio);
}

MorseKeyboardTextSize MorseKeyboardSettingsStore::_readTextSize() const
{
    return byName(_readString(textSizeKey), allMorseKeyboardTextSizes, morseKeyboardTextSizeName,
                  MorseKeyboardTextSize::normal);
}

PaddleKeyerMode MorseKeyboardSettingsStore::_readPaddleMode() const
{
    return byName(_readString(paddleModeKey), allPaddleKeyerModes, paddleKeyerModeName, PaddleKeyerMode::b);
}

MorseKeyboardSettings MorseKeyboardSettingsStore::read() const
{
    // The values are given by position, so their order has to follow the members of
    // MorseKeyboardSettings. The two booleans could be swapped without a compile error.
    return {_readInputMode(), _readFeedbackMode(), _readBool(feedbackMutedKey), _readTextSize(),
            _readBool(manualKeyGuideDismissedKey), _readPaddleMode()};
}

QCoro::Task<bool> MorseKeyboardSettingsStore::writeInputMode(ManualMorseInputMode mode) const
{
    return _preferences->setString(inputModeKey, manualMorseInputModeName(mode));
}

QCoro::Task<bool> MorseKeyboardSettingsStore::writeFeedbackMode(MorseFeedbackMode mode) const
{
    return _preferences->setString(feedbackModeKey, morseFeedbackModeName(mode));
}

QCoro::Task<bool> MorseKeyboardSettingsStore::writeFeedbackMuted(bool muted) const
{
    return _preferences->setBool(feedbackMutedKey, muted);
}

QCoro::Task<bool> MorseKeyboardSettingsStore::writeTextSize(MorseKeyboardTextSize size) const
{
    return _preferences->setString(textSizeKey, morseKeyboardTextSizeName(size));
}

QCoro::Task<bool> MorseKeyboardSettingsStore::writeManualKeyGuideDismissed() const
{
    return _preferences->setBool(manualKeyGuideDismissedKey, true);
}

QCoro::Task<bool> MorseKeyboardSettingsStore::writePaddleMode(PaddleKeyerMode mode) const
{
    return _preferences->setString(paddleModeKey, paddleKeyerModeName(mode));
}

} // namespace zavrin::detail
