#include "url_launcher_plugin.h"

#include <QCoro/QCoroTimer>
#include <QDesktopServices>
#include <QProcess>
#include <QTimer>
#include <QUrl>

namespace zavrin::host {

namespace {

// Web links always find a program: without a registered handler the desktop's opener falls
// back to any browser it knows. Other schemes have no such fallback.
bool needsRegisteredHandler(const QString &scheme)
{
    return scheme != u"http" && scheme != u"https" && scheme != u"file";
}

QCoro::Task<std::optional<bool>> queryXdgMime(QString program, QString scheme)
{
    QProcess process;
    // Ends the wait: the program finished, could not start, or took too long.
    QTimer done;
    done.setSingleShot(true);
    QObject::connect(&process, &QProcess::finished, &done, [&done] { done.start(0); });
    QObject::connect(&process, &QProcess::errorOccurred, &done, [&done](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            done.start(0);
    });
    done.start(5000); // ms
    process.start(program,
                  {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme},
                  QIODevice::ReadOnly);
    co_await qCoro(done).waitForTimeout();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        co_return std::nullopt;
    }
    if (process.error() == QProcess::FailedToStart || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        co_return std::nullopt;
    // The desktop file of the default program ("thunderbird.desktop"), or nothing at all.
    co_return !process.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

const QString UrlLauncherPlugin::channelName = QStringLiteral("zavrin/url_launcher");

UrlLauncherPlugin::SchemeHandlerLookup UrlLauncherPlugin::desktopSchemeHandlerLookup(QString xdgMime)
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return [xdgMime = std::move(xdgMime)](QString scheme) { return queryXdgMime(xdgMime, std::move(scheme)); };
#else
    Q_UNUSED(xdgMime)
    return [](QString) -> QCoro::Task<std::optional<bool>> { co_return std::nullopt; };
#endif
}

void UrlLauncherPlugin::registerWith(PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<UrlLauncherPlugin>());
}

UrlLauncherPlugin::UrlLauncherPlugin(SchemeHandlerLookup lookup)
{
    MethodChannel(channelName).setMethodCallHandler([lookup = std::move(lookup)](QString method, QVariant arguments) {
        return _handle(lookup, std::move(method), std::move(arguments));
    });
}

UrlLauncherPlugin::~UrlLauncherPlugin()
{
    MethodChannel(channelName).setMethodCallHandler({});
}

QCoro::Task<QVariant> UrlLauncherPlugin::_handle(SchemeHandlerLookup lookup, QString method, QVariant arguments)
{
    if (method != u"launch")
        throw PlatformException(QStringLiteral("not-implemented"), method);
    const QUrl url(arguments.toMap().value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    // A relative or malformed URL would be guessed at by the desktop; refuse it instead.
    if (!url.isValid() || url.scheme().isEmpty())
        co_return false;
    // The desktop's opener reports success as soon as it starts, even when it then finds no
    // program for the scheme; ask first, so that the caller can offer another way.
    if (lookup && needsRegisteredHandler(url.scheme())) {
        const std::optional<bool> registered = co_await lookup(url.scheme());
        if (registered == false)
            co_return false;
    }
    co_return QDesktopServices::openUrl(url);
}

} // namespace zavrin::host
