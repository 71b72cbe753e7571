// The romanizer over any text: never crashes, and romanizing the pieces of a text apart (what
// romanize does) gives what the whole pipeline gives.
#include "fuzz_input.h"

#include "core/morse/morse_romanizer.h"
#include "core/morse/platform_transliterator.h"

using namespace zavrin;
using zavrin::fuzz::FuzzInput;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const QString text = input.restAsText();
    const QString romanized = MorseRomanizer::romanize(text);
    FUZZ_CHECK(romanized == MorseRomanizer::romanize(text, PlatformTransliterator::system()), text);
    return 0;
}
