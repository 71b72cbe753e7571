#pragma once

#include "practice_daily_progress.h"
#include "practice_mode.h"
#include "practice_progress.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace zavrin {

class PreferencesClient;

// Keeps one kind of practice record (per-mode progress, the daily record, the selected mode and
// the hint flag) in the preferences store under one key prefix. Listening and tap practice each
// have their own prefix, so their records never touch each other.
//
// Reads forgive bad stored data (negative counts, broken JSON, unparsable dates read as zeros,
// empty maps or no date) but raise PreferenceTypeError when a key holds a value of another type.
// Writes start all of their operations at once and answer true only when every one was stored;
// they are not transactional, so the ones that succeeded stay done.
class PracticeProgressStore {
public:
    // The listening practice's records, under "practice.".
    static const QString listeningPrefix;
    // The tap practice's records, under "typingPractice.".
    static const QString tapPrefix;

    PracticeProgressStore(std::shared_ptr<PreferencesClient> preferences, QString prefix);

    // A store under the prefix over the shared preferences instance; fails with the platform's
    // error when the preferences store cannot be opened.
    static QCoro::Task<PracticeProgressStore> load(QString prefix);

    const QString &prefix() const { return _prefix; }

    // A store over a frozen copy of the stored values as they are now. Its reads may run on
    // another thread while this store goes on writing; it is never written to.
    PracticeProgressStore snapshot() const;

    PracticeMode readMode() const;
    QCoro::Task<bool> writeMode(PracticeMode mode) const;

    PracticeProgress read(PracticeMode mode) const;
    QCoro::Task<bool> write(PracticeMode mode, PracticeProgress progress) const;
    // Removes the mode's record only: other modes, the daily record, the mode and the hint stay.
    QCoro::Task<bool> reset(PracticeMode mode) const;

    PracticeDailyProgress readDaily() const;
    QCoro::Task<bool> writeDaily(PracticeDailyProgress daily) const;

    bool readNextQuestionHintShown() const;
    QCoro::Task<bool> writeNextQuestionHintShown() const;

private:
    // prefix.progress.<mode>.<field>
    QString _key(PracticeMode mode, const QString &field) const;
    // prefix.daily.<field>
    QString _dailyKey(const QString &field) const;
    qint64 _readCount(const QString &key) const;
    std::optional<QDateTime> _readLastPracticeDate() const;

    std::shared_ptr<PreferencesClient> _preferences;
    QString _prefix;
};

namespace detail {

// JSON texts of the stored maps: members in the map's order, no whitespace.
QString encodeSymbolStats(const InsertionOrderedMap<PracticeSymbolProgress> &stats);
QString encodeDailyHistory(const InsertionOrderedMap<PracticeDayProgress> &history);
// Anything but a JSON object reads as an empty map; each member is read forgivingly.
InsertionOrderedMap<PracticeSymbolProgress> decodeSymbolStats(const QString &text);
InsertionOrderedMap<PracticeDayProgress> decodeDailyHistory(const QString &text);

} // namespace detail

} // namespace zavrin
