// Key-to-sound latency on the desktop audio plugin: from ManualKeyToneController::press() to
// the first audible sample on a PulseAudio null sink, 50 presses. The sink's monitor is
// recorded by `parec` with 1 ms fragments; the time each monitor sample was mixed is the
// lower envelope of (arrival time − position / rate) over all fragments, which removes the
// delivery delay of the recording itself. The figure thus covers App, the channel, the
// plugin, Qt Multimedia and the PulseAudio stream up to the server's mix, but not a sound
// card's own output buffer (a null sink has none).
#include "audio_player_plugin.h"
#include "pulse_null_sink.h"

#include "core/keyer/manual_key_tone_controller.h"
#include "engine/task_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRate = 44100; // the null sink's own rate: no resampling in the recording
constexpr int kChannels = 2;
constexpr int kThreshold = 2000; // of 32767: the tone at full volume is far above, silence is 0

const zavrin::MorseAudioSettings settings(20, 700);

// Records the null sink's monitor in a thread of its own.
class MonitorRecorder {
public:
    ~MonitorRecorder() { stop(); }

    bool start()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execlp("parec", "parec", "--device=zavrin_test.monitor", "--raw", "--format=s16le", "--rate=44100",
                     "--channels=2", "--latency-msec=1", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (_pid < 0) {
            ::close(fds[0]);
            return false;
        }
        _fd = fds[0];
        _thread = std::thread([this] { _read(); });
        return true;
    }

    void stop()
    {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
        if (_thread.joinable())
            _thread.join();
        if (_fd >= 0) {
            ::close(_fd);
            _fd = -1;
        }
    }

    // Forgets the timing learnt so far. A null sink that was idle renders a long block at
    // once when it wakes, which would make the monitor look early; timing is learnt again
    // once the sink runs in small steady blocks.
    void restartTiming()
    {
        std::lock_guard lock(_mutex);
        _haveOrigin = false;
    }

    std::int64_t sampleCount() const
    {
        std::lock_guard lock(_mutex);
        return std::int64_t(_samples.size());
    }

    // When sample n was mixed, on the steady clock.
    Clock::time_point timeOf(double n) const
    {
        std::lock_guard lock(_mutex);
        return _origin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(n / kRate));
    }

    // The sample mixed at time t.
    double indexAt(Clock::time_point t) const
    {
        std::lock_guard lock(_mutex);
        return std::chrono::duration<double>(t - _origin).count() * kRate;
    }

    // The first sample from `from` on that is clearly not silent.
    std::optional<std::int64_t> onsetFrom(std::int64_t from) const
    {
        std::lock_guard lock(_mutex);
        for (std::int64_t i = std::max<std::int64_t>(0, from); i < std::int64_t(_samples.size()); ++i) {
            if (std::abs(int(_samples[size_t(i)])) > kThreshold)
                return i;
        }
        return std::nullopt;
    }

    // The first sample from `from` on after which nothing sounds for `quiet` samples.
    std::optional<std::int64_t> silenceFrom(std::int64_t from, std::int64_t quiet) const
    {
        std::lock_guard lock(_mutex);
        std::int64_t start = std::max<std::int64_t>(0, from);
        for (std::int64_t i = start; i < std::int64_t(_samples.size()); ++i) {
            if (std::abs(int(_samples[size_t(i)])) > kThreshold)
                start = i + 1;
            else if (i + 1 - start >= quiet)
                return start;
        }
        return std::nullopt;
    }

    // Gaps in a sounding tone: runs of near-silent samples in [from, to) longer than a
    // sine's passage through zero.
    int dropoutsBetween(std::int64_t from, std::int64_t to) const
    {
        std::lock_guard lock(_mutex);
        int gaps = 0;
        int quiet = 0;
        for (std::int64_t i = std::max<std::int64_t>(0, from); i < std::min<std::int64_t>(to, _samples.size()); ++i) {
            if (std::abs(int(_samples[size_t(i)])) > kThreshold) {
                quiet = 0;
            } else if (++quiet == kRate / 2000) { // 0.5 ms
                ++gaps;
            }
        }
        return gaps;
    }

