/*
 * Updates a daily practice record and lays it out as calendar cells. recordPractice changes a copy
 * and returns it, leaving the original as it was. Writing and lookup both build their key with
 * dateOnly and formatDate, so they must stay in step.
 */
#include "practice_daily_progress.h"

#include "practice_date.h"

#include <algorithm>

namespace zavrin {

PracticeDailyProgress PracticeDailyProgress::recordPractice(const QDateTime &now, bool isCorrect) const
{
    const QDateTime today = detail::dateOnly(now);
    const QString todayKey = detail::formatDate(today);

    PracticeDailyProgress next = *this;
    next.history.insertOrAssign(todayKey, history.value(todayKey).recordAnswer(isCorrect));

    const std::optional<QDateTime> last =
        lastPracticeDate ? std::optional(detail::dateOnly(*lastPracticeDate)) : std::nullopt;
    // The streak moves once a day; further answers that day only add to the history.
    if (last == today)
        return next;

    // A gap, no earlier day, or a day before the last one (the clock was set back) starts over.
    const bool continues = last && last->date().daysTo(today.date()) == 1;
    // With a streak of 3 last extended on 4 May, an answer on 5 May gives 4, and one on 7 May
    // gives 1.
    next.currentStreak = continues ? detail::incrementedCount(currentStreak) : 1;
    next.bestStreak = std::max(bestStreak, next.currentStreak);
    next.lastPracticeDate = today;
    return next;
}

PracticeDayProgress PracticeDailyProgress::dayProgress(const QDateTime &moment) const
{
    return history.value(detail::formatDate(detail::dateOnly(moment)));
}

QList<PracticeMonthDaySummary> PracticeDailyProgress::monthDays(const QDateTime &month) const
{
    const QDate first(month.date().year(), month.date().month(), 1);
    const QDate next = first.addMonths(1);
    const qint64 days = first.daysTo(next);
    const int leading = first.dayOfWeek() - 1; // weeks start on Monday
    const QDate start = first.addDays(-leading);
    // Rounds up to whole weeks: 31 days after 5 leading ones give 42 / 7 * 7 = 42 cells, and 28
    // days after none give 34 / 7 * 7 = 28.
    const qint64 count = (days + leading + 6) / 7 * 7;

    QList<PracticeMonthDaySummary> cells;
    cells.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const QDate day = start.addDays(i);
        const QDateTime date(day, QTime(0, 0), Qt::UTC);
        cells.append({date, dayProgress(date),
                      day.year() == first.year() && day.month() == first.month(),
                      QString::number(day.day())});
    }
    return cells;
}

} // namespace zavrin
