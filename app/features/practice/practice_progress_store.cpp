#include "practice_progress_store.h"

#include "core/storage/preferences_client.h"

#include <utility>

namespace zavrin {

const QString PracticeProgressStore::keyPrefix = QStringLiteral("practice");

PracticeProgressStore::PracticeProgressStore(std::shared_ptr<PreferencesClient> preferences)
    : detail::PracticeRecordStore(std::move(preferences), keyPrefix)
{
}

QCoro::Task<PracticeProgressStore> PracticeProgressStore::load()
{
    co_return PracticeProgressStore(co_await PreferencesClient::getInstance());
}

} // namespace zavrin
