// Playing a long translation: 5,000 typed characters at 15 WPM make a WAV file of several
// hundred MB (383 MB for the text below), which now streams. Measured per play: the time until
// the audio plugin is asked to play it (its file, or the first block of its stream), the process's peak memory above what it held before, and the longest
// time the user-interface thread went without a turn of its event loop (the window cannot
// draw meanwhile).
//
// BM_PlayMorse50KB plays a 50,000-character text (about 3.4 GB as WAV) both ways in the same
// run: streamed (format 0, as the app plays a long sound now) and through a temporary file
// (format 1, the way every sound went before). Reported: the time from Play to the first
// sound block reaching the plugin, the peak memory above what the process held before, the
// bytes on disk at that moment, and for the stream also the peak memory after ten minutes of
// sound have been pulled block by block, as the plugin pulls them.
//
// BM_PlayMorse5000Characters is the player as the app uses it for a mid-length text. BM_WholeWavInMemory5000Characters
// builds the same file whole in memory and writes and flushes it on the calling thread, for
// comparison. BM_IdleEventLoop gives the stall that the machine's own load causes, to read
// the others against. With TMPDIR on a RAM disk the disk's write-back drops out of the figures.
#include "core/audio/audio_playback_client.h"
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_codec.h"
#include "core/morse/morse_tone_generator.h"
#include "engine/method_channel.h"
#include "engine/task_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <chrono>

#include <unistd.h>

using namespace zavrin;

