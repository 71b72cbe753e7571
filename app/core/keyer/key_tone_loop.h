#pragma once

#include "core/keyer/key_tone_worker.h"
#include "core/keyer/manual_key_audio_backend.h"
#include "core/keyer/shared_future.h"
#include "core/morse/morse_audio_settings.h"
#include "core/time/time_source.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zavrin::detail {

// What both key tone controllers share: a muted loop prepared at one frequency on a backend
// of their own, the queue that keeps their actions in order, and the generation that
// cancellation advances so that stale queued work gives up. The controllers hold it by
// shared pointer and so does every piece of their work in flight, which therefore never
// outlives its state; after disposal the work finds `disposed` set and stops.
class KeyToneLoop {
public:
    KeyToneLoop(QString failureReason, TimeSource &time, std::shared_ptr<KeyToneWorker> worker);

    // The crash-reporting reason of a failed queued action.
    const QString failureReason;
    TimeSource &time;
    const std::shared_ptr<KeyToneWorker> worker;
    const std::shared_ptr<ManualKeyAudioBackend> backend;

    SharedFuture queue = SharedFuture::completed();
    std::optional<SharedFuture> pendingPreparation;
    std::optional<int> preparedFrequency; // Hz of the running loop
    std::optional<int> preparingFrequency; // Hz of the pending preparation
    bool prepared = false; // a muted loop at preparedFrequency is running
    bool pressed = false; // the manual key is down (manual key controller only)
    bool disposed = false;
    int generation = 0;
    std::shared_ptr<CancelSignal> cancelSignal = std::make_shared<CancelSignal>();

    bool isCurrent(int work) const { return !disposed && work == generation; }
    // Forgets the loop and any preparation in progress.
    void forgetPreparation();
    // Advances the generation and ends every cancellable wait at once.
    void _cancelActiveWork();

    // Runs the action after every action queued before it has finished, successfully or
    // not. The returned future fails when the action fails; the queue itself reports the
    // failure and goes on.
    static SharedFuture _enqueue(const std::shared_ptr<KeyToneLoop> &self, std::function<QCoro::Task<>()> action);
    // Makes sure a muted loop at the settings' frequency runs; free when it already does,
    // and shared with a preparation for the same frequency still in progress.
    static SharedFuture prepare(const std::shared_ptr<KeyToneLoop> &self, MorseAudioSettings settings);
    // Waits for the duration unless cancelled first. True when the work of that generation
    // may go on.
    static QCoro::Task<bool> _delayFor(std::shared_ptr<KeyToneLoop> self, Microseconds duration, int generation);

    // The backend's calls, keeping this state (and so the backend) alive until they finish,
    // whatever becomes of the controller meanwhile.
    static QCoro::Task<> setVolume(std::shared_ptr<KeyToneLoop> self, double volume);
    static QCoro::Task<> stopBackend(std::shared_ptr<KeyToneLoop> self);
    static QCoro::Task<> disposeBackend(std::shared_ptr<KeyToneLoop> self);

private:
    static QCoro::Task<> _prepareAction(std::shared_ptr<KeyToneLoop> self, MorseAudioSettings settings, int generation);
    static QCoro::Task<> _runAfter(SharedFuture previous, std::function<QCoro::Task<>()> action);
    static QCoro::Task<> _reportFailure(SharedFuture action, QString reason);
};

} // namespace zavrin::detail
