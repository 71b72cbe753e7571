// Tone synthesis against the memory and disk limits it should run at.
//
// buildWav writes every byte of a freshly allocated buffer once, so its floor is allocating and
// filling a buffer of the same size (first-touch page faults dominate); the command-line tool
// streams the same bytes into a file, so its floor is writing those bytes to a file.
#include "core/morse/morse_tone_generator.h"

#include <QDir>
#include <QSaveFile>

#include <benchmark/benchmark.h>

#include <cstring>

using namespace zavrin;

namespace {

constexpr std::uint64_t blockBytes = 1 << 20; // as zavrin-morse wav

const MorseAudioSettings settings(20, 700);

// "PARIS" 1000 times at 20 WPM: 50 minutes of sound.
const QString &parisPattern()
{
    static const QString pattern = [] {
        QStringList words;
        for (int i = 0; i < 1000; ++i)
            words.append(QStringLiteral(".--. .- .-. .. ..."));
        return words.join(QStringLiteral("   "));
    }();
    return pattern;
}

qsizetype parisWavSize()
{
    static const qsizetype size = qsizetype(MorseToneGenerator::playback.wavStream(parisPattern(), settings).size());
    return size;
}

QString benchFile()
{
    return QDir::temp().filePath(QStringLiteral("zavrin_bench_tone_generator.wav"));
}

void BM_FillBufferOfParisWavSize(benchmark::State &state)
{
    const qsizetype size = parisWavSize();
    for (auto _ : state) {
        QByteArray buffer(size, '\x55');
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_FillBufferOfParisWavSize)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_BuildWavParis1000(benchmark::State &state)
{
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray wav = MorseToneGenerator::playback.buildWav(parisPattern(), settings);
        benchmark::DoNotOptimize(wav.constData());
        size = wav.size();
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["file_bytes"] = double(size);
}
BENCHMARK(BM_BuildWavParis1000)->Unit(benchmark::kMillisecond)->MinTime(3);

// The key tone: 120 s at 22050 Hz, every sample synthesised (it sounds once).
void BM_BuildTone(benchmark::State &state)
{
    for (auto _ : state) {
        const QByteArray tone = MorseToneGenerator::keyTone.buildTone(settings);
        benchmark::DoNotOptimize(tone.constData());
    }
}
BENCHMARK(BM_BuildTone)->Unit(benchmark::kMillisecond)->MinTime(2);

// The file floor: the finished bytes written in the tool's blocks, through the same kind of file.
void BM_WriteParisWavBytesToFile(benchmark::State &state)
{
    const QByteArray wav = MorseToneGenerator::playback.buildWav(parisPattern(), settings);
    for (auto _ : state) {
        QSaveFile out(benchFile());
        if (!out.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot open the benchmark file");
            break;
        }
        for (qsizetype at = 0; at < wav.size(); at += qsizetype(blockBytes))
            out.write(wav.constData() + at, std::min<qsizetype>(qsizetype(blockBytes), wav.size() - at));
        out.commit();
    }
    QFile::remove(benchFile());
    state.SetBytesProcessed(state.iterations() * wav.size());
}
BENCHMARK(BM_WriteParisWavBytesToFile)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

// The strictest file floor: as many bytes, from one block that stays in cache.
void BM_WriteParisWavSizeFromOneBlockToFile(benchmark::State &state)
{
    const qsizetype size = parisWavSize();
    const QByteArray block(qsizetype(blockBytes), '\x55');
    for (auto _ : state) {
        QSaveFile out(benchFile());
        if (!out.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot open the benchmark file");
            break;
        }
        for (qsizetype at = 0; at < size; at += block.size())
            out.write(block.constData(), std::min<qsizetype>(block.size(), size - at));
        out.commit();
    }
    QFile::remove(benchFile());
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_WriteParisWavSizeFromOneBlockToFile)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

// What zavrin-morse wav does: stream the WAV block by block into the file.
void BM_StreamParisWavToFile(benchmark::State &state)
{
    QByteArray block(qsizetype(blockBytes), Qt::Uninitialized);
    for (auto _ : state) {
        MorseWavStream stream = MorseToneGenerator::playback.wavStream(parisPattern(), settings);
        QSaveFile out(benchFile());
        if (!out.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot open the benchmark file");
            break;
        }
        while (const std::uint64_t n = stream.read(block.data(), blockBytes))
            out.write(block.constData(), qint64(n));
        out.commit();
    }
    QFile::remove(benchFile());
    state.SetBytesProcessed(state.iterations() * parisWavSize());
}
BENCHMARK(BM_StreamParisWavToFile)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
