// The codec against the simplest code that does the same job, in the same process: each
// ratio benchmark times a plain baseline and the codec on the same input, alternately, and
// reports codec time / baseline time ("ratio"), so the figure does not depend on the machine.
// The fastest round of each counts, which keeps other load on the machine out of the ratio.
//
// Baselines: the encoder maps each UTF-16 code unit through an array of patterns into a
// preallocated buffer; the decoder reads dots and dashes as the bits of an array index; the
// normalizer copies marks and collapses gaps in one pass. None of them romanizes, folds,
// keeps a source text or knows look-alikes.
//
// The growth benchmarks below them check that cost stays linear in the input.
#include "core/morse/morse_codec.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <vector>

using namespace zavrin;

namespace {

// Whole copies of the sample are added until the target is reached, so the result can be longer
// than asked by up to one sample less one unit: a 13-unit sample and a target of 20 give 26. The
// sample must not be empty, or the loop would never end for a positive target.
QString repeatedTo(const QString &sample, qsizetype targetChars)
{
    QString text;
    text.reserve(targetChars + sample.size());
    while (text.size() < targetChars)
        text += sample;
    return text;
}

// About 1 M UTF-16 code units of each kind of input.
constexpr qsizetype inputChars = 1 << 20;

QString englishText()
{
    return repeatedTo(QStringLiteral("It was the best of times, it was the worst of times; it was the age of wisdom, "
                                     "it was the age of foolishness. The quick brown fox jumps over the lazy dog 0123456789!\n"),
                      inputChars);
}

// Every letter here lies below U+0370, so the baseline's table covers the whole text.
QString latinText()
{
    return repeatedTo(QStringLiteral("Où est la gare? Straße, Ærø, Łódź, naïve façade, Crème brûlée; Dvořák à São Paulo. "),
                      inputChars);
}

// English with a word in another script now and then: romanization pays for those words only.
QString mostlyEnglishText()
{
    // The six Cyrillic letters lie beyond the baseline's table, which writes a '?' for each, while
    // the codec has to find real patterns for them.
    return repeatedTo(QStringLiteral("It was the best of times, it was the worst of times; it was the age of wisdom, "
                                     "it was the age of foolishness. The quick brown fox jumps over the lazy dog, "
                                     "said the letter from Москва. "),
                      inputChars);
}

// Mixes plain and look-alike marks, both word separators and runs of three spaces, so that each
// branch of the two baselines that read Morse is taken.
QString patternText()
{
    return repeatedTo(QStringLiteral("... --- ...   .--. .- .-. .. ...   -.-. --.- / .-.-.- | •–   -..-. ..--.. "), inputChars);
}

// ---- baselines ----------------------------------------------------------------------------

// The encoder's pattern for every code unit of Latin text, found once with the codec itself.
class BaselineEncoder {
public:
    // Taking the patterns from the codec keeps the baseline's output comparable with what it is
    // measured against. The cost falls here, before any timing.
    BaselineEncoder()
    {
        const MorseCodec codec;
        for (char16_t u = 0; u < _entries.size(); ++u) {
            // The table ends at 0x370, far below the surrogates, so this matters only if it grows
            // past 0xD800; half a pair is no character to encode.
            if (QChar::isSurrogate(u))
                continue;
            const QString morse = codec.encodeText(QStringView(&u, 1), MorseCodeSetId::international).morse;
            // The offset has to be read before the insert moves the end of the pool. An offset
            // also stays valid when the growing vector reallocates, which a pointer would not.
            _entries[u] = {quint32(_pool.size()), quint32(morse.size())};
            _pool.insert(_pool.end(), morse.utf16(), morse.utf16() + morse.size());
        }
    }

