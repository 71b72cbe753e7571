#pragma once

#include "practice_record_store.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace zavrin {

// The listening practice record in the preferences store, under "practice.".
class PracticeProgressStore : public detail::PracticeRecordStore {
public:
    static const QString keyPrefix;

    explicit PracticeProgressStore(std::shared_ptr<PreferencesClient> preferences);

    // A store over the shared preferences instance; fails with the platform's error when the
    // preferences store cannot be opened.
    static QCoro::Task<PracticeProgressStore> load();
};

} // namespace zavrin
