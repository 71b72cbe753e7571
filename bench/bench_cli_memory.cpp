// Peak memory of zavrin-morse for 1 MiB of input, against the input and output sizes together:
// "ratio" is peak / (input + output). Each run is measured alone (fork, exec, wait4) from this
// small process, so that no other memory counts. "base" runs the same command on an empty input:
// what the program needs whatever its input (libraries, tables).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Peak is kept in KiB, the unit Linux uses for ru_maxrss, while the output size is in bytes;
// measure() converts before it divides one by the other.
struct Measured {
    long peakKiB = 0;
    long outputBytes = 0;
};

// The process id keeps two benchmark processes running at once off each other's files. Within one
// process a name gives the same path each time, so successive runs reuse "out".
std::string temporaryPath(const char *name)
{
    const char *dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/zavrin-bench-cli-" + std::to_string(getpid()) + "-" + name;
}

void writeFile(const std::string &path, const std::string &content)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
}

// Standard output goes to a file, not a pipe: the child cannot block on a full pipe, and this
// process holds none of the output, only its size from stat().
Measured run(const std::vector<std::string> &args, const std::string &inputPath)
{
    const std::string outputPath = temporaryPath("out");
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(inputPath.c_str(), O_RDONLY);
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(out, 1);
        std::vector<char *> argv{const_cast<char *>(ZAVRIN_MORSE)};
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv() failed. _exit() skips the exit handlers and stdio buffers
        // inherited from the parent.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4() gives the usage of this one child. getrusage(RUSAGE_CHILDREN) would give the largest
    // peak of all children so far, so the empty run after a full one would show the full run's
    // peak.
    wait4(pid, &status, 0, &usage);
    struct stat st {};
    stat(outputPath.c_str(), &st);
    unlink(outputPath.c_str());
    return {usage.ru_maxrss, long(st.st_size)};
}

// Appends whole copies, then cuts: a 4-byte sample and size 10 grow to 12 and end at 10. The extra
// sample.size() reserved holds that overshoot without a reallocation.
std::string repeatedTo(const std::string &sample, size_t size)
{
    std::string out;
    out.reserve(size + sample.size());
    while (out.size() < size)
        out += sample;
    out.resize(size);
    return out;
}

void measure(benchmark::State &state, const std::vector<std::string> &args, const std::string &input)
{
    const std::string inputPath = temporaryPath("in");
    const std::string emptyPath = temporaryPath("empty");
    writeFile(inputPath, input);
    writeFile(emptyPath, "");
    Measured full;
    Measured base;
    // The timed figure covers both runs together, and the counters below show the last iteration
    // only.
    for (auto _ : state) {
        full = run(args, inputPath);
        base = run(args, emptyPath);
    }
    unlink(inputPath.c_str());
    unlink(emptyPath.c_str());
    const double inOut = double(input.size() + size_t(full.outputBytes));
    state.counters["peak_MiB"] = double(full.peakKiB) / 1024;
    state.counters["base_MiB"] = double(base.peakKiB) / 1024;
    state.counters["in_out_MiB"] = inOut / 1048576;
    // With a peak of 8192 KiB, a base of 4096 KiB and 4 MiB of input plus output, ratio is 2 and
    // ratio_over_base is 1.
    state.counters["ratio"] = double(full.peakKiB) * 1024 / inOut;
    state.counters["ratio_over_base"] = double(full.peakKiB - base.peakKiB) * 1024 / inOut;
}

const std::string english = "It was the best of times, it was the worst of times; it was the age of wisdom, "
                            "it was the age of foolishness. The quick brown fox jumps over the lazy dog 0123456789!\n";
const std::string pattern = "... --- ...   .--. .- .-. .. ...   -.-. --.- / .-.-.- | ";

// Both samples are ASCII, so the cut at 1,048,576 bytes cannot split a character.
void BM_EncodeOneMiB(benchmark::State &state) { measure(state, {"encode", "-"}, repeatedTo(english, 1 << 20)); }
void BM_EncodeJsonOneMiB(benchmark::State &state) { measure(state, {"encode", "--json", "-"}, repeatedTo(english, 1 << 20)); }
void BM_DecodeOneMiB(benchmark::State &state) { measure(state, {"decode", "-"}, repeatedTo(pattern, 1 << 20)); }
void BM_NormalizeOneMiB(benchmark::State &state) { measure(state, {"normalize", "-"}, repeatedTo(pattern, 1 << 20)); }

BENCHMARK(BM_EncodeOneMiB)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeJsonOneMiB)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeOneMiB)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalizeOneMiB)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
