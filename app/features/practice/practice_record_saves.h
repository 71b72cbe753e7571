#pragma once

#include "practice_daily_progress.h"
#include "practice_mode.h"
#include "practice_progress.h"
#include "practice_progress_store.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace zavrin::detail {

// What a practice screen saves after an answer: the mode's record, the daily record and, when
// the after-answer hint has just been shown for the first time, its flag. The writes start
// together and nobody waits for them. While `owner` exists, `report` hears the text key of
// each write that failed: progressErrorKey for the record, "saveDailyStreakError" for the day.
void startAnswerSaves(const PracticeProgressStore &store, QObject *owner, std::function<void(const QString &)> report,
                      const QString &progressErrorKey, PracticeMode mode, PracticeProgress progress,
                      PracticeDailyProgress daily, bool hintShown);

// The selected mode, without a message: a mode that is not kept only means the default next time.
void startModeSave(const PracticeProgressStore &store, PracticeMode mode);

} // namespace zavrin::detail
