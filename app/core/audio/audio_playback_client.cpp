/*
 * Drives one player in the host's audio plugin through asynchronous calls on a channel that
 * carries the events of other players too. Most calls go through _invoke(), which creates the
 * plugin's player on first use and adds the player's id. writeStream() and release() talk to the
 * channel directly, because neither may create a player. _created and _released decide what may
 * still be sent, and _released is final. Events come back through two listeners, filtered by the
 * same id.
 */
#include "audio_playback_client.h"

#include "engine/method_channel.h"

#include <QUuid>

namespace zavrin {

namespace {
// Method names and argument keys of the audio channel. (Argument maps are built in
// locals: g++ 12 rejects braced initializer lists inside co_await expressions.)
const QString kBytes = QStringLiteral("bytes");
const QString kChannels = QStringLiteral("channels");
const QString kCreate = QStringLiteral("create");
const QString kData = QStringLiteral("data");
const QString kEnd = QStringLiteral("end");
// Sent by release(). The similar "release" further down is a mode value and not a method.
const QString kDispose = QStringLiteral("dispose");
const QString kLoop = QStringLiteral("loop");
const QString kMimeType = QStringLiteral("mimeType");
const QString kMode = QStringLiteral("mode");
const QString kPath = QStringLiteral("path");
const QString kPlay = QStringLiteral("play");
const QString kPlayerId = QStringLiteral("playerId");
const QString kPlayStream = QStringLiteral("playStream");
const QString kRelease = QStringLiteral("release");
const QString kSampleRate = QStringLiteral("sampleRate");
const QString kSetReleaseMode = QStringLiteral("setReleaseMode");
const QString kSetVolume = QStringLiteral("setVolume");
// Serves both as the method that stop() calls and as a mode value in setReleaseMode().
const QString kStop = QStringLiteral("stop");
const QString kStream = QStringLiteral("stream");
const QString kStreamWrite = QStringLiteral("streamWrite");
const QString kVolume = QStringLiteral("volume");
} // namespace

// The id is made here, before any plugin player exists, so listeners can be set first and will
// match that player's events later.
AudioPlaybackClient::AudioPlaybackClient()
    : _playerId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

AudioPlaybackClient::~AudioPlaybackClient()
{
    // The channel would otherwise keep calling listeners whose owner is gone. The plugin's player
    // is not freed here; that takes release().
    setOnComplete({});
    setOnStreamNeeds({});
}

// The parameters are taken by value because the coroutine can be suspended long after the caller's
// own variables have gone.
QCoro::Task<> AudioPlaybackClient::_invoke(QString method, QVariantMap arguments)
{
    // After release nothing reaches the plugin: a new player made now would never be freed.
    if (_released)
        co_return;
    const MethodChannel channel(channelName);
    if (!_created) {
        // The plugin's player is made on first use, so that constructing a client (at
        // start-up) costs nothing.
        _created = true;
        try {
            QVariantMap createArguments;
            createArguments.insert(kPlayerId, _playerId);
            co_await channel.invokeMethod(kCreate, createArguments);
        } catch (...) {
            _created = false; // a later call tries again
            // The caller sees the failure, and its own method is not sent.
            throw;
        }
        if (_released)
            co_return; // released while "create" was pending; the release freed that player
    }
    arguments.insert(kPlayerId, _playerId);
    co_await channel.invokeMethod(std::move(method), std::move(arguments));
}

QCoro::Task<> AudioPlaybackClient::playDeviceFile(QString path, QString mimeType, double volume)
{
    QVariantMap arguments;
    arguments.insert(kPath, path);
    arguments.insert(kMimeType, mimeType);
    arguments.insert(kVolume, volume);
    co_await _invoke(kPlay, arguments);
}

QCoro::Task<> AudioPlaybackClient::playStream(int stream, int sampleRate, QByteArray firstBlock, bool end,
                                              double volume)
{
    QVariantMap arguments;
    arguments.insert(kStream, stream);
    arguments.insert(kSampleRate, sampleRate);
    // Fixed at one channel, so firstBlock must hold mono samples.
    arguments.insert(kChannels, 1);
    arguments.insert(kVolume, volume);
    arguments.insert(kData, firstBlock);
    arguments.insert(kEnd, end);
    co_await _invoke(kPlayStream, arguments);
}

QCoro::Task<bool> AudioPlaybackClient::writeStream(int stream, QByteArray block, bool end)
{
    // A stream can continue only on a player that exists, so nothing is created here. All members
    // are read before the first suspension, which lets the coroutine finish after the client is
    // gone.
    if (_released || !_created)
        co_return false;
    QVariantMap arguments;
    arguments.insert(kPlayerId, _playerId);
    arguments.insert(kStream, stream);
    arguments.insert(kData, block);
    arguments.insert(kEnd, end);
    const QVariant written = co_await MethodChannel(channelName).invokeMethod(kStreamWrite, arguments);
    // An empty or non-boolean answer converts to false, which the caller reads as a stream that
    // has ended.
    co_return written.toBool();
}

QCoro::Task<> AudioPlaybackClient::stop()
{
    co_await _invoke(kStop, QVariantMap());
}

QCoro::Task<> AudioPlaybackClient::setVolume(double volume)
{
    QVariantMap arguments;
    arguments.insert(kVolume, volume);
    co_await _invoke(kSetVolume, arguments);
}

QCoro::Task<> AudioPlaybackClient::setReleaseMode(ReleaseMode mode)
{
    // A mode other than loop or stop is sent as "release".
    const QString name = mode == ReleaseMode::loop ? kLoop
        : mode == ReleaseMode::stop               ? kStop
                                                  : kRelease;
    QVariantMap arguments;
    arguments.insert(kMode, name);
    co_await _invoke(kSetReleaseMode, arguments);
}

QCoro::Task<> AudioPlaybackClient::release()
{
    if (_released)
        co_return;
    // Set before the wait, so calls made while "dispose" is pending end at once and a second
    // release() does nothing. If "create" is still pending, _created is already true and "dispose"
    // is sent, while the waiting _invoke() stops at its second check.
    _released = true;
    if (!_created)
        co_return;
    QVariantMap arguments;
    arguments.insert(kPlayerId, _playerId);
    co_await MethodChannel(channelName).invokeMethod(kDispose, arguments);
}

void AudioPlaybackClient::setOnComplete(std::function<void()> listener)
{
    const MethodChannel channel(channelName);
    // The old listener goes first, so two are not active together. An id of -1 means that none is
    // registered.
    if (_listenerId >= 0) {
        channel.removeEventListener(_listenerId);
        _listenerId = -1;
    }
    if (!listener)
        return;
    // The lambda holds a copy of the id and not this, so it does not depend on the client's
    // lifetime. Comparing ids keeps another player's "completed" from ending this one's sound.
    _listenerId = channel.addEventListener(
        [id = _playerId, listener = std::move(listener)](const QString &event, const QVariant &arguments) {
            if (event == u"completed" && arguments.toMap().value(kPlayerId).toString() == id)
                listener();
        });
}

void AudioPlaybackClient::setOnStreamNeeds(std::function<void(int stream, qint64 bytes)> listener)
{
    const MethodChannel channel(channelName);
    if (_needsListenerId >= 0) {
        channel.removeEventListener(_needsListenerId);
        _needsListenerId = -1;
    }
    if (!listener)
        return;
    // Has an id of its own, so replacing one listener leaves the other in place. A key missing
    // from the event reads as 0.
    _needsListenerId = channel.addEventListener(
        [id = _playerId, listener = std::move(listener)](const QString &event, const QVariant &arguments) {
            const QVariantMap map = arguments.toMap();
            if (event == u"streamNeeds" && map.value(kPlayerId).toString() == id)
                listener(map.value(kStream).toInt(), map.value(kBytes).toLongLong());
        });
}

} // namespace zavrin
