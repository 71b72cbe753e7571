#pragma once

#include "core/time/time_source.h"

#include <map>
#include <memory>

namespace zavrin::testing {

// Virtual time for tests: nothing happens until advance() moves the clock, and then every
// timer that falls due fires in deadline order, including timers started by callbacks on
// the way, each seeing now() at its own deadline.
class FakeTimeSource final : public TimeSource {
public:
    explicit FakeTimeSource(QDateTime start = QDateTime(QDate(2026, 3, 15), QTime(12, 0)));

    Microseconds now() const override { return _now; }
    QDateTime currentDateTime() const override;
    std::unique_ptr<TimerHandle> startTimer(Microseconds delay, std::function<void()> callback) override;

    void advance(Microseconds by);
    // Fires the timers that are due now (a zero delay), without moving the clock.
    void flush() { advance(Microseconds(0)); }
    void setDateTime(const QDateTime &wallClock);

    qsizetype pendingTimerCount() const;

private:
    struct Entry;
    class Handle;

    Microseconds _now{0};
    QDateTime _wallClockAtZero;
    quint64 _sequence = 0;
    std::multimap<std::pair<Microseconds, quint64>, std::shared_ptr<Entry>> _timers;
};

} // namespace zavrin::testing
