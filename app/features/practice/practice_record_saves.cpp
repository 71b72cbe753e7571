/*
 * Starts the writes that follow an answer or a change of mode and lets them run detached. Each
 * write has its own coroutine, whose frame keeps a copy of the store until the write has finished.
 * Record and daily writes pass through a common step that waits for the result and reports a
 * failure, while the hint and mode writes ignore theirs.
 */
#include "practice_record_saves.h"

#include "engine/platform_dispatcher.h"

namespace zavrin::detail {

namespace {

// The store travels by value: the screen may drop its own while the write is under way.
QCoro::Task<> reportFailure(QCoro::Task<bool> write, QPointer<QObject> owner,
                            std::function<void(const QString &)> report, QString key)
{
    const bool ok = co_await std::move(write);
    // The owner is checked after the wait because it may have been destroyed meanwhile, which sets
    // the QPointer to null and keeps the report from being called.
    if (!ok && owner)
        report(key);
}

QCoro::Task<> writeProgress(PracticeProgressStore store, PracticeMode mode, PracticeProgress progress,
                            QPointer<QObject> owner, std::function<void(const QString &)> report, QString key)
{
    co_await reportFailure(store.write(mode, std::move(progress)), owner, std::move(report), std::move(key));
}

QCoro::Task<> writeDaily(PracticeProgressStore store, PracticeDailyProgress daily, QPointer<QObject> owner,
                         std::function<void(const QString &)> report)
{
    co_await reportFailure(store.writeDaily(std::move(daily)), owner, std::move(report),
                           QStringLiteral("saveDailyStreakError"));
}

QCoro::Task<> writeHint(PracticeProgressStore store)
{
    // The result is dropped: a flag that was not stored just reads as not shown next time.
    co_await store.writeNextQuestionHintShown();
}

QCoro::Task<> writeMode(PracticeProgressStore store, PracticeMode mode)
{
    co_await store.writeMode(mode);
}

} // namespace

void startAnswerSaves(const PracticeProgressStore &store, QObject *owner, std::function<void(const QString &)> report,
                      const QString &progressErrorKey, PracticeMode mode, PracticeProgress progress,
                      PracticeDailyProgress daily, bool hintShown)
{
    // The report and the key are copied into the coroutine's parameters, so the caller's own need
    // not outlive this call.
    PlatformDispatcher::runDetached(writeProgress(store, mode, std::move(progress), owner, report, progressErrorKey));
    PlatformDispatcher::runDetached(writeDaily(store, std::move(daily), owner, report));
    // False means there is nothing to save; it does not clear a flag stored earlier.
    if (hintShown)
        PlatformDispatcher::runDetached(writeHint(store));
}

void startModeSave(const PracticeProgressStore &store, PracticeMode mode)
{
    PlatformDispatcher::runDetached(writeMode(store, mode));
}

} // namespace zavrin::detail
