#include "audio_player_plugin.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMutex>
#include <QSoundEffect>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>

namespace zavrin::host {

namespace detail {

namespace {

// ms of sound queued ahead in the server: about the most a volume change can lag. Measured
// with bench_key_sound_latency on a busy two-core machine: with 10 ms a press was heard
// after about 5 ms, but the tone gapped in several presses of fifty whenever the feeding
// thread was scheduled late; with 20 ms it is heard after about 10 ms and gaps very rarely.
constexpr int kLoopBufferMs = 20;
// ms between two refills: a quarter of the buffer, so the tone gaps only when a refill
// comes about 15 ms late.
constexpr int kLoopFeedIntervalMs = 5;
// ms over which a volume change fades, so that keying does not click.
constexpr double kGainRampMs = 1.0;

// A streamed sound's buffers. The sink holds streamSinkBufferMs; beyond that the plugin asks
// the app to fill its queue up to streamAheadMs whenever it holds less than streamLowWaterMs,
// so the app answers about twice a second with half a second of sound, its interface thread
// may be busy for more than a second before the sound gaps, and memory stays at about a
// second and a half of sound whatever its length.
constexpr int streamSinkBufferMs = 200;
constexpr int streamAheadMs = 1500;
constexpr int streamLowWaterMs = 1000;
constexpr int streamFeedIntervalMs = 20;
// ms past the sink's buffer after the last write at which a stream counts as played out when
// the sink's own clock does not say so.
constexpr int streamEndMarginMs = 500;

// 16-bit PCM samples of a WAV file and their format.
struct Pcm {
    QAudioFormat format;
    QByteArray data;
};

// Reads a WAV file of 16-bit PCM (any rate, mono or stereo); the reason when it cannot.
Pcm readPcmWav(const QString &path, QString &why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return {};
    }
    const QByteArray bytes = file.readAll();
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        why = QStringLiteral("not a WAV file");
        return {};
    }
    Pcm pcm;
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = qFromLittleEndian<quint32>(data + at + 4);
        const qsizetype body = at + 8;
        const qsizetype available = std::min(size, bytes.size() - body);
        if (id == "fmt " && available >= 16) {
            const int encoding = qFromLittleEndian<quint16>(data + body);
            const int channels = qFromLittleEndian<quint16>(data + body + 2);
            const int rate = int(qFromLittleEndian<quint32>(data + body + 4));
            const int bits = qFromLittleEndian<quint16>(data + body + 14);
            if (encoding != 1 || bits != 16 || channels < 1 || channels > 2 || rate <= 0) {
                why = QStringLiteral("not 16-bit PCM");
                return {};
            }
            pcm.format.setSampleRate(rate);
            pcm.format.setChannelCount(channels);
            pcm.format.setSampleFormat(QAudioFormat::Int16);
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            const qsizetype frame = pcm.format.bytesPerFrame();
            pcm.data = bytes.mid(body, available - available % frame);
            if (pcm.data.isEmpty())
                why = QStringLiteral("no samples");
            return pcm;
        }
        at = body + size + (size & 1);
    }
    why = QStringLiteral("no format or data chunk");
    return {};
}

// Lives in an audio thread of its own and feeds a QAudioSink in push mode from a timer there;
// what it writes is the subclass's.
class SinkFeeder : public QObject {
public:
    // In the audio thread. Empty when playing started, else why not.
    QString start(const QAudioDevice &device)
    {
        _sink = std::make_unique<QAudioSink>(device, _sinkFormat);
        _sink->setBufferSize(_sinkFormat.bytesForDuration(qint64(_bufferMs) * 1000));
        _sink->setVolume(_sinkVolume);
        _io = _sink->start();
        if (!_io || _sink->error() != QAudio::NoError) {
            _sink.reset();
            return QStringLiteral("the audio output cannot be opened");
        }
        _timer = new QTimer(this);
        _timer->setTimerType(Qt::PreciseTimer);
        connect(_timer, &QTimer::timeout, this, [this] { _feed(); });
        _timer->start(_intervalMs);
        _feed();
        return {};
    }

    // In the audio thread.
    void stop()
    {
        if (_timer)
            _timer->stop();
        if (_sink)
            _sink->stop();
        _sink.reset();
        _io = nullptr;
    }

protected:
    SinkFeeder(QAudioFormat format, int bufferMs, int intervalMs, float volume = 1.0f)
        : _sinkFormat(format)
        , _bufferMs(bufferMs)
        , _intervalMs(intervalMs)
        , _sinkVolume(volume)
    {
    }

