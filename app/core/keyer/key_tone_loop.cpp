/*
 * Runs key tone actions one after another and keeps a muted loop ready at the wanted frequency.
 * _enqueue() chains an action behind the current tail of the queue and makes a failure-reporting
 * wrapper the new tail, so one failure does not block what follows. Queued work carries the
 * generation it was created under and compares it again after its waits, since _cancelActiveWork()
 * may have advanced it meanwhile. The functions that start work are static and take the shared
 * pointer so that the work itself owns the state.
 */
#include "key_tone_loop.h"

#include "core/diagnostics/crash_reporting.h"

#include <utility>

namespace zavrin::detail {

// The backend is built from the member, because the parameter of the same name has been moved from
// by then; this relies on worker being declared before backend.
KeyToneLoop::KeyToneLoop(QString failureReason, TimeSource &time, std::shared_ptr<KeyToneWorker> worker)
    : failureReason(std::move(failureReason))
    , time(time)
    , worker(std::move(worker))
    , backend(std::make_shared<ManualKeyAudioBackend>(this->worker))
{
}

// Leaves queued actions alone: a preparation already queued still takes effect unless the
// generation is advanced as well.
void KeyToneLoop::forgetPreparation()
{
    prepared = false;
    preparedFrequency.reset();
    preparingFrequency.reset();
    pendingPreparation.reset();
}

void KeyToneLoop::_cancelActiveWork()
{
    // Advanced before the signal fires, so that a wait it ends sees its generation as outdated.
    ++generation;
    // The new signal is in place before the old one wakes anybody, so work resumed by the
    // old one cannot start waiting on it again.
    const std::shared_ptr<CancelSignal> fired = std::exchange(cancelSignal, std::make_shared<CancelSignal>());
    fired->fire();
}

QCoro::Task<> KeyToneLoop::_runAfter(SharedFuture previous, std::function<QCoro::Task<>()> action)
{
    co_await previous.settled();
    co_await action();
}

QCoro::Task<> KeyToneLoop::_reportFailure(SharedFuture action, QString reason)
{
    try {
        co_await action.wait();
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(), reason);
    }
}

SharedFuture KeyToneLoop::_enqueue(const std::shared_ptr<KeyToneLoop> &self, std::function<QCoro::Task<>()> action)
{
    const SharedFuture previous = self->queue;
    SharedFuture result = SharedFuture::of(_runAfter(previous, std::move(action)));
    // The caller gets the future that can fail, while the queue keeps the wrapper that catches the
    // failure.
    self->queue = SharedFuture::of(_reportFailure(result, self->failureReason));
    return result;
}

SharedFuture KeyToneLoop::prepare(const std::shared_ptr<KeyToneLoop> &self, MorseAudioSettings settings)
{
    const int frequency = settings.frequencyHz();
    if (self->disposed || (self->prepared && self->preparedFrequency == frequency))
        return SharedFuture::completed();
    if (self->pendingPreparation && self->preparingFrequency == frequency)
        return *self->pendingPreparation;

    self->preparingFrequency = frequency;
    const int generation = self->generation;
    SharedFuture future = _enqueue(self, [self, settings, generation] {
        return _prepareAction(self, settings, generation);
    });
    self->pendingPreparation = future;
    // Clears the entry only if it is still this future: when 700 Hz is requested while 600 Hz is
    // pending, the end of the 600 Hz preparation must not erase the 700 Hz entry.
    future.whenDone([weak = std::weak_ptr<KeyToneLoop>(self), future] {
        const std::shared_ptr<KeyToneLoop> loop = weak.lock();
        if (loop && loop->pendingPreparation == future) {
            loop->pendingPreparation.reset();
            loop->preparingFrequency.reset();
        }
    });
    return future;
}

QCoro::Task<> KeyToneLoop::_prepareAction(std::shared_ptr<KeyToneLoop> self, MorseAudioSettings settings,
                                          int generation)
{
    if (!self->isCurrent(generation))
        co_return;
    const QByteArray tone = co_await self->worker->synthesize(settings);
    // An empty tone ends the preparation without an error and leaves a loop that is already
    // running untouched.
    if (!self->isCurrent(generation) || tone.isEmpty())
        co_return;
    // Cleared before the old loop stops, so that if stopping or starting fails, the next prepare()
    // does not take the loop for ready.
    self->prepared = false;
    co_await self->backend->stop(); // the old loop and its file go first
    if (!self->isCurrent(generation))
        co_return;
    co_await self->backend->playToneLoop(tone, 0.0);
    if (!self->isCurrent(generation)) {
        // Stopped or released while the loop was starting: no stale loop keeps running.
        co_await self->backend->stop();
        co_return;
    }
    self->prepared = true;
    self->preparedFrequency = settings.frequencyHz();
}

QCoro::Task<bool> KeyToneLoop::_delayFor(std::shared_ptr<KeyToneLoop> self, Microseconds duration, int generation)
{
    // The signal is read here, so callers check their generation first: outdated work would wait
    // on the new signal, which the earlier cancellation does not end.
    if (duration >= Microseconds(1))
        co_await CancelSignal::delay(self->cancelSignal, self->time, duration);
    co_return self->isCurrent(generation);
}

QCoro::Task<> KeyToneLoop::setVolume(std::shared_ptr<KeyToneLoop> self, double volume)
{
    co_await self->backend->setVolume(volume);
}

QCoro::Task<> KeyToneLoop::stopBackend(std::shared_ptr<KeyToneLoop> self)
{
    co_await self->backend->stop();
}

QCoro::Task<> KeyToneLoop::disposeBackend(std::shared_ptr<KeyToneLoop> self)
{
    co_await self->backend->dispose();
}

} // namespace zavrin::detail
