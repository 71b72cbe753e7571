// Romanizing runs on every keystroke of a text field holding tens of KB, so its cost must
// grow linearly with the input; and the one-time creation of the ICU and MeCab engines
// (paid by the first call unless warmUp ran) is measured on its own.
#include "core/morse/latin_accent_stripper.h"
#include "core/morse/morse_romanizer.h"

#include <benchmark/benchmark.h>

using namespace zavrin;

namespace {

QString repeatedTo(const QString &sample, qsizetype targetChars)
{
    QString text;
    text.reserve(targetChars + sample.size());
    while (text.size() < targetChars)
        text += sample;
    return text;
}

// Every mechanism: phrases, the Arabic scanner, ICU (Cyrillic, Hangul, Hebrew), MeCab for the
// Japanese, and the app's own scanners and tables.
QString mixedScriptText(qsizetype targetChars)
{
    return repeatedTo(QStringLiteral("The quick brown fox 0123. Привет, мир. Καλημέρα σας. שלום עולם. "
                                     "مرحبا بالعالم محمّد. こんにちは、東京に行きます。 안녕하세요 ㅎㅏㄴ. "
                                     "नमस्ते भारत. বাংলা. தமிழ். สวัสดีครับ เมือง. ເມືອງ. ភាសា. ကောင်း. "
                                     "Երևան. საქართველო. ሰላም. "),
                      targetChars);
}

// The common case: nothing to transliterate.
QString latinText(qsizetype targetChars)
{
    return repeatedTo(QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789. Café! "), targetChars);
}

// Registered first so that it runs in a fresh process, before anything created the engines.
void BM_FirstCall(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MorseRomanizer::romanize(u"Привет こんにちは東京 Αθήνα é"));
}
BENCHMARK(BM_FirstCall)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WarmUpAgain(benchmark::State &state)
{
    for (auto _ : state)
        MorseRomanizer::warmUp();
}
BENCHMARK(BM_WarmUpAgain);

void BM_RomanizeMixedScript(benchmark::State &state)
{
    const QString text = mixedScriptText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(MorseRomanizer::romanize(text));
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(BM_RomanizeMixedScript)->Arg(10'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);

void BM_RomanizeLatin(benchmark::State &state)
{
    const QString text = latinText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(MorseRomanizer::romanize(text));
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(BM_RomanizeLatin)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_StripLatinAccentsPerCodePoint(benchmark::State &state)
{
    const QString text = repeatedTo(QStringLiteral("Crème brûlée, Ærø, Straße, naïve façade. "), 100'000);
    const std::u32string cps = text.toStdU32String();
    for (auto _ : state) {
        for (const char32_t c : cps)
            benchmark::DoNotOptimize(stripLatinAccents(c));
    }
    state.SetItemsProcessed(state.iterations() * qsizetype(cps.size()));
}
BENCHMARK(BM_StripLatinAccentsPerCodePoint)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
