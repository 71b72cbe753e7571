#pragma once

#include "engine/method_channel.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zavrin::host {

// A desktop plugin: answers one or more channels for as long as it lives.
class HostPlugin {
public:
    virtual ~HostPlugin() = default;
};

// What a plugin registers through: its registration name and a place to live.
class PluginRegistrar {
public:
    explicit PluginRegistrar(QString name);
    const QString &name() const noexcept { return _name; }
    void addPlugin(std::unique_ptr<HostPlugin> plugin);

private:
    QString _name;
    std::vector<std::unique_ptr<HostPlugin>> _plugins;
};

// Owns the registered plugins for the life of the window, in registration order; they
// are torn down in reverse order, which takes their channel handlers away.
class PluginRegistry {
public:
    PluginRegistry() = default;
    PluginRegistry(const PluginRegistry &) = delete;
    PluginRegistry &operator=(const PluginRegistry &) = delete;
    ~PluginRegistry();

    PluginRegistrar &registrarForPlugin(const QString &name);
    QStringList registeredNames() const;

private:
    std::vector<std::unique_ptr<PluginRegistrar>> _registrars;
};

} // namespace zavrin::host