    // Every interval while playing, in the audio thread.
    virtual void _feed() = 0;

    std::unique_ptr<QAudioSink> _sink;
    QIODevice *_io = nullptr;

private:
    const QAudioFormat _sinkFormat;
    const int _bufferMs;
    const int _intervalMs;
    const float _sinkVolume;
    QTimer *_timer = nullptr;
};

// Lives in the loop's audio thread: keeps the sink's short buffer full with the looping
// samples at the current gain.
class LoopFeeder final : public SinkFeeder {
public:
    LoopFeeder(Pcm pcm, float gain)
        : SinkFeeder(pcm.format, kLoopBufferMs, kLoopFeedIntervalMs)
        , _pcm(std::move(pcm))
        , _gain(gain)
        , _rampStep(float(1000.0 / (kGainRampMs * _pcm.format.sampleRate())))
    {
        targetGain.store(gain);
    }

    std::atomic<float> targetGain;

private:
    void _feed() override
    {
        if (!_io)
            return;
        const qsizetype frameBytes = _pcm.format.bytesPerFrame();
        const int channels = _pcm.format.channelCount();
        qsizetype free = _sink->bytesFree();
        free -= free % frameBytes;
        if (free <= 0)
            return;
        _chunk.resize(free);
        auto *out = reinterpret_cast<qint16 *>(_chunk.data());
        const auto *in = reinterpret_cast<const qint16 *>(_pcm.data.constData());
        const qsizetype frames = _pcm.data.size() / frameBytes;
        const float target = targetGain.load(std::memory_order_relaxed);
        for (qsizetype f = 0; f < free / frameBytes; ++f) {
            if (_gain < target)
                _gain = std::min(target, _gain + _rampStep);
            else if (_gain > target)
                _gain = std::max(target, _gain - _rampStep);
            for (int c = 0; c < channels; ++c)
                *out++ = qint16(std::lrint(in[_frame * channels + c] * _gain));
            if (++_frame == frames)
                _frame = 0;
        }
        _io->write(_chunk.constData(), _chunk.size());
    }

    Pcm _pcm;
    float _gain;
    const float _rampStep; // gain per frame
    qsizetype _frame = 0;
    QByteArray _chunk;
};

// A feeder on an audio thread of its own, which it owns: stopped and deleted there, and the
// thread ended, when this goes.
template<typename Feeder>
class FeederThread {
public:
    FeederThread() = default;
    FeederThread(const FeederThread &) = delete;
    FeederThread &operator=(const FeederThread &) = delete;

    ~FeederThread()
    {
        if (_feeder) {
            QMetaObject::invokeMethod(_feeder, [feeder = _feeder] {
                feeder->stop();
                delete feeder;
            }, Qt::BlockingQueuedConnection);
        }
        _thread.quit();
        _thread.wait();
    }

    // Takes the feeder to a new thread of that name and starts it there on the device; empty
    // when it plays, else why not.
    QString start(const QString &name, Feeder *feeder, const QAudioDevice &device)
    {
        _thread.setObjectName(name);
        _thread.start(QThread::TimeCriticalPriority);
        _feeder = feeder;
        _feeder->moveToThread(&_thread);
        QString why;
        QMetaObject::invokeMethod(_feeder, [&] { why = _feeder->start(device); }, Qt::BlockingQueuedConnection);
        return why;
    }

    Feeder *feeder() const { return _feeder; }

private:
    QThread _thread;
    Feeder *_feeder = nullptr;
};

} // namespace

// One looping sound on a thread of its own.
class LoopTonePlayer {
public:
    // Starts the loop at the volume; empty when it plays, else why not.
    QString start(const QString &path, float volume)
    {
        QString why;
        Pcm pcm = readPcmWav(path, why);
        if (!why.isEmpty())
            return why;
        return _audio.start(QStringLiteral("zavrin-key-tone"), new LoopFeeder(std::move(pcm), volume),
                            QMediaDevices::defaultAudioOutput());
    }

    void setVolume(float volume) { _audio.feeder()->targetGain.store(volume, std::memory_order_relaxed); }
    float volume() const { return _audio.feeder()->targetGain.load(std::memory_order_relaxed); }

private:
    FeederThread<LoopFeeder> _audio;
};

