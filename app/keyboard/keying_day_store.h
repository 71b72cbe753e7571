#pragma once

#include "core/keyer/keying_statistics.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace zavrin {

class PreferencesClient;

// A day's keying figures: the marks they were measured on and the statistics' means.
struct KeyingDay {
    QDate date;
    int marks = 0;
    KeyingStatistics statistics;

    // Two sets of figures as one, each weighted by its marks (the day before and a session).
    static KeyingDay combined(const KeyingDay &a, const KeyingDay &b);
    friend bool operator==(const KeyingDay &a, const KeyingDay &b)
    {
        return a.date == b.date && a.marks == b.marks && a.statistics.wpm == b.statistics.wpm
               && a.statistics.dashDotRatio == b.statistics.dashDotRatio;
    }
};

// The keying figures per day, under "keying.days": one line a day, oldest first, at most
// maxDays. A line that does not read is skipped; a value of another type reads as no days.
class KeyingDayStore {
public:
    static const QString daysKey;
    static constexpr int maxDays = 90;

    explicit KeyingDayStore(std::shared_ptr<PreferencesClient> preferences);
    static QCoro::Task<KeyingDayStore> load();

    QList<KeyingDay> readDays() const;
    // Stores the day, replacing the one of the same date. True when stored.
    QCoro::Task<bool> writeDay(KeyingDay day) const;

    static QString _lineOf(const KeyingDay &day);
    static std::optional<KeyingDay> _dayOf(const QString &line);

private:
    std::shared_ptr<PreferencesClient> _preferences;
};

} // namespace zavrin
