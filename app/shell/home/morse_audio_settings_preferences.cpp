/*
 * Keeps the Morse audio settings in memory and copies them to the preferences store in the
 * background. Loading reads four integers, puts defaults in place of unusable ones and announces
 * the result, unless the user has changed something meanwhile. A change is clamped, takes effect
 * and is announced at once, and a single writer loop then brings the store up to date. That loop
 * compares `_value`, the settings in force, with `_stored`, what the load found or the latest
 * round of writes aimed at, and runs until they agree.
 */
#include "shell/home/morse_audio_settings_preferences.h"

#include "core/storage/preferences_client.h"
#include "engine/platform_dispatcher.h"
#include "shell/home/preference_tasks.h"

#include <QPointer>

#include <algorithm>
#include <functional>
#include <utility>

namespace zavrin {

const QString MorseAudioSettingsPreferences::wpmKey = QStringLiteral("settings.audio.wpm");
const QString MorseAudioSettingsPreferences::effectiveWpmKey = QStringLiteral("settings.audio.effectiveWpm");
const QString MorseAudioSettingsPreferences::extraWordSpaceKey = QStringLiteral("settings.audio.extraWordSpace");
const QString MorseAudioSettingsPreferences::frequencyHzKey = QStringLiteral("settings.audio.frequencyHz");

namespace {

using Limits = MorseAudioSettings;

// The stored integer when it is one and lies within [min, max]; nullopt otherwise.
std::optional<int> storedInt(const PreferencesClient &preferences, const QString &key, int min, int max)
{
    std::optional<qint64> value;
    // A value of another type counts as absent. Other exceptions pass through to the caller.
    try {
        value = preferences.getInt(key);
    } catch (const PreferenceTypeError &) {
        return std::nullopt;
    }
    // Checked as a 64-bit value before narrowing; 4294967316 would otherwise turn into 20 and
    // could pass.
    if (!value || *value < min || *value > max)
        return std::nullopt;
    return int(*value);
}

// The word speed is clamped first because it is the upper limit of the effective speed: with 20
// allowed, 20 and 25 become 20 and 20. It also keeps that clamp's bounds in order.
MorseAudioSettings withinRanges(const MorseAudioSettings &settings)
{
    const int wpm = std::clamp(settings.wpm(), Limits::minWpm, Limits::maxWpm);
    // The constructor takes speed, frequency, effective speed, extra space. All are integers, so
    // swapped arguments would still compile.
    return MorseAudioSettings(wpm, std::clamp(settings.frequencyHz(), Limits::minFrequencyHz, Limits::maxFrequencyHz),
                              std::clamp(settings.effectiveWpm(), Limits::minWpm, wpm),
                              std::clamp(settings.extraWordSpace(), 0, Limits::maxExtraWordSpace));
}

} // namespace

MorseAudioSettings MorseAudioSettingsPreferences::read(const PreferencesClient &preferences)
{
    // Read first, since it stands in for a missing effective speed: a stored 18 alone gives 18 for
    // both.
    const int wpm = storedInt(preferences, wpmKey, Limits::minWpm, Limits::maxWpm).value_or(Limits::defaultWpm);
    return MorseAudioSettings(
        wpm,
        storedInt(preferences, frequencyHzKey, Limits::minFrequencyHz, Limits::maxFrequencyHz)
            .value_or(Limits::defaultFrequencyHz),
        storedInt(preferences, effectiveWpmKey, Limits::minWpm, Limits::maxWpm).value_or(wpm),
        storedInt(preferences, extraWordSpaceKey, 0, Limits::maxExtraWordSpace).value_or(0));
}

QCoro::Task<> MorseAudioSettingsPreferences::load()
{
    QCoro::Task<> load = _load();
    const QString reason = QStringLiteral("Failed to load audio settings preferences");
    const ErrorContext context;
    co_await reportingFailures(std::move(load), reason, context);
}

QCoro::Task<> MorseAudioSettingsPreferences::_load()
{
    QPointer<MorseAudioSettingsPreferences> self(this);
    const auto preferences = co_await PreferencesClient::getInstance();
    const MorseAudioSettings loaded = read(*preferences);
    // `self` is tested first, because `_userChanged` may not be read once the object is gone. A
    // change made during the load wins over the stored values.
    if (!self || _userChanged)
        co_return;
    // Recorded even when nothing changes on screen. Defaults filled in by read() count as stored
    // too, so an absent key is not written until its setting differs.
    _stored = loaded;
    if (loaded == _value)
        co_return;
    _value = loaded;
    emit changed();
}

void MorseAudioSettingsPreferences::change(const MorseAudioSettings &settings)
{
    const MorseAudioSettings next = withinRanges(settings);
    // Compared after clamping, so asking for more when already at a limit neither emits nor
    // writes.
    if (next == _value)
        return;
    _userChanged = true;
    _value = next;
    emit changed();
    // A running loop picks up the new value by itself; a second one would mix its writes with the
    // first's.
    if (!_storing)
        PlatformDispatcher::runDetached(_storeChanges());
}

QCoro::Task<> MorseAudioSettingsPreferences::_storeChanges()
{
    QPointer<MorseAudioSettingsPreferences> self(this);
    _storing = true;
    // A value that changes while its write is under way is written again afterwards.
    while (self && _value != _stored) {
        const MorseAudioSettings target = _value;
        // Moved on before the writes, so a failed write is not repeated for the same value and the
        // loop can end.
        const std::optional<MorseAudioSettings> before = std::exchange(_stored, target);
        const ErrorContext context{{QStringLiteral("wpm"), target.wpm()},
                                   {QStringLiteral("effective_wpm"), target.effectiveWpm()},
                                   {QStringLiteral("extra_word_space"), target.extraWordSpace()},
                                   {QStringLiteral("frequency_hz"), target.frequencyHz()}};
        const QString reason = QStringLiteral("Failed to save audio settings preferences");
        // The order must match `previous` below, as the two are compared by index. The pairs refer
        // to the static keys, which outlive the waits.
        const std::pair<const QString &, int> values[] = {
            {wpmKey, target.wpm()},
            {effectiveWpmKey, target.effectiveWpm()},
            {extraWordSpaceKey, target.extraWordSpace()},
            {frequencyHzKey, target.frequencyHz()},
        };
        // With no known earlier state each entry is empty, which equals no integer, so all four
        // keys are written.
        const std::optional<int> previous[] = {
            before ? std::optional(before->wpm()) : std::nullopt,
            before ? std::optional(before->effectiveWpm()) : std::nullopt,
            before ? std::optional(before->extraWordSpace()) : std::nullopt,
            before ? std::optional(before->frequencyHz()) : std::nullopt,
        };
        // Going from speeds 20 and 20 to 20 and 15 writes only the effective speed. The round uses
        // local copies and static keys, so it can finish after the object is gone.
        for (int i = 0; i < 4; ++i) {
            if (previous[i] == values[i].second)
                continue;
            // Built before the await: g++ 12 mishandles temporaries inside a co_await expression.
            std::function<QCoro::Task<bool>(PreferencesClient &)> write =
                [key = values[i].first, value = values[i].second](PreferencesClient &preferences) {
                    return preferences.setInt(key, value);
                };
            co_await storePreference(std::move(write), reason, context);
        }
    }
    if (self)
        _storing = false;
}

} // namespace zavrin