// What a stream's audio thread tells the plugin.
enum class StreamNotice { needsData, finished, failed };

namespace {

// Lives in a stream's audio thread: moves the blocks the app sends into a QAudioSink in push
// mode, asks for more while it holds less than streamAheadMs, and notices the real end.
class StreamFeeder final : public SinkFeeder {
public:
    using Notify = std::function<void(StreamNotice, qint64 bytes)>;

    StreamFeeder(QAudioFormat format, float volume, Notify notify)
        : SinkFeeder(format, streamSinkBufferMs, streamFeedIntervalMs, volume)
        , _format(format)
        , _notify(std::move(notify))
        , _aheadBytes(format.bytesForDuration(qint64(streamAheadMs) * 1000))
        , _lowWaterBytes(format.bytesForDuration(qint64(streamLowWaterMs) * 1000))
    {
    }

    // Any thread.
    void append(const QByteArray &data, bool end)
    {
        const qsizetype frame = _format.bytesPerFrame();
        const QByteArray frames = data.left(data.size() - data.size() % frame);
        const QMutexLocker lock(&_mutex);
        if (_ended)
            return;
        if (!frames.isEmpty()) {
            _queue.push_back(frames);
            _queuedBytes += frames.size();
        }
        _ended = end;
        _requestPending = false;
    }

private:
    void _feed() override
    {
        if (!_io)
            return;
        if (_sink->error() == QAudio::OpenError || _sink->error() == QAudio::FatalError
            || _sink->error() == QAudio::IOError) {
            stop();
            _notify(StreamNotice::failed, 0);
            return;
        }
        bool ended = false;
        bool drained = false;
        qint64 wanted = 0;
        {
            const QMutexLocker lock(&_mutex);
            const qsizetype frame = _format.bytesPerFrame();
            qsizetype free = _sink->bytesFree();
            free -= free % frame;
            while (free > 0 && !_queue.empty()) {
                QByteArray &front = _queue.front();
                const qsizetype n = std::min(free, front.size() - _frontOffset);
                const qint64 written = _io->write(front.constData() + _frontOffset, n);
                if (written <= 0)
                    break;
                _frontOffset += written;
                _queuedBytes -= written;
                _writtenBytes += written;
                free -= written;
                if (_frontOffset == front.size()) {
                    _queue.pop_front();
                    _frontOffset = 0;
                }
                _lastWrite.start();
            }
            ended = _ended;
            drained = _queue.empty();
            if (!_ended && !_requestPending && _queuedBytes < _lowWaterBytes) {
                _requestPending = true;
                wanted = _aheadBytes - _queuedBytes;
            }
        }
        if (wanted > 0)
            _notify(StreamNotice::needsData, wanted);
        if (ended && drained && _isPlayedOut()) {
            stop();
            _notify(StreamNotice::finished, 0);
        }
    }

    // Whether everything written has been heard: by the sink's clock, or, should that clock
    // stall, once the sink's whole buffer and a margin have passed since the last write.
    bool _isPlayedOut() const
    {
        if (_sink->processedUSecs() >= _format.durationForBytes(_writtenBytes))
            return true;
        return !_lastWrite.isValid() || _lastWrite.elapsed() > streamSinkBufferMs + streamEndMarginMs;
    }

    const QAudioFormat _format;
    const Notify _notify;
    const qint64 _aheadBytes;
    const qint64 _lowWaterBytes;
    qint64 _writtenBytes = 0;
    QElapsedTimer _lastWrite;

    QMutex _mutex; // guards what follows: the app's blocks arrive on the interface thread
    std::deque<QByteArray> _queue;
    qsizetype _frontOffset = 0;
    qint64 _queuedBytes = 0;
    bool _ended = false;
    bool _requestPending = false;
};

} // namespace

// One streamed sound on a thread of its own.
class StreamPlayer {
public:
    StreamPlayer(int appStream, std::uint64_t serial)
        : appStream(appStream)
        , serial(serial)
    {
    }

    // Starts the sound with its first block; empty when it plays, else why not.
    QString start(const QAudioDevice &device, const QAudioFormat &format, float volume, const QByteArray &first,
                  bool end, StreamFeeder::Notify notify)
    {
        auto *feeder = new StreamFeeder(format, volume, std::move(notify));
        feeder->append(first, end);
        return _audio.start(QStringLiteral("zavrin-stream"), feeder, device);
    }

