/*
 * Sounds dots and dashes by raising and lowering the volume of a tone loop that runs muted.
 * playMark() calls prepare(), which queues the loop's start if one is needed, and then queues the
 * mark behind it. A mark's turn in the queue covers both its tone and its gap, which is what
 * spaces the marks. stop() and dispose() bypass the queue: they advance the generation, and queued
 * work that finds its own number outdated gives up.
 */
#include "dot_dash_tone_feedback_controller.h"

#include "core/keyer/key_tone_loop.h"
#include "engine/platform_dispatcher.h"

namespace zavrin {

using detail::KeyToneLoop;
using detail::SharedFuture;

const QString DotDashToneFeedbackController::failureReason = QStringLiteral("Dot/dash feedback audio action failed");

namespace {
QCoro::Task<> completed()
{
    co_return;
}
} // namespace

DotDashToneFeedbackController::DotDashToneFeedbackController(TimeSource &time, std::shared_ptr<KeyToneWorker> worker,
                                                             QObject *parent)
    : QObject(parent)
    , _loop(std::make_shared<KeyToneLoop>(failureReason, time, std::move(worker)))
{
}

DotDashToneFeedbackController::~DotDashToneFeedbackController()
{
    // The detached task holds the loop state, not this object, so it can finish after the
    // controller is gone.
    if (!_loop->disposed)
        PlatformDispatcher::runDetached(dispose());
}

bool DotDashToneFeedbackController::isPrepared() const
{
    return _loop->prepared;
}

bool DotDashToneFeedbackController::isDisposed() const
{
    return _loop->disposed;
}

QCoro::Task<> DotDashToneFeedbackController::prepare(MorseAudioSettings settings)
{
    return KeyToneLoop::prepare(_loop, settings).wait();
}

QCoro::Task<> DotDashToneFeedbackController::playMark(QString mark, MorseAudioSettings settings)
{
    if (_loop->disposed)
        return completed();
    // With a 60 ms unit, "-" sounds for 3 * 60 = 180 ms and, with its gap, holds the queue for 240
    // ms.
    const int units = mark == u"." ? 1 : mark == u"-" ? 3 : 0;
    if (units == 0)
        return completed();
    const Microseconds unit = settings.timing().unit;
    // Read now rather than when the mark's turn comes, so that a stop() in between makes the mark
    // outdated.
    const int generation = _loop->generation;
    const SharedFuture preparation = KeyToneLoop::prepare(_loop, settings);
    const std::shared_ptr<KeyToneLoop> loop = _loop;
    return KeyToneLoop::_enqueue(loop, [loop, preparation, duration = units * unit, unit, generation] {
               return _markAction(loop, preparation, duration, unit, generation);
           })
        .wait();
}

QCoro::Task<> DotDashToneFeedbackController::_markAction(std::shared_ptr<KeyToneLoop> loop, SharedFuture preparation,
                                                         Microseconds duration, Microseconds gap, int generation)
{
    // A failed preparation throws here and fails the mark too; one that gave up quietly is caught
    // by the check of prepared.
    co_await preparation.wait();
    if (!loop->isCurrent(generation) || !loop->prepared)
        co_return;
    co_await KeyToneLoop::setVolume(loop, 1.0);
    // A stop() may have run while the volume call was pending.
    if (!loop->isCurrent(generation))
        co_return;
    const bool sounded = co_await KeyToneLoop::_delayFor(loop, duration, generation);
    if (!sounded)
        co_return; // stopped: the stop silences the player itself
    co_await KeyToneLoop::setVolume(loop, 0.0);
    if (loop->isCurrent(generation))
        co_await KeyToneLoop::_delayFor(loop, gap, generation);
}

QCoro::Task<> DotDashToneFeedbackController::stop()
{
    _loop->_cancelActiveWork();
    _loop->forgetPreparation();
    if (_loop->disposed)
        return completed();
    // Not queued: the sound ends now, whatever marks are waiting.
    return KeyToneLoop::stopBackend(_loop);
}

QCoro::Task<> DotDashToneFeedbackController::dispose()
{
    if (_loop->disposed)
        return completed();
    // Set before the cancellation, so that work it wakes already finds the loop disposed.
    _loop->disposed = true;
    _loop->_cancelActiveWork();
    _loop->forgetPreparation();
    return KeyToneLoop::disposeBackend(_loop);
}

} // namespace zavrin