    // Separators are written in front of a letter, never behind one, so a run of whitespace counts
    // once and trailing whitespace leaves nothing. "a  b" writes ".-", notes the gap, then writes
    // three spaces and "-...".
    QString encode(QStringView text) const
    {
        // Patterns are at most 9 units and the gap before one at most 3.
        QString out(text.size() * 12, Qt::Uninitialized);
        char16_t *const begin = reinterpret_cast<char16_t *>(out.data());
        char16_t *p = begin;
        bool gap = false;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u == u' ' || u == u'\n' || u == u'\t') {
                // At the start of the output there is no word to separate from, so leading
                // whitespace is dropped.
                gap = p != begin;
                continue;
            }
            // Code units past the table get the empty entry and come out as '?'; a surrogate pair
            // therefore gives two.
            const Entry e = u < _entries.size() ? _entries[u] : Entry{0, 0};
            if (p != begin) {
                *p++ = u' ';
                if (gap) {
                    *p++ = u' ';
                    *p++ = u' ';
                }
            }
            gap = false;
            if (e.size == 0) {
                *p++ = u'?';
                continue;
            }
            std::copy_n(_pool.data() + e.offset, e.size, p);
            p += e.size;
        }
        // Cuts off the part of the buffer that was never written and still holds uninitialized
        // data.
        out.truncate(p - begin);
        return out;
    }

private:
    // A slice of _pool; size 0 means that the code unit has no pattern.
    struct Entry {
        quint32 offset = 0;
        quint32 size = 0;
    };
    std::array<Entry, 0x370> _entries{};
    std::vector<char16_t> _pool;
};

// International patterns of up to 9 marks read as the binary digits of an index, behind a 1.
class BaselineDecoder {
public:
    // Walks the indexes backwards into patterns. Index 5 is binary 101: below the leading 1 come 0
    // and 1, so the pattern is ".-". The highest index, 1023, has ten bits and so gives nine
    // marks.
    BaselineDecoder()
    {
        const MorseCodec codec;
        // Index 1 is the leading 1 with no marks behind it and 0 lacks even that, so the first
        // real pattern is 2, a single dot.
        for (unsigned index = 2; index < _symbols.size(); ++index) {
            QString pattern;
            for (int bit = std::bit_width(index) - 2; bit >= 0; --bit)
                pattern += (index >> bit) & 1 ? u'-' : u'.';
            const QString text = codec.morseToText(pattern, MorseCodeSetId::international);
            // An entry holds one code unit, so a pattern that decodes to several or to none is
            // stored as '?'.
            _symbols[index] = text.size() == 1 ? text[0].unicode() : u'?';
        }
    }

    // Each mark shifts one bit into the index and each separator looks the letter up: ".-" goes 1,
    // 2, 5, and the next space writes the symbol at 5. A letter uses up at least one mark and a
    // written space at least one separator, so the output fits in the length of the input.
    QString decode(QStringView morse) const
    {
        QString out(morse.size(), Qt::Uninitialized);
        char16_t *const begin = reinterpret_cast<char16_t *>(out.data());
        char16_t *p = begin;
        // The leading 1 keeps the number of marks: without it "." and ".." would both be 0. A
        // value of 1 means that no letter is pending.
        unsigned index = 1;
        int spaces = 0;
        bool gap = false;
        // A noted word gap is written only once a letter follows, so gaps at either end vanish and
        // several in a row give one space.
        const auto flush = [&] {
            if (index == 1)
                return;
            if (gap && p != begin)
                *p++ = u' ';
            gap = false;
            *p++ = index < _symbols.size() ? _symbols[index] : u'?';
            index = 1;
        };
        for (const QChar ch : morse) {
            switch (ch.unicode()) {
            case u'.': case u'\u00B7': case u'\u2022':
                index = index * 2;
                spaces = 0;
                break;
            case u'-': case u'\u2013': case u'\u2014':
                index = index * 2 + 1;
                spaces = 0;
                break;
            case u'/': case u'|':
                flush();
                gap = true;
                break;
            // Anything that is neither a mark nor a word separator ends the letter and counts as a
            // space. The third in a row makes a word gap; further ones change nothing.
            default:
                flush();
                if (++spaces == 3)
                    gap = true;
                break;
            }
        }
        // The last letter may have no separator behind it and would otherwise be lost.
        flush();
        out.truncate(p - begin);
        return out;
    }

private:
    std::array<char16_t, 1024> _symbols{};
};

