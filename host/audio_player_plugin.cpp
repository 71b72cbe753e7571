#include "audio_player_plugin.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>

namespace zavrin::host {

const QString AudioPlayerPlugin::channelName = QStringLiteral("zavrin/audio_player");

void AudioPlayerPlugin::registerWith(PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<AudioPlayerPlugin>());
}

AudioPlayerPlugin::AudioPlayerPlugin()
{
    MethodChannel(channelName).setMethodCallHandler([this](QString method, QVariant arguments) {
        return immediateReply(_handle(method, arguments));
    });
}

AudioPlayerPlugin::~AudioPlayerPlugin()
{
    MethodChannel(channelName).setMethodCallHandler({});
}

AudioPlayerPlugin::Player &AudioPlayerPlugin::_player(const QString &id)
{
    const auto it = _players.constFind(id);
    if (it == _players.cend())
        throw PlatformException(QStringLiteral("unknown-player"), QStringLiteral("No player %1").arg(id));
    return **it;
}

const QSoundEffect *AudioPlayerPlugin::soundForTesting(const QString &playerId) const
{
    const auto it = _players.constFind(playerId);
    return it == _players.cend() ? nullptr : (*it)->effect.get();
}

QVariant AudioPlayerPlugin::_handle(const QString &method, const QVariant &arguments)
{
    const QVariantMap args = arguments.toMap();
    const QString id = args.value(QStringLiteral("playerId")).toString();
    if (id.isEmpty())
        throw PlatformException(QStringLiteral("invalid-argument"), QStringLiteral("%1 needs a playerId").arg(method));

    if (method == u"create") {
        if (_players.contains(id))
            return true;
        auto player = std::make_shared<Player>();
        player->effect = std::make_unique<QSoundEffect>();
        connect(player->effect.get(), &QSoundEffect::playingChanged, this, [this, id] { _onPlayingChanged(id); });
        connect(player->effect.get(), &QSoundEffect::statusChanged, this, [this, id] { _onStatusChanged(id); });
        _players.insert(id, std::move(player));
        return true;
    }
    if (method == u"dispose") {
        // Disconnects first, so a disposed player sends no completion.
        if (auto player = _players.take(id); player && player->effect)
            player->effect->disconnect(this);
        return true;
    }

    Player &player = _player(id);
    if (method == u"play") {
        const QString path = args.value(QStringLiteral("path")).toString();
        if (!QFileInfo(path).isFile())
            throw PlatformException(QStringLiteral("file-not-found"), path);
        const double volume = std::clamp(args.value(QStringLiteral("volume"), 1.0).toDouble(), 0.0, 1.0);
        // Replacing a sound that still plays ends it without a completion.
        player.stopRequested = player.effect->isPlaying();
        player.effect->stop();
        player.effect->setSource(QUrl::fromLocalFile(path));
        player.effect->setVolume(float(volume));
        player.effect->setLoopCount(player.loop ? QSoundEffect::Infinite : 1);
        player.effect->play();
        return true;
    }
    if (method == u"setReleaseMode") {
        player.loop = args.value(QStringLiteral("mode")).toString() == u"loop";
        player.effect->setLoopCount(player.loop ? QSoundEffect::Infinite : 1);
        return true;
    }
    if (method == u"setVolume") {
        player.effect->setVolume(float(std::clamp(args.value(QStringLiteral("volume")).toDouble(), 0.0, 1.0)));
        return true;
    }
    if (method == u"stop") {
        player.stopRequested = player.effect->isPlaying();
        player.effect->stop();
        return true;
    }
    throw PlatformException(QStringLiteral("not-implemented"), method);
}

void AudioPlayerPlugin::_onPlayingChanged(const QString &id)
{
    const auto it = _players.constFind(id);
    if (it == _players.cend())
        return;
    const auto player = *it;
    if (player->effect->isPlaying())
        return;
    // A stop the app asked for is not a completion.
    if (player->stopRequested) {
        player->stopRequested = false;
        return;
    }
    MethodChannel(channelName).sendEvent(QStringLiteral("completed"), QVariantMap{{QStringLiteral("playerId"), id}});
}

void AudioPlayerPlugin::_onStatusChanged(const QString &id)
{
    const auto it = _players.constFind(id);
    if (it == _players.cend() || (*it)->effect->status() != QSoundEffect::Error)
        return;
    MethodChannel(channelName).sendEvent(
        QStringLiteral("error"),
        QVariantMap{{QStringLiteral("playerId"), id},
                    {QStringLiteral("message"), QStringLiteral("Cannot play %1").arg((*it)->effect->source().toString())}});
}

} // namespace zavrin::host
