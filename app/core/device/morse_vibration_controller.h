#pragma once

#include "core/device/haptic_feedback.h"
#include "core/time/time_source.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <deque>
#include <memory>
#include <optional>

namespace zavrin {

// Which mark a vibration sounds; the native side may shape dots and dashes differently.
enum class MorseVibrationMark { dot, dash };

QString morseVibrationMarkName(MorseVibrationMark mark); // "dot", "dash"

namespace detail {

struct MorseVibrationRequest {
    Microseconds duration; // already limited to at most 1 s
    std::optional<MorseVibrationMark> mark;
};

// Serialises vibrations app-wide: one at a time, in order, with a minimum pause between
// the end of one and the start of the next so that they do not merge on the motor.
class MorseVibrationQueue {
public:
    static constexpr Microseconds minimumGap{60'000};

    MorseVibrationQueue(TimeSource &time, HapticFeedback &haptics, QString channel);

    void enqueue(MorseVibrationRequest request);
    // Drops everything pending and forgets the running request's timing.
    void resetQueueState();
    // Cancels a running vibration on the native side.
    QCoro::Task<> stopNow();

    bool isBusy() const { return _busy; }
    qsizetype pendingCount() const { return qsizetype(_pending.size()); }

private:
    void _scheduleNext();
    void _startNext();
    QCoro::Task<> _playNow(MorseVibrationRequest request);

    TimeSource &_time;
    HapticFeedback &_haptics;
    QString _channel;
    std::deque<MorseVibrationRequest> _pending;
    std::unique_ptr<TimerHandle> _gapTimer;
    std::unique_ptr<TimerHandle> _activeTimer;
    bool _busy = false;
    std::optional<Microseconds> _nextStart;
    int _generation = 0;
};

} // namespace detail

// Sends vibrations over the vibration channel, through the app-wide queue. Stateless: every
// instance shares the one queue.
class PlatformMorseVibrationController {
public:
    static inline const QString channelName = QStringLiteral("app.orvel.kelvane/vibration");
    static constexpr Microseconds maxDuration{1'000'000};

    PlatformMorseVibrationController();
    // Over another queue, for tests.
    explicit PlatformMorseVibrationController(detail::MorseVibrationQueue &queue);

    // Queues a vibration; completes once queued, not when it ends. Durations of zero or
    // less are ignored, longer than a second are cut to a second.
    QCoro::Task<> vibrate(Microseconds duration, std::optional<MorseVibrationMark> mark = std::nullopt) const;
    // Empties the queue, then cancels on the native side.
    QCoro::Task<> stop() const;

    static Microseconds _safeDuration(Microseconds duration);

    // Whether a vibration plugin answers. A desktop has no motor: there vibration is shown as
    // unavailable and nothing is sent.
    static bool isAvailable();

    static detail::MorseVibrationQueue &sharedQueue();

private:
    detail::MorseVibrationQueue *_queue;
};

} // namespace zavrin
