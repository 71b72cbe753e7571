// normalizeMorseSpacing over any text: never crashes, is idempotent, and leaves no gap at
// either end, no "/" or "|", and only runs of one or three spaces.
#include "fuzz_input.h"

#include "core/morse/morse_codec.h"
#include "core/text/unicode_text.h"

using namespace zavrin;
using zavrin::fuzz::FuzzInput;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const QString morse = input.restAsText();

    const QString normalized = MorseCodec::normalizeMorseSpacing(morse);
    FUZZ_CHECK(MorseCodec::normalizeMorseSpacing(normalized) == normalized, morse);
    FUZZ_CHECK(!normalized.startsWith(u' ') && !normalized.endsWith(u' '), morse);
    FUZZ_CHECK(!normalized.contains(u'/') && !normalized.contains(u'|'), morse);
    qsizetype run = 0;
    for (const QChar c : normalized) {
        FUZZ_CHECK(c == u' ' || !text::isWhitespace(c.unicode()), morse);
        if (c == u' ') {
            ++run;
            continue;
        }
        FUZZ_CHECK(run == 0 || run == 1 || run == 3, morse);
        run = 0;
    }
    return 0;
}
