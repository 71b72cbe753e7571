/*
 * Answers two method channels, taken in the plugins' constructors and given up in their
 * destructors. The core one keeps no state and replies with fixed values. The other gathers custom
 * keys as calls arrive and copies them into each error report, so a key must be set before the
 * error it is to accompany. Reports and plain log messages leave through separate logging
 * categories, so that either can be filtered alone.
 */
#include "crash_reporting_plugins.h"

#include <QStringList>

Q_LOGGING_CATEGORY(zavrinCrash, "zavrin.crash")
Q_LOGGING_CATEGORY(zavrinLog, "zavrin.log")

namespace zavrin::host {

using Json = nlohmann::ordered_json;

namespace {

// Keeps the type of a key's value, so 42 is written as 42 and not "42". Types not listed go
// through their string form; a map or an invalid value has none and becomes an empty string.
Json toJson(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::UInt:
    // Kept apart from the signed types: numbers above the signed 64-bit range would turn negative
    // there.
    case QMetaType::ULongLong:
        return value.toULongLong();
    case QMetaType::Double:
        return value.toDouble();
    default:
        return value.toString().toStdString();
    }
}

} // namespace

const QString CrashReportingCorePlugin::channelName = QStringLiteral("zavrin/crash_reporting_core");
const QString CrashReportingPlugin::channelName = QStringLiteral("zavrin/crash_reporting");

void CrashReportingCorePlugin::registerWith(PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<CrashReportingCorePlugin>());
}

CrashReportingCorePlugin::CrashReportingCorePlugin()
{
    MethodChannel(channelName).setMethodCallHandler([](QString method, QVariant) {
        if (method == u"optionsForPlatform")
            return immediateReply(QVariantMap{{QStringLiteral("reporter"), QStringLiteral("stderr")}});
        if (method == u"initializeApp")
            return immediateReply(true);
        throw PlatformException(QStringLiteral("not-implemented"), method);
    });
}

CrashReportingCorePlugin::~CrashReportingCorePlugin()
{
    MethodChannel(channelName).setMethodCallHandler({});
}

void CrashReportingPlugin::registerWith(PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<CrashReportingPlugin>());
}

CrashReportingPlugin::CrashReportingPlugin()
{
    MethodChannel(channelName).setMethodCallHandler([this](QString method, QVariant arguments) {
        return immediateReply(_handle(method, arguments));
    });
}

CrashReportingPlugin::~CrashReportingPlugin()
{
    // The handler holds this object's address, so it must not outlive the object.
    MethodChannel(channelName).setMethodCallHandler({});
}

// Absent entries are no error: a map with only error "x" gives kind "non-fatal", empty reason and
// stackTrace, and an empty information list.
std::string CrashReportingPlugin::reportLine(const QVariantMap &report) const
{
    Json line = Json::object();
    line["kind"] = report.value(QStringLiteral("fatal")).toBool() ? "fatal" : "non-fatal";
    line["reason"] = report.value(QStringLiteral("reason")).toString().toStdString();
    line["error"] = report.value(QStringLiteral("error")).toString().toStdString();
    line["stackTrace"] = report.value(QStringLiteral("stackTrace")).toString().toStdString();
    Json information = Json::array();
    for (const QString &l : report.value(QStringLiteral("information")).toStringList())
        information.push_back(l.toStdString());
    line["information"] = std::move(information);
    line["keys"] = _keys;
    // dump() escapes newlines inside texts, so a report is always exactly one line; bad
    // UTF-8 is replaced rather than thrown about.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QVariant CrashReportingPlugin::_handle(const QString &method, const QVariant &arguments) noexcept
{
    try {
        const QVariantMap args = arguments.toMap();
        if (method == u"setCustomKey") {
            // Setting a key again replaces its value; keys stay for the plugin's lifetime.
            _keys[args.value(QStringLiteral("key")).toString().toStdString()] = toJson(args.value(QStringLiteral("value")));
            return true;
        }
        if (method == u"recordError") {
            // Without noquote the stream would put quotes round the line and escape the JSON's
            // own.
            qCWarning(zavrinCrash).noquote() << QString::fromStdString(reportLine(args));
            return true;
        }
        if (method == u"log") {
            qCInfo(zavrinLog).noquote() << args.value(QStringLiteral("message")).toString();
            return true;
        }
    } catch (...) {
        // Reporting must not fail: a report that cannot be formatted is dropped.
    }
    // Reached by an unknown method as well as by a dropped report.
    return false;
}

} // namespace zavrin::host
