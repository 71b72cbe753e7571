#include "practice_streak_summary.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zavrin {

PracticeStreakSummary::PracticeStreakSummary(QObject *parent) : QObject(parent), _now(QDateTime::currentDateTime())
{
}

void PracticeStreakSummary::update(const PracticeProgress &progress, const PracticeDailyProgress &daily,
                                   const QDateTime &now)
{
    _progress = progress;
    _daily = daily;
    _now = now;
    _today = _daily.dayProgress(now);
    emit changed();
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
