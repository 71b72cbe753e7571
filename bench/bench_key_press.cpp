// The CPU side of a manual key press: from ManualKeyToneController::press() to the volume
// call reaching the audio plugin, once the muted loop is prepared. A press must cost one
// channel call and nothing else (no synthesis, no file, no queue).
#include "audio_player_plugin.h"
#include "pulse_null_sink.h"

#include "core/keyer/manual_key_tone_controller.h"
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_tone_generator.h"
#include "engine/method_channel.h"
#include "engine/task_wait.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

const zavrin::MorseAudioSettings settings(20, 700);

// A stand-in plugin that only notes when each call arrives.
class StampingPlugin {
public:
    StampingPlugin()
    {
        _channel.setMethodCallHandler([this](QString method, QVariant) {
            if (method == u"setVolume")
                arrived = Clock::now();
            return zavrin::immediateReply(true);
        });
    }
    ~StampingPlugin() { _channel.setMethodCallHandler({}); }
    Clock::time_point arrived;

private:
    zavrin::MethodChannel _channel{zavrin::AudioPlaybackClient::channelName};
};

// press() until the call reaches the plugin's handler.
void pressToPluginCall(benchmark::State &state)
{
    StampingPlugin plugin;
    zavrin::ManualKeyToneController controller;
    zavrin::waitForTask(controller.prepare(settings));
    for (auto _ : state) {
        const Clock::time_point pressed = Clock::now();
        auto press = controller.press(settings);
        state.SetIterationTime(std::chrono::duration<double>(plugin.arrived - pressed).count());
        auto release = controller.release();
    }
    zavrin::waitForTask(controller.dispose());
}
BENCHMARK(pressToPluginCall)->UseManualTime()->Unit(benchmark::kMicrosecond);

QString noSink; // why the desktop plugin has no output, if it has none

// The whole press() on the desktop plugin, looping its tone into a PulseAudio null sink: the
// call and the player's volume change.
void pressOnDesktopPlugin(benchmark::State &state)
{
    if (!noSink.isEmpty()) {
        state.SkipWithError(qPrintable(noSink));
        return;
    }
    zavrin::host::AudioPlayerPlugin plugin;
    zavrin::ManualKeyToneController controller;
    zavrin::waitForTask(controller.prepare(settings));
    for (auto _ : state) {
        const Clock::time_point pressed = Clock::now();
        auto press = controller.press(settings);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - pressed).count());
        auto release = controller.release();
    }
    zavrin::waitForTask(controller.dispose());
}
BENCHMARK(pressOnDesktopPlugin)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What preparing a key tone costs the interface thread on the desktop: the plugin's play
// call that starts the 120-second loop (reading the 5 MB file, opening the audio stream).
void loopStartOnDesktopPlugin(benchmark::State &state)
{
    if (!noSink.isEmpty()) {
        state.SkipWithError(qPrintable(noSink));
        return;
    }
    zavrin::host::AudioPlayerPlugin plugin;
    const zavrin::MethodChannel channel(zavrin::host::AudioPlayerPlugin::channelName);
    const std::shared_ptr<zavrin::MorseWavSource> tone =
        zavrin::detail::writeMorseWavSource(zavrin::MorseToneGenerator::keyTone.buildTone(settings));
    QVariantMap id{{QStringLiteral("playerId"), QStringLiteral("key")}};
    zavrin::waitForTask(channel.invokeMethod(QStringLiteral("create"), id));
    QVariantMap loop = id;
    loop.insert(QStringLiteral("mode"), QStringLiteral("loop"));
    zavrin::waitForTask(channel.invokeMethod(QStringLiteral("setReleaseMode"), loop));
    QVariantMap play = id;
    play.insert(QStringLiteral("path"), tone->path());
    play.insert(QStringLiteral("volume"), 0.0);
    for (auto _ : state) {
        zavrin::waitForTask(channel.invokeMethod(QStringLiteral("play"), play));
        state.PauseTiming();
        zavrin::waitForTask(channel.invokeMethod(QStringLiteral("stop"), id));
        state.ResumeTiming();
    }
    zavrin::waitForTask(tone->dispose());
}
BENCHMARK(loopStartOnDesktopPlugin)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QCoreApplication app(argc, argv);
    // The tone's temporary file goes to a folder of the benchmark's own.
    QTemporaryDir tmp;
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    zavrin::testing::PulseNullSink sink;
    noSink = sink.start();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
