#pragma once

#include "practice_record_store.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace zavrin {

// The tap practice record in the preferences store, under "typingPractice.": the same record
// and rules as the listening store, kept apart from it.
class TypingPracticeProgressStore : public detail::PracticeRecordStore {
public:
    static const QString keyPrefix;

    explicit TypingPracticeProgressStore(std::shared_ptr<PreferencesClient> preferences);

    // A store over the shared preferences instance; fails with the platform's error when the
    // preferences store cannot be opened.
    static QCoro::Task<TypingPracticeProgressStore> load();
};

} // namespace zavrin
