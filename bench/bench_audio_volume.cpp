// The manual key sounds by raising the volume of a tone that already loops, so a key
// press costs one volume change. These compare that path for the two Qt classes that
// could carry it, and through the channel as App calls it.
#include "audio_player_plugin.h"

#include "engine/method_channel.h"
#include "engine/task_wait.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QSoundEffect>

#include <benchmark/benchmark.h>

namespace {

void soundEffectSetVolume(benchmark::State &state)
{
    QSoundEffect effect;
    float v = 0;
    for (auto _ : state) {
        v = v > 0.5f ? 0.f : 1.f;
        effect.setVolume(v);
    }
}
BENCHMARK(soundEffectSetVolume);

void mediaPlayerOutputSetVolume(benchmark::State &state)
{
    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    float v = 0;
    for (auto _ : state) {
        v = v > 0.5f ? 0.f : 1.f;
        output.setVolume(v);
    }
}
BENCHMARK(mediaPlayerOutputSetVolume);

// The whole key-press path from App: channel call, plugin lookup, volume change.
void channelSetVolume(benchmark::State &state)
{
    zavrin::host::AudioPlayerPlugin plugin;
    const zavrin::MethodChannel channel(zavrin::host::AudioPlayerPlugin::channelName);
    const QVariantMap id{{QStringLiteral("playerId"), QStringLiteral("key")}};
    zavrin::waitForTask(channel.invokeMethod(QStringLiteral("create"), id));
    double v = 0;
    for (auto _ : state) {
        v = v > 0.5 ? 0.0 : 1.0;
        QVariantMap args = id;
        args.insert(QStringLiteral("volume"), v);
        benchmark::DoNotOptimize(zavrin::waitForTask(channel.invokeMethod(QStringLiteral("setVolume"), args)));
    }
}
BENCHMARK(channelSetVolume);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
