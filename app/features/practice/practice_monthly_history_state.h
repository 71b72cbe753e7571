#pragma once

#include "practice_daily_progress.h"
#include "practice_streak_summary.h"

#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zavrin {

// The monthly history sheet's state: a calendar of one month of a daily record, weeks from
// Monday, and the details of one chosen day. It shows the record as it was when the sheet
// opened; answers given meanwhile change nothing until the next opening.
class PracticeMonthlyHistoryState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The display language: month title, weekday names, dates and tooltips.
    Q_PROPERTY(zavrin::AppLocalizations *texts READ texts WRITE setTexts NOTIFY textsChanged)

    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY monthChanged)
    // Narrow names, Monday first.
    Q_PROPERTY(QStringList weekdayNames READ weekdayNames NOTIFY textsChanged)
    // One map per calendar cell, in order: dayLabel, count, correct, wrong, percent, inMonth,
    // future (after today: no answers shown, cannot be chosen), look ("outside", "future",
    // "goalMet", "practised" or "empty"), toolTip, accessibleName.
    Q_PROPERTY(QVariantList days READ days NOTIFY monthChanged)
    // The month shown is before today's: the calendar can move on. It never goes past today's.
    Q_PROPERTY(bool hasNextMonth READ hasNextMonth NOTIFY monthChanged)

    // The chosen day: its index among days, its long date and its answers.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedDateLabel READ selectedDateLabel NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(qint64 selectedCorrect READ selectedCorrect NOTIFY selectionChanged)
    Q_PROPERTY(qint64 selectedWrong READ selectedWrong NOTIFY selectionChanged)
    Q_PROPERTY(int selectedAccuracyPercent READ selectedAccuracyPercent NOTIFY selectionChanged)
    Q_PROPERTY(double selectedGoalRatio READ selectedGoalRatio NOTIFY selectionChanged)
    Q_PROPERTY(bool selectedGoalMet READ selectedGoalMet NOTIFY selectionChanged)
    Q_PROPERTY(int dailyGoal READ dailyGoal CONSTANT)

public:
    explicit PracticeMonthlyHistoryState(QObject *parent = nullptr);

    AppLocalizations *texts() const { return _texts; }
    void setTexts(AppLocalizations *texts);

    // Shows the record from the month and day of now (the device's local time).
    void open(const PracticeDailyProgress &daily, const QDateTime &now);

    // The first day of the month shown and the chosen day, as calendar dates.
    const QDateTime &visibleMonth() const { return _visibleMonth; }
    const QDateTime &selectedDate() const { return _selectedDate; }
    const QList<PracticeMonthDaySummary> &cells() const { return _cells; }

    QString monthTitle() const;
    QStringList weekdayNames() const;
    QVariantList days() const;
    bool hasNextMonth() const { return _visibleMonth < _currentMonth; }
    int selectedIndex() const;
    QString selectedDateLabel() const;
    int selectedCount() const;
    qint64 selectedCorrect() const { return _selectedProgress.correct; }
    qint64 selectedWrong() const { return _selectedProgress.wrong; }
    int selectedAccuracyPercent() const { return _selectedProgress.accuracyPercent(); }
    double selectedGoalRatio() const { return _selectedProgress.completionRatio(dailyGoal()); }
    bool selectedGoalMet() const { return _selectedProgress.answerCount() >= dailyGoal(); }
    int dailyGoal() const { return PracticeDailyProgress::dailyGoal; }

public slots:
    // From the summary's daily record, on the current day of its clock (which brings the
    // summary's "today" up to date too).
    void open(zavrin::PracticeStreakSummary *source);
    // Moves by delta months, back as far as asked but forward no further than today's month,
    // and chooses its first day.
    void changeMonth(int delta);
    // Chooses the day of a cell of the month shown; a day of a neighbouring month or after
    // today does nothing.
    void selectDay(int index);

signals:
    void textsChanged();
    void monthChanged();
    void selectionChanged();

private:
    void _setSelectedDate(const QDateTime &date);

    QPointer<AppLocalizations> _texts;
    PracticeDailyProgress _daily;
    QDateTime _today;
    QDateTime _currentMonth;
    QDateTime _visibleMonth;
    QDateTime _selectedDate;
    PracticeDayProgress _selectedProgress;
    QList<PracticeMonthDaySummary> _cells;
};

} // namespace zavrin
