#pragma once

#include "practice_daily_progress.h"
#include "practice_mode.h"
#include "practice_progress.h"
#include "practice_record_store.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace zavrin {

// What a practice screen reads from its store when it starts.
struct LoadedPracticeRecords {
    PracticeMode mode = defaultPracticeMode; // the stored choice
    PracticeProgress progress;               // of that mode
    // Of the default mode as well, when the stored mode is another one: answers given while
    // the records were loading belong to the default mode's record.
    std::optional<PracticeProgress> defaultModeProgress;
    PracticeDailyProgress daily;
    bool nextQuestionHintShown = false;

    // The record of the default mode, whichever mode is stored.
    const PracticeProgress &progressOfDefaultMode() const
    {
        return defaultModeProgress ? *defaultModeProgress : progress;
    }
};

namespace detail {

// Reads the records; throws PreferenceTypeError like the store's reads.
LoadedPracticeRecords readPracticeRecords(const PracticeRecordStore &store);

// The same on a worker thread over a snapshot of the store, so that decoding a history that
// grows by a day at a time never holds up the user-interface thread. Resumes on the calling
// thread; fails with the read's error.
QCoro::Task<LoadedPracticeRecords> readPracticeRecordsInBackground(const PracticeRecordStore &store);

} // namespace detail

} // namespace zavrin
