// Encoding and decoding cost must grow linearly with the input: ~100 KB of mixed-script
// text to encode, ~1 MB of pattern text to decode.
#include "core/morse/morse_codec.h"

#include <benchmark/benchmark.h>

using namespace zavrin;

namespace {

QString mixedScriptText(qsizetype targetChars)
{
    const QString sample = QStringLiteral(
        "The quick brown fox jumps over the lazy dog 0123456789. Café Straße Ærø! "
        "Привет, мир. Καλημέρα σας. שלום עולם. مرحبا بالعالم. こんにちは世界。 안녕하세요 세계. "
        "Tiếng Việt có dấu. ");
    QString text;
    text.reserve(targetChars + sample.size());
    while (text.size() < targetChars)
        text += sample;
    return text;
}

QString patternText(qsizetype targetChars)
{
    const QString sample = QStringLiteral("... --- ...   .--. .- .-. .. ...   -.-. --.- / .-.-.- | •–   ");
    QString text;
    text.reserve(targetChars + sample.size());
    while (text.size() < targetChars)
        text += sample;
    return text;
}

void BM_EncodeMixedScript(benchmark::State &state)
{
    const QString text = mixedScriptText(state.range(0));
    const MorseCodec codec;
    codec.encodeText(u"warm up", MorseCodeSetId::international);
    for (auto _ : state)
        benchmark::DoNotOptimize(codec.encodeText(text, MorseCodeSetId::international));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EncodeMixedScript)->RangeMultiplier(4)->Range(25 << 10, 100 << 10)->Unit(benchmark::kMillisecond)->Complexity();

void BM_EncodeNativeSet(benchmark::State &state)
{
    const QString text = QStringLiteral("Привет, мир. ").repeated(int(state.range(0) / 13));
    const MorseCodec codec;
    for (auto _ : state)
        benchmark::DoNotOptimize(codec.encodeText(text, MorseCodeSetId::cyrillic));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EncodeNativeSet)->RangeMultiplier(4)->Range(25 << 10, 100 << 10)->Unit(benchmark::kMillisecond)->Complexity();

void BM_DecodePatternText(benchmark::State &state)
{
    const QString morse = patternText(state.range(0));
    const MorseCodec codec;
    for (auto _ : state)
        benchmark::DoNotOptimize(codec.morseToText(morse, MorseCodeSetId::international));
    state.SetBytesProcessed(state.iterations() * morse.size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DecodePatternText)->RangeMultiplier(4)->Range(256 << 10, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity();

void BM_NormalizeSpacing(benchmark::State &state)
{
    const QString morse = patternText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(MorseCodec::normalizeMorseSpacing(morse));
    state.SetBytesProcessed(state.iterations() * morse.size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NormalizeSpacing)->RangeMultiplier(4)->Range(256 << 10, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
