/*
 * Maps practice records to entries in the preferences store and back. Each count has an integer
 * entry of its own, while the per-symbol and per-day maps are each packed into one JSON string.
 * Reads and writes build their keys from the same prefix and field names, which is what lets a
 * value be found again. The writers that touch several entries collect one task per entry and
 * combine them into a single result. Reads fill in a zero, false or empty value for an absent
 * entry.
 */
#include "practice_progress_store.h"

#include "practice_date.h"

#include "core/storage/preference_writes.h"
#include "core/storage/preferences_client.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>
#include <vector>

namespace zavrin {

namespace {

// These names are part of the stored keys, so changing one would leave the values already saved
// under the old key unread. The two streak names serve both the per-mode and the daily records;
// the key helpers keep those apart.
const QString correctField = QStringLiteral("correct");
const QString wrongField = QStringLiteral("wrong");
const QString currentStreakField = QStringLiteral("currentStreak");
const QString bestStreakField = QStringLiteral("bestStreak");
const QString symbolStatsField = QStringLiteral("symbolStats");
const QString lastPracticeDateField = QStringLiteral("lastPracticeDate");
const QString historyField = QStringLiteral("history");

template <typename Record>
QString encodeMap(const InsertionOrderedMap<Record> &map)
{
    // The ordered variant keeps members as inserted, where plain nlohmann::json would sort them by
    // key. Starting from an explicit object makes an empty map come out as {} rather than null.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto &[key, record] : map)
        object[key.toStdString()] = record.toJson();
    // An indent of -1 gives a single compact line, and false leaves non-ASCII symbols unescaped.
    // With the replace handler, invalid UTF-8 becomes replacement characters; the default handler
    // would throw.
    return QString::fromStdString(object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

template <typename Record>
InsertionOrderedMap<Record> decodeMap(const QString &text)
{
    // The last argument turns parse exceptions off, so malformed text yields a discarded value
    // that the check below catches.
    const auto value = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    InsertionOrderedMap<Record> map;
    if (value.is_discarded() || !value.is_object())
        return map;
    for (const auto &[key, member] : value.items())
        map.insertOrAssign(QString::fromStdString(key), Record::fromJson(member));
    return map;
}

} // namespace

namespace detail {

QString encodeSymbolStats(const InsertionOrderedMap<PracticeSymbolProgress> &stats)
{
    return encodeMap(stats);
}

QString encodeDailyHistory(const InsertionOrderedMap<PracticeDayProgress> &history)
{
    return encodeMap(history);
}

InsertionOrderedMap<PracticeSymbolProgress> decodeSymbolStats(const QString &text)
{
    return decodeMap<PracticeSymbolProgress>(text);
}

InsertionOrderedMap<PracticeDayProgress> decodeDailyHistory(const QString &text)
{
    return decodeMap<PracticeDayProgress>(text);
}

} // namespace detail

const QString PracticeProgressStore::listeningPrefix = QStringLiteral("practice");
const QString PracticeProgressStore::tapPrefix = QStringLiteral("typingPractice");

// The reads and writes dereference the client without a check, so it must not be null.
PracticeProgressStore::PracticeProgressStore(std::shared_ptr<PreferencesClient> preferences, QString prefix)
    : _preferences(std::move(preferences))
    , _prefix(std::move(prefix))
{
}

QCoro::Task<PracticeProgressStore> PracticeProgressStore::load(QString prefix)
{
    std::shared_ptr<PreferencesClient> preferences = co_await PreferencesClient::getInstance();
    co_return PracticeProgressStore(std::move(preferences), std::move(prefix));
}

// Copies the client object itself rather than the pointer to it, so later changes made through
// this store do not show up in the snapshot.
PracticeProgressStore PracticeProgressStore::snapshot() const
{
    // The copy shares the values until either side changes them (implicit sharing).
    return PracticeProgressStore(std::make_shared<PreferencesClient>(*_preferences), _prefix);
}

// For the listening prefix and the correct count this gives "practice.progress.", the mode's name
// and then ".correct".
QString PracticeProgressStore::_key(PracticeMode mode, const QString &field) const
{
    return _prefix + QStringLiteral(".progress.") + practiceModeName(mode) + u'.' + field;
}

QString PracticeProgressStore::_dailyKey(const QString &field) const
{
    return _prefix + QStringLiteral(".daily.") + field;
}

// With no stored choice an empty name is looked up, so practiceModeByName decides which mode to
// fall back on.
PracticeMode PracticeProgressStore::readMode() const
{
    return practiceModeByName(_preferences->getString(_prefix + QStringLiteral(".selectedMode")).value_or(QString()));
}

QCoro::Task<bool> PracticeProgressStore::writeMode(PracticeMode mode) const
{
    return preferenceStored(_preferences->setString(_prefix + QStringLiteral(".selectedMode"), practiceModeName(mode)));
}

// The totals are taken as stored and are not recomputed from the per-symbol counts, so after a
// partly failed write the two can disagree.
PracticeProgress PracticeProgressStore::read(PracticeMode mode) const
{
    PracticeProgress progress;
    progress.correctCount = _readCount(_key(mode, correctField));
    progress.wrongCount = _readCount(_key(mode, wrongField));
    progress.currentStreak = _readCount(_key(mode, currentStreakField));
    progress.bestStreak = _readCount(_key(mode, bestStreakField));
    progress.symbolStats =
        detail::decodeSymbolStats(_preferences->getString(_key(mode, symbolStatsField)).value_or(QString()));
    return progress;
}

QCoro::Task<bool> PracticeProgressStore::write(PracticeMode mode, PracticeProgress progress) const
{
    // Every operation starts here, before the first wait; nothing after it touches the store.
    std::vector<QCoro::Task<bool>> operations;
    operations.push_back(preferenceStored(_preferences->setInt(_key(mode, correctField), progress.correctCount)));
    operations.push_back(preferenceStored(_preferences->setInt(_key(mode, wrongField), progress.wrongCount)));
    operations.push_back(preferenceStored(_preferences->setInt(_key(mode, currentStreakField), progress.currentStreak)));
    operations.push_back(preferenceStored(_preferences->setInt(_key(mode, bestStreakField), progress.bestStreak)));
    operations.push_back(
        preferenceStored(_preferences->setString(_key(mode, symbolStatsField), detail::encodeSymbolStats(progress.symbolStats))));
    return allPreferencesStored(std::move(operations));
}

// Removes the entries instead of writing zeros; a later read then gets zeros and an empty map from
// its fallbacks. The list has to name every field that write() stores, or a reset would leave an
// old value behind.
QCoro::Task<bool> PracticeProgressStore::reset(PracticeMode mode) const
{
    std::vector<QCoro::Task<bool>> operations;
    for (const QString &field : {correctField, wrongField, currentStreakField, bestStreakField, symbolStatsField})
        operations.push_back(preferenceStored(_preferences->remove(_key(mode, field))));
    return allPreferencesStored(std::move(operations));
}

PracticeDailyProgress PracticeProgressStore::readDaily() const
{
    PracticeDailyProgress daily;
    daily.currentStreak = _readCount(_dailyKey(currentStreakField));
    daily.bestStreak = _readCount(_dailyKey(bestStreakField));
    daily.lastPracticeDate = _readLastPracticeDate();
    daily.history = detail::decodeDailyHistory(_preferences->getString(_dailyKey(historyField)).value_or(QString()));
    return daily;
}

QCoro::Task<bool> PracticeProgressStore::writeDaily(PracticeDailyProgress daily) const
{
    std::vector<QCoro::Task<bool>> operations;
    operations.push_back(preferenceStored(_preferences->setInt(_dailyKey(currentStreakField), daily.currentStreak)));
    operations.push_back(preferenceStored(_preferences->setInt(_dailyKey(bestStreakField), daily.bestStreak)));
    // A missing date removes the entry, because otherwise a date saved earlier would stay and be
    // read back as the last practice day.
    if (daily.lastPracticeDate)
        operations.push_back(preferenceStored(
            _preferences->setString(_dailyKey(lastPracticeDateField), detail::formatDate(*daily.lastPracticeDate))));
    else
        operations.push_back(preferenceStored(_preferences->remove(_dailyKey(lastPracticeDateField))));
    operations.push_back(
        preferenceStored(_preferences->setString(_dailyKey(historyField), detail::encodeDailyHistory(daily.history))));
    return allPreferencesStored(std::move(operations));
}

bool PracticeProgressStore::readNextQuestionHintShown() const
{
    return _preferences->getBool(_prefix + QStringLiteral(".nextQuestionHintShown")).value_or(false);
}

// Stores only true, and reset() leaves this entry alone, so nothing in this class turns the flag
// back off.
QCoro::Task<bool> PracticeProgressStore::writeNextQuestionHintShown() const
{
    return preferenceStored(_preferences->setBool(_prefix + QStringLiteral(".nextQuestionHintShown"), true));
}

qint64 PracticeProgressStore::_readCount(const QString &key) const
{
    // An absent entry counts as 0 and a stored -3 also reads as 0, so callers get no negative
    // counts or streaks.
    return std::max<qint64>(_preferences->getInt(key).value_or(0), 0);
}

std::optional<QDateTime> PracticeProgressStore::_readLastPracticeDate() const
{
    const std::optional<QString> text = _preferences->getString(_dailyKey(lastPracticeDateField));
    return text ? detail::parseDate(*text) : std::nullopt;
}

} // namespace zavrin
