#include "preferences_plugin.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <limits>
#include <utility>

Q_LOGGING_CATEGORY(zavrinPreferences, "zavrin.preferences")

namespace zavrin::host {

using Json = nlohmann::ordered_json;

namespace {

// Writes take milliseconds; a lock held this long belongs to a process that hangs.
constexpr int lockTimeoutMs = 10000;

// Takes the store's lock. QLockFile takes a lock over from a process that died, which it
// knows from the id written in the lock file; a process that died between making the file and
// writing its id leaves it empty. A live process writes its id right after making the file,
// so one that stays without an id for a quarter of a second is such a leftover.
bool takeLock(QLockFile &lock)
{
    const QDeadlineTimer deadline(lockTimeoutMs);
    while (!lock.tryLock(50)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        qint64 pid = 0;
        QString hostName;
        QString appName;
        const QFileInfo file(lock.fileName());
        if (!lock.getLockInfo(&pid, &hostName, &appName) && file.exists()
            && file.lastModified().msecsTo(QDateTime::currentDateTime()) > 250 && QFile::remove(lock.fileName())) {
            qCInfo(zavrinPreferences).noquote() << "Removed a lock file without an owner:" << lock.fileName();
        }
    }
    return true;
}

std::function<void()> &midWriteHook()
{
    static std::function<void()> hook;
    return hook;
}

bool isStorable(const Json &value)
{
    if (value.is_string() || value.is_boolean())
        return true;
    // An integer beyond the signed 64-bit range has no typed read that could return it.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max());
    if (value.is_number_integer())
        return true;
    if (!value.is_array())
        return false;
    for (const Json &item : value)
        if (!item.is_string())
            return false;
    return true;
}

QVariant toVariant(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number_unsigned())
        return QVariant::fromValue(qint64(value.get<std::uint64_t>()));
    if (value.is_number_integer())
        return QVariant::fromValue(qint64(value.get<std::int64_t>()));
    QStringList list;
    for (const Json &item : value)
        list.append(QString::fromStdString(item.get<std::string>()));
    return list;
}

// A value no typed write could have stored, as App receives it: its nearest plain value (a
// real number stays a double, null stays null, lists and objects keep their shape), so that
// every typed read of its key fails as a read of the wrong type does.
QVariant unstorableToVariant(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return QString::fromStdString(value.get<std::string>());
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
        return QVariant::fromValue(qint64(value.get<std::int64_t>()));
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return value.get<double>();
    case Json::value_t::array: {
        QVariantList list;
        for (const Json &item : value)
            list.append(unstorableToVariant(item));
        return list;
    }
    case Json::value_t::object: {
        QVariantMap map;
        for (const auto &item : value.items())
            map.insert(QString::fromStdString(item.key()), unstorableToVariant(item.value()));
        return map;
    }
    default:
        return QVariant::fromValue(nullptr);
    }
}

// The JSON form of a value sent for a typed write; null when it does not fit the type.
Json fromVariant(const QString &method, const QVariant &value)
{
    const int type = value.typeId();
    if (method == u"setString" && type == QMetaType::QString)
        return value.toString().toStdString();
    if (method == u"setBool" && type == QMetaType::Bool)
        return value.toBool();
    if (method == u"setInt"
        && (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt))
        return value.toLongLong();
    if (method == u"setStringList" && (type == QMetaType::QStringList || type == QMetaType::QVariantList)) {
        Json list = Json::array();
        for (const QVariant &item : value.toList()) {
            if (item.typeId() != QMetaType::QString)
                return nullptr;
            list.push_back(item.toString().toStdString());
        }
        return list;
    }
    return nullptr;
}

} // namespace

const QString PreferencesPlugin::channelName = QStringLiteral("zavrin/preferences");

QString PreferencesPlugin::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/preferences.json");
}

void PreferencesPlugin::registerWith(PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<PreferencesPlugin>(defaultFilePath()));
}

void PreferencesPlugin::setMidWriteHookForTesting(std::function<void()> hook)
{
    midWriteHook() = std::move(hook);
}

PreferencesPlugin::PreferencesPlugin(QString filePath)
    : _filePath(std::move(filePath))
{
    MethodChannel(channelName).setMethodCallHandler([this](QString method, QVariant arguments) {
        return immediateReply(_handle(method, arguments));
    });
}

PreferencesPlugin::~PreferencesPlugin()
{
    MethodChannel(channelName).setMethodCallHandler({});
}

std::optional<Json> PreferencesPlugin::readValues(QByteArrayView bytes, Json *unstorable)
{
    Json parsed = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    Json values = Json::object();
    for (auto &item : parsed.items()) {
        if (isStorable(item.value()))
            values[item.key()] = std::move(item.value());
        else if (unstorable)
            (*unstorable)[item.key()] = std::move(item.value());
    }
    return values;
}

void PreferencesPlugin::_removeStaleTemporaryFiles() const
{
    // A write killed after its temporary file got a name and before that file replaced the
    // store leaves it behind, as "<store>.XXXXXX" (QSaveFile's template). Set-aside copies
    // (".corrupt-...") never match.
    const QFileInfo store(_filePath);
    const QRegularExpression temporary(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(store.fileName())));
    QDir dir = store.absoluteDir();
    const QStringList candidates =
        dir.entryList({store.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : candidates) {
        if (temporary.match(name).hasMatch() && dir.remove(name))
            qCInfo(zavrinPreferences).noquote() << "Removed a temporary file left by an interrupted write:" << name;
    }
}