QString baselineNormalize(QStringView morse)
{
    // The most a mark can take is four units, three spaces and itself, and that needs at least one
    // separator in the input, so three units per input unit are enough.
    QString out(morse.size() * 3, Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(out.data());
    char16_t *p = begin;
    int spaces = 0;
    bool gap = false;
    for (const QChar ch : morse) {
        const char16_t u = ch.unicode();
        if (u == u' ') {
            if (++spaces == 3)
                gap = true;
            continue;
        }
        if (u == u'/' || u == u'|') {
            gap = true;
            spaces = 0;
            continue;
        }
        // Spacing waits for the next mark, which drops it at both ends. One or two spaces become
        // one; three, or a separator, become three: ".- / -" gives ".-   -".
        if (p != begin && (gap || spaces > 0)) {
            *p++ = u' ';
            if (gap) {
                *p++ = u' ';
                *p++ = u' ';
            }
        }
        spaces = 0;
        gap = false;
        *p++ = u == u'\u00B7' || u == u'\u2022' ? u'.' : u == u'\u2013' || u == u'\u2014' ? u'-' : u;
    }
    out.truncate(p - begin);
    return out;
}

// ---- ratio benchmarks ---------------------------------------------------------------------

template <typename Baseline, typename Codec>
void compare(benchmark::State &state, qsizetype inputBytes, Baseline &&baseline, Codec &&codec)
{
    using Clock = std::chrono::steady_clock;
    // Larger than any real time, so the first round replaces it.
    double bestBaseline = 1e300;
    double bestCodec = 1e300;
    for (auto _ : state) {
        auto start = Clock::now();
        // The returned string is destroyed at the end of this statement, before the clock is read,
        // so both timings include freeing the result.
        benchmark::DoNotOptimize(baseline());
        const double b = std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        benchmark::DoNotOptimize(codec());
        const double c = std::chrono::duration<double>(Clock::now() - start).count();
        // The two minima are kept apart and may come from different rounds.
        bestBaseline = std::min(bestBaseline, b);
        bestCodec = std::min(bestCodec, c);
        // Only the codec's share is reported as the iteration's time, so the baseline's runs do
        // not count towards the minimum time.
        state.SetIterationTime(c);
    }
    // 1 means as fast as the baseline; 12 ms against 8 ms gives 1.5.
    state.counters["ratio"] = bestCodec / bestBaseline;
    state.counters["baseline_ms"] = bestBaseline * 1e3;
    state.counters["codec_ms"] = bestCodec * 1e3;
    state.counters["codec_MB/s"] = double(inputBytes) / bestCodec / 1e6;
}

// Built on the first call and shared by the encoder benchmarks. Callers fetch it before compare(),
// which keeps the building out of the timed part.
const BaselineEncoder &baselineEncoder()
{
    static const BaselineEncoder encoder;
    return encoder;
}

// The morse alone, as `zavrin-morse encode` prints it.
void encodeMorseRatio(benchmark::State &state, const QString &text)
{
    const MorseCodec codec;
    const BaselineEncoder &baseline = baselineEncoder();
    compare(state, text.size() * 2, [&] { return baseline.encode(text); },
            [&] { return codec.encodeMorse(text, MorseCodeSetId::international); });
}

// Every field of the encoding, as the translator screen asks for it.
void encodeTextRatio(benchmark::State &state, const QString &text)
{
    const MorseCodec codec;
    const BaselineEncoder &baseline = baselineEncoder();
    // The baseline still produces the Morse alone, so this ratio also carries the cost of the
    // codec's other fields.
    compare(state, text.size() * 2, [&] { return baseline.encode(text); },
            [&] { return codec.encodeText(text, MorseCodeSetId::international); });
}

void BM_EncodeMorseEnglishRatio(benchmark::State &state) { encodeMorseRatio(state, englishText()); }
void BM_EncodeMorseLatinRatio(benchmark::State &state) { encodeMorseRatio(state, latinText()); }
void BM_EncodeMorseMostlyEnglishRatio(benchmark::State &state) { encodeMorseRatio(state, mostlyEnglishText()); }
void BM_EncodeTextEnglishRatio(benchmark::State &state) { encodeTextRatio(state, englishText()); }
void BM_EncodeTextLatinRatio(benchmark::State &state) { encodeTextRatio(state, latinText()); }

void BM_DecodeRatio(benchmark::State &state)
{
    const QString morse = patternText();
    const MorseCodec codec;
    const BaselineDecoder baseline;
    compare(state, morse.size() * 2, [&] { return baseline.decode(morse); },
            [&] { return codec.morseToText(morse, MorseCodeSetId::international); });
}

void BM_NormalizeRatio(benchmark::State &state)
{
    const QString morse = patternText();
    compare(state, morse.size() * 2, [&] { return baselineNormalize(morse); },
            [&] { return MorseCodec::normalizeMorseSpacing(morse); });
}

// compare() sets the iteration time itself, which takes effect only with UseManualTime. A full
// second of codec time gives the minima more rounds to settle.
#define RATIO_BENCHMARK(name) BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0)
RATIO_BENCHMARK(BM_EncodeMorseEnglishRatio);
RATIO_BENCHMARK(BM_EncodeMorseLatinRatio);
RATIO_BENCHMARK(BM_EncodeMorseMostlyEnglishRatio);
RATIO_BENCHMARK(BM_EncodeTextEnglishRatio);
RATIO_BENCHMARK(BM_EncodeTextLatinRatio);
RATIO_BENCHMARK(BM_DecodeRatio);
RATIO_BENCHMARK(BM_NormalizeRatio);

// ---- growth -------------------------------------------------------------------------------

QString mixedScriptText(qsizetype targetChars)
{
    return repeatedTo(QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789. Café Straße Ærø! "
                                     "Привет, мир. Καλημέρα σας. שלום עולם. مرحبا بالعالم. こんにちは世界。 안녕하세요 세계. "
                                     "Tiếng Việt có dấu. "),
                      targetChars);
}

