#pragma once

#include "practice_daily_progress.h"
#include "practice_progress.h"

#include "core/time/time_source.h"
#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zavrin {

// What the daily streak panel shows of a practice screen's records: the daily streak, the
// selected mode's totals and today's answers against the daily goal. Each practice screen
// keeps one and updates it with every change of its records; the monthly history opens from
// its daily record.
//
// "Today" follows the clock by itself: a timer looks again when the next local day begins (and
// at least once a minute, for a clock that jumps), so a screen left open overnight moves on to
// the new day without an answer.
class PracticeStreakSummary : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each practice screen keeps the summary of its own records.")

    // For the date of the last practice in the display language.
    Q_PROPERTY(zavrin::AppLocalizations *texts READ texts WRITE setTexts NOTIFY changed)

    Q_PROPERTY(qint64 dailyStreak READ dailyStreak NOTIFY changed)
    Q_PROPERTY(qint64 correctCount READ correctCount NOTIFY changed)
    Q_PROPERTY(qint64 wrongCount READ wrongCount NOTIFY changed)
    // The mode's run of right answers.
    Q_PROPERTY(qint64 correctRun READ correctRun NOTIFY changed)
    Q_PROPERTY(int dailyGoal READ dailyGoal CONSTANT)
    Q_PROPERTY(int todayCount READ todayCount NOTIFY changed)
    Q_PROPERTY(int todayAccuracyPercent READ todayAccuracyPercent NOTIFY changed)
    // Today's share of the goal, 0 to 1, and as a whole percent.
    Q_PROPERTY(double goalRatio READ goalRatio NOTIFY changed)
    Q_PROPERTY(int goalPercent READ goalPercent NOTIFY changed)
    Q_PROPERTY(bool goalMet READ goalMet NOTIFY changed)
    // The long date of the last answer; empty before any practice.
    Q_PROPERTY(bool hasPracticed READ hasPracticed NOTIFY changed)
    Q_PROPERTY(QString lastPracticeDateLabel READ lastPracticeDateLabel NOTIFY changed)

public:
    explicit PracticeStreakSummary(QObject *parent = nullptr);
    ~PracticeStreakSummary() override;

    // The clock whose local date is "today": the system clock unless a test gives another.
    void setTimeSource(TimeSource &time);

    // The records shown, with "today" taken from the clock now.
    void update(const PracticeProgress &progress, const PracticeDailyProgress &daily);

    AppLocalizations *texts() const { return _texts; }
    void setTexts(AppLocalizations *texts);

    const PracticeDailyProgress &dailyProgress() const { return _daily; }
    // When "today" was last taken from the clock.
    const QDateTime &now() const { return _now; }

    qint64 dailyStreak() const { return _daily.currentStreak; }
    qint64 correctCount() const { return _progress.correctCount; }
    qint64 wrongCount() const { return _progress.wrongCount; }
    qint64 correctRun() const { return _progress.currentStreak; }
    int dailyGoal() const { return PracticeDailyProgress::dailyGoal; }
    int todayCount() const;
    int todayAccuracyPercent() const { return _today.accuracyPercent(); }
    double goalRatio() const { return _today.completionRatio(PracticeDailyProgress::dailyGoal); }
    int goalPercent() const;
    bool goalMet() const { return _today.answerCount() >= PracticeDailyProgress::dailyGoal; }
    bool hasPracticed() const { return _daily.lastPracticeDate.has_value(); }
    QString lastPracticeDateLabel() const;

public slots:
    // Takes "today" from the clock again (the screen is shown again, or the history opens);
    // the panel changes only when the day has.
    void refresh();

signals:
    void changed();

private:
    // Takes "today" from the clock; true when it is another day than before.
    bool _takeToday();
    // Looks at the clock again when the next local day begins.
    void _watchForTheNextDay();

    TimeSource *_time;
    std::unique_ptr<TimerHandle> _nextDayTimer;
    PracticeProgress _progress;
    PracticeDailyProgress _daily;
    PracticeDayProgress _today;
    QDateTime _now;
    QPointer<AppLocalizations> _texts;
};

} // namespace zavrin
