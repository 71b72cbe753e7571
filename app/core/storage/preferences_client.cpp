#include "core/storage/preferences_client.h"

#include "engine/method_channel.h"

#include <utility>

namespace zavrin {

namespace {

std::shared_ptr<PreferencesClient> &sharedInstance()
{
    static std::shared_ptr<PreferencesClient> instance;
    return instance;
}

// The channel carries integers as any integer type and lists of texts as QVariantList.
bool isInteger(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

std::optional<QStringList> asStringList(const QVariant &v)
{
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList();
    if (v.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList out;
    for (const QVariant &item : v.toList()) {
        if (item.typeId() != QMetaType::QString)
            return std::nullopt;
        out.append(item.toString());
    }
    return out;
}

} // namespace

const QString PreferencesClient::channelName = QStringLiteral("zavrin/preferences");

PreferenceTypeError::PreferenceTypeError(const QString &key, const QString &expected)
    : std::runtime_error(QStringLiteral("Preference %1 is not of type %2").arg(key, expected).toStdString())
    , _key(key)
{
}

PreferencesClient::PreferencesClient(QString channel, QHash<QString, QVariant> values)
    : _channel(std::move(channel))
    , _values(std::move(values))
{
}

QCoro::Task<std::shared_ptr<PreferencesClient>> PreferencesClient::getInstance()
{
    // Each co_return hands over a copy: QCoro moves from a non-const lvalue it is given.
    if (sharedInstance())
        co_return std::shared_ptr<PreferencesClient>(sharedInstance());
    auto loaded = co_await load();
    // Two first callers may load at once; the first to finish wins so all share one copy.
    if (!sharedInstance())
        sharedInstance() = loaded;
    co_return std::shared_ptr<PreferencesClient>(sharedInstance());
}

void PreferencesClient::resetInstance()
{
    sharedInstance().reset();
}

QCoro::Task<std::shared_ptr<PreferencesClient>> PreferencesClient::load(QString channel)
{
    const QVariant all = co_await MethodChannel(channel).invokeMethod(QStringLiteral("getAll"));
    if (!all.isNull() && all.typeId() != QMetaType::QVariantMap)
        throw PlatformException(QStringLiteral("bad-reply"), QStringLiteral("getAll did not answer a map"));
    QHash<QString, QVariant> values;
    const QVariantMap map = all.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        values.insert(it.key(), it.value());
    co_return std::make_shared<PreferencesClient>(std::move(channel), std::move(values));
}

std::optional<QString> PreferencesClient::getString(const QString &key) const
{
    const auto it = _values.constFind(key);
    if (it == _values.cend())
        return std::nullopt;
    if (it->typeId() != QMetaType::QString)
        throw PreferenceTypeError(key, QStringLiteral("text"));
    return it->toString();
}

std::optional<qint64> PreferencesClient::getInt(const QString &key) const
{
    const auto it = _values.constFind(key);
    if (it == _values.cend())
        return std::nullopt;
    if (!isInteger(*it))
        throw PreferenceTypeError(key, QStringLiteral("integer"));
    return it->toLongLong();
}

std::optional<bool> PreferencesClient::getBool(const QString &key) const
{
    const auto it = _values.constFind(key);
    if (it == _values.cend())
        return std::nullopt;
    if (it->typeId() != QMetaType::Bool)
        throw PreferenceTypeError(key, QStringLiteral("bool"));
    return it->toBool();
}

std::optional<QStringList> PreferencesClient::getStringList(const QString &key) const
{
    const auto it = _values.constFind(key);
    if (it == _values.cend())
        return std::nullopt;
    auto list = asStringList(*it);
    if (!list)
        throw PreferenceTypeError(key, QStringLiteral("list of texts"));
    return list;
}

bool PreferencesClient::containsKey(const QString &key) const
{
    return _values.contains(key);
}

QStringList PreferencesClient::keys() const
{
    QStringList out = _values.keys();
    out.sort();
    return out;
}

QCoro::Task<bool> PreferencesClient::setString(QString key, QString value)
{
    _values.insert(key, value);
    return _send(QStringLiteral("setString"), {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
}

QCoro::Task<bool> PreferencesClient::setInt(QString key, qint64 value)
{
    _values.insert(key, value);
    return _send(QStringLiteral("setInt"), {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
}

QCoro::Task<bool> PreferencesClient::setBool(QString key, bool value)
{
    _values.insert(key, value);
    return _send(QStringLiteral("setBool"), {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
}

QCoro::Task<bool> PreferencesClient::setStringList(QString key, QStringList value)
{
    _values.insert(key, value);
    return _send(QStringLiteral("setStringList"), {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
}

QCoro::Task<bool> PreferencesClient::remove(QString key)
{
    _values.remove(key);
    return _send(QStringLiteral("remove"), {{QStringLiteral("key"), key}});
}

QCoro::Task<bool> PreferencesClient::clear()
{
    _values.clear();
    return _send(QStringLiteral("clear"), {});
}

QCoro::Task<bool> PreferencesClient::_send(QString method, QVariantMap arguments)
{
    // Only the channel name is used after the wait, so the client may go away meanwhile.
    const MethodChannel channel(_channel);
    const QVariant reply = co_await channel.invokeMethod(std::move(method), std::move(arguments));
    co_return reply.typeId() == QMetaType::Bool && reply.toBool();
}

} // namespace zavrin
