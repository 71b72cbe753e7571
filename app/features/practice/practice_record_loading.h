#pragma once

#include "practice_daily_progress.h"
#include "practice_mode.h"
#include "practice_progress.h"
#include "practice_progress_store.h"

#include <QCoro/QCoroTask>

namespace zavrin {

// What a practice screen reads from its store when it starts.
struct LoadedPracticeRecords {
    PracticeMode mode = defaultPracticeMode; // the stored choice
    PracticeProgress progress;               // of that mode
    PracticeDailyProgress daily;
    bool nextQuestionHintShown = false;
};

namespace detail {

// Reads the records; throws PreferenceTypeError like the store's reads.
LoadedPracticeRecords readPracticeRecords(const PracticeProgressStore &store);

// The same on a worker thread over a snapshot of the store, so that decoding a history that
// grows by a day at a time never holds up the user-interface thread. Resumes on the calling
// thread; fails with the read's error.
QCoro::Task<LoadedPracticeRecords> readPracticeRecordsInBackground(const PracticeProgressStore &store);

} // namespace detail

} // namespace zavrin
