/*
 * Loads the records a practice screen starts with, either directly or on the global thread pool.
 * The background path reads from a snapshot and hands back either the records or the caught
 * exception through a promise, and the waiting coroutine then returns or rethrows it.
 */
#include "practice_record_loading.h"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <QCoro/QCoroFuture>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace zavrin::detail {

LoadedPracticeRecords readPracticeRecords(const PracticeProgressStore &store)
{
    LoadedPracticeRecords records;
    records.mode = store.readMode();
    // Needs the mode read just above, since progress is stored per mode.
    records.progress = store.read(records.mode);
    records.daily = store.readDaily();
    records.nextQuestionHintShown = store.readNextQuestionHintShown();
    return records;
}

namespace {

struct ReadOutcome {
    std::optional<LoadedPracticeRecords> records;
    std::exception_ptr failure;
};

} // namespace

QCoro::Task<LoadedPracticeRecords> readPracticeRecordsInBackground(const PracticeProgressStore &store)
{
    // QPromise can be moved but not copied, so a shared pointer lets the job and this coroutine
    // both hold it.
    auto promise = std::make_shared<QPromise<ReadOutcome>>();
    QFuture<ReadOutcome> future = promise->future();
    promise->start();
    // The capture takes the snapshot on the calling thread, before the job is queued.
    QThreadPool::globalInstance()->start([promise, snapshot = store.snapshot()] {
        ReadOutcome outcome;
        try {
            outcome.records = readPracticeRecords(snapshot);
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        promise->addResult(std::move(outcome));
        promise->finish();
    });
    co_await future;
    ReadOutcome outcome = future.takeResult();
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return std::move(*outcome.records);
}

} // namespace zavrin::detail
