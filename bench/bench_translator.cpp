// The cost of one keystroke in the translator on a long text: the screen converts the whole
// input again and asks for a native-set suggestion. Typing must stay fluid at tens of
// kilobytes, so one keystroke should cost well under a frame (16 ms).
#include "features/translator/translator_screen_state.h"

#include "core/morse/morse_romanizer.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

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

// One iteration: the user types one more character and the screen shows the new output.
void keystroke(benchmark::State &state, const QString &sample, const QString &codeSet)
{
    const QString text = repeated(sample, state.range(0));
    TranslatorScreenState screen;
    screen.setMorseCodeSet(morseCodeSetIdByName(codeSet).value_or(MorseCodeSetId::international));
    screen.setInput(text);
    benchmark::DoNotOptimize(screen.output());
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        screen.setInput(longer ? text + QLatin1Char('e') : text);
        benchmark::DoNotOptimize(screen.output());
        benchmark::DoNotOptimize(screen.recommendation());
    }
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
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
    // The app warms the romanizer up at start; a keystroke never pays for it.
    MorseRomanizer::warmUp();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
