// Zavrin's start against the smallest Qt Quick Controls window (startup_baseline_window), both
// started by this program, one after the other, on the same X server:
// - first frame: from starting the program until its first frame that shows the app is on the
//   screen (each program prints "first-frame" then). The fastest start of each over the rounds
//   counts, which keeps other load on the machine out of "first_frame_ratio" (app / baseline);
//   "first_frame_ratio_median" is the median of the rounds' own ratios.
// - idle memory: resident set size once each has been idle for settleSeconds after its first
//   frame; "rss_over_baseline_MiB" is the app's minus the baseline's (medians).
// - idle CPU: the app's processor time over the idleSeconds that follow, as a share of one core.
// - error reports: crash-reporting lines ("zavrin.crash") the app printed while starting.
//
// Without DISPLAY it starts an Xvfb server of its own. The app runs with a fresh home folder
// whose only setting marks the welcome dialog as seen, as on every start after the first, and
// each program keeps one cache folder (shaders, QML) over its starts, as a user's would.
//   bench_startup [--benchmark_...]   ZAVRIN_START_ROUNDS=N (default 5)
#include "x_display.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto settleTime = 3s;
constexpr auto idleTime = 2s;
constexpr auto firstFrameLimit = 60s;

struct Start {
    double firstFrameMs = -1;
    double idleRssMiB = 0;
    double idleCpuPercent = 0;
    int errorReports = 0;
};

std::string temporaryDir()
{
    const char *dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir ? dir : "/tmp") + "/zavrin-bench-start-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return {};
    return buffer.data();
}

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// User and system time of the process, in clock ticks.
long cpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t end = text.rfind(')');
    if (end == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    // Fields after the name start at the state (3); utime is 14, stime 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14)
            utime = std::strtol(field.c_str(), nullptr, 10);
        if (index == 15)
            stime = std::strtol(field.c_str(), nullptr, 10);
    }
    return utime + stime;
}

int countLines(const std::string &path, const char *needle)
{
    std::ifstream in(path);
    std::string line;
    int count = 0;
    while (std::getline(in, line))
        count += line.find(needle) != std::string::npos ? 1 : 0;
    return count;
}

Start startOnce(const char *program, const std::vector<std::string> &arguments, const std::string &display,
                const std::string &cache)
{
    Start result;
    const std::string home = temporaryDir();
    const std::string data = home + "/data";
    mkdir(data.c_str(), 0700);
    mkdir((data + "/zavrin").c_str(), 0700);
    mkdir((home + "/run").c_str(), 0700);
    {
        std::ofstream prefs(data + "/zavrin/preferences.json");
        prefs << R"({"onboarding.welcomeFeedbackPromptShown": true})";
    }
    const std::string errors = home + "/stderr.txt";

    int out[2];
    if (pipe(out) != 0)
        return result;
    const Clock::time_point started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        dup2(out[1], 1);
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, 2);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
        std::vector<char *> argv{const_cast<char *>(program)};
        for (const std::string &a : arguments)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    close(out[1]);

    std::string printed;
    pollfd pfd{out[0], POLLIN, 0};
    while (printed.find("first-frame") == std::string::npos && Clock::now() - started < firstFrameLimit) {
        if (poll(&pfd, 1, 100) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        printed.append(buffer, size_t(n));
    }
    if (printed.find("first-frame") != std::string::npos) {
        result.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        std::this_thread::sleep_for(settleTime);
        result.idleRssMiB = double(residentKiB(pid)) / 1024;
        const long before = cpuTicks(pid);
        std::this_thread::sleep_for(idleTime);
        const long ticks = cpuTicks(pid) - before;
        result.idleCpuPercent = 100.0 * double(ticks) / double(sysconf(_SC_CLK_TCK))
                              / std::chrono::duration<double>(idleTime).count();
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    close(out[0]);
    result.errorReports = countLines(errors, "zavrin.crash");
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double minimum(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

void BM_StartAgainstMinimalWindow(benchmark::State &state)
{
    const XDisplay display;
    if (display.name().empty()) {
        state.SkipWithError("no X server: install Xvfb or set DISPLAY");
        return;
    }
    const char *rounds = std::getenv("ZAVRIN_START_ROUNDS");
    const int count = std::max(1, rounds ? std::atoi(rounds) : 5);
    // One cache folder per program for all its starts (shader and QML caches), as a user's
    // own start finds it: the first, untimed start fills it.
    const std::string caches = temporaryDir();
    const std::string appCache = caches + "/app";
    const std::string baseCache = caches + "/baseline";
    std::vector<double> appFrame, baseFrame, ratios, appRss, baseRss, appCpu;
    int errorReports = 0;
    for (auto _ : state) {
        // One start of each first, to bring the libraries into the page cache.
        startOnce(BASELINE_PROGRAM, {}, display.name(), baseCache);
        startOnce(ZAVRIN_PROGRAM, {"--report-start"}, display.name(), appCache);
        for (int round = 0; round < count; ++round) {
            // Alternate which goes first, so that neither always meets the other's leftovers.
            Start base, app;
            if (round % 2 == 0) {
                base = startOnce(BASELINE_PROGRAM, {}, display.name(), baseCache);
                app = startOnce(ZAVRIN_PROGRAM, {"--report-start"}, display.name(), appCache);
            } else {
                app = startOnce(ZAVRIN_PROGRAM, {"--report-start"}, display.name(), appCache);
                base = startOnce(BASELINE_PROGRAM, {}, display.name(), baseCache);
            }
            std::fprintf(stderr, "round %d: first frame %.0f ms (baseline %.0f ms), idle %.1f MiB (baseline %.1f MiB)\n",
                         round + 1, app.firstFrameMs, base.firstFrameMs, app.idleRssMiB, base.idleRssMiB);
            if (app.firstFrameMs < 0 || base.firstFrameMs < 0) {
                state.SkipWithError("a program showed no first frame");
                std::error_code ignored;
                std::filesystem::remove_all(caches, ignored);
                return;
            }
            appFrame.push_back(app.firstFrameMs);
            baseFrame.push_back(base.firstFrameMs);
            ratios.push_back(app.firstFrameMs / base.firstFrameMs);
            appRss.push_back(app.idleRssMiB);
            baseRss.push_back(base.idleRssMiB);
            appCpu.push_back(app.idleCpuPercent);
            errorReports += app.errorReports;
        }
    }
    state.counters["app_first_frame_ms"] = minimum(appFrame);
    state.counters["baseline_first_frame_ms"] = minimum(baseFrame);
    state.counters["first_frame_ratio"] = minimum(appFrame) / minimum(baseFrame);
    state.counters["first_frame_ratio_median"] = median(ratios);
    state.counters["app_idle_rss_MiB"] = median(appRss);
    state.counters["baseline_idle_rss_MiB"] = median(baseRss);
    state.counters["rss_over_baseline_MiB"] = median(appRss) - median(baseRss);
    state.counters["app_idle_cpu_pct"] = median(appCpu);
    state.counters["error_reports"] = errorReports;
    std::error_code ignored;
    std::filesystem::remove_all(caches, ignored);
}

} // namespace

BENCHMARK(BM_StartAgainstMinimalWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
