#pragma once

#include "core/morse/morse_audio_settings.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace zavrin {

class PreferencesClient;

// The audio settings, kept across runs: character speed, effective speed, extra word space
// and pitch, each under a key of its own. A stored value of another type or out of range
// costs only itself: that value starts from its default, the others as stored.
class MorseAudioSettingsPreferences : public QObject {
    Q_OBJECT

public:
    static const QString wpmKey;
    static const QString effectiveWpmKey;
    static const QString extraWordSpaceKey;
    static const QString frequencyHzKey;

    using QObject::QObject;

    const MorseAudioSettings &value() const { return _value; }

    // The stored settings as the app uses them: each value checked on its own, an effective
    // speed above the character speed taken as the character speed.
    static MorseAudioSettings read(const PreferencesClient &preferences);

    // Reads the stored settings unless the user changed them first; a load that fails is
    // reported and leaves the defaults.
    QCoro::Task<> load();

    // Within the ranges the app offers (an effective speed at most the character speed,
    // following it when equal); the values that changed are stored. Writes run one after
    // another, and a slider moved through many values stores where it stopped, not every
    // value on the way.
    void change(const MorseAudioSettings &settings);

signals:
    void changed();

private:
    QCoro::Task<> _load();
    QCoro::Task<> _storeChanges();

    MorseAudioSettings _value;
    // What the store holds, as far as this run knows; none before the load, when every
    // value is written.
    std::optional<MorseAudioSettings> _stored;
    bool _userChanged = false;
    bool _storing = false;
};

} // namespace zavrin
