#pragma once

#include "zavrin_engine_export.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <string>

namespace zavrin {

// An error raised by a platform handler: a short machine-readable code and a message.
class ZAVRIN_ENGINE_EXPORT PlatformException : public std::exception {
public:
    PlatformException(QString code, QString message = {}, QVariant details = {});

    const QString &code() const noexcept { return _code; }
    const QString &message() const noexcept { return _message; }
    const QVariant &details() const noexcept { return _details; }
    const char *what() const noexcept override { return _what.c_str(); }

private:
    QString _code;
    QString _message;
    QVariant _details;
    std::string _what;
};

// Raised when a method is invoked on a channel that has no handler: the host did not
// register a plugin for it (on the desktop, vibration and the phone torch).
class ZAVRIN_ENGINE_EXPORT MissingPluginException : public std::exception {
public:
    MissingPluginException(QString channel, QString method);

    const QString &channel() const noexcept { return _channel; }
    const QString &method() const noexcept { return _method; }
    const char *what() const noexcept override { return _what.c_str(); }

private:
    QString _channel;
    QString _method;
    std::string _what;
};

// True for the values that may cross a channel: null, text, integers, double, bool, byte
// arrays, and lists and maps of those.
ZAVRIN_ENGINE_EXPORT bool isPlainValue(const QVariant &value);

// Answers the calls on one channel. Method and arguments arrive by value because the
// handler is usually a coroutine that outlives the caller's references.
using MethodCallHandler = std::function<QCoro::Task<QVariant>(QString method, QVariant arguments)>;

// A reply that is ready at once, for handlers that answer synchronously.
ZAVRIN_ENGINE_EXPORT QCoro::Task<QVariant> immediateReply(QVariant value);

// Receives the events a plugin sends to the app on a channel.
using ChannelEventListener = std::function<void(const QString &event, const QVariant &arguments)>;

// A named channel between App and the host. Cheap to copy: it is only a name over the
// one process-wide registry.
class ZAVRIN_ENGINE_EXPORT MethodChannel {
public:
    explicit MethodChannel(QString name);

    const QString &name() const noexcept { return _name; }

    // Calls the channel's handler. Fails with MissingPluginException when none is
    // registered, with PlatformException when the handler fails or when the arguments
    // are not plain values.
    QCoro::Task<QVariant> invokeMethod(QString method, QVariant arguments = {}) const;

    // Installs (or, with an empty handler, removes) the channel's handler; the host side.
    void setMethodCallHandler(MethodCallHandler handler) const;
    bool hasMethodCallHandler() const;

    // Plugin-to-app events (audio completion). Returns an id for removeEventListener.
    int addEventListener(ChannelEventListener listener) const;
    void removeEventListener(int id) const;
    // Delivers the event at once to every listener registered now, in registration order.
    void sendEvent(const QString &event, const QVariant &arguments = {}) const;

private:
    QString _name;
};

} // namespace zavrin
