#pragma once

// A stand-in for the host's preferences plugin, registered on the real channel registry
// for the life of the object. Tests preload values, make writes fail, and read back what
// App sent. Header-only so that any test folder can include it.

#include "core/storage/preferences_client.h"
#include "engine/method_channel.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <coroutine>
#include <utility>

namespace zavrin::testing {

class FakePreferencesChannel {
public:
    enum class WriteOutcome { stored, notStored, platformError };

    explicit FakePreferencesChannel(QVariantMap initial = {}, QString channel = PreferencesClient::channelName)
        : values(std::move(initial))
        , _channel(std::move(channel))
    {
        PreferencesClient::resetInstance();
        _channel.setMethodCallHandler([this](QString method, QVariant arguments) {
            return _handle(std::move(method), std::move(arguments));
        });
    }
    ~FakePreferencesChannel()
    {
        _channel.setMethodCallHandler({});
        PreferencesClient::resetInstance();
    }
    FakePreferencesChannel(const FakePreferencesChannel &) = delete;
    FakePreferencesChannel &operator=(const FakePreferencesChannel &) = delete;

    QVariantMap values;               // what the host has stored
    QStringList calls;                // "method key" per call, in order
    WriteOutcome writeOutcome = WriteOutcome::stored;
    bool failLoad = false;            // getAll fails with a platform error
    bool holdLoad = false;            // getAll waits for releaseLoad(), like a slow disk
    bool holdWrites = false;          // writes wait for releaseWrite(), so that several are under way

    // Answers every getAll held so far, in order.
    void releaseLoad()
    {
        holdLoad = false;
        const QList<std::coroutine_handle<>> held = std::exchange(_heldLoads, {});
        for (std::coroutine_handle<> handle : held)
            handle.resume();
    }

    // Answers the oldest write held so far, with the writeOutcome of this moment.
    void releaseWrite()
    {
        if (!_heldWrites.isEmpty())
            _heldWrites.takeFirst().resume();
    }
    qsizetype heldWriteCount() const { return _heldWrites.size(); }

private:
    struct Held {
        QList<std::coroutine_handle<>> *queue;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { queue->append(handle); }
        void await_resume() const noexcept {}
    };

    QCoro::Task<QVariant> _handle(QString method, QVariant arguments)
    {
        const QVariantMap args = arguments.toMap();
        const QString key = args.value(QStringLiteral("key")).toString();
        calls.append(key.isEmpty() ? method : method + u' ' + key);
        if (method == QStringLiteral("getAll")) {
            if (holdLoad)
                co_await Held{&_heldLoads};
            if (failLoad)
                throw PlatformException(QStringLiteral("unavailable"), QStringLiteral("store cannot be opened"));
            co_return QVariant(values); // a copy: QCoro moves from lvalues
        }
        if (holdWrites)
            co_await Held{&_heldWrites};
        if (writeOutcome == WriteOutcome::platformError)
            throw PlatformException(QStringLiteral("write-failed"), QStringLiteral("disk full"));
        if (writeOutcome == WriteOutcome::notStored)
            co_return false;
        if (method == QStringLiteral("remove"))
            values.remove(key);
        else if (method == QStringLiteral("clear"))
            values.clear();
        else
            values.insert(key, args.value(QStringLiteral("value")));
        co_return true;
    }

    MethodChannel _channel;
    QList<std::coroutine_handle<>> _heldLoads;
    QList<std::coroutine_handle<>> _heldWrites;
};

} // namespace zavrin::testing
