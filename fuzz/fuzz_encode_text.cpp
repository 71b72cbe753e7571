// encodeText in every code set: never crashes, always gives a pattern text in the canonical
// form, and its three ways of giving the morse agree.
#include "fuzz_input.h"

#include "core/morse/morse_codec.h"
#include "core/text/unicode_text.h"

using namespace zavrin;
using zavrin::fuzz::FuzzInput;

namespace {

// Symbols of "." and "-" or a lone "?", one space within a word, three between words, no
// space at either end.
bool isPatternText(QStringView morse)
{
    qsizetype i = 0;
    const qsizetype n = morse.size();
    while (i < n) {
        if (morse[i] == u'?') {
            ++i;
        } else {
            const qsizetype start = i;
            while (i < n && (morse[i] == u'.' || morse[i] == u'-'))
                ++i;
            if (i == start)
                return false;
        }
        if (i == n)
            return true;
        qsizetype spaces = 0;
        while (i < n && morse[i] == u' ') {
            ++spaces;
            ++i;
        }
        if ((spaces != 1 && spaces != 3) || i == n)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const MorseCodeSetId set = allMorseCodeSets[size_t(input.choose(int(allMorseCodeSets.size())))];
    const QString text = input.restAsText();

    const MorseCodec codec;
    const MorseTextEncoding encoding = codec.encodeText(text, set);
    FUZZ_CHECK(isPatternText(encoding.morse), text);
    FUZZ_CHECK(codec.encodeMorse(text, set) == encoding.morse, text);
    QString pieces;
    codec.encodeMorse(text, set, [&](QStringView piece) { pieces += piece; });
    FUZZ_CHECK(pieces == encoding.morse, text);
    if (set == MorseCodeSetId::international)
        FUZZ_CHECK(codec.textToMorse(text) == encoding.morse, text);
    FUZZ_CHECK(MorseCodec::normalizeMorseSpacing(encoding.morse) == encoding.morse, text);
    // Decoding the result never fails and comes back trimmed.
    const QString decoded = codec.morseToText(encoding.morse, set);
    FUZZ_CHECK(text::trimmed(decoded).size() == decoded.size(), text);
    return 0;
}
