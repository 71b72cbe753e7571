// The cost of one keystroke in the translator on a long text: the screen converts the whole
// input again and asks for a native-set suggestion. Typing must stay fluid at tens of
// kilobytes, so one keystroke should cost well under a frame (16 ms) of processor time.
//
// Each benchmark times the keystroke and, alternately in the same process, a table-lookup
// baseline over the same text (every UTF-16 unit mapped through an array of patterns into a
// preallocated buffer: what encoding costs at the least). Counters:
// - "frame_ratio": processor time of one keystroke / 16.7 ms (at most 1: under a frame);
// - "lookup_ratio": keystroke / baseline, the fastest round of each.
#include "features/translator/translator_screen_state.h"

#include "core/morse/morse_romanizer.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <ctime>

using namespace zavrin;

namespace {

QString repeated(const QString &sample, qsizetype targetChars)
{
    QString text;
    text.reserve(targetChars + sample.size());
    while (text.size() < targetChars)
        text += sample;
    return text;
}

const QString latin = QStringLiteral("The quick brown fox jumps over the lazy dog, 0123456789. ");
const QString mixed = QStringLiteral(
    "Hello world. Привет, мир. Καλημέρα σας. שלום עולם. مرحبا بالعالم. こんにちは世界。 안녕하세요. Tiếng Việt. ");
const QString greek = QStringLiteral("Καλημέρα σας, τι κάνετε σήμερα; ");

// Every UTF-16 unit through an array of patterns (one per unit, "?" for the rest) into a
// buffer sized in advance: the least that encoding any text can cost.
class LookupBaseline {
public:
    LookupBaseline()
    {
        const MorseCodec codec;
        for (char16_t u = 0x20; u < 0x80; ++u) {
            const QString morse = codec.encodeText(QStringView(&u, 1), MorseCodeSetId::international).morse;
            _patterns[u] = morse.isEmpty() ? QStringLiteral("?") : morse;
        }
    }
    QString encode(QStringView text) const
    {
        QString out(text.size() * 8, Qt::Uninitialized);
        QChar *p = out.data();
        for (const QChar c : text) {
            const QString &pattern = c.unicode() < _patterns.size() && !_patterns[c.unicode()].isEmpty()
                ? _patterns[c.unicode()] : _unknown;
            p = std::copy(pattern.cbegin(), pattern.cend(), p);
            *p++ = u' ';
        }
        out.truncate(p - out.data());
        return out;
    }

private:
    std::array<QString, 0x80> _patterns;
    QString _unknown = QStringLiteral("?");
};

double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// One iteration: the user types one more character and the screen has the new output, then the
// baseline encodes the same text.
void keystroke(benchmark::State &state, const QString &sample, const QString &codeSet)
{
    const QString text = repeated(sample, state.range(0));
    TranslatorScreenState screen;
    screen.setMorseCodeSet(morseCodeSetIdByName(codeSet).value_or(MorseCodeSetId::international));
    screen.setInput(text);
    benchmark::DoNotOptimize(screen.output());
    const LookupBaseline baseline;
    double fastestKey = 1e9;
    double fastestBaseline = 1e9;
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        const QString typed = longer ? text + QLatin1Char('e') : text;
        const double keyStart = processorSeconds();
        screen.setInput(typed);
        benchmark::DoNotOptimize(screen.output());
        benchmark::DoNotOptimize(screen.recommendation());
        const double keyEnd = processorSeconds();
        benchmark::DoNotOptimize(baseline.encode(typed));
        const double baselineEnd = processorSeconds();
        fastestKey = std::min(fastestKey, keyEnd - keyStart);
        fastestBaseline = std::min(fastestBaseline, baselineEnd - keyEnd);
    }
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
    state.counters["key_ms"] = fastestKey * 1000;
    state.counters["baseline_ms"] = fastestBaseline * 1000;
    state.counters["frame_ratio"] = fastestKey * 1000 / (1000.0 / 60.0);
    state.counters["lookup_ratio"] = fastestKey / fastestBaseline;
}

void BM_KeystrokeLatinInternational(benchmark::State &state)
{
    keystroke(state, latin, QStringLiteral("international"));
}
void BM_KeystrokeMixedScriptInternational(benchmark::State &state)
{
    keystroke(state, mixed, QStringLiteral("international"));
}
void BM_KeystrokeGreekInternational(benchmark::State &state)
{
    keystroke(state, greek, QStringLiteral("international"));
}
void BM_KeystrokeGreekNative(benchmark::State &state)
{
    keystroke(state, greek, QStringLiteral("greek"));
}

} // namespace

BENCHMARK(BM_KeystrokeLatinInternational)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeMixedScriptInternational)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeGreekInternational)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeGreekNative)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The romanizer's engines are made by the first text that needs them; the keystrokes
    // measured here are the ones after.
    MorseRomanizer::warmUp();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