private:
    void _read()
    {
        std::vector<std::int16_t> buffer(4096);
        std::size_t carry = 0; // bytes of a frame split across reads
        char *raw = reinterpret_cast<char *>(buffer.data());
        for (;;) {
            const ssize_t n = ::read(_fd, raw + carry, buffer.size() * 2 - carry);
            const Clock::time_point arrived = Clock::now();
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                std::fprintf(stderr, "recording the monitor failed: %s\n", std::strerror(errno));
            if (n <= 0)
                return;
            const std::size_t bytes = carry + std::size_t(n);
            const std::size_t frames = bytes / (2 * kChannels);
            {
                std::lock_guard lock(_mutex);
                for (std::size_t f = 0; f < frames; ++f)
                    _samples.push_back(buffer[f * kChannels]);
                // Sample (size - 1) had been mixed by `arrived`: keep the earliest origin
                // that any fragment allows.
                const Clock::time_point origin = arrived
                    - std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(double(_samples.size()) / kRate));
                if (!_haveOrigin || origin < _origin) {
                    _origin = origin;
                    _haveOrigin = true;
                }
            }
            carry = bytes - frames * 2 * kChannels;
            std::memmove(raw, raw + frames * 2 * kChannels, carry);
        }
    }

    pid_t _pid = -1;
    int _fd = -1;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<std::int16_t> _samples;
    Clock::time_point _origin;
    bool _haveOrigin = false;
};

// Lets the event loop run (the audio classes need it) for a while.
void runEventsFor(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Rig {
    zavrin::testing::PulseNullSink pulse;
    MonitorRecorder recorder;
    std::unique_ptr<zavrin::host::AudioPlayerPlugin> plugin;
    std::unique_ptr<zavrin::ManualKeyToneController> controller;
    std::mt19937 random{20240607};
    QString problem;
};
Rig *rig = nullptr;

void keyPressToSound(benchmark::State &state)
{
    for (auto _ : state) {
        // Presses fall at random points of the audio periods.
        runEventsFor(std::chrono::milliseconds(std::uniform_int_distribution(250, 350)(rig->random)));
        const Clock::time_point pressed = Clock::now();
        auto press = rig->controller->press(settings);
        runEventsFor(120ms);
        const Clock::time_point released = Clock::now();
        auto release = rig->controller->release();
        runEventsFor(150ms); // the recording catches up

        const double pressedAt = rig->recorder.indexAt(pressed);
        const std::int64_t searchFrom = std::int64_t(pressedAt) - kRate / 20; // 50 ms early, as a check
        const std::optional<std::int64_t> onset = rig->recorder.onsetFrom(searchFrom);
        // (This version of Google Benchmark cannot aggregate repetitions that were skipped
        // with an error: a failed measurement is counted and reported after the run.)
        const double seconds = onset ? (double(*onset) - pressedAt) / kRate : -1;
        if (seconds < 0) {
            rig->problem = onset ? u"a tone sounded before its press: the monitor was not silent"_qs
                                 : u"a press sounded nothing on the monitor"_qs;
            state.counters["failed"] = 1;
            state.SetIterationTime(1);
            continue;
        }
        state.SetIterationTime(seconds);

        // The other half of keying: how soon the tone stops, and whether it held steady.
        const double releasedAt = rig->recorder.indexAt(released);
        const std::optional<std::int64_t> silence = rig->recorder.silenceFrom(std::int64_t(releasedAt) - kRate / 20,
                                                                              kRate / 100);
        if (silence)
            state.counters["release_ms"] = (double(*silence) - releasedAt) * 1000.0 / kRate;
        state.counters["dropouts"] = rig->recorder.dropoutsBetween(*onset, silence.value_or(*onset));
    }
}

double maxOf(const std::vector<double> &v)
{
    return *std::max_element(v.begin(), v.end());
}
double minOf(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

BENCHMARK(keyPressToSound)
    ->Iterations(1)
    ->Repetitions(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", maxOf)
    ->ComputeStatistics("min", minOf)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);

    Rig setup;
    rig = &setup;
    if (const QString why = setup.pulse.start(); !why.isEmpty()) {
        setup.problem = u"no PulseAudio null sink: "_qs + why;
    } else if (!setup.recorder.start()) {
        setup.problem = u"parec cannot record the monitor"_qs;
    } else {
        setup.plugin = std::make_unique<zavrin::host::AudioPlayerPlugin>();
        setup.controller = std::make_unique<zavrin::ManualKeyToneController>();
        try {
            zavrin::waitForTask(setup.controller->prepare(settings));
        } catch (const std::exception &error) {
            setup.problem = u"the key tone cannot play: "_qs + QString::fromUtf8(error.what());
        }
        // The sink wakes from its idle block and the muted loop streams; then the
        // recording's timing is learnt afresh.
        runEventsFor(3s);
        if (setup.recorder.sampleCount() == 0)
            setup.problem = u"the monitor records nothing"_qs;
        setup.recorder.restartTiming();
        runEventsFor(1s);
    }

    if (setup.problem.isEmpty())
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (setup.controller)
        zavrin::waitForTask(setup.controller->dispose());
    setup.recorder.stop();
    if (!setup.problem.isEmpty()) {
        std::fprintf(stderr, "bench_key_sound_latency: %s\n", qPrintable(setup.problem));
        return 1;
    }
    return 0;
}
