// The native-script folds, the Telex rewriting and the code set suggestion over any text:
// never crash, and a set the suggestion offers encodes the whole text without a "?".
#include "fuzz_input.h"

#include "core/morse/morse_codec.h"
#include "core/morse/native_code_set_suggestion.h"
#include "core/morse/native_script_folding.h"
#include "core/text/unicode_text.h"

using namespace zavrin;
using zavrin::fuzz::FuzzInput;

namespace {

struct Fold {
    QString (*fold)(QStringView);
    MorseCodeSetId set;
};

constexpr Fold folds[] = {
    {foldWabunMorseCharacter, MorseCodeSetId::japaneseWabun}, {foldCyrillicMorseCharacter, MorseCodeSetId::cyrillic},
    {foldGreekMorseCharacter, MorseCodeSetId::greek},         {foldHebrewMorseCharacter, MorseCodeSetId::hebrew},
    {foldArabicMorseCharacter, MorseCodeSetId::arabic},       {foldKoreanSkatsMorseCharacter, MorseCodeSetId::koreanSkats},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const Fold &fold = folds[size_t(input.choose(int(std::size(folds))))];
    const QString text = input.restAsText();

    // A fold of one code point, as the codec calls it, and of the whole text.
    text::forEachCodePoint(text, [&](char32_t c) { fold.fold(text::fromCodePoint(c)); });
    fold.fold(text);

    const QString telex = vietnameseTelexMorseSource(text);
    hasVietnameseTelexMorseSignal(text);
    if (const auto set = suggestNativeMorseCodeSet(text)) {
        const QString morse = MorseCodec().encodeMorse(text, *set);
        FUZZ_CHECK(!morse.contains(u'?'), text);
    }
    (void)telex;
    return 0;
}
