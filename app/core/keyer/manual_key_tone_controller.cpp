/*
 * Switches the sidetone by changing the volume of a prepared loop. The state lives in a shared
 * KeyToneLoop, which the coroutines and queued actions hold themselves, so they do not depend on
 * the controller staying alive. Press and release set the volume directly, while stop and dispose
 * go through the loop's queue.
 */
#include "manual_key_tone_controller.h"

#include "core/keyer/key_tone_loop.h"
#include "engine/platform_dispatcher.h"

namespace zavrin {

using detail::KeyToneLoop;
using detail::SharedFuture;

const QString ManualKeyToneController::failureReason = QStringLiteral("Manual key audio action failed");

namespace {
QCoro::Task<> completed()
{
    // Gives the plain functions below, which are not coroutines, a finished task to return early.
    co_return;
}
} // namespace

ManualKeyToneController::ManualKeyToneController(std::shared_ptr<KeyToneWorker> worker, QObject *parent)
    : QObject(parent)
    , _loop(std::make_shared<KeyToneLoop>(failureReason, TimeSource::system(), std::move(worker)))
{
}

ManualKeyToneController::~ManualKeyToneController()
{
    // The disposal started here outlives this object: its queued action captures the loop, not the
    // controller.
    if (!_loop->disposed)
        PlatformDispatcher::runDetached(dispose());
}

bool ManualKeyToneController::isPrepared() const
{
    return _loop->prepared;
}

bool ManualKeyToneController::isPressed() const
{
    return _loop->pressed;
}

bool ManualKeyToneController::isDisposed() const
{
    return _loop->disposed;
}

QCoro::Task<> ManualKeyToneController::prepare(MorseAudioSettings settings)
{
    return KeyToneLoop::prepare(_loop, settings).wait();
}

QCoro::Task<> ManualKeyToneController::press(MorseAudioSettings settings)
{
    return _press(_loop, settings);
}

// Static, with the loop passed by value: after a suspension the controller may be gone, but the
// loop is still held.
QCoro::Task<> ManualKeyToneController::_press(std::shared_ptr<KeyToneLoop> loop, MorseAudioSettings settings)
{
    if (loop->disposed)
        co_return;
    // Set before the wait, so that a release arriving during preparation can clear it and the
    // check after the wait then skips the volume call.
    loop->pressed = true;
    const SharedFuture preparation = KeyToneLoop::prepare(loop, settings);
    co_await preparation.wait();
    // Not queued: once prepared, a press is this one volume call.
    if (!loop->disposed && loop->pressed && loop->prepared)
        co_await KeyToneLoop::setVolume(loop, 1.0);
}

QCoro::Task<> ManualKeyToneController::release()
{
    // Cleared even when nothing is prepared yet, because a press still waiting reads this flag.
    _loop->pressed = false;
    if (_loop->disposed || !_loop->prepared)
        return completed();
    return KeyToneLoop::setVolume(_loop, 0.0);
}

QCoro::Task<> ManualKeyToneController::stop()
{
    _loop->pressed = false;
    _loop->forgetPreparation();
    if (_loop->disposed)
        return completed();
    // A preparation still queued gives up instead of marking the stopped loop prepared.
    _loop->_cancelActiveWork();
    const std::shared_ptr<KeyToneLoop> loop = _loop;
    return KeyToneLoop::_enqueue(loop, [loop] { return KeyToneLoop::stopBackend(loop); }).wait();
}

QCoro::Task<> ManualKeyToneController::dispose()
{
    if (_loop->disposed)
        return completed();
    // Set at once rather than in the queued action, so a press that resumes before the backend is
    // disposed no longer touches the volume.
    _loop->disposed = true;
    _loop->pressed = false;
    _loop->forgetPreparation();
    const std::shared_ptr<KeyToneLoop> loop = _loop;
    return KeyToneLoop::_enqueue(loop, [loop] { return KeyToneLoop::disposeBackend(loop); }).wait();
}

} // namespace zavrin
