// Writing PARIS x1000 at 20 WPM (50 minutes of sound) through the sound file writer, reported
// as seconds of sound written per CPU second: WAV is the floor of rendering and writing, Ogg
// Vorbis and MP3 add their encoders.
#include "core/audio/audio_file_writer.h"
#include "core/morse/morse_band_conditions.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

using namespace zavrin;

namespace {

constexpr int sampleRate = 44100;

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

void writeParis(benchmark::State &state, AudioFileFormat format, const MorseBandConditions &conditions)
{
    const QString path = QDir::temp().filePath(QStringLiteral("zavrin_bench_audio_encoding.")
                                               + QLatin1StringView(audioFileFormatInfo(format).extension));
    double seconds = 0.0;
    for (auto _ : state) {
        MorseBandRenderer renderer(parisPattern(), MorseAudioSettings(20, 700), conditions, sampleRate);
        AudioFileWriter writer(path, {format, sampleRate, std::nullopt});
        const bool written =
            writer.writeAll([&](float *out, std::int64_t maxFrames) { return renderer.read(out, maxFrames); });
        if (!written) {
            state.SkipWithError(writer.errorString().toStdString().c_str());
            break;
        }
        seconds += double(renderer.totalFrames()) / sampleRate;
    }
    // Divided by the CPU time: seconds of sound per CPU second.
    state.counters["audio_s_per_cpu_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
    QFile::remove(path);
}

void BM_WriteParis1000(benchmark::State &state)
{
    writeParis(state, AudioFileFormat(state.range(0)), {});
}
BENCHMARK(BM_WriteParis1000)
    ->ArgName("format")
    ->Arg(int(AudioFileFormat::wav))
    ->Arg(int(AudioFileFormat::oggVorbis))
    ->Arg(int(AudioFileFormat::mp3))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Every band condition on: the cost of the noise, the filter and three more stations.
void BM_WriteParis1000OnTheAir(benchmark::State &state)
{
    MorseBandConditions conditions;
    conditions.snrDb = 3.0;
    conditions.filterHz = 500;
    conditions.qsbDepthDb = 10.0;
    conditions.interferingStations = 3;
    writeParis(state, AudioFileFormat::wav, conditions);
}
BENCHMARK(BM_WriteParis1000OnTheAir)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
