/*
 * Implements a scripted channel handler: a call is recorded first, then parked as a coroutine
 * handle if hold is set, and answered once it goes on.
 */
#include "fake_channel.h"

namespace zavrin::testing {

struct FakeChannel::Awaiter {
    FakeChannel *fake;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { fake->_held.append(handle); }
    void await_resume() const noexcept {}
};

FakeChannel::FakeChannel(QString name)
    : _channel(std::move(name))
{
    _channel.setMethodCallHandler([this](QString method, QVariant arguments) -> QCoro::Task<QVariant> {
        calls.append({method, arguments});
        if (hold)
            co_await Awaiter{this};
        // Read after the wait, so answer can still be changed while a call is held.
        co_return answer ? answer(method, arguments) : QVariant();
    });
}

FakeChannel::~FakeChannel()
{
    _channel.setMethodCallHandler({});
}

QStringList FakeChannel::methods() const
{
    QStringList names;
    for (const Call &c : calls)
        names.append(c.method);
    return names;
}

void FakeChannel::release()
{
    // Emptied before resuming, so a call held during the loop waits for the next release().
    const auto held = std::exchange(_held, {});
    for (std::coroutine_handle<> h : held)
        h.resume();
}

} // namespace zavrin::testing
