#pragma once

#include "plugin_registry.h"

#include <nlohmann/json.hpp>

#include <QLoggingCategory>
#include <QVariant>

Q_DECLARE_LOGGING_CATEGORY(zavrinCrash)
Q_DECLARE_LOGGING_CATEGORY(zavrinLog)

namespace zavrin::host {

// The core of the local crash-reporting service: hands out this platform's options
// (reports go to standard error) and starts the service.
class CrashReportingCorePlugin final : public HostPlugin {
public:
    static const QString channelName;
    static void registerWith(PluginRegistrar &registrar);

    CrashReportingCorePlugin();
    ~CrashReportingCorePlugin() override;
};

// The local crash-reporting service: no crash service exists on the desktop, so each
// report is written as one JSON line to standard error (category "zavrin.crash"),
// together with the custom keys set so far. The service's log (failures the app expects
// and handles, such as a machine without a sound device) is written as plain lines in
// category "zavrin.log" at info level: those are not reports. It never throws or waits.
class CrashReportingPlugin final : public HostPlugin {
public:
    static const QString channelName;
    static void registerWith(PluginRegistrar &registrar);

    CrashReportingPlugin();
    ~CrashReportingPlugin() override;

    // The line written for one report.
    std::string reportLine(const QVariantMap &report) const;

private:
    QVariant _handle(const QString &method, const QVariant &arguments) noexcept;

    nlohmann::ordered_json _keys = nlohmann::ordered_json::object();
};

} // namespace zavrin::host
