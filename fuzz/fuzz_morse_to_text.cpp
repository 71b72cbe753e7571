// morseToText in every code set over any text: never crashes, comes back without leading or
// trailing whitespace, and reads a pattern exactly as its canonical spacing.
#include "fuzz_input.h"

#include "core/morse/morse_codec.h"
#include "core/text/unicode_text.h"

using namespace zavrin;
using zavrin::fuzz::FuzzInput;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const MorseCodeSetId set = allMorseCodeSets[size_t(input.choose(int(allMorseCodeSets.size())))];
    const QString morse = input.restAsText();

    const MorseCodec codec;
    const QString text = codec.morseToText(morse, set);
    FUZZ_CHECK(text::trimmed(text).size() == text.size(), morse);
    FUZZ_CHECK(codec.morseToText(MorseCodec::normalizeMorseSpacing(morse), set) == text, morse);
    return 0;
}
