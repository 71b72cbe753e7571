/*
 * Plays Morse vibrations one after another. The controller cuts a duration to its limit and
 * enqueues it; the queue sends one request at a time over the method channel and falls back to a
 * haptic when the reply is not true. Each start sets a timer for the requested duration, and when
 * it ends the timer notes the earliest next start and schedules again, so the pace follows the
 * requests and not the channel's replies. Controllers built without a queue share one static
 * queue, so stopping through one of them also drops what the others queued.
 */
#include "morse_vibration_controller.h"

#include "engine/method_channel.h"

namespace zavrin {

using namespace std::chrono_literals;

QString morseVibrationMarkName(MorseVibrationMark mark)
{
    return mark == MorseVibrationMark::dot ? QStringLiteral("dot") : QStringLiteral("dash");
}

namespace detail {

MorseVibrationQueue::MorseVibrationQueue(TimeSource &time, HapticFeedback &haptics, QString channel)
    : _time(time)
    , _haptics(haptics)
    , _channel(std::move(channel))
{
}

void MorseVibrationQueue::enqueue(MorseVibrationRequest request)
{
    _pending.push_back(request);
    _scheduleNext();
}

void MorseVibrationQueue::_scheduleNext()
{
    // Nothing to do in three cases: the running request's timer will call back here, an empty
    // queue is woken by the next enqueue, and an active gap timer will start the front request
    // itself.
    if (_busy || _pending.empty() || (_gapTimer && _gapTimer->isActive()))
        return;
    const Microseconds now = _time.now();
    // A 200 ms mark started at 0 sets _nextStart to 260 ms: a request arriving at 230 ms waits 30
    // ms, one arriving at 300 ms starts at once.
    if (_nextStart && *_nextStart > now) {
        _gapTimer = _time.startTimer(*_nextStart - now, [this] {
            _gapTimer.reset();
            _startNext();
        });
        return;
    }
    _startNext();
}

void MorseVibrationQueue::_startNext()
{
    if (_busy || _pending.empty())
        return;
    const MorseVibrationRequest request = _pending.front();
    _pending.pop_front();
    // Remembered by the timer callback: resetQueueState raises _generation, so a callback from
    // before a reset cannot clear the busy state of a newer request.
    const int generation = _generation;
    _busy = true;
    // Fire and forget: a failing vibration must not stall the queue.
    [](MorseVibrationQueue *queue, MorseVibrationRequest request) -> QCoro::Task<> {
        // Queue and request come in as parameters because the coroutine frame keeps those;
        // captures would be gone with the temporary lambda after the first suspension.
        try {
            co_await queue->_playNow(request);
        } catch (...) {
        }
    }(this, request);
    _activeTimer = _time.startTimer(request.duration, [this, generation] {
        if (generation != _generation)
            return;
        _activeTimer.reset();
        _busy = false;
        _nextStart = _time.now() + minimumGap;
        _scheduleNext();
    });
}

void MorseVibrationQueue::resetQueueState()
{
    ++_generation;
    _pending.clear();
    _gapTimer.reset();
    _activeTimer.reset();
    _busy = false;
    // With no earliest start left, the first request after a reset does not wait out a gap.
    _nextStart.reset();
}

QCoro::Task<> MorseVibrationQueue::_playNow(MorseVibrationRequest request)
{
    // The cast drops fractions, so 400 µs becomes 0 and the clamp raises it to 1 ms. The upper
    // bound also covers requests enqueued without passing through the controller.
    const qint64 durationMs = std::clamp<qint64>(
        std::chrono::duration_cast<std::chrono::milliseconds>(request.duration).count(), 1, 1000);
    QVariantMap arguments{{QStringLiteral("durationMs"), durationMs}};
    if (request.mark)
        arguments.insert(QStringLiteral("mark"), morseVibrationMarkName(*request.mark));

    bool vibrated = false;
    try {
        const QVariant result = co_await MethodChannel(_channel).invokeMethod(QStringLiteral("vibrate"), arguments);
        // Only a boolean true counts as vibrated; a null reply or a text leads to the haptic, as
        // do the two exceptions caught below.
        vibrated = result.typeId() == QMetaType::Bool && result.toBool();
    } catch (const MissingPluginException &) {
    } catch (const PlatformException &) {
    }
    if (vibrated)
        co_return;

    // No motor answered: a haptic of about the same weight instead.
    const bool longFeedback = request.mark ? *request.mark == MorseVibrationMark::dash : request.duration >= 120ms;
    // A mark decides by itself, so a 200 ms dot still gets the short tap. Without one the duration
    // decides: 119 ms taps, 120 ms gives the long vibration.
    if (longFeedback)
        _haptics.vibrate();
    else
        _haptics.heavyImpact();
}

QCoro::Task<> MorseVibrationQueue::stopNow()
{
    try {
        co_await MethodChannel(_channel).invokeMethod(QStringLiteral("cancel"));
    } catch (const MissingPluginException &) {
    } catch (const PlatformException &) {
    }
}

} // namespace detail

PlatformMorseVibrationController::PlatformMorseVibrationController()
    : _queue(&sharedQueue())
{
}

PlatformMorseVibrationController::PlatformMorseVibrationController(detail::MorseVibrationQueue &queue)
    : _queue(&queue)
{
}

detail::MorseVibrationQueue &PlatformMorseVibrationController::sharedQueue()
{
    static detail::MorseVibrationQueue queue(TimeSource::system(), HapticFeedback::platform(), channelName);
    return queue;
}

Microseconds PlatformMorseVibrationController::_safeDuration(Microseconds duration)
{
    return std::min(duration, maxDuration);
}

QCoro::Task<> PlatformMorseVibrationController::vibrate(Microseconds duration,
                                                        std::optional<MorseVibrationMark> mark) const
{
    // Checked before the limit is applied, since _safeDuration only cuts the upper end.
    if (duration <= Microseconds(0))
        co_return;
    _queue->enqueue({_safeDuration(duration), mark});
}

QCoro::Task<> PlatformMorseVibrationController::stop() const
{
    // Emptied before the await, so that no pending request starts while the cancel is under way.
    _queue->resetQueueState();
    co_await _queue->stopNow();
}

bool PlatformMorseVibrationController::isAvailable()
{
    return MethodChannel(channelName).hasMethodCallHandler();
}

} // namespace zavrin