    void append(const QByteArray &data, bool end) { _audio.feeder()->append(data, end); }

    const int appStream; // the app's number for this sound
    const std::uint64_t serial; // the plugin's, unique: notices of an older stream are dropped

private:
    FeederThread<StreamFeeder> _audio;
};

} // namespace detail

const QString AudioPlayerPlugin::channelName = audioPlayerChannelName;

AudioPlayerPlugin::Player::Player() = default;
AudioPlayerPlugin::Player::~Player() = default;

bool AudioPlayerPlugin::hasAudioOutput()
{
    // The default device of now must still be there: Qt may report one that has gone, and a
    // sound started on it would wait forever.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    return !device.isNull() && QMediaDevices::audioOutputs().contains(device);
}

AudioPlayerPlugin::AudioPlayerPlugin(OutputCheck hasOutput)
    : _hasOutput(std::move(hasOutput))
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
    _players.clear(); // ends every stream's thread while this object can still take its notices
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

bool AudioPlayerPlugin::isLoopPlayingForTesting(const QString &playerId) const
{
    const auto it = _players.constFind(playerId);
    return it != _players.cend() && (*it)->loop;
}

double AudioPlayerPlugin::loopVolumeForTesting(const QString &playerId) const
{
    const auto it = _players.constFind(playerId);
    return it != _players.cend() && (*it)->loop ? (*it)->loop->volume() : -1.0;
}

bool AudioPlayerPlugin::isStreamPlayingForTesting(const QString &playerId) const
{
    const auto it = _players.constFind(playerId);
    return it != _players.cend() && (*it)->stream;
}

void AudioPlayerPlugin::_stop(Player &player)
{
    // A stop the app asked for is not a completion.
    player.stopRequested = player.effect->isPlaying();
    player.effect->stop();
    player.loop.reset();
    player.stream.reset();
}

void AudioPlayerPlugin::_startStream(const QString &id, Player &player, const QVariantMap &args)
{
    const int sampleRate = args.value(QStringLiteral("sampleRate")).toInt();
    const int channels = args.value(QStringLiteral("channels"), 1).toInt();
    if (sampleRate < 8000 || sampleRate > 192000 || channels < 1 || channels > 2)
        throw PlatformException(QStringLiteral("invalid-argument"), QStringLiteral("unsupported stream format"));
    if (!_hasOutput())
        throw PlatformException(QStringLiteral("no-audio-device"), QStringLiteral("No audio output device"));
    const double volume = std::clamp(args.value(QStringLiteral("volume"), 1.0).toDouble(), 0.0, 1.0);
    // Replacing a sound that still plays ends it without a completion.
    _stop(player);
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    const std::uint64_t serial = ++_streamSerial;
    auto stream = std::make_unique<detail::StreamPlayer>(args.value(QStringLiteral("stream")).toInt(), serial);
    // Notices come from the stream's thread; they are handled here, on this object's thread,
    // and dropped there when the stream is no longer the player's.
    // (The plugin outlives the stream's thread: its destructor ends every stream first, and
    // notices still queued go with the plugin.)
    auto notify = [plugin = this, id, serial](detail::StreamNotice notice, qint64 bytes) {
        QMetaObject::invokeMethod(plugin, [plugin, id, serial, notice, bytes] {
            plugin->_onStreamNotice(id, serial, notice, bytes);
        }, Qt::QueuedConnection);
    };
    player.device = QMediaDevices::defaultAudioOutput();
    const QString why = stream->start(player.device, format, float(volume), args.value(QStringLiteral("data")).toByteArray(),
                                      args.value(QStringLiteral("end")).toBool(), std::move(notify));
    if (!why.isEmpty())
        throw PlatformException(QStringLiteral("cannot-play"), why);
    player.stream = std::move(stream);
    _deviceWatch.start();
}

