#pragma once

#include "morse_keyboard_settings.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>

namespace zavrin {

class PreferencesClient;

namespace detail {

// The keyboard settings all keyboard hosts share while the app runs: a host that changes
// one publishes it here and every other host applies it at once. Not persisted itself.
class MorseKeyboardSettingsNotifier final : public QObject {
    Q_OBJECT

public:
    const MorseKeyboardSettings &value() const { return _value; }
    // Notifies the listeners when the value differs.
    void setValue(const MorseKeyboardSettings &value);

signals:
    void valueChanged();

private:
    MorseKeyboardSettings _value;
};

// The keyboard settings in the preferences store, under "morseKeyboard.". A missing value,
// a name that matches no value exactly, or a value of another type reads as that setting's
// default, so one bad entry never costs the others. Writes store one setting each.
class MorseKeyboardSettingsStore {
public:
    static const QString inputModeKey;
    static const QString feedbackModeKey;
    static const QString feedbackMutedKey;
    static const QString textSizeKey;
    static const QString manualKeyGuideDismissedKey;
    static const QString paddleModeKey;

    explicit MorseKeyboardSettingsStore(std::shared_ptr<PreferencesClient> preferences);

    // A store over the shared preferences instance; fails with the platform's error when the
    // preferences store cannot be opened.
    static QCoro::Task<MorseKeyboardSettingsStore> load();

    // The app-wide notifier, holding the defaults until a host publishes.
    static MorseKeyboardSettingsNotifier &sharedSettings();

    MorseKeyboardSettings read() const;

    QCoro::Task<bool> writeInputMode(ManualMorseInputMode mode) const;
    QCoro::Task<bool> writeFeedbackMode(MorseFeedbackMode mode) const;
    QCoro::Task<bool> writeFeedbackMuted(bool muted) const;
    QCoro::Task<bool> writeTextSize(MorseKeyboardTextSize size) const;
    // Only ever stored as true: "Don't show again" is not taken back.
    QCoro::Task<bool> writeManualKeyGuideDismissed() const;
    QCoro::Task<bool> writePaddleMode(PaddleKeyerMode mode) const;

    ManualMorseInputMode _readInputMode() const;
    MorseFeedbackMode _readFeedbackMode() const;
    MorseKeyboardTextSize _readTextSize() const;
    PaddleKeyerMode _readPaddleMode() const;

private:
    QString _readString(const QString &key) const;
    bool _readBool(const QString &key) const;

    std::shared_ptr<PreferencesClient> _preferences;
};

} // namespace detail

} // namespace zavrin
