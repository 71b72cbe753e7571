// Writing PARIS x1000 at 20 WPM (50 minutes of sound) through the sound file writer, reported
// as seconds of sound written per CPU second: WAV is the floor of rendering and writing, Ogg
// Vorbis and MP3 add their encoders.
//
// BM_SoxParis1000 turns the same sound, read from a WAV file, into the same formats with the
// `sox` program (each format at sox's default quality), timed by the CPU the program used (its
// Time column is that CPU time): the reference the writer should at least match. The writer's
// figures include rendering the sound; sox's start from the finished samples. Without sox (packages sox and libsox-fmt-mp3),
// or without its MP3 support, those runs are skipped with a message.
#include "core/audio/audio_file_writer.h"
#include "core/morse/morse_band_conditions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <sys/resource.h>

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
    // The file's size, to read the speed against: each side writes at its own default quality.
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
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

// The sound of the runs above as a WAV file, written once for sox to read.
QString parisInputWav()
{
    static const QString path = [] {
        const QString file = QDir::temp().filePath(QStringLiteral("zavrin_bench_audio_encoding_input.wav"));
        MorseBandRenderer renderer(parisPattern(), MorseAudioSettings(20, 700), {}, sampleRate);
        AudioFileWriter writer(file, {AudioFileFormat::wav, sampleRate, std::nullopt});
        const bool written =
            writer.writeAll([&](float *out, std::int64_t maxFrames) { return renderer.read(out, maxFrames); });
        return written ? file : QString();
    }();
    return path;
}

// s of CPU used by the children this process has waited for.
double childCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Why sox cannot write this extension here; empty when it can.
QString soxMissing(const char *extension)
{
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    if (sox.isEmpty())
        return QStringLiteral("sox is not installed (packages sox and libsox-fmt-mp3): no comparison");
    QProcess help;
    help.start(sox, {QStringLiteral("-h")});
    help.waitForFinished();
    const QString formats = QString::fromLocal8Bit(help.readAllStandardOutput());
    const qsizetype at = formats.indexOf(QStringLiteral("AUDIO FILE FORMATS:"));
    const QStringList names = formats.mid(at).section(u'\n', 0, 0).split(u' ');
    if (at < 0 || !names.contains(QLatin1StringView(extension)))
        return QStringLiteral("this sox cannot write .%1 (for MP3: package libsox-fmt-mp3)").arg(QLatin1StringView(extension));
    return {};
}

void BM_SoxParis1000(benchmark::State &state)
{
    const char *extension = audioFileFormatInfo(AudioFileFormat(state.range(0))).extension;
    if (const QString why = soxMissing(extension); !why.isEmpty()) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    const QString input = parisInputWav();
    if (input.isEmpty()) {
        state.SkipWithError("could not write sox's input file");
        return;
    }
    const QString output = QDir::temp().filePath(QStringLiteral("zavrin_bench_audio_encoding_sox.")
                                                 + QLatin1StringView(extension));
    const double seconds = double(MorseBandRenderer(parisPattern(), MorseAudioSettings(20, 700), {}, sampleRate)
                                      .totalFrames())
        / sampleRate;
    double cpu = 0.0;
    for (auto _ : state) {
        const double before = childCpuSeconds();
        QProcess sox;
        sox.start(QStandardPaths::findExecutable(QStringLiteral("sox")), {input, output});
        if (!sox.waitForFinished(-1) || sox.exitStatus() != QProcess::NormalExit || sox.exitCode() != 0) {
            state.SkipWithError(("sox failed: " + sox.readAllStandardError().toStdString()).c_str());
            break;
        }
        const double used = childCpuSeconds() - before;
        cpu += used;
        state.SetIterationTime(used);
    }
    // Seconds of sound per CPU second of the sox process.
    if (cpu > 0.0)
        state.counters["audio_s_per_cpu_s"] = seconds * double(state.iterations()) / cpu;
    state.counters["file_MB"] = double(QFileInfo(output).size()) / 1e6;
    QFile::remove(output);
}
BENCHMARK(BM_SoxParis1000)
    ->ArgName("format")
    ->Arg(int(AudioFileFormat::wav))
    ->Arg(int(AudioFileFormat::oggVorbis))
    ->Arg(int(AudioFileFormat::mp3))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (const QString input = QDir::temp().filePath(QStringLiteral("zavrin_bench_audio_encoding_input.wav"));
        QFile::exists(input))
        QFile::remove(input);
    return 0;
}
