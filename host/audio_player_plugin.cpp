#include "audio_player_plugin.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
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
    _deviceWatch.setInterval(500);
    connect(&_deviceWatch, &QTimer::timeout, this, &AudioPlayerPlugin::_checkDevices);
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
        player->effect = _newEffect(id);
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
        // The device of now: the one the sound was made with may have gone since. Without one,
        // the sound could never start (and Qt may wait forever on a device that is gone).
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || !QMediaDevices::audioOutputs().contains(device))
            throw PlatformException(QStringLiteral("no-audio-device"), QStringLiteral("No sound output device"));
        player.effect->stop();
        player.effect->setAudioDevice(device);
        player.effect->setSource(QUrl::fromLocalFile(path));
        player.effect->setVolume(float(volume));
        player.effect->setLoopCount(player.loop ? QSoundEffect::Infinite : 1);
        player.effect->play();
        _deviceWatch.start();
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

std::unique_ptr<QSoundEffect> AudioPlayerPlugin::_newEffect(const QString &id)
{
    auto effect = std::make_unique<QSoundEffect>();
    connect(effect.get(), &QSoundEffect::playingChanged, this, [this, id] { _onPlayingChanged(id); });
    connect(effect.get(), &QSoundEffect::statusChanged, this, [this, id] { _onStatusChanged(id); });
    return effect;
}

void AudioPlayerPlugin::_checkDevices()
{
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    QStringList gone;
    for (auto it = _players.cbegin(); it != _players.cend(); ++it) {
        if ((*it)->effect->isPlaying() && !outputs.contains((*it)->effect->audioDevice()))
            gone.append(it.key());
    }
    // The event goes out after the walk: a listener may dispose of players.
    for (const QString &id : std::as_const(gone)) {
        const auto it = _players.constFind(id);
        if (it == _players.cend())
            continue;
        const std::shared_ptr<Player> player = *it;
        // The sound's device is gone: its stream is dead though the sound says it plays. It is
        // stopped (not a completion) and replaced, so that nothing of the dead stream is used
        // again, and the app is told.
        player->effect->disconnect(this);
        player->effect->stop();
        player->effect = _newEffect(id);
        player->effect->setLoopCount(player->loop ? QSoundEffect::Infinite : 1);
        player->stopRequested = false;
        MethodChannel(channelName).sendEvent(
            QStringLiteral("error"), QVariantMap{{QStringLiteral("playerId"), id},
                                                 {QStringLiteral("message"), QStringLiteral("The sound device went away")}});
    }
    const bool anyPlaying = std::any_of(_players.cbegin(), _players.cend(),
                                        [](const std::shared_ptr<Player> &p) { return p->effect->isPlaying(); });
    if (!anyPlaying)
        _deviceWatch.stop();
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
