#include "core/storage/preferences_client.h"

#include "engine/method_channel.h"

#include <map>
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

// The values reads see, and for each key with writes under way what the host has under it,
// so that a write the host refuses can be taken back.
struct PreferencesClient::Cache {
    struct KeyUnderWay {
        std::optional<QVariant> hostValue; // none: the host has no value
        quint64 hostWrite = 0;             // the write that stored hostValue; 0: as loaded
        // Oldest first; a value of none removes the key.
        std::map<quint64, std::optional<QVariant>> writes;
    };

    QHash<QString, QVariant> values;
    QHash<QString, KeyUnderWay> underWay;
    quint64 lastWrite = 0;

    void apply(const QString &key, const std::optional<QVariant> &value)
    {
        if (value)
            values.insert(key, *value);
        else
            values.remove(key);
    }

    quint64 begin(const QList<Change> &changes)
    {
        const quint64 write = ++lastWrite;
        for (const auto &[key, value] : changes) {
            auto entry = underWay.find(key);
            if (entry == underWay.end()) {
                // No write of this key is under way, so the copy holds what the host has.
                KeyUnderWay fresh;
                if (const auto current = values.constFind(key); current != values.cend())
                    fresh.hostValue = *current;
                entry = underWay.insert(key, std::move(fresh));
            }
            entry->writes.insert_or_assign(write, value);
            apply(key, value);
        }
        return write;
    }

    // The host answered the write. The host applies calls in the order they were sent, so an
    // answer never stores a value older than one already stored.
    void finish(quint64 write, const QStringList &keys, bool stored)
    {
        for (const QString &key : keys) {
            auto entry = underWay.find(key);
            if (entry == underWay.end())
                continue;
            const auto done = entry->writes.find(write);
            if (done == entry->writes.end())
                continue;
            if (stored && write > entry->hostWrite) {
                entry->hostValue = done->second;
                entry->hostWrite = write;
            }
            entry->writes.erase(done);
            if (entry->writes.empty()) {
                apply(key, entry->hostValue);
                underWay.erase(entry);
            } else {
                apply(key, entry->writes.rbegin()->second);
            }
        }
    }
};

const QString PreferencesClient::channelName = QStringLiteral("zavrin/preferences");

PreferenceTypeError::PreferenceTypeError(const QString &key, const QString &expected)
    : std::runtime_error(QStringLiteral("Preference %1 is not of type %2").arg(key, expected).toStdString())
    , _key(key)
{
}

PreferencesClient::PreferencesClient(QString channel, QHash<QString, QVariant> values)
    : _channel(std::move(channel))
    , _cache(std::make_shared<Cache>())
{
    _cache->values = std::move(values);
}

PreferencesClient::PreferencesClient(const PreferencesClient &other)
    : _channel(other._channel)
    , _cache(std::make_shared<Cache>())
{
    // Implicitly shared: the copy costs nothing until one side changes.
    _cache->values = other._cache->values;
}

PreferencesClient::~PreferencesClient() = default;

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
    const auto it = _cache->values.constFind(key);
    if (it == _cache->values.cend())
        return std::nullopt;
    if (it->typeId() != QMetaType::QString)
        throw PreferenceTypeError(key, QStringLiteral("text"));
    return it->toString();
}

std::optional<qint64> PreferencesClient::getInt(const QString &key) const
{
    const auto it = _cache->values.constFind(key);
    if (it == _cache->values.cend())
        return std::nullopt;
    if (!isInteger(*it))
        throw PreferenceTypeError(key, QStringLiteral("integer"));
    return it->toLongLong();
}

std::optional<bool> PreferencesClient::getBool(const QString &key) const
{
    const auto it = _cache->values.constFind(key);
    if (it == _cache->values.cend())
        return std::nullopt;
    if (it->typeId() != QMetaType::Bool)
        throw PreferenceTypeError(key, QStringLiteral("bool"));
    return it->toBool();
}

std::optional<QStringList> PreferencesClient::getStringList(const QString &key) const
{
    const auto it = _cache->values.constFind(key);
    if (it == _cache->values.cend())
        return std::nullopt;
    auto list = asStringList(*it);
    if (!list)
        throw PreferenceTypeError(key, QStringLiteral("list of texts"));
    return list;
}

bool PreferencesClient::containsKey(const QString &key) const
{
    return _cache->values.contains(key);
}

QStringList PreferencesClient::keys() const
{
    QStringList out = _cache->values.keys();
    out.sort();
    return out;
}

QCoro::Task<bool> PreferencesClient::setString(QString key, QString value)
{
    return _write(QStringLiteral("setString"), {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}},
                  {{key, QVariant(value)}});
}

QCoro::Task<bool> PreferencesClient::setInt(QString key, qint64 value)
{
    return _write(QStringLiteral("setInt"), {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}},
                  {{key, QVariant(value)}});
}

QCoro::Task<bool> PreferencesClient::setBool(QString key, bool value)
{
    return _write(QStringLiteral("setBool"), {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}},
                  {{key, QVariant(value)}});
}

QCoro::Task<bool> PreferencesClient::setStringList(QString key, QStringList value)
{
    return _write(QStringLiteral("setStringList"), {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}},
                  {{key, QVariant(value)}});
}

QCoro::Task<bool> PreferencesClient::remove(QString key)
{
    return _write(QStringLiteral("remove"), {{QStringLiteral("key"), key}}, {{key, std::nullopt}});
}

QCoro::Task<bool> PreferencesClient::clear()
{
    // Every key the copy holds, and every key a write under way may still bring back.
    QList<Change> changes;
    for (auto it = _cache->values.cbegin(); it != _cache->values.cend(); ++it)
        changes.append({it.key(), std::nullopt});
    for (auto it = _cache->underWay.cbegin(); it != _cache->underWay.cend(); ++it) {
        if (!_cache->values.contains(it.key()))
            changes.append({it.key(), std::nullopt});
    }
    return _write(QStringLiteral("clear"), {}, std::move(changes));
}

QCoro::Task<bool> PreferencesClient::_write(QString method, QVariantMap arguments, QList<Change> changes)
{
    // The copy changes before the call is sent, so that a read right after sees it.
    QStringList keys;
    for (const Change &change : changes)
        keys.append(change.first);
    const quint64 write = _cache->begin(changes);
    return _send(_cache, _channel, write, std::move(keys), std::move(method), std::move(arguments));
}

QCoro::Task<bool> PreferencesClient::_send(std::shared_ptr<Cache> cache, QString channel, quint64 write,
                                           QStringList keys, QString method, QVariantMap arguments)
{
    bool stored = false;
    try {
        const MethodChannel preferences(channel);
        const QVariant reply = co_await preferences.invokeMethod(std::move(method), std::move(arguments));
        stored = reply.typeId() == QMetaType::Bool && reply.toBool();
    } catch (...) {
        // Nothing says the host stored it: the copy goes back to what the host had.
        cache->finish(write, keys, false);
        throw;
    }
    cache->finish(write, keys, stored);
    co_return stored;
}

} // namespace zavrin
