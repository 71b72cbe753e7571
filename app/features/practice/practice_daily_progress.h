#pragma once

#include "insertion_ordered_map.h"
#include "practice_day_progress.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zavrin {

// One cell of a month calendar.
struct PracticeMonthDaySummary {
    QDateTime date; // a calendar date (midnight UTC of the day)
    PracticeDayProgress progress;
    bool isCurrentMonth = false;
    QString dayLabel; // day of the month, no leading zero

    friend bool operator==(const PracticeMonthDaySummary &, const PracticeMonthDaySummary &) = default;
};

// The daily record of one kind of practice, shared by all its modes: answers per calendar day
// and the run of consecutive practice days.
struct PracticeDailyProgress {
    static constexpr int dailyGoal = 20; // answers a day

    qint64 currentStreak = 0; // consecutive practice days ending on lastPracticeDate
    qint64 bestStreak = 0;
    std::optional<QDateTime> lastPracticeDate; // a calendar date (midnight UTC of the day)
    // Date key to that day's answers, in the order the days were first practised.
    InsertionOrderedMap<PracticeDayProgress> history;

    // Counts an answer given at now (the device's local time) for that day; right or wrong,
    // any answer counts the day for the streak.
    [[nodiscard]] PracticeDailyProgress recordPractice(const QDateTime &now, bool isCorrect) const;

    // The answers of the day of the moment; 0 and 0 when there are none.
    PracticeDayProgress dayProgress(const QDateTime &moment) const;

    // The cells of the calendar of the month holding the given date: whole weeks from Monday,
    // with the neighbouring months' days before and after.
    QList<PracticeMonthDaySummary> monthDays(const QDateTime &month) const;

    friend bool operator==(const PracticeDailyProgress &, const PracticeDailyProgress &) = default;
};

} // namespace zavrin
