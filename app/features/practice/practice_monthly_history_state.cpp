/*
 * Drives a month calendar and a chosen day over its own copy of a daily record. open fixes the
 * record, today and the current month; changeMonth and selectDay then move within those limits.
 * Whatever sets _visibleMonth must rebuild _cells before emitting monthChanged, because days reads
 * the cells, and then choose a day. Labels come from _texts, with plain fallbacks while it is
 * null.
 */
#include "practice_monthly_history_state.h"

#include "practice_date.h"
#include "practice_streak_summary.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace zavrin {

namespace {

// Midnight UTC is the form dateOnly gives too, so months and days compare directly.
QDateTime firstOfMonth(const QDate &day)
{
    return QDateTime(QDate(day.year(), day.month(), 1), QTime(0, 0), Qt::UTC);
}

int clampedCount(const PracticeDayProgress &progress)
{
    // The total is a qint64 and may exceed an int; it is capped before the cast so that it cannot
    // turn into a wrong number.
    return int(std::min<qint64>(progress.answerCount(), std::numeric_limits<int>::max()));
}

} // namespace

PracticeMonthlyHistoryState::PracticeMonthlyHistoryState(QObject *parent) : QObject(parent)
{
    // Gives the getters a valid month and selection before a real record is opened.
    open(PracticeDailyProgress{}, QDateTime::currentDateTime());
}

void PracticeMonthlyHistoryState::setTexts(AppLocalizations *texts)
{
    if (_texts == texts)
        return;
    _texts = texts;
    emit textsChanged();
    // The month title, the day cells and the selected date's label hold translated text but notify
    // through these two signals, so a language change must raise them although the dates stay the
    // same.
    emit monthChanged();
    emit selectionChanged();
}

void PracticeMonthlyHistoryState::open(PracticeStreakSummary *source)
{
    if (!source)
        return;
    // At the time of opening, not of the screen's last change, which may be days ago.
    source->refresh();
    open(source->dailyProgress(), source->now());
}

void PracticeMonthlyHistoryState::open(const PracticeDailyProgress &daily, const QDateTime &now)
{
    _daily = daily;
    _today = detail::dateOnly(now);
    _currentMonth = firstOfMonth(_today.date());
    _visibleMonth = _currentMonth;
    _cells = _daily.monthDays(_visibleMonth);
    emit monthChanged();
    _setSelectedDate(_today);
}

// _visibleMonth is a first day, so adding months never has to shorten the date. If today is in
// May, moving 3 on from March reaches June, and the minimum brings it back to May.
void PracticeMonthlyHistoryState::changeMonth(int delta)
{
    // The calendar shows what was practised: there is nothing to see in months to come.
    _visibleMonth = std::min(firstOfMonth(_visibleMonth.date().addMonths(delta)), _currentMonth);
    _cells = _daily.monthDays(_visibleMonth);
    emit monthChanged();
    // The first of a month no later than today's is never in the future, so this keeps to the rule
    // selectDay applies.
    _setSelectedDate(_visibleMonth);
}

void PracticeMonthlyHistoryState::selectDay(int index)
{
    // The bounds are tested first because the later conditions read the cell.
    if (index < 0 || index >= _cells.size() || !_cells[index].isCurrentMonth || _cells[index].date > _today)
        return;
    _setSelectedDate(_cells[index].date);
}

void PracticeMonthlyHistoryState::_setSelectedDate(const QDateTime &date)
{
    _selectedDate = date;
    _selectedProgress = _daily.dayProgress(date);
    emit selectionChanged();
}

QString PracticeMonthlyHistoryState::monthTitle() const
{
    // _texts is a QPointer and turns null if the localizations object is destroyed, so each use
    // needs a fallback.
    return _texts ? _texts->monthLabel(_visibleMonth.date()) : _visibleMonth.date().toString(Qt::ISODate);
}

QStringList PracticeMonthlyHistoryState::weekdayNames() const
{
    const QLocale locale = _texts ? QLocale(_texts->localeName()) : QLocale();
    QStringList names;
    // Qt numbers Monday 1 and Sunday 7, which matches the column order of monthDays.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        names.append(locale.standaloneDayName(day, QLocale::NarrowFormat));
    return names;
}

QVariantList PracticeMonthlyHistoryState::days() const
{
    QVariantList days;
    days.reserve(_cells.size());
    for (const PracticeMonthDaySummary &cell : _cells) {
        const int count = clampedCount(cell.progress);
        const int percent = cell.progress.accuracyPercent();
        const bool future = cell.date > _today;
        // The first match wins: a neighbouring month's day is "outside" even when it has answers
        // or lies ahead. Within the month, 20 answers give "goalMet", 19 "practised" and 0
        // "empty".
        const QString look = !cell.isCurrentMonth                       ? QStringLiteral("outside")
                             : future                                    ? QStringLiteral("future")
                             : count >= PracticeDailyProgress::dailyGoal ? QStringLiteral("goalMet")
                             : count >= 1                                ? QStringLiteral("practised")
                                                                         : QStringLiteral("empty");
        QString toolTip;
        QString accessibleName;
        // A day to come has no answers to tell, so both texts hold just the date.
        if (_texts && future) {
            toolTip = accessibleName = _texts->shortDateLabel(cell.date.date());
        } else if (_texts) {
            const QString date = _texts->shortDateLabel(cell.date.date());
            const QString answers = _texts->answerCount(count) + QStringLiteral(", ") + _texts->percentCorrect(percent);
            toolTip = date + QStringLiteral(": ") + answers;
            accessibleName = date + QStringLiteral(", ") + answers;
        }
        days.append(QVariantMap{
            {QStringLiteral("dayLabel"), _texts ? _texts->number(cell.date.date().day()) : cell.dayLabel},
            {QStringLiteral("count"), count},
            {QStringLiteral("correct"), cell.progress.correct},
            {QStringLiteral("wrong"), cell.progress.wrong},
            {QStringLiteral("percent"), percent},
            {QStringLiteral("inMonth"), cell.isCurrentMonth},
            {QStringLiteral("future"), future},
            {QStringLiteral("look"), look},
            {QStringLiteral("toolTip"), toolTip},
            {QStringLiteral("accessibleName"), accessibleName},
        });
    }
    return days;
}

int PracticeMonthlyHistoryState::selectedIndex() const
{
    for (qsizetype i = 0; i < _cells.size(); ++i) {
        if (_cells[i].date.date() == _selectedDate.date())
            return int(i);
    }
    // Can happen while monthChanged is being handled: the cells are already new, but the selection
    // is replaced only afterwards.
    return -1;
}

QString PracticeMonthlyHistoryState::selectedDateLabel() const
{
    return _texts ? _texts->longDateLabel(_selectedDate.date()) : _selectedDate.date().toString(Qt::ISODate);
}

int PracticeMonthlyHistoryState::selectedCount() const
{
    return clampedCount(_selectedProgress);
}

} // namespace zavrin
