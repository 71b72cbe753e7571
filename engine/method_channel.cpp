/*
 * Passes calls and events by channel name within one process, through a table that all
 * MethodChannel objects share. A call goes from invokeMethod to the one handler stored under the
 * name, and the reply or error comes back through the awaited task; events go through sendEvent to
 * the list of listeners under the same name. Two objects with equal names therefore reach the same
 * handler and listeners. A handler must be installed before a call starts, while an event with no
 * listeners is dropped silently.
 */
#include "method_channel.h"

#include <QHash>
#include <QList>
#include <QMap>

#include <algorithm>

#include <utility>

namespace zavrin {

namespace {

struct Listener {
    int id;
    ChannelEventListener callback;
};

// The one registry of the process. It lives in this shared library so that the host's
// plugins and App's clients see the same handlers.
struct Registry {
    QHash<QString, MethodCallHandler> handlers;
    QHash<QString, QList<Listener>> listeners;
    // One counter serves all channels, so an id from one channel matches no listener on another.
    int nextListenerId = 1;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

// The text is formatted from the members because the parameters have already been moved from;
// _what must therefore stay declared after them.
PlatformException::PlatformException(QString code, QString message, QVariant details)
    : _code(std::move(code))
    , _message(std::move(message))
    , _details(std::move(details))
    , _what(QStringLiteral("PlatformException(%1, %2)").arg(_code, _message).toStdString())
{
}

MissingPluginException::MissingPluginException(QString channel, QString method)
    : _channel(std::move(channel))
    , _method(std::move(method))
    , _what(QStringLiteral("MissingPluginException(No implementation found for method %1 on channel %2)")
                .arg(_method, _channel)
                .toStdString())
{
}

bool isPlainValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::QStringList:
    case QMetaType::QByteArray: // sound blocks
        return true;
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        return std::all_of(list.cbegin(), list.cend(), isPlainValue);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        // Iterating a QMap yields its values, which are checked at any depth; the keys are strings
        // by type.
        return std::all_of(map.cbegin(), map.cend(), isPlainValue);
    }
    default:
        return false;
    }
}

QCoro::Task<QVariant> immediateReply(QVariant value)
{
    co_return value;
}

MethodChannel::MethodChannel(QString name)
    : _name(std::move(name))
{
}

QCoro::Task<QVariant> MethodChannel::invokeMethod(QString method, QVariant arguments) const
{
    // Copy what the call needs into this frame: the channel object and the handler may
    // go away or be replaced while the call is pending.
    const QString channel = _name;
    // Checked before the handler lookup, so bad arguments are reported even on a channel without a
    // handler.
    if (!isPlainValue(arguments)) {
        throw PlatformException(QStringLiteral("invalid-argument"),
                                QStringLiteral("Arguments of %1 on %2 are not plain values").arg(method, channel));
    }
    // An unknown name gives an empty function. The copy also keeps a lambda's captures alive for a
    // coroutine handler that reads them after suspending.
    const MethodCallHandler handler = registry().handlers.value(channel);
    if (!handler)
        throw MissingPluginException(channel, method);
    QVariant result = co_await handler(std::move(method), std::move(arguments));
    co_return result;
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) const
{
    if (handler)
        registry().handlers.insert(_name, std::move(handler));
    else
        registry().handlers.remove(_name);
}

bool MethodChannel::hasMethodCallHandler() const
{
    return registry().handlers.contains(_name);
}

int MethodChannel::addEventListener(ChannelEventListener listener) const
{
    const int id = registry().nextListenerId++;
    registry().listeners[_name].append(Listener{id, std::move(listener)});
    return id;
}

void MethodChannel::removeEventListener(int id) const
{
    auto it = registry().listeners.find(_name);
    if (it == registry().listeners.end())
        return;
    it->removeIf([id](const Listener &l) { return l.id == id; });
    if (it->isEmpty())
        registry().listeners.erase(it);
}

void MethodChannel::sendEvent(const QString &event, const QVariant &arguments) const
{
    // A listener may add or remove listeners while it runs: deliver to a snapshot, and
    // skip any listener removed meanwhile.
    const QList<Listener> snapshot = registry().listeners.value(_name);
    // With listeners 1, 2 and 3, if 1 removes 2 and adds 4, this event reaches 1 and 3 only; 4
    // waits for the next one.
    for (const Listener &l : snapshot) {
        const QList<Listener> current = registry().listeners.value(_name);
        const bool registered =
            std::any_of(current.cbegin(), current.cend(), [&l](const Listener &c) { return c.id == l.id; });
        if (registered)
            l.callback(event, arguments);
    }
}

} // namespace zavrin
