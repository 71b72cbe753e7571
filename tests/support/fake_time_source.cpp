/*
 * Keeps timers in a map ordered by deadline and runs them from advance() alone. The map and the
 * handle given to the caller share one entry. Cancelling or destroying the handle just clears the
 * entry's active flag; the entry stays in the map until advance() reaches its deadline and skips
 * it.
 */
#include "fake_time_source.h"

namespace zavrin::testing {

struct FakeTimeSource::Entry {
    std::function<void()> callback;
    bool active = true;
};

class FakeTimeSource::Handle final : public TimerHandle {
public:
    explicit Handle(std::shared_ptr<Entry> entry)
        : _entry(std::move(entry))
    {
    }
    ~Handle() override { cancel(); }
    void cancel() override { _entry->active = false; }
    bool isActive() const override { return _entry->active; }

private:
    std::shared_ptr<Entry> _entry;
};

FakeTimeSource::FakeTimeSource(QDateTime start)
    : _wallClockAtZero(std::move(start))
{
}

QDateTime FakeTimeSource::currentDateTime() const
{
    return _wallClockAtZero.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(_now).count());
}

void FakeTimeSource::setDateTime(const QDateTime &wallClock)
{
    // Works back to the wall clock at zero: with 90 s elapsed, setting 12:00:00 stores 11:58:30,
    // and currentDateTime() then gives 12:00:00.
    _wallClockAtZero = wallClock.addMSecs(-std::chrono::duration_cast<std::chrono::milliseconds>(_now).count());
}

std::unique_ptr<TimerHandle> FakeTimeSource::startTimer(Microseconds delay, std::function<void()> callback)
{
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    // A negative delay counts as zero, and the sequence number makes timers of equal deadline fire
    // in start order.
    _timers.emplace(std::make_pair(_now + std::max(delay, Microseconds(0)), _sequence++), entry);
    return std::make_unique<Handle>(entry);
}

void FakeTimeSource::advance(Microseconds by)
{
    const Microseconds target = _now + by;
    while (!_timers.empty() && _timers.begin()->first.first <= target) {
        // Out of the map before its callback runs, as the callback may add timers; the next pass
        // looks at the new front.
        auto node = _timers.extract(_timers.begin());
        _now = std::max(_now, node.key().first);
        std::shared_ptr<Entry> entry = node.mapped();
        if (!entry->active)
            continue;
        entry->active = false;
        entry->callback();
    }
    _now = target;
}

qsizetype FakeTimeSource::pendingTimerCount() const
{
    qsizetype n = 0;
    for (const auto &[key, entry] : _timers)
        n += entry->active ? 1 : 0;
    return n;
}

} // namespace zavrin::testing
