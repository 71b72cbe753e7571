/*
 * Reduces preference writes to one bool; a std::exception from a single write becomes false.
 */
#include "core/storage/preference_writes.h"

#include <exception>
#include <utility>

namespace zavrin {

QCoro::Task<bool> preferenceStored(QCoro::Task<bool> operation)
{
    try {
        co_return co_await std::move(operation);
    } catch (const std::exception &) {
        co_return false;
    }
}

QCoro::Task<bool> allPreferencesStored(std::vector<QCoro::Task<bool>> operations)
{
    bool all = true;
    // The await stands left of &&, so an earlier false cannot skip it.
    for (QCoro::Task<bool> &operation : operations)
        all = (co_await std::move(operation)) && all;
    co_return all;
}

} // namespace zavrin