void BM_EncodeMixedScript(benchmark::State &state)
{
    const QString text = mixedScriptText(state.range(0));
    const MorseCodec codec;
    // An untimed call takes the cost that only a first call has, which would otherwise weigh on
    // the smallest size and distort the growth.
    codec.encodeText(u"warm up", MorseCodeSetId::international);
    for (auto _ : state)
        benchmark::DoNotOptimize(codec.encodeText(text, MorseCodeSetId::international));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
    // The fit uses the requested size; the text exceeds it by less than one sample.
    state.SetComplexityN(state.range(0));
}
// The range adds the powers of 4 between its ends, so the sizes are 25,600, 65,536 and 102,400.
// Complexity() fits a growth curve to their times.
BENCHMARK(BM_EncodeMixedScript)->RangeMultiplier(4)->Range(25 << 10, 100 << 10)->Unit(benchmark::kMillisecond)->Complexity();

void BM_EncodeNativeSet(benchmark::State &state)
{
    // The sample is 13 code units long. The division rounds down, so 25,600 gives 1,969 copies, or
    // 25,597 units.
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
    // Repeating a 1,000-unit piece keeps the mix of patterns the same at every size. The cut can
    // fall inside a pattern, whose marks then join those at the start of the next copy.
    const QString morse = repeatedTo(patternText().left(1000), state.range(0));
    const MorseCodec codec;
    for (auto _ : state)
        benchmark::DoNotOptimize(codec.morseToText(morse, MorseCodeSetId::international));
    state.SetBytesProcessed(state.iterations() * morse.size() * 2);
    state.SetComplexityN(state.range(0));
}
// Both ends are powers of 4, so just two sizes run: 262,144 and 1,048,576.
BENCHMARK(BM_DecodePatternText)->RangeMultiplier(4)->Range(256 << 10, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity();

void BM_NormalizeSpacing(benchmark::State &state)
{
    const QString morse = repeatedTo(patternText().left(1000), state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(MorseCodec::normalizeMorseSpacing(morse));
    state.SetBytesProcessed(state.iterations() * morse.size() * 2);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NormalizeSpacing)->RangeMultiplier(4)->Range(256 << 10, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

// Defines main(), so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