void AudioPlayerPlugin::_onStreamNotice(const QString &id, std::uint64_t serial, detail::StreamNotice notice,
                                        qint64 bytes)
{
    const auto it = _players.constFind(id);
    if (it == _players.cend() || !(*it)->stream || (*it)->stream->serial != serial)
        return; // stopped, replaced or disposed meanwhile
    const std::shared_ptr<Player> player = *it;
    const MethodChannel channel(channelName);
    switch (notice) {
    case detail::StreamNotice::needsData:
        channel.sendEvent(QStringLiteral("streamNeeds"), QVariantMap{{QStringLiteral("playerId"), id},
                                                                   {QStringLiteral("stream"), player->stream->appStream},
                                                                   {QStringLiteral("bytes"), bytes}});
        return;
    case detail::StreamNotice::finished:
        player->stream.reset();
        channel.sendEvent(QStringLiteral("completed"), QVariantMap{{QStringLiteral("playerId"), id}});
        return;
    case detail::StreamNotice::failed:
        player->stream.reset();
        channel.sendEvent(QStringLiteral("error"),
                          QVariantMap{{QStringLiteral("playerId"), id},
                                      {QStringLiteral("message"), QStringLiteral("The sound device failed")}});
        return;
    }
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
        if (!_hasOutput())
            throw PlatformException(QStringLiteral("no-audio-device"), QStringLiteral("No audio output device"));
        const double volume = std::clamp(args.value(QStringLiteral("volume"), 1.0).toDouble(), 0.0, 1.0);
        // Replacing a sound that still plays ends it without a completion.
        _stop(player);
        if (player.looping) {
            auto loop = std::make_unique<detail::LoopTonePlayer>();
            if (const QString why = loop->start(path, float(volume)); !why.isEmpty())
                throw PlatformException(QStringLiteral("cannot-play"), QStringLiteral("%1: %2").arg(path, why));
            player.loop = std::move(loop);
            return true;
        }
        // The device of now: the one the sound was made with may have gone since.
        player.device = QMediaDevices::defaultAudioOutput();
        player.effect->setAudioDevice(player.device);
        player.effect->setSource(QUrl::fromLocalFile(path));
        player.effect->setVolume(float(volume));
        player.effect->setLoopCount(1);
        player.effect->play();
        _deviceWatch.start();
        return true;
    }
    if (method == u"playStream") {
        _startStream(id, player, args);
        return true;
    }
    if (method == u"streamWrite") {
        // Blocks of a stream that was stopped or replaced are of no more use.
        if (!player.stream || player.stream->appStream != args.value(QStringLiteral("stream")).toInt())
            return false;
        player.stream->append(args.value(QStringLiteral("data")).toByteArray(), args.value(QStringLiteral("end")).toBool());
        return true;
    }
    if (method == u"setReleaseMode") {
        // Takes effect with the next play.
        player.looping = args.value(QStringLiteral("mode")).toString() == u"loop";
        return true;
    }
    if (method == u"setVolume") {
        const double volume = std::clamp(args.value(QStringLiteral("volume")).toDouble(), 0.0, 1.0);
        if (player.loop)
            player.loop->setVolume(float(volume));
        player.effect->setVolume(float(volume));
        return true;
    }
    if (method == u"stop") {
        _stop(player);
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
        if (((*it)->effect->isPlaying() || (*it)->stream) && !outputs.contains((*it)->device))
            gone.append(it.key());
    }
    // The event goes out after the walk: a listener may dispose of players.
    for (const QString &id : std::as_const(gone)) {
        const auto it = _players.constFind(id);
        if (it == _players.cend())
            continue;
        const std::shared_ptr<Player> player = *it;
        // The sound's stream is dead though the sound says it plays. It is stopped (not a
        // completion) and replaced, so that nothing of the dead stream is used again, and the
        // app is told.
        player->effect->disconnect(this);
        player->effect->stop();
        player->effect = _newEffect(id);
        player->stream.reset();
        player->stopRequested = false;
        MethodChannel(channelName).sendEvent(
            QStringLiteral("error"), QVariantMap{{QStringLiteral("playerId"), id},
                                                 {QStringLiteral("message"), QStringLiteral("The sound device went away")}});
    }
    const bool anyPlaying = std::any_of(_players.cbegin(), _players.cend(),
                                        [](const std::shared_ptr<Player> &p) { return p->effect->isPlaying() || p->stream; });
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

// What the loader in the program calls once it has loaded this library.
extern "C" Q_DECL_EXPORT zavrin::host::HostPlugin *zavrinCreateAudioPlayerPlugin()
{
    return new zavrin::host::AudioPlayerPlugin;
}
