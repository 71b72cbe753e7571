#include "practice_streak_summary.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace zavrin {

namespace {

// The longest wait before the clock is read again. Timers run on the monotonic clock, which
// stands still while the machine sleeps and does not follow a change of the wall clock; the
// next day is then noticed this long after it began, at the latest.
constexpr Microseconds longestWait = std::chrono::minutes(1);
// The shortest wait: a timer that fired a little before midnight looks again just after it.
constexpr Microseconds shortestWait = std::chrono::milliseconds(1);

} // namespace

PracticeStreakSummary::PracticeStreakSummary(QObject *parent)
    : QObject(parent)
    , _time(&TimeSource::system())
    , _now(_time->currentDateTime())
{
    _watchForTheNextDay();
}

PracticeStreakSummary::~PracticeStreakSummary() = default;

void PracticeStreakSummary::setTimeSource(TimeSource &time)
{
    _time = &time;
    if (_takeToday())
        emit changed();
    _watchForTheNextDay();
}

void PracticeStreakSummary::update(const PracticeProgress &progress, const PracticeDailyProgress &daily)
{
    _progress = progress;
    _daily = daily;
    _takeToday();
    emit changed();
}

void PracticeStreakSummary::refresh()
{
    if (_takeToday())
        emit changed();
    // After a jump of the clock the day ends at another time than the timer waits for.
    _watchForTheNextDay();
}

bool PracticeStreakSummary::_takeToday()
{
    const QDateTime now = _time->currentDateTime();
    const bool anotherDay = now.date() != _now.date();
    _now = now;
    _today = _daily.dayProgress(now);
    return anotherDay;
}

void PracticeStreakSummary::_watchForTheNextDay()
{
    const QDateTime now = _time->currentDateTime();
    // The first moment of tomorrow in local time. Measured as elapsed time, so that a day a
    // daylight-saving change makes 23 or 25 hours long ends at its midnight; where a change
    // skips midnight itself, the day begins when the clock resumes.
    const QDateTime tomorrow = now.date().addDays(1).startOfDay();
    Microseconds wait = longestWait;
    if (tomorrow.isValid())
        wait = std::clamp(Microseconds(std::chrono::milliseconds(now.msecsTo(tomorrow))), shortestWait, longestWait);
    // The handle goes with the summary, and the timer with it.
    _nextDayTimer = _time->startTimer(wait, [this] { refresh(); });
}

void PracticeStreakSummary::setTexts(AppLocalizations *texts)
{
    if (_texts == texts)
        return;
    _texts = texts;
    emit changed();
}

int PracticeStreakSummary::todayCount() const
{
    return int(std::min<qint64>(_today.answerCount(), std::numeric_limits<int>::max()));
}

int PracticeStreakSummary::goalPercent() const
{
    return int(std::lround(100.0 * goalRatio()));
}

QString PracticeStreakSummary::lastPracticeDateLabel() const
{
    if (!_daily.lastPracticeDate || !_texts)
        return {};
    return _texts->longDateLabel(_daily.lastPracticeDate->date());
}

} // namespace zavrin
