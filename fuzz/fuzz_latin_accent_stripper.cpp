// The accent stripper over any text: never crashes, strips a text as it strips each of its code
// points, and gives either the code point itself or plain ASCII letters.
#include "fuzz_input.h"

#include "core/morse/latin_accent_stripper.h"
#include "core/text/unicode_text.h"

using namespace zavrin;
using zavrin::fuzz::FuzzInput;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const QString text = input.restAsText();
    QString byCodePoint;
    text::forEachCodePoint(text, [&](char32_t c) {
        const QString plain = stripLatinAccents(c);
        bool asciiLetters = !plain.isEmpty();
        for (const QChar q : plain)
            asciiLetters = asciiLetters && ((q >= u'a' && q <= u'z') || (q >= u'A' && q <= u'Z'));
        FUZZ_CHECK(plain == text::fromCodePoint(c) || asciiLetters, text);
        byCodePoint += plain;
    });
    FUZZ_CHECK(stripLatinAccents(QStringView(text)) == byCodePoint, text);
    return 0;
}
