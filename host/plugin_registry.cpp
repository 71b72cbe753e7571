/*
 * Keeps plugins alive through registrars, which the registry creates on request and owns.
 */
#include "plugin_registry.h"

#include <utility>

namespace zavrin::host {

PluginRegistrar::PluginRegistrar(QString name)
    : _name(std::move(name))
{
}

void PluginRegistrar::addPlugin(std::unique_ptr<HostPlugin> plugin)
{
    _plugins.push_back(std::move(plugin));
}

PluginRegistry::~PluginRegistry()
{
    // A vector's own destructor promises no element order; popping makes it last-first.
    while (!_registrars.empty())
        _registrars.pop_back();
}

PluginRegistrar &PluginRegistry::registrarForPlugin(const QString &name)
{
    // Held by pointer, so returned references survive the vector's growth.
    _registrars.push_back(std::make_unique<PluginRegistrar>(name));
    return *_registrars.back();
}

QStringList PluginRegistry::registeredNames() const
{
    QStringList names;
    for (const auto &r : _registrars)
        names.append(r->name());
    return names;
}

} // namespace zavrin::host
