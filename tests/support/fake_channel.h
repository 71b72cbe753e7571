#pragma once

#include "engine/method_channel.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <coroutine>
#include <functional>

namespace zavrin::testing {

// A recording handler for one channel. Each call is answered by `answer` (default null);
// `answer` may throw PlatformException to fail the call. With `hold` set, calls wait until
// release() (or forever), like a plugin that never answers.
class FakeChannel {
public:
    struct Call {
        QString method;
        QVariant arguments;
    };

    explicit FakeChannel(QString name);
    ~FakeChannel();

    FakeChannel(const FakeChannel &) = delete;
    FakeChannel &operator=(const FakeChannel &) = delete;

    const MethodChannel &channel() const { return _channel; }
    QList<Call> calls;
    QStringList methods() const;

    std::function<QVariant(const QString &method, const QVariant &arguments)> answer;
    bool hold = false;

    // Resumes every held call, in order.
    void release();
    qsizetype heldCount() const { return _held.size(); }

private:
    struct Awaiter;
    MethodChannel _channel;
    QList<std::coroutine_handle<>> _held;
};

} // namespace zavrin::testing
