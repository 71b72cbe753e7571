#include "url_launcher_plugin.h"

#include <QDesktopServices>
#include <QUrl>

namespace zavrin::host {

const QString UrlLauncherPlugin::channelName = QStringLiteral("zavrin/url_launcher");

void UrlLauncherPlugin::registerWith(PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<UrlLauncherPlugin>());
}

UrlLauncherPlugin::UrlLauncherPlugin()
{
    MethodChannel(channelName).setMethodCallHandler([](QString method, QVariant arguments) {
        return immediateReply(_handle(method, arguments));
    });
}

UrlLauncherPlugin::~UrlLauncherPlugin()
{
    MethodChannel(channelName).setMethodCallHandler({});
}

QVariant UrlLauncherPlugin::_handle(const QString &method, const QVariant &arguments)
{
    if (method != u"launch")
        throw PlatformException(QStringLiteral("not-implemented"), method);
    const QUrl url(arguments.toMap().value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    // A relative or malformed URL would be guessed at by the desktop; refuse it instead.
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace zavrin::host