void PreferencesPlugin::_refresh()
{
    // Under the lock no write is under way, so any temporary file of a write is a leftover.
    if (!_temporaryFilesChecked) {
        _removeStaleTemporaryFiles();
        _temporaryFilesChecked = true;
    }
    QFile file(_filePath);
    if (!file.exists()) {
        _values = Json::object();
        _unstorable = Json::object();
        _lastBytes.reset();
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        // Unreadable is not corrupt: leave the file where it is for the next call.
        throw PlatformException(QStringLiteral("unreadable"), file.errorString());
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // Unchanged since this process last read or wrote it: memory already holds it.
    if (_lastBytes == bytes)
        return;
    Json unstorableValues = Json::object();
    std::optional<Json> values = readValues(bytes, &unstorableValues);
    if (!values) {
        // Nothing in it can be trusted: move it away and start empty.
        const QString target = _setAsideName();
        if (!QFile::rename(_filePath, target))
            throw PlatformException(QStringLiteral("corrupt"), QStringLiteral("Cannot set aside %1").arg(_filePath));
        _setAsidePath = target;
        _values = Json::object();
        _unstorable = Json::object();
        _lastBytes.reset();
        qCWarning(zavrinPreferences).noquote() << "Preferences file was unreadable; set aside as" << target;
        return;
    }
    // One value of a type no write makes (a hand edit, say) costs only that value: the others
    // load, and the bad one is handed to App as it is, so that a typed read of its key fails
    // as a read of the wrong type does. The next write leaves it out, so a copy of the file as
    // found is kept first.
    if (!unstorableValues.empty()) {
        QStringList unstorable;
        for (const auto &item : unstorableValues.items())
            unstorable.append(QString::fromStdString(item.key()));
        const QString target = _setAsideName();
        if (!QFile::copy(_filePath, target))
            throw PlatformException(QStringLiteral("corrupt"), QStringLiteral("Cannot set aside %1").arg(_filePath));
        _setAsidePath = target;
        qCWarning(zavrinPreferences).noquote()
            << "Preferences file had values of no storable type (" + unstorable.join(QStringLiteral(", "))
                + "); a copy was set aside as" << target;
    }
    _values = *std::move(values);
    _unstorable = std::move(unstorableValues);
    _lastBytes = bytes;
}

QString PreferencesPlugin::_setAsideName() const
{
    // A name no later write uses, next to the file for whoever wants to look at it.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString target = _filePath + QStringLiteral(".corrupt-") + stamp;
    for (int n = 1; QFile::exists(target); ++n)
        target = _filePath + QStringLiteral(".corrupt-%1-%2").arg(stamp).arg(n);
    return target;
}

bool PreferencesPlugin::_save(const Json &values)
{
    const std::string text = values.dump(2) + '\n';
    QSaveFile file(_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const qsizetype half = qsizetype(text.size() / 2);
    bool ok = file.write(text.data(), half) == half;
    if (midWriteHook())
        midWriteHook()();
    ok = ok && file.write(text.data() + half, qsizetype(text.size()) - half) == qsizetype(text.size()) - half;
    if (!ok || !file.commit())
        return false;
    _lastBytes = QByteArray(text.data(), qsizetype(text.size()));
    return true;
}

QVariant PreferencesPlugin::_handle(const QString &method, const QVariant &arguments)
{
    const bool isRead = method == u"getAll";
    const QVariantMap args = arguments.toMap();
    const QString key = args.value(QStringLiteral("key")).toString();
    Json value;
    if (method.startsWith(u"set")) {
        if (key.isEmpty())
            throw PlatformException(QStringLiteral("invalid-argument"), QStringLiteral("%1 needs a key").arg(method));
        value = fromVariant(method, args.value(QStringLiteral("value")));
        if (value.is_null())
            throw PlatformException(QStringLiteral("invalid-argument"),
                                    QStringLiteral("%1 got a value of another type for %2").arg(method, key));
    } else if (!isRead && method != u"remove" && method != u"clear") {
        throw PlatformException(QStringLiteral("not-implemented"), method);
    }

    const QString folder = QFileInfo(_filePath).absolutePath();
    if (isRead && !QFileInfo::exists(folder))
        return QVariantMap();
    if (!QDir().mkpath(folder))
        return isRead ? QVariant(QVariantMap()) : QVariant(false);
    // Held from reading the file to replacing it, so that no other process writes in between.
    QLockFile lock(_filePath + QStringLiteral(".lock"));
    if (!takeLock(lock)) {
        if (lock.error() == QLockFile::LockFailedError)
            throw PlatformException(QStringLiteral("locked"), QStringLiteral("%1 stays locked").arg(lock.fileName()));
        // The folder takes no new files: nothing can be written there, by anyone; the file
        // can still be read.
        if (!isRead)
            return false;
    }
    _refresh();

    if (isRead) {
        QVariantMap all;
        for (const auto &item : _unstorable.items())
            all.insert(QString::fromStdString(item.key()), unstorableToVariant(item.value()));
        for (const auto &item : _values.items())
            all.insert(QString::fromStdString(item.key()), toVariant(item.value()));
        return all;
    }
    // Only this call's change goes on top of the file as it is now.
    Json next = _values;
    if (method == u"remove")
        next.erase(key.toStdString());
    else if (method == u"clear")
        next = Json::object();
    else
        next[key.toStdString()] = std::move(value);
    // Memory follows the file: a write that did not reach the disk changes nothing.
    if (!_save(next))
        return false;
    _values = std::move(next);
    // The file no longer holds the values of no storable type (the copy set aside does).
    _unstorable = Json::object();
    return true;
}

} // namespace zavrin::host
