#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace zavrin {

// Raised by a typed read when the stored value has another type (an integer read as text,
// say). Callers treat it like any failed load: report it and keep their default.
class PreferenceTypeError : public std::runtime_error {
public:
    PreferenceTypeError(const QString &key, const QString &expected);
    const QString &key() const noexcept { return _key; }

private:
    QString _key;
};

// The key-value preferences store as App sees it: every value is loaded once over the
// preferences channel, reads are synchronous from that copy, and writes go to the host
// asynchronously and report whether they were stored. Keys are dotted ("settings.locale");
// values are text, integer, bool or a list of texts.
//
// The copy is what every user of the shared instance reads, so it never keeps a change the
// host did not store: once the host answers, a write or removal it refused (or a call that
// failed) is taken back, and the key reads again as the host has it.
class PreferencesClient {
public:
    // The channel the host's preferences plugin answers.
    static const QString channelName;

    // The shared instance, loaded on first use. Fails with the platform's error when the
    // store cannot be opened; a later call then tries again.
    static QCoro::Task<std::shared_ptr<PreferencesClient>> getInstance();
    // Forgets the shared instance so that the next getInstance() loads again (tests, and
    // after the host's store was changed behind App's back).
    static void resetInstance();

    // A fresh client over the named channel, independent of the shared instance.
    static QCoro::Task<std::shared_ptr<PreferencesClient>> load(QString channel = channelName);

    // Typed reads: nullopt when the key is absent; PreferenceTypeError when the value
    // stored under it has another type.
    std::optional<QString> getString(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<QStringList> getStringList(const QString &key) const;

    bool containsKey(const QString &key) const;
    QStringList keys() const;

    // Writes: the in-memory copy changes at once, so a read right after sees the new
    // value; the task answers true when the host stored it, false when it could not, and
    // fails with the platform's error when the channel call itself fails. A write that was
    // not stored is taken back from the copy; while a later write to the same key is still
    // under way, the key keeps that one's value and its answer decides.
    QCoro::Task<bool> setString(QString key, QString value);
    QCoro::Task<bool> setInt(QString key, qint64 value);
    QCoro::Task<bool> setBool(QString key, bool value);
    QCoro::Task<bool> setStringList(QString key, QStringList value);
    QCoro::Task<bool> remove(QString key);
    QCoro::Task<bool> clear();

    explicit PreferencesClient(QString channel, QHash<QString, QVariant> values);
    // An independent copy of the values as reads see them now, for reading elsewhere (another
    // thread, say); the answers to writes under way here do not reach it.
    PreferencesClient(const PreferencesClient &other);
    PreferencesClient &operator=(const PreferencesClient &) = delete;
    ~PreferencesClient();

private:
    struct Cache;
    // A key's new value; none removes it.
    using Change = std::pair<QString, std::optional<QVariant>>;

    // Applies the changes to the copy at once and sends the call; the answer keeps or takes
    // them back.
    QCoro::Task<bool> _write(QString method, QVariantMap arguments, QList<Change> changes);
    static QCoro::Task<bool> _send(std::shared_ptr<Cache> cache, QString channel, quint64 write, QStringList keys,
                                   QString method, QVariantMap arguments);

    QString _channel;
    // Shared with the calls under way, which may answer after the client has gone.
    std::shared_ptr<Cache> _cache;
};

} // namespace zavrin
