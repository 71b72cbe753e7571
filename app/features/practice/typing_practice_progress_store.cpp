/*
 * Binds the general practice record store to the tap practice's own key prefix.
 */
#include "typing_practice_progress_store.h"

#include "core/storage/preferences_client.h"

#include <utility>

namespace zavrin {

const QString TypingPracticeProgressStore::keyPrefix = QStringLiteral("typingPractice");

TypingPracticeProgressStore::TypingPracticeProgressStore(std::shared_ptr<PreferencesClient> preferences)
    : detail::PracticeRecordStore(std::move(preferences), keyPrefix)
{
}

QCoro::Task<TypingPracticeProgressStore> TypingPracticeProgressStore::load()
{
    // The store is built only once the client has arrived; an error from the wait leaves through
    // the returned task.
    co_return TypingPracticeProgressStore(co_await PreferencesClient::getInstance());
}

} // namespace zavrin