namespace {

const MorseAudioSettings wpm15(15, 700);

const QString &pattern5000Characters()
{
    static const QString pattern = [] {
        const QString sentence = QStringLiteral("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789. ");
        QString text;
        while (text.size() < 5000)
            text += sentence;
        text.truncate(5000);
        return MorseCodec().textToMorse(text);
    }();
    return pattern;
}

// kB from /proc/self/status ("VmRSS", "VmHWM").
qint64 statusKilobytes(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts a new peak ("VmHWM") at the present resident size; false where the kernel refuses.
bool resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// The longest gap between turns of the event loop while it runs, in ms (at least the 1 ms
// the watch's own timer waits).
class StallWatch {
public:
    StallWatch()
    {
        _timer.setInterval(1);
        _timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&_timer, &QTimer::timeout, [this] { _tick(); });
    }
    void start()
    {
        _longest = 0;
        _clock.start();
        _last = 0;
        _timer.start();
    }
    // Ends the watch, counting the time since the last turn.
    double stop()
    {
        _tick();
        _timer.stop();
        return double(_longest) / 1e6;
    }

private:
    void _tick()
    {
        const qint64 now = _clock.nsecsElapsed();
        _longest = std::max(_longest, now - _last);
        _last = now;
    }

    QTimer _timer;
    QElapsedTimer _clock;
    qint64 _last = 0;
    qint64 _longest = 0;
};

void reportMemory(benchmark::State &state, bool peakKnown, double peakSum)
{
    if (peakKnown)
        state.counters["peak_memory_MB"] = benchmark::Counter(peakSum, benchmark::Counter::kAvgIterations);
    else
        state.counters["peak_memory_MB_unknown"] = 1;
}

void BM_PlayMorse5000Characters(benchmark::State &state)
{
    const QString &pattern = pattern5000Characters();
    // The audio plugin, answering at once and noting when it is asked to play.
    bool playRequested = false;
    QEventLoop *waiting = nullptr;
    const MethodChannel plugin(AudioPlaybackClient::channelName);
    plugin.setMethodCallHandler([&](QString method, QVariant) {
        if (method == u"play" || method == u"playStream") {
            playRequested = true;
            if (waiting)
                waiting->quit();
        }
        return immediateReply({});
    });

    MorseAudioPlayer player;
    StallWatch stalls;
    bool peakKnown = true;
    double peakSum = 0;
    double stallSum = 0;
    std::uint64_t fileBytes = 0;
    for (auto _ : state) {
        playRequested = false;
        const qint64 rssBefore = statusKilobytes("VmRSS");
        peakKnown = resetPeakMemory() && peakKnown;

        QEventLoop loop;
        waiting = &loop;
        stalls.start();
        const auto started = std::chrono::steady_clock::now();
        auto playing = player.playMorse(pattern, wpm15); // runs until its first wait
        if (!playRequested)
            loop.exec();
        const auto requested = std::chrono::steady_clock::now();
        waiting = nullptr;
        stallSum += stalls.stop();
        state.SetIterationTime(std::chrono::duration<double>(requested - started).count());
        peakSum += double(statusKilobytes("VmHWM") - rssBefore) / 1024.0;

        waitForTask(std::move(playing));
        fileBytes = MorseToneGenerator::playback.wavStream(pattern, wpm15).size();
        waitForTask(player.stop());
    }
    player.dispose();
    plugin.setMethodCallHandler({});
    reportMemory(state, peakKnown, peakSum);
    state.counters["longest_ui_stall_ms"] = benchmark::Counter(stallSum, benchmark::Counter::kAvgIterations);
    state.counters["as_wav_MB"] = double(fileBytes) / 1e6; // no longer written: it streams
}
BENCHMARK(BM_PlayMorse5000Characters)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

const QString &pattern50KB()
{
    static const QString pattern = [] {
        const QString sentence = QStringLiteral("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789. ");
        QString text;
        while (text.size() < 50'000)
            text += sentence;
        text.truncate(50'000);
        return MorseCodec().textToMorse(text);
    }();
    return pattern;
}

// Bytes in the player's temporary audio directories.
qint64 audioBytesOnDisk()
{
    qint64 bytes = 0;
    const QDir temp(QDir::tempPath());
    for (const QString &d : temp.entryList({QStringLiteral("zavrin_audio_*")}, QDir::Dirs)) {
        for (const QFileInfo &f : QDir(temp.filePath(d)).entryInfoList(QDir::Files))
            bytes += f.size();
    }
    return bytes;
}

void BM_PlayMorse50KB(benchmark::State &state)
{
    const bool throughFile = state.range(0) == 1;
    const QString &pattern = pattern50KB();
    // The audio plugin, answering at once and noting the first sound block it is given.
    bool firstBlock = false;
    QVariantMap stream;
    QEventLoop *waiting = nullptr;
    const MethodChannel plugin(AudioPlaybackClient::channelName);
    plugin.setMethodCallHandler([&](QString method, QVariant arguments) {
        if (method == u"play" || method == u"playStream") {
            firstBlock = true;
            stream = arguments.toMap();
            if (waiting)
                waiting->quit();
        }
        return immediateReply(method == u"streamWrite" ? QVariant(true) : QVariant());
    });

    MorseAudioPlayer player;
    player.setStreamingThreshold(throughFile ? std::numeric_limits<std::uint64_t>::max() : defaultStreamingThreshold);
    StallWatch stalls;
    bool peakKnown = true;
    double peakSum = 0;
    double stallSum = 0;
    double diskSum = 0;
    double streamedPeakSum = 0;
    for (auto _ : state) {
        firstBlock = false;
        const qint64 diskBefore = audioBytesOnDisk(); // other programs' leftovers
        const qint64 rssBefore = statusKilobytes("VmRSS");
        peakKnown = resetPeakMemory() && peakKnown;

        QEventLoop loop;
        waiting = &loop;
        stalls.start();
        const auto started = std::chrono::steady_clock::now();
        auto playing = player.playMorse(pattern, wpm15); // runs until its first wait
        if (!firstBlock)
            loop.exec();
        const auto arrived = std::chrono::steady_clock::now();
        waiting = nullptr;
        stallSum += stalls.stop();
        state.SetIterationTime(std::chrono::duration<double>(arrived - started).count());
        peakSum += double(statusKilobytes("VmHWM") - rssBefore) / 1024.0;
        diskSum += double(audioBytesOnDisk() - diskBefore) / 1e6;
        waitForTask(std::move(playing));

        if (!throughFile) {
            // Ten minutes of sound, a second at a time, as the plugin asks for it.
            for (int i = 0; i < 600; ++i) {
                plugin.sendEvent(QStringLiteral("streamNeeds"),
                                 QVariantMap{{QStringLiteral("playerId"), stream.value(QStringLiteral("playerId"))},
                                             {QStringLiteral("stream"), stream.value(QStringLiteral("stream"))},
                                             {QStringLiteral("bytes"), 88200}});
            }
            streamedPeakSum += double(statusKilobytes("VmHWM") - rssBefore) / 1024.0;
        }
        waitForTask(player.stop()); // deletes the file
    }
    player.dispose();
    plugin.setMethodCallHandler({});
    reportMemory(state, peakKnown, peakSum);
    state.counters["disk_MB"] = benchmark::Counter(diskSum, benchmark::Counter::kAvgIterations);
    state.counters["longest_ui_stall_ms"] = benchmark::Counter(stallSum, benchmark::Counter::kAvgIterations);
    if (!throughFile && peakKnown)
        state.counters["peak_memory_MB_after_10_min"] =
            benchmark::Counter(streamedPeakSum, benchmark::Counter::kAvgIterations);
    state.counters["sound_h"] = double(MorseToneGenerator::playback.wavStream(pattern, wpm15).size() - 44) / 88200 / 3600;
}
BENCHMARK(BM_PlayMorse50KB)
    ->ArgName("file")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_WholeWavInMemory5000Characters(benchmark::State &state)
{
    const QString &pattern = pattern5000Characters();
    QTemporaryDir directory(QDir::tempPath() + QStringLiteral("/zavrin_bench_audio_XXXXXX"));
    bool peakKnown = true;
    double peakSum = 0;
    double stallSum = 0;
    for (auto _ : state) {
        const qint64 rssBefore = statusKilobytes("VmRSS");
        peakKnown = resetPeakMemory() && peakKnown;
        const auto started = std::chrono::steady_clock::now();
        {
            const QByteArray wav = MorseToneGenerator::playback.buildWav(pattern, wpm15);
            QFile file(directory.filePath(QStringLiteral("morse.wav")));
            if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size() || !file.flush()
                || ::fsync(file.handle()) != 0) {
                state.SkipWithError("could not write the file");
                break;
            }
        }
        const auto written = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(written - started).count();
        state.SetIterationTime(seconds);
        stallSum += seconds * 1000.0; // all of it on the calling thread
        peakSum += double(statusKilobytes("VmHWM") - rssBefore) / 1024.0;
        QFile::remove(directory.filePath(QStringLiteral("morse.wav")));
    }
    reportMemory(state, peakKnown, peakSum);
    state.counters["longest_ui_stall_ms"] = benchmark::Counter(stallSum, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeWavInMemory5000Characters)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// The same watch over an idle event loop for as long as a play takes: the floor that the
// machine's other load puts under longest_ui_stall_ms.
void BM_IdleEventLoop(benchmark::State &state)
{
    StallWatch stalls;
    double stallSum = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(400, &loop, &QEventLoop::quit);
        stalls.start();
        loop.exec();
        stallSum += stalls.stop();
    }
    state.counters["longest_ui_stall_ms"] = benchmark::Counter(stallSum, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleEventLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

// The part of playing 5,000 characters that stays on the user-interface thread: normalizing
// the pattern and walking it once for the file's size.
void BM_WavStreamSetup5000Characters(benchmark::State &state)
{
    const QString &pattern = pattern5000Characters();
    for (auto _ : state) {
        MorseWavStream stream = MorseToneGenerator::playback.wavStream(pattern, wpm15);
        benchmark::DoNotOptimize(stream.size());
    }
}
BENCHMARK(BM_WavStreamSetup5000Characters)->Unit(benchmark::kMillisecond);

// The same for 50,000 characters: what a streamed play of them does before its first block.
void BM_WavStreamSetup50KB(benchmark::State &state)
{
    const QString &pattern = pattern50KB();
    for (auto _ : state) {
        MorseWavStream stream = MorseToneGenerator::playback.wavStream(pattern, wpm15);
        benchmark::DoNotOptimize(stream.size());
    }
}
BENCHMARK(BM_WavStreamSetup50KB)->Unit(benchmark::kMillisecond);

// What a play of one symbol holds the user-interface thread for: it is written at once there.
void BM_PlayMorseOneSymbol(benchmark::State &state)
{
    const MethodChannel plugin(AudioPlaybackClient::channelName);
    plugin.setMethodCallHandler([](QString, QVariant) { return immediateReply({}); });
    MorseAudioPlayer player;
    for (auto _ : state) {
        waitForTask(player.playMorse(QStringLiteral("-----"), MorseAudioSettings(5, 700))); // 4.6 s of sound
        state.PauseTiming();
        waitForTask(player.stop());
        state.ResumeTiming();
    }
    player.dispose();
    plugin.setMethodCallHandler({});
}
BENCHMARK(BM_PlayMorseOneSymbol)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
