/*
 * Keeps the chosen Morse code sets in memory, reads them from the preference store at start-up and
 * writes each change back. A load waits for the store, turns names into ids, and updates the
 * member, signals and publishes only when the value differs from the one held. A change goes the
 * other way: the member and the signal come first, then a detached write that does not hold up the
 * caller. International is filtered out of the pins on reading, on pinning and on storing. The
 * public loads wrap private ones, so that an exception from a private load ends in a report.
 */
#include "shell/home/morse_code_set_preferences.h"

#include "core/diagnostics/crash_reporting.h"
#include "core/platform/platform_services.h"
#include "core/storage/preferences_client.h"
#include "engine/platform_dispatcher.h"
#include "shell/home/preference_tasks.h"

#include <QPointer>

namespace zavrin {

namespace {

const QString translatorSetKey = QStringLiteral("settings.translatorMorseCodeSet");
const QString codeTableSetKey = QStringLiteral("settings.codeTableMorseCodeSet");
// Only read here, never written: a choice made now goes to one of the two keys above, which then
// hides this one for that view.
const QString legacySetKey = QStringLiteral("settings.morseCodeSet");
const QString pinnedSetsKey = QStringLiteral("settings.pinnedMorseCodeSets");
const QString lastRunVersionKey = QStringLiteral("settings.lastRunVersion");

// Crash-reporting custom keys.
const QString translatorSetContextKey = QStringLiteral("translator_morse_code_set");
// Carries the same value as translator_morse_code_set; _publishTranslator() sets both together.
const QString translatorSetLegacyContextKey = QStringLiteral("morse_code_set");
const QString codeTableSetContextKey = QStringLiteral("code_table_morse_code_set");

// The stored choice under the key, else under the older single key; nullopt when neither
// names a code set.
std::optional<MorseCodeSetId> preferredMorseCodeSet(const PreferencesClient &preferences, const QString &key)
{
    // A name that matches no code set counts as missing, so an unreadable value under the new key
    // still falls through to the older one.
    if (auto id = morseCodeSetIdByName(preferences.getString(key)))
        return id;
    return morseCodeSetIdByName(preferences.getString(legacySetKey));
}

// Turns stored names into ids in stored order, dropping unknown names, International and repeats.
// The result therefore holds each id at most once, which sameSet() relies on. A missing list gives
// an empty one.
QList<MorseCodeSetId> morseCodeSetIdsByNameList(const std::optional<QStringList> &names)
{
    QList<MorseCodeSetId> out;
    if (!names)
        return out;
    for (const QString &name : *names) {
        const auto id = morseCodeSetIdByName(name);
        if (id && *id != MorseCodeSetId::international && !out.contains(*id))
            out.append(*id);
    }
    return out;
}

// Stored in the code sets' own order, whatever order they were pinned in.
QStringList morseCodeSetNameList(const QList<MorseCodeSetId> &pinned)
{
    QStringList out;
    for (MorseCodeSetId id : allMorseCodeSets) {
        if (id != MorseCodeSetId::international && pinned.contains(id))
            out.append(morseCodeSetName(id));
    }
    return out;
}

// Compares without regard to order. Checking one direction is enough because the sizes match and
// neither list repeats an id: {A, B} equals {B, A}, but with repeats {A, A} would wrongly pass
// against {A, B}.
bool sameSet(const QList<MorseCodeSetId> &a, const QList<MorseCodeSetId> &b)
{
    if (a.size() != b.size())
        return false;
    for (MorseCodeSetId id : a) {
        if (!b.contains(id))
            return false;
    }
    return true;
}

// Takes its strings by value: the coroutine runs detached and can outlive the caller, so its frame
// needs copies of its own. It uses no member of the preferences object, so the write does not
// depend on that object staying alive.
QCoro::Task<> storeMorseCodeSet(QString key, MorseCodeSetId id, QString contextKey, QString reason)
{
    const QString name = morseCodeSetName(id);
    // Built before the await: g++ 12 mishandles temporaries inside a co_await expression.
    std::function<QCoro::Task<bool>(PreferencesClient &)> write = [key, name](PreferencesClient &preferences) {
        return preferences.setString(key, name);
    };
    const ErrorContext context{{contextKey, name}};
    co_await storePreference(std::move(write), reason, context);
}

} // namespace

// Called before the loads start, so reports carry the defaults until a load or a change publishes
// something else.
void MorseCodeSetPreferences::publish() const
{
    _publishTranslator();
    _publishCodeTable();
}

void MorseCodeSetPreferences::_publishTranslator() const
{
    const QString name = morseCodeSetName(_translator);
    CrashReporting::setContext(translatorSetContextKey, name);
    CrashReporting::setContext(translatorSetLegacyContextKey, name);
}

void MorseCodeSetPreferences::_publishCodeTable() const
{
    CrashReporting::setContext(codeTableSetContextKey, morseCodeSetName(_codeTable));
}

// The arguments are built before each await: g++ 12 mishandles temporaries inside a co_await
// expression.
QCoro::Task<> MorseCodeSetPreferences::loadTranslator()
{
    // The private load is a task of its own so that whatever it throws surfaces where
    // reportingFailures awaits it, not in the caller of this method.
    QCoro::Task<> load = _loadTranslator();
    const QString reason = QStringLiteral("Failed to load Translator Morse code set preference");
    const ErrorContext context;
    co_await reportingFailures(std::move(load), reason, context);
}

QCoro::Task<> MorseCodeSetPreferences::loadCodeTable()
{
    QCoro::Task<> load = _loadCodeTable();
    const QString reason = QStringLiteral("Failed to load Code Table Morse code set preference");
    const ErrorContext context;
    co_await reportingFailures(std::move(load), reason, context);
}

QCoro::Task<> MorseCodeSetPreferences::loadPinned()
{
    QCoro::Task<> load = _loadPinned();
    const QString reason = QStringLiteral("Failed to load pinned Morse code set preferences");
    const ErrorContext context;
    co_await reportingFailures(std::move(load), reason, context);
}

// Names the running build for comparison with the last run: version "1.4.0" with build "27" gives
// "1.4.0+27", and with a blank build just "1.4.0". Without package information or with a blank
// version there is no stamp, and the caller then skips its once-per-version reset.
QCoro::Task<std::optional<QString>> MorseCodeSetPreferences::_currentVersionStamp()
{
    const std::optional<PackageInfo> info = co_await PlatformServices::packageInfoIfAvailable();
    if (!info)
        co_return std::optional<QString>();
    const QString version = info->version.trimmed();
    if (version.isEmpty())
        co_return std::optional<QString>();
    const QString build = info->buildNumber.trimmed();
    co_return std::optional<QString>(build.isEmpty() ? version : version + u'+' + build);
}

QCoro::Task<> MorseCodeSetPreferences::_loadTranslator()
{
    // The object can be destroyed while this coroutine is suspended. Members are touched only
    // after self is checked; _currentVersionStamp() can be called in between because it is static.
    QPointer<MorseCodeSetPreferences> self(this);
    const auto preferences = co_await PreferencesClient::getInstance();
    std::optional<MorseCodeSetId> loaded = preferredMorseCodeSet(*preferences, translatorSetKey);

    // After every install, upgrade or downgrade the translator starts once with International.
    const std::optional<QString> stamp = co_await _currentVersionStamp();
    // Any difference counts, not just a higher version: after "1.4.0+27", both "1.4.0+28" and
    // "1.3.0+20" reset the translator. A first run has no equal stamp stored and takes this path
    // too.
    if (stamp && preferences->getString(lastRunVersionKey) != stamp) {
        // The stamp goes first. If it cannot be stored, the exception ends the load before the
        // code set is touched, and _translator keeps its value.
        const bool stampStored = co_await preferences->setString(lastRunVersionKey, *stamp);
        if (!stampStored)
            throw std::runtime_error(notStoredError().toStdString());
        // International is written under the translator's own key, which is read before the older
        // shared one. A choice left under the shared key therefore no longer reaches the
        // translator, while the code table can still fall back to it. With nothing loaded there is
        // nothing to reset.
        if (loaded && *loaded != MorseCodeSetId::international) {
            const QString international = morseCodeSetName(MorseCodeSetId::international);
            const bool setStored = co_await preferences->setString(translatorSetKey, international);
            if (!setStored)
                throw std::runtime_error(notStoredError().toStdString());
            loaded = MorseCodeSetId::international;
        }
    }
    // The store is already up to date at this point; if the object is gone, only the in-memory
    // update is skipped.
    if (!self || !loaded || *loaded == _translator)
        co_return;
    _translator = *loaded;
    emit translatorChanged();
    _publishTranslator();
}

// Unlike the translator, the code table has no reset after a version change, so the two can start
// with different sets even when both fall back to the older key.
QCoro::Task<> MorseCodeSetPreferences::_loadCodeTable()
{
    QPointer<MorseCodeSetPreferences> self(this);
    const auto preferences = co_await PreferencesClient::getInstance();
    const std::optional<MorseCodeSetId> loaded = preferredMorseCodeSet(*preferences, codeTableSetKey);
    if (!self || !loaded || *loaded == _codeTable)
        co_return;
    _codeTable = *loaded;
    emit codeTableChanged();
    _publishCodeTable();
}

QCoro::Task<> MorseCodeSetPreferences::_loadPinned()
{
    QPointer<MorseCodeSetPreferences> self(this);
    const auto preferences = co_await PreferencesClient::getInstance();
    QList<MorseCodeSetId> loaded = morseCodeSetIdsByNameList(preferences->getStringList(pinnedSetsKey));
    // The same pins in another order count as unchanged, so the order held in memory stays and no
    // signal is sent.
    if (!self || sameSet(loaded, _pinned))
        co_return;
    _pinned = std::move(loaded);
    emit pinnedChanged();
}

// The new value takes effect before it is stored. A write that fails does not undo it: the running
// app keeps the new set, and the stored one stays for the next start.
void MorseCodeSetPreferences::changeTranslator(MorseCodeSetId id)
{
    if (id == _translator)
        return;
    _translator = id;
    emit translatorChanged();
    _publishTranslator();
    PlatformDispatcher::runDetached(storeMorseCodeSet(translatorSetKey, id, translatorSetContextKey,
                                                      QStringLiteral("Failed to save Translator Morse code set preference")));
}

void MorseCodeSetPreferences::changeCodeTable(MorseCodeSetId id)
{
    if (id == _codeTable)
        return;
    _codeTable = id;
    emit codeTableChanged();
    _publishCodeTable();
    PlatformDispatcher::runDetached(storeMorseCodeSet(codeTableSetKey, id, codeTableSetContextKey,
                                                      QStringLiteral("Failed to save Code Table Morse code set preference")));
}

void MorseCodeSetPreferences::pin(MorseCodeSetId id)
{
    if (id == MorseCodeSetId::international || _pinned.contains(id))
        return;
    // Appending to a copy keeps pinning order in memory and leaves _pinned untouched until
    // _setPinned() replaces it and signals.
    QList<MorseCodeSetId> pinned = _pinned;
    pinned.append(id);
    _setPinned(std::move(pinned));
}

void MorseCodeSetPreferences::unpin(MorseCodeSetId id)
{
    if (id == MorseCodeSetId::international || !_pinned.contains(id))
        return;
    QList<MorseCodeSetId> pinned = _pinned;
    pinned.removeAll(id);
    _setPinned(std::move(pinned));
}

// The shared end of pin() and unpin(), which have already ruled out International and changes that
// do nothing; it signals and stores without comparing.
void MorseCodeSetPreferences::_setPinned(QList<MorseCodeSetId> pinned)
{
    _pinned = std::move(pinned);
    emit pinnedChanged();
    // Read from _pinned after the signal: if a slot pins or unpins in response, this write also
    // carries the newest list instead of putting the older one back.
    const QStringList names = morseCodeSetNameList(_pinned);
    PlatformDispatcher::runDetached(storePreference(
        [names](PreferencesClient &preferences) { return preferences.setStringList(pinnedSetsKey, names); },
        QStringLiteral("Failed to save pinned Morse code set preferences"),
        {{QStringLiteral("morse_code_sets"), names.join(u',')}}));
}

} // namespace zavrin
