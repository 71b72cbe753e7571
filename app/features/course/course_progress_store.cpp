/*
 * Keeps the course's settings and per-set progress as separate preference entries, and folds a
 * finished session into the daily practice record. Reads are synchronous and check each value by
 * itself, so a missing, mistyped or out-of-range entry falls back without disturbing the others.
 * Writes store what they are given without checking it, which leaves the reading side to enforce
 * the limits. Where several entries belong together, their tasks are collected and answered by one
 * combined result. Values that depend on each other, such as the two speeds or the two lesson
 * numbers, are reconciled again on every read.
 */
#include "course_progress_store.h"

#include "course_order.h"
#include "course_scoring.h"

#include "core/morse/morse_audio_settings.h"
#include "core/storage/preference_writes.h"
#include "core/storage/preferences_client.h"

#include <exception>
#include <utility>
#include <vector>

namespace zavrin {

namespace {

// These strings are the storage format: after renaming one, values already stored under the old
// name are no longer found and read as defaults. The entries ending in "Field" are only the last
// part of a name, which key() completes with the code set.
const QString codeSetKey = QStringLiteral("course.codeSet");
const QString minutesKey = QStringLiteral("course.minutes");
const QString groupLengthKey = QStringLiteral("course.groupLength");
const QString wpmKey = QStringLiteral("course.wpm");
const QString effectiveWpmKey = QStringLiteral("course.effectiveWpm");
const QString bandSnrKey = QStringLiteral("course.band.snr");
const QString bandFilterKey = QStringLiteral("course.band.filter");
const QString bandQsbKey = QStringLiteral("course.band.qsb");
const QString bandStationsKey = QStringLiteral("course.band.stations");
const QString bandRandomPitchKey = QStringLiteral("course.band.randomPitch");
const QString lessonField = QStringLiteral("lesson");
const QString unlockedField = QStringLiteral("unlockedLesson");
const QString symbolsField = QStringLiteral("symbols");
const QString confusionsField = QStringLiteral("confusions");
const QString historyField = QStringLiteral("history");

// A read whose value has another type reads as absent.
template <typename Read>
auto forgiving(Read read) -> decltype(read())
{
    // The callable must return an optional, because nullopt is returned in its place on a type
    // mismatch. Any other exception still reaches the caller.
    try {
        return read();
    } catch (const PreferenceTypeError &) {
        return std::nullopt;
    }
}

} // namespace

CourseProgressStore::CourseProgressStore(std::shared_ptr<PreferencesClient> preferences)
    : _preferences(std::move(preferences))
{
}

QCoro::Task<CourseProgressStore> CourseProgressStore::load()
{
    std::shared_ptr<PreferencesClient> preferences = co_await PreferencesClient::getInstance();
    co_return CourseProgressStore(std::move(preferences));
}

QString CourseProgressStore::key(MorseCodeSetId set, const QString &field)
{
    // For a set whose name is N, the field "lesson" gives "course.N.lesson", so each set's
    // progress stays apart.
    return QStringLiteral("course.") + morseCodeSetName(set) + u'.' + field;
}

MorseCodeSetId CourseProgressStore::readCodeSet() const
{
    // A missing entry, one of another type and a name that matches no set all end up as
    // International.
    return morseCodeSetIdByName(forgiving([&] { return _preferences->getString(codeSetKey); }))
        .value_or(MorseCodeSetId::international);
}

QCoro::Task<bool> CourseProgressStore::writeCodeSet(MorseCodeSetId set) const
{
    // The set is stored by name, not by enum value, so reordering the enum leaves stored choices
    // intact.
    return preferenceStored(_preferences->setString(codeSetKey, morseCodeSetName(set)));
}

int CourseProgressStore::readMinutes() const
{
    const auto minutes = forgiving([&] { return _preferences->getInt(minutesKey); });
    // The value is compared before it is cast to int, so nothing is narrowed unchecked. A stored 3
    // gives the default.
    return minutes && (*minutes == 1 || *minutes == 2 || *minutes == 5) ? int(*minutes)
                                                                       : CourseSessionOptions::defaultMinutes;
}

QCoro::Task<bool> CourseProgressStore::writeMinutes(int minutes) const
{
    return preferenceStored(_preferences->setInt(minutesKey, minutes));
}

int CourseProgressStore::readGroupLength() const
{
    const auto length = forgiving([&] { return _preferences->getInt(groupLengthKey); });
    // 0 is a real choice here, so presence is tested on the optional and not on the number.
    return length && (*length == 0 || *length == 5) ? int(*length) : CourseSessionOptions::defaultGroupLength;
}

QCoro::Task<bool> CourseProgressStore::writeGroupLength(int length) const
{
    return preferenceStored(_preferences->setInt(groupLengthKey, length));
}

int CourseProgressStore::readWpm() const
{
    const auto wpm = forgiving([&] { return _preferences->getInt(wpmKey); });
    return wpm && *wpm >= MorseAudioSettings::minWpm && *wpm <= MorseAudioSettings::maxWpm
               ? int(*wpm)
               : CourseSessionOptions::defaultWpm;
}

int CourseProgressStore::readEffectiveWpm() const
{
    // The upper bound is the character speed as read, after its own fallback. With no stored
    // character speed it is 20, so a stored effective speed of 25 is rejected and 10 is returned.
    // The min matters when the character speed lies below the default effective speed.
    const int wpm = readWpm();
    const auto effective = forgiving([&] { return _preferences->getInt(effectiveWpmKey); });
    return effective && *effective >= MorseAudioSettings::minWpm && *effective <= wpm
               ? int(*effective)
               : std::min(CourseSessionOptions::defaultEffectiveWpm, wpm);
}

QCoro::Task<bool> CourseProgressStore::writeSpeeds(int wpm, int effectiveWpm) const
{
    // The two speeds are separate entries, so one may be stored while the other fails.
    // readEffectiveWpm() checks the pair again.
    std::vector<QCoro::Task<bool>> operations;
    operations.push_back(preferenceStored(_preferences->setInt(wpmKey, wpm)));
    operations.push_back(preferenceStored(_preferences->setInt(effectiveWpmKey, effectiveWpm)));
    return allPreferencesStored(std::move(operations));
}

MorseBandConditions CourseProgressStore::readBandConditions() const
{
    // Both bounds are inclusive. Returning nullopt instead of a default lets each caller below
    // choose its own fallback.
    const auto intIn = [&](const QString &key, int low, int high) -> std::optional<int> {
        const auto value = forgiving([&] { return _preferences->getInt(key); });
        return value && *value >= low && *value <= high ? std::optional(int(*value)) : std::nullopt;
    };
    MorseBandConditions conditions;
    // Without a usable entry, snrDb and filterHz keep the values the struct starts with.
    if (const auto snr = intIn(bandSnrKey, int(MorseBandConditions::minSnrDb), int(MorseBandConditions::maxSnrDb)))
        conditions.snrDb = *snr;
    // The range is only a first check; isValidFilter() decides which widths within it are
    // accepted.
    if (const auto filter = intIn(bandFilterKey, 0, 2400); filter && MorseBandConditions::isValidFilter(*filter))
        conditions.filterHz = *filter;
    conditions.qsbDepthDb = intIn(bandQsbKey, 0, int(MorseBandConditions::maxQsbDepthDb)).value_or(0);
    conditions.interferingStations = intIn(bandStationsKey, 0, MorseBandConditions::maxInterferingStations).value_or(0);
    conditions.randomPitch = forgiving([&] { return _preferences->getBool(bandRandomPitchKey); }).value_or(false);
    return conditions;
}

QCoro::Task<bool> CourseProgressStore::writeBandConditions(MorseBandConditions conditions) const
{
    std::vector<QCoro::Task<bool>> operations;
    // An unset ratio removes the entry, since an older number left there would switch the noise
    // back on at the next read. A set one is rounded to a whole number: 7.6 is stored as 8.
    operations.push_back(preferenceStored(conditions.snrDb
                                              ? _preferences->setInt(bandSnrKey, qRound(*conditions.snrDb))
                                              : _preferences->remove(bandSnrKey)));
    operations.push_back(preferenceStored(_preferences->setInt(bandFilterKey, conditions.filterHz)));
    operations.push_back(preferenceStored(_preferences->setInt(bandQsbKey, qRound(conditions.qsbDepthDb))));
    operations.push_back(preferenceStored(_preferences->setInt(bandStationsKey, conditions.interferingStations)));
    operations.push_back(preferenceStored(_preferences->setBool(bandRandomPitchKey, conditions.randomPitch)));
    return allPreferencesStored(std::move(operations));
}

CourseRecord CourseProgressStore::read(MorseCodeSetId set) const
{
    // The limit is the set's own lesson count, including word and callsign lessons where it has
    // them.
    const int lessons = CourseOrder::forSet(set).lessonCount();
    const auto lessonAt = [&](const QString &field) {
        const auto value = forgiving([&] { return _preferences->getInt(key(set, field)); });
        return value && *value >= 1 && *value <= lessons ? int(*value) : 1;
    };
    const auto text = [&](const QString &field) {
        return forgiving([&] { return _preferences->getString(key(set, field)); }).value_or(QString());
    };
    CourseRecord record;
    record.unlockedLesson = lessonAt(unlockedField);
    // A stored lesson 9 with lesson 4 unlocked reads as 4. If the unlocked entry is unusable it
    // reads as 1, and the current lesson drops to 1 with it.
    record.lesson = std::min(lessonAt(lessonField), record.unlockedLesson);
    record.symbols = detail::decodeCourseSymbols(text(symbolsField));
    record.confusions = detail::decodeCourseConfusions(text(confusionsField));
    record.history = detail::decodeCourseHistory(text(historyField));
    return record;
}

QCoro::Task<bool> CourseProgressStore::write(MorseCodeSetId set, CourseRecord record) const
{
    // Every operation starts here, before the first wait.
    std::vector<QCoro::Task<bool>> operations;
    operations.push_back(preferenceStored(_preferences->setInt(key(set, lessonField), record.lesson)));
    operations.push_back(preferenceStored(_preferences->setInt(key(set, unlockedField), record.unlockedLesson)));
    operations.push_back(
        preferenceStored(_preferences->setString(key(set, symbolsField), detail::encodeCourseSymbols(record.symbols))));
    operations.push_back(
        preferenceStored(_preferences->setString(key(set, confusionsField), detail::encodeCourseConfusions(record.confusions))));
    operations.push_back(
        preferenceStored(_preferences->setString(key(set, historyField), detail::encodeCourseHistory(record.history))));
    // Nothing here undoes a partial write: after a false answer some fields may be new and others
    // old.
    return allPreferencesStored(std::move(operations));
}

PracticeDailyProgress recordCourseSessionDay(const PracticeDailyProgress &daily, const QDateTime &now,
                                             const CourseScore &score)
{
    // recordPractice() returns the updated record, so each result must be carried into the next
    // call.
    PracticeDailyProgress next = daily;
    for (const CourseGroupScore &group : score.groups) {
        // Groups with nothing sent are skipped. Distances 0, 2 and 0 plus one such group add three
        // answers, two of them right.
        if (!group.sent.isEmpty())
            next = next.recordPractice(now, group.distance == 0);
    }
    return next;
}

} // namespace zavrin
