#include "audio_player_plugin_loader.h"

#include "audio_player_channel.h"
#include "program_layout.h"

#include "engine/method_channel.h"

#include <QLibrary>

namespace zavrin::host {

void AudioPlayerPluginLoader::registerWith(PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<AudioPlayerPluginLoader>());
}

QString AudioPlayerPluginLoader::defaultLibraryPath()
{
    return ProgramLayout::ofThisProgram().audioPluginPath;
}

AudioPlayerPluginLoader::AudioPlayerPluginLoader(QString libraryPath)
    : _libraryPath(std::move(libraryPath))
{
    MethodChannel(audioPlayerChannelName).setMethodCallHandler([this](QString method, QVariant arguments) {
        return _loadAndForward(std::move(method), std::move(arguments));
    });
}

AudioPlayerPluginLoader::~AudioPlayerPluginLoader()
{
    // The plugin takes its own handler away; until it exists the handler is this one's.
    if (_plugin)
        _plugin.reset();
    else
        MethodChannel(audioPlayerChannelName).setMethodCallHandler({});
}

QCoro::Task<QVariant> AudioPlayerPluginLoader::_loadAndForward(QString method, QVariant arguments)
{
    if (!_plugin) {
        // Kept loaded for the rest of the run: the plugin's code lives in it.
        QLibrary library(_libraryPath);
        using Create = HostPlugin *(*)();
        const auto create = reinterpret_cast<Create>(library.resolve("zavrinCreateAudioPlayerPlugin"));
        if (!create)
            throw PlatformException(QStringLiteral("unavailable"),
                                    QStringLiteral("No audio playback: %1").arg(library.errorString()));
        // It answers the channel from now on, this call included.
        _plugin.reset(create());
    }
    co_return co_await MethodChannel(audioPlayerChannelName).invokeMethod(std::move(method), std::move(arguments));
}

} // namespace zavrin::host
