/*
 * Builds the lookup tables that turn code points of many scripts into Latin text, and hands out
 * one shared copy. The constexpr arrays hold plain code and text rows. buildTables passes them
 * through tableOf, setOf and southAsian, and fills the regular blocks, Ethiopic syllables and
 * Korean jamo, by arithmetic on a starting code point. Callers reach the result through
 * romanizerTables, which runs the build on its first call and returns a const reference each time.
 * Nothing here scans text or chooses between tables. A change to a row therefore affects lookups
 * only, but the arrays read by position also depend on the order of their entries.
 */
#include "romanizer_tables.h"

#include <initializer_list>
#include <span>

namespace zavrin::detail {
namespace {

// One table row. It holds only literal types, so the arrays can be constexpr; conversion to
// QString waits until tableOf runs. Rows are found by their stored code, so their order within an
// array carries no meaning and a new row can go anywhere.
struct CodeValue {
    // A whole Unicode code point, not a UTF-16 unit, so it must be compared with decoded text.
    char32_t code;
    // Latin text of any length: U+0E33 gives "am" and U+17BF gives "eua". A nullptr has no special
    // meaning here, unlike in JamoConsonant and EthiopicRow, because tableOf inserts each row
    // without testing it.
    const char *value;
};

// A row whose key is two code points in sequence, for text that would come out wrong if each half
// were looked up alone. The order of the halves matters, since they become the key {first,
// second}.
struct CodePairValue {
    char32_t first;
    char32_t second;
    // Replaces the text of both characters together; it is not added to what either one gives
    // alone.
    const char *value;
};

// Harakat and other marks written after the letter they sit on.
constexpr CodeValue arabicVowelMarkRows[] = {
    {0x064E, "a"}, {0x0650, "i"}, {0x064F, "u"}, {0x064B, "an"}, {0x064D, "in"}, {0x064C, "un"},
    {0x0652, ""}, {0x0670, "a"}, {0x0656, "i"}, {0x0657, "u"}, {0x0640, ""}, {0x0653, ""},
    {0x0654, ""}, {0x0655, ""}, {0x06E1, ""},
};

// Letters of Arabic, Persian, Urdu and related alphabets, and both digit series.
constexpr CodeValue arabicLetterRows[] = {
    {0x0621, ""}, {0x0627, "a"}, {0x0623, "a"}, {0x0625, "i"}, {0x0622, "aa"}, {0x0671, "a"},
    {0x0628, "b"}, {0x0629, "h"}, {0x062A, "t"}, {0x062B, "th"}, {0x062C, "j"}, {0x062D, "h"},
    {0x062E, "kh"}, {0x062F, "d"}, {0x0630, "dh"}, {0x0631, "r"}, {0x0632, "z"}, {0x0633, "s"},
    {0x0634, "sh"}, {0x0635, "s"}, {0x0636, "d"}, {0x0637, "t"}, {0x0638, "z"}, {0x0639, "a"},
    {0x063A, "gh"}, {0x0641, "f"}, {0x0642, "q"}, {0x0643, "k"}, {0x06A9, "k"}, {0x0644, "l"},
    {0x0645, "m"}, {0x0646, "n"}, {0x0647, "h"}, {0x06BE, "h"}, {0x0648, "w"}, {0x0624, "w"},
    {0x0649, "a"}, {0x064A, "y"}, {0x0626, "y"}, {0x06CC, "y"}, {0x067E, "p"}, {0x0686, "ch"},
    {0x0698, "zh"}, {0x06AF, "g"}, {0x06D2, "e"}, {0x06C1, "h"}, {0x06C2, "h"}, {0x06C0, "h"},
    {0x06D5, "e"}, {0x0679, "t"}, {0x0688, "d"}, {0x0691, "r"}, {0x06BA, "n"}, {0x06D3, "e"},
    {0x06A4, "v"}, {0x06A8, "q"}, {0x06AD, "ng"}, {0x06C7, "u"}, {0x06C6, "o"}, {0x06C8, "u"},
    {0x06CB, "v"}, {0x06D0, "e"}, {0x06C9, "o"}, {0x0660, "0"}, {0x0661, "1"}, {0x0662, "2"},
    {0x0663, "3"}, {0x0664, "4"}, {0x0665, "5"}, {0x0666, "6"}, {0x0667, "7"}, {0x0668, "8"},
    {0x0669, "9"}, {0x06F0, "0"}, {0x06F1, "1"}, {0x06F2, "2"}, {0x06F3, "3"}, {0x06F4, "4"},
    {0x06F5, "5"}, {0x06F6, "6"}, {0x06F7, "7"}, {0x06F8, "8"}, {0x06F9, "9"},
};

// Letters whose Latin value a following shadda writes twice.
constexpr char32_t arabicDoublingConsonants[] = {
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F, 0x0630, 0x0631,
    0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x0637, 0x0638, 0x0639, 0x063A, 0x0641,
    0x0642, 0x0643, 0x06A9, 0x0644, 0x0645, 0x0646, 0x0647, 0x06BE, 0x0624, 0x0626,
    0x067E, 0x0686, 0x0698, 0x06AF, 0x06C1, 0x0679, 0x0688, 0x0691, 0x06A4, 0x06A8,
    0x06AD,
};

// Devanagari consonants, with the precomposed nukta letters.
constexpr CodeValue devanagariConsonantRows[] = {
    {0x0915, "k"}, {0x0916, "kh"}, {0x0917, "g"}, {0x0918, "gh"}, {0x0919, "ng"}, {0x091A, "ch"},
    {0x091B, "chh"}, {0x091C, "j"}, {0x091D, "jh"}, {0x091E, "ny"}, {0x091F, "t"}, {0x0920, "th"},
    {0x0921, "d"}, {0x0922, "dh"}, {0x0923, "n"}, {0x0924, "t"}, {0x0925, "th"}, {0x0926, "d"},
    {0x0927, "dh"}, {0x0928, "n"}, {0x092A, "p"}, {0x092B, "ph"}, {0x092C, "b"}, {0x092D, "bh"},
    {0x092E, "m"}, {0x092F, "y"}, {0x0930, "r"}, {0x0932, "l"}, {0x0935, "v"}, {0x0936, "sh"},
    {0x0937, "sh"}, {0x0938, "s"}, {0x0939, "h"}, {0x0933, "l"}, {0x0958, "q"}, {0x0959, "kh"},
    {0x095A, "gh"}, {0x095B, "z"}, {0x095C, "r"}, {0x095D, "rh"}, {0x095E, "f"}, {0x095F, "y"},
};

// Devanagari independent vowels, signs, punctuation and digits.
constexpr CodeValue devanagariIndependentRows[] = {
    {0x0905, "a"}, {0x0906, "aa"}, {0x0907, "i"}, {0x0908, "i"}, {0x0909, "u"}, {0x090A, "u"},
    {0x090B, "ri"}, {0x0960, "ri"}, {0x090C, "li"}, {0x0961, "li"}, {0x090D, "e"}, {0x090E, "e"},
    {0x090F, "e"}, {0x0910, "ai"}, {0x0911, "o"}, {0x0912, "o"}, {0x0913, "o"}, {0x0914, "au"},
    {0x0972, "e"}, {0x0903, "h"}, {0x093D, ""}, {0x0950, "om"}, {0x0964, "."}, {0x0965, "."},
    {0x0970, "."}, {0x0966, "0"}, {0x0967, "1"}, {0x0968, "2"}, {0x0969, "3"}, {0x096A, "4"},
    {0x096B, "5"}, {0x096C, "6"}, {0x096D, "7"}, {0x096E, "8"}, {0x096F, "9"},
};

// Devanagari dependent vowel signs.
constexpr CodeValue devanagariVowelSignRows[] = {
    {0x093E, "a"}, {0x093F, "i"}, {0x0940, "i"}, {0x0941, "u"}, {0x0942, "u"}, {0x0943, "ri"},
    {0x0944, "ri"}, {0x0962, "li"}, {0x0963, "li"}, {0x0947, "e"}, {0x0948, "ai"}, {0x094B, "o"},
    {0x094C, "au"}, {0x0945, "e"}, {0x0949, "o"}, {0x0946, "e"}, {0x094A, "o"},
};

// Devanagari consonants as changed by a following combining nukta.
constexpr CodeValue devanagariNuktaRows[] = {
    {0x0915, "q"}, {0x0916, "kh"}, {0x0917, "gh"}, {0x091C, "z"}, {0x0921, "r"}, {0x0922, "rh"},
    {0x092B, "f"}, {0x092F, "y"},
};

// Labials: an anusvara or candrabindu before one of these is said "m".
constexpr char32_t devanagariLabials[] = {
    0x092A, 0x092B, 0x092C, 0x092D, 0x092E, 0x095E,
};

// Bengali consonants.
constexpr CodeValue bengaliConsonantRows[] = {
    {0x0995, "k"}, {0x0996, "kh"}, {0x0997, "g"}, {0x0998, "gh"}, {0x0999, "ng"}, {0x099A, "ch"},
    {0x099B, "chh"}, {0x099C, "j"}, {0x099D, "jh"}, {0x099E, "ny"}, {0x099F, "t"}, {0x09A0, "th"},
    {0x09A1, "d"}, {0x09A2, "dh"}, {0x09A3, "n"}, {0x09A4, "t"}, {0x09A5, "th"}, {0x09A6, "d"},
    {0x09A7, "dh"}, {0x09A8, "n"}, {0x09AA, "p"}, {0x09AB, "ph"}, {0x09AC, "b"}, {0x09AD, "bh"},
    {0x09AE, "m"}, {0x09AF, "y"}, {0x09B0, "r"}, {0x09B2, "l"}, {0x09B6, "sh"}, {0x09B7, "sh"},
    {0x09B8, "s"}, {0x09B9, "h"}, {0x09DC, "r"}, {0x09DD, "rh"}, {0x09DF, "y"}, {0x09CE, "t"},
};

// Bengali dependent vowel signs.
constexpr CodeValue bengaliVowelSignRows[] = {
    {0x09BE, "a"}, {0x09BF, "i"}, {0x09C0, "i"}, {0x09C1, "u"}, {0x09C2, "u"}, {0x09C3, "ri"},
    {0x09C7, "e"}, {0x09C8, "oi"}, {0x09CB, "o"}, {0x09CC, "ou"},
};

// Bengali independent vowels, signs and punctuation.
constexpr CodeValue bengaliOtherRows[] = {
    {0x0985, "a"}, {0x0986, "aa"}, {0x0987, "i"}, {0x0988, "i"}, {0x0989, "u"}, {0x098A, "u"},
    {0x098B, "ri"}, {0x098F, "e"}, {0x0990, "oi"}, {0x0993, "o"}, {0x0994, "ou"}, {0x0982, "ng"},
    {0x0981, "n"}, {0x0983, "h"}, {0x09CD, ""}, {0x0964, "."}, {0x0965, "."},
};

// Bengali consonants as changed by a following nukta.
constexpr CodeValue bengaliNuktaRows[] = {
    {0x09A1, "r"}, {0x09A2, "rh"}, {0x09AF, "y"},
};

// Gujarati consonants.
constexpr CodeValue gujaratiConsonantRows[] = {
    {0x0A95, "k"}, {0x0A96, "kh"}, {0x0A97, "g"}, {0x0A98, "gh"}, {0x0A99, "ng"}, {0x0A9A, "ch"},
    {0x0A9B, "chh"}, {0x0A9C, "j"}, {0x0A9D, "jh"}, {0x0A9E, "ny"}, {0x0A9F, "t"}, {0x0AA0, "th"},
    {0x0AA1, "d"}, {0x0AA2, "dh"}, {0x0AA3, "n"}, {0x0AA4, "t"}, {0x0AA5, "th"}, {0x0AA6, "d"},
    {0x0AA7, "dh"}, {0x0AA8, "n"}, {0x0AAA, "p"}, {0x0AAB, "ph"}, {0x0AAC, "b"}, {0x0AAD, "bh"},
    {0x0AAE, "m"}, {0x0AAF, "y"}, {0x0AB0, "r"}, {0x0AB2, "l"}, {0x0AB5, "v"}, {0x0AB6, "sh"},
    {0x0AB7, "sh"}, {0x0AB8, "s"}, {0x0AB9, "h"}, {0x0AB3, "l"},
};

// Gujarati dependent vowel signs.
constexpr CodeValue gujaratiVowelSignRows[] = {
    {0x0ABE, "a"}, {0x0ABF, "i"}, {0x0AC0, "i"}, {0x0AC1, "u"}, {0x0AC2, "u"}, {0x0AC3, "ri"},
    {0x0AC7, "e"}, {0x0AC8, "ai"}, {0x0ACB, "o"}, {0x0ACC, "au"}, {0x0AC5, "e"}, {0x0AC9, "o"},
};

// Gujarati independent vowels, signs and punctuation.
constexpr CodeValue gujaratiOtherRows[] = {
    {0x0A85, "a"}, {0x0A86, "aa"}, {0x0A87, "i"}, {0x0A88, "i"}, {0x0A89, "u"}, {0x0A8A, "u"},
    {0x0A8B, "ri"}, {0x0A8F, "e"}, {0x0A90, "ai"}, {0x0A93, "o"}, {0x0A94, "au"}, {0x0A82, "n"},
    {0x0A81, "n"}, {0x0A83, "h"}, {0x0ACD, ""},
};

// Gujarati consonants as changed by a following nukta.
constexpr CodeValue gujaratiNuktaRows[] = {
    {0x0A95, "q"}, {0x0A96, "kh"}, {0x0A97, "gh"}, {0x0A9C, "z"}, {0x0AAB, "f"},
};

// Gurmukhi consonants.
constexpr CodeValue gurmukhiConsonantRows[] = {
    {0x0A15, "k"}, {0x0A16, "kh"}, {0x0A17, "g"}, {0x0A18, "gh"}, {0x0A19, "ng"}, {0x0A1A, "ch"},
    {0x0A1B, "chh"}, {0x0A1C, "j"}, {0x0A1D, "jh"}, {0x0A1E, "ny"}, {0x0A1F, "t"}, {0x0A20, "th"},
    {0x0A21, "d"}, {0x0A22, "dh"}, {0x0A23, "n"}, {0x0A24, "t"}, {0x0A25, "th"}, {0x0A26, "d"},
    {0x0A27, "dh"}, {0x0A28, "n"}, {0x0A2A, "p"}, {0x0A2B, "ph"}, {0x0A2C, "b"}, {0x0A2D, "bh"},
    {0x0A2E, "m"}, {0x0A2F, "y"}, {0x0A30, "r"}, {0x0A32, "l"}, {0x0A35, "v"}, {0x0A36, "sh"},
    {0x0A38, "s"}, {0x0A39, "h"}, {0x0A59, "kh"}, {0x0A5A, "gh"}, {0x0A5B, "z"}, {0x0A5C, "r"},
    {0x0A5E, "f"},
};

// Gurmukhi dependent vowel signs.
constexpr CodeValue gurmukhiVowelSignRows[] = {
    {0x0A3E, "a"}, {0x0A3F, "i"}, {0x0A40, "i"}, {0x0A41, "u"}, {0x0A42, "u"}, {0x0A47, "e"},
    {0x0A48, "ai"}, {0x0A4B, "o"}, {0x0A4C, "au"},
};

// Gurmukhi independent vowels, signs and punctuation.
constexpr CodeValue gurmukhiOtherRows[] = {
    {0x0A05, "a"}, {0x0A06, "aa"}, {0x0A07, "i"}, {0x0A08, "i"}, {0x0A09, "u"}, {0x0A0A, "u"},
    {0x0A0F, "e"}, {0x0A10, "ai"}, {0x0A13, "o"}, {0x0A14, "au"}, {0x0A70, "n"}, {0x0A02, "n"},
    {0x0A03, "h"}, {0x0A71, ""}, {0x0A4D, ""},
};

// Gurmukhi consonants as changed by a following nukta.
constexpr CodeValue gurmukhiNuktaRows[] = {
    {0x0A16, "kh"}, {0x0A17, "gh"}, {0x0A1C, "z"}, {0x0A2B, "f"}, {0x0A32, "l"},
};

// Tamil consonants.
constexpr CodeValue tamilConsonantRows[] = {
    {0x0B95, "k"}, {0x0B99, "ng"}, {0x0B9A, "ch"}, {0x0B9E, "ny"}, {0x0B9F, "t"}, {0x0BA3, "n"},
    {0x0BA4, "t"}, {0x0BA8, "n"}, {0x0BAA, "p"}, {0x0BAE, "m"}, {0x0BAF, "y"}, {0x0BB0, "r"},
    {0x0BB2, "l"}, {0x0BB5, "v"}, {0x0BB4, "l"}, {0x0BB3, "l"}, {0x0BB1, "r"}, {0x0BA9, "n"},
    {0x0B9C, "j"}, {0x0BB7, "sh"}, {0x0BB8, "s"}, {0x0BB9, "h"},
};

// Tamil dependent vowel signs.
constexpr CodeValue tamilVowelSignRows[] = {
    {0x0BBE, "a"}, {0x0BBF, "i"}, {0x0BC0, "i"}, {0x0BC1, "u"}, {0x0BC2, "u"}, {0x0BC6, "e"},
    {0x0BC7, "e"}, {0x0BC8, "ai"}, {0x0BCA, "o"}, {0x0BCB, "o"}, {0x0BCC, "au"},
};

// Tamil independent vowels, signs and punctuation.
constexpr CodeValue tamilOtherRows[] = {
    {0x0B85, "a"}, {0x0B86, "aa"}, {0x0B87, "i"}, {0x0B88, "i"}, {0x0B89, "u"}, {0x0B8A, "u"},
    {0x0B8E, "e"}, {0x0B8F, "e"}, {0x0B90, "ai"}, {0x0B92, "o"}, {0x0B93, "o"}, {0x0B94, "au"},
    {0x0B82, "m"}, {0x0B83, "h"}, {0x0BCD, ""},
};

// Telugu consonants.
constexpr CodeValue teluguConsonantRows[] = {
    {0x0C15, "k"}, {0x0C16, "kh"}, {0x0C17, "g"}, {0x0C18, "gh"}, {0x0C19, "ng"}, {0x0C1A, "ch"},
    {0x0C1B, "chh"}, {0x0C1C, "j"}, {0x0C1D, "jh"}, {0x0C1E, "ny"}, {0x0C1F, "t"}, {0x0C20, "th"},
    {0x0C21, "d"}, {0x0C22, "dh"}, {0x0C23, "n"}, {0x0C24, "t"}, {0x0C25, "th"}, {0x0C26, "d"},
    {0x0C27, "dh"}, {0x0C28, "n"}, {0x0C2A, "p"}, {0x0C2B, "ph"}, {0x0C2C, "b"}, {0x0C2D, "bh"},
    {0x0C2E, "m"}, {0x0C2F, "y"}, {0x0C30, "r"}, {0x0C32, "l"}, {0x0C35, "v"}, {0x0C36, "sh"},
    {0x0C37, "sh"}, {0x0C38, "s"}, {0x0C39, "h"}, {0x0C33, "l"},
};

// Telugu dependent vowel signs.
constexpr CodeValue teluguVowelSignRows[] = {
    {0x0C3E, "a"}, {0x0C3F, "i"}, {0x0C40, "i"}, {0x0C41, "u"}, {0x0C42, "u"}, {0x0C43, "ri"},
    {0x0C44, "ri"}, {0x0C46, "e"}, {0x0C47, "e"}, {0x0C48, "ai"}, {0x0C4A, "o"}, {0x0C4B, "o"},
    {0x0C4C, "au"},
};

// Telugu independent vowels, signs and punctuation.
constexpr CodeValue teluguOtherRows[] = {
    {0x0C05, "a"}, {0x0C06, "aa"}, {0x0C07, "i"}, {0x0C08, "i"}, {0x0C09, "u"}, {0x0C0A, "u"},
    {0x0C0B, "ri"}, {0x0C60, "ri"}, {0x0C0E, "e"}, {0x0C0F, "e"}, {0x0C10, "ai"}, {0x0C12, "o"},
    {0x0C13, "o"}, {0x0C14, "au"}, {0x0C02, "n"}, {0x0C01, "n"}, {0x0C03, "h"}, {0x0C4D, ""},
};

// Kannada consonants.
constexpr CodeValue kannadaConsonantRows[] = {
    {0x0C95, "k"}, {0x0C96, "kh"}, {0x0C97, "g"}, {0x0C98, "gh"}, {0x0C99, "ng"}, {0x0C9A, "ch"},
    {0x0C9B, "chh"}, {0x0C9C, "j"}, {0x0C9D, "jh"}, {0x0C9E, "ny"}, {0x0C9F, "t"}, {0x0CA0, "th"},
    {0x0CA1, "d"}, {0x0CA2, "dh"}, {0x0CA3, "n"}, {0x0CA4, "t"}, {0x0CA5, "th"}, {0x0CA6, "d"},
    {0x0CA7, "dh"}, {0x0CA8, "n"}, {0x0CAA, "p"}, {0x0CAB, "ph"}, {0x0CAC, "b"}, {0x0CAD, "bh"},
    {0x0CAE, "m"}, {0x0CAF, "y"}, {0x0CB0, "r"}, {0x0CB2, "l"}, {0x0CB5, "v"}, {0x0CB6, "sh"},
    {0x0CB7, "sh"}, {0x0CB8, "s"}, {0x0CB9, "h"}, {0x0CB3, "l"}, {0x0CB1, "r"}, {0x0CDE, "l"},
};

// Kannada dependent vowel signs.
constexpr CodeValue kannadaVowelSignRows[] = {
    {0x0CBE, "a"}, {0x0CBF, "i"}, {0x0CC0, "i"}, {0x0CC1, "u"}, {0x0CC2, "u"}, {0x0CC3, "ri"},
    {0x0CC4, "ri"}, {0x0CC6, "e"}, {0x0CC7, "e"}, {0x0CC8, "ai"}, {0x0CCA, "o"}, {0x0CCB, "o"},
    {0x0CCC, "au"},
};

// Kannada independent vowels, signs and punctuation.
constexpr CodeValue kannadaOtherRows[] = {
    {0x0C85, "a"}, {0x0C86, "aa"}, {0x0C87, "i"}, {0x0C88, "i"}, {0x0C89, "u"}, {0x0C8A, "u"},
    {0x0C8B, "ri"}, {0x0CE0, "ri"}, {0x0C8E, "e"}, {0x0C8F, "e"}, {0x0C90, "ai"}, {0x0C92, "o"},
    {0x0C93, "o"}, {0x0C94, "au"}, {0x0C82, "n"}, {0x0C81, "n"}, {0x0C83, "h"}, {0x0CCD, ""},
};

// Malayalam consonants.
constexpr CodeValue malayalamConsonantRows[] = {
    {0x0D15, "k"}, {0x0D16, "kh"}, {0x0D17, "g"}, {0x0D18, "gh"}, {0x0D19, "ng"}, {0x0D1A, "ch"},
    {0x0D1B, "chh"}, {0x0D1C, "j"}, {0x0D1D, "jh"}, {0x0D1E, "ny"}, {0x0D1F, "t"}, {0x0D20, "th"},
    {0x0D21, "d"}, {0x0D22, "dh"}, {0x0D23, "n"}, {0x0D24, "t"}, {0x0D25, "th"}, {0x0D26, "d"},
    {0x0D27, "dh"}, {0x0D28, "n"}, {0x0D2A, "p"}, {0x0D2B, "ph"}, {0x0D2C, "b"}, {0x0D2D, "bh"},
    {0x0D2E, "m"}, {0x0D2F, "y"}, {0x0D30, "r"}, {0x0D32, "l"}, {0x0D35, "v"}, {0x0D36, "sh"},
    {0x0D37, "sh"}, {0x0D38, "s"}, {0x0D39, "h"}, {0x0D33, "l"}, {0x0D34, "l"}, {0x0D31, "r"},
    {0x0D7A, "n"}, {0x0D7B, "n"}, {0x0D7C, "r"}, {0x0D7D, "l"}, {0x0D7E, "l"}, {0x0D7F, "k"},
};

// Malayalam dependent vowel signs.
constexpr CodeValue malayalamVowelSignRows[] = {
    {0x0D3E, "a"}, {0x0D3F, "i"}, {0x0D40, "i"}, {0x0D41, "u"}, {0x0D42, "u"}, {0x0D43, "ri"},
    {0x0D44, "ri"}, {0x0D46, "e"}, {0x0D47, "e"}, {0x0D48, "ai"}, {0x0D4A, "o"}, {0x0D4B, "o"},
    {0x0D4C, "au"}, {0x0D57, "au"},
};

// Malayalam independent vowels, signs and punctuation.
constexpr CodeValue malayalamOtherRows[] = {
    {0x0D05, "a"}, {0x0D06, "aa"}, {0x0D07, "i"}, {0x0D08, "i"}, {0x0D09, "u"}, {0x0D0A, "u"},
    {0x0D0B, "ri"}, {0x0D60, "ri"}, {0x0D0E, "e"}, {0x0D0F, "e"}, {0x0D10, "ai"}, {0x0D12, "o"},
    {0x0D13, "o"}, {0x0D14, "au"}, {0x0D02, "m"}, {0x0D01, "n"}, {0x0D03, "h"}, {0x0D4D, ""},
};

// Oriya consonants.
constexpr CodeValue oriyaConsonantRows[] = {
    {0x0B15, "k"}, {0x0B16, "kh"}, {0x0B17, "g"}, {0x0B18, "gh"}, {0x0B19, "ng"}, {0x0B1A, "ch"},
    {0x0B1B, "chh"}, {0x0B1C, "j"}, {0x0B1D, "jh"}, {0x0B1E, "ny"}, {0x0B1F, "t"}, {0x0B20, "th"},
    {0x0B21, "d"}, {0x0B22, "dh"}, {0x0B23, "n"}, {0x0B24, "t"}, {0x0B25, "th"}, {0x0B26, "d"},
    {0x0B27, "dh"}, {0x0B28, "n"}, {0x0B2A, "p"}, {0x0B2B, "ph"}, {0x0B2C, "b"}, {0x0B2D, "bh"},
    {0x0B2E, "m"}, {0x0B2F, "y"}, {0x0B30, "r"}, {0x0B32, "l"}, {0x0B35, "v"}, {0x0B36, "sh"},
    {0x0B37, "sh"}, {0x0B38, "s"}, {0x0B39, "h"}, {0x0B33, "l"}, {0x0B5C, "r"}, {0x0B5D, "rh"},
    {0x0B5F, "y"},
};

// Oriya dependent vowel signs.
constexpr CodeValue oriyaVowelSignRows[] = {
    {0x0B3E, "a"}, {0x0B3F, "i"}, {0x0B40, "i"}, {0x0B41, "u"}, {0x0B42, "u"}, {0x0B43, "ri"},
    {0x0B47, "e"}, {0x0B48, "ai"}, {0x0B4B, "o"}, {0x0B4C, "au"},
};

// Oriya independent vowels, signs and punctuation.
constexpr CodeValue oriyaOtherRows[] = {
    {0x0B05, "a"}, {0x0B06, "aa"}, {0x0B07, "i"}, {0x0B08, "i"}, {0x0B09, "u"}, {0x0B0A, "u"},
    {0x0B0B, "ri"}, {0x0B0F, "e"}, {0x0B10, "ai"}, {0x0B13, "o"}, {0x0B14, "au"}, {0x0B02, "n"},
    {0x0B01, "n"}, {0x0B03, "h"}, {0x0B4D, ""}, {0x0964, "."}, {0x0965, "."},
};

// Oriya consonants as changed by a following nukta.
constexpr CodeValue oriyaNuktaRows[] = {
    {0x0B21, "r"}, {0x0B22, "rh"},
};

// Sinhala consonants.
constexpr CodeValue sinhalaConsonantRows[] = {
    {0x0D9A, "k"}, {0x0D9B, "kh"}, {0x0D9C, "g"}, {0x0D9D, "gh"}, {0x0D9E, "ng"}, {0x0D9F, "ng"},
    {0x0DA0, "ch"}, {0x0DA1, "chh"}, {0x0DA2, "j"}, {0x0DA3, "jh"}, {0x0DA4, "ny"}, {0x0DA5, "ny"},
    {0x0DA7, "t"}, {0x0DA8, "th"}, {0x0DA9, "d"}, {0x0DAA, "dh"}, {0x0DAB, "n"}, {0x0DAC, "n"},
    {0x0DAD, "t"}, {0x0DAE, "th"}, {0x0DAF, "d"}, {0x0DB0, "dh"}, {0x0DB1, "n"}, {0x0DB3, "n"},
    {0x0DB4, "p"}, {0x0DB5, "ph"}, {0x0DB6, "b"}, {0x0DB7, "bh"}, {0x0DB8, "m"}, {0x0DB9, "mb"},
    {0x0DBA, "y"}, {0x0DBB, "r"}, {0x0DBD, "l"}, {0x0DC0, "v"}, {0x0DC1, "sh"}, {0x0DC2, "sh"},
    {0x0DC3, "s"}, {0x0DC4, "h"}, {0x0DC5, "l"}, {0x0DC6, "f"},
};

// Sinhala dependent vowel signs.
constexpr CodeValue sinhalaVowelSignRows[] = {
    {0x0DCF, "a"}, {0x0DD0, "ae"}, {0x0DD1, "ae"}, {0x0DD2, "i"}, {0x0DD3, "i"}, {0x0DD4, "u"},
    {0x0DD6, "u"}, {0x0DD8, "ri"}, {0x0DD9, "e"}, {0x0DDA, "e"}, {0x0DDB, "ai"}, {0x0DDC, "o"},
    {0x0DDD, "o"}, {0x0DDE, "au"},
};

// Sinhala independent vowels, signs and punctuation.
constexpr CodeValue sinhalaOtherRows[] = {
    {0x0D85, "a"}, {0x0D86, "aa"}, {0x0D87, "ae"}, {0x0D88, "ae"}, {0x0D89, "i"}, {0x0D8A, "i"},
    {0x0D8B, "u"}, {0x0D8C, "u"}, {0x0D8D, "ri"}, {0x0D91, "e"}, {0x0D92, "e"}, {0x0D93, "ai"},
    {0x0D94, "o"}, {0x0D95, "o"}, {0x0D96, "au"}, {0x0D82, "ng"}, {0x0D83, "h"}, {0x0DCA, ""},
};

// Thai consonants.
constexpr CodeValue thaiConsonantRows[] = {
    {0x0E01, "k"}, {0x0E02, "kh"}, {0x0E03, "kh"}, {0x0E04, "kh"}, {0x0E05, "kh"}, {0x0E06, "kh"},
    {0x0E07, "ng"}, {0x0E08, "ch"}, {0x0E09, "ch"}, {0x0E0A, "ch"}, {0x0E0B, "s"}, {0x0E0C, "ch"},
    {0x0E0D, "y"}, {0x0E0E, "d"}, {0x0E0F, "t"}, {0x0E10, "th"}, {0x0E11, "th"}, {0x0E12, "th"},
    {0x0E13, "n"}, {0x0E14, "d"}, {0x0E15, "t"}, {0x0E16, "th"}, {0x0E17, "th"}, {0x0E18, "th"},
    {0x0E19, "n"}, {0x0E1A, "b"}, {0x0E1B, "p"}, {0x0E1C, "ph"}, {0x0E1D, "f"}, {0x0E1E, "ph"},
    {0x0E1F, "f"}, {0x0E20, "ph"}, {0x0E21, "m"}, {0x0E22, "y"}, {0x0E23, "r"}, {0x0E25, "l"},
    {0x0E27, "w"}, {0x0E28, "s"}, {0x0E29, "s"}, {0x0E2A, "s"}, {0x0E2B, "h"}, {0x0E2C, "l"},
    {0x0E2D, "o"}, {0x0E2E, "h"},
};

// Thai vowels written before the consonant they follow in speech.
constexpr CodeValue thaiPreposedVowelRows[] = {
    {0x0E40, "e"}, {0x0E41, "ae"}, {0x0E42, "o"}, {0x0E43, "ai"}, {0x0E44, "ai"},
};

// Thai vowels written after or over the consonant.
constexpr CodeValue thaiFollowingVowelRows[] = {
    {0x0E30, "a"}, {0x0E31, "a"}, {0x0E32, "a"}, {0x0E33, "am"}, {0x0E34, "i"}, {0x0E35, "i"},
    {0x0E36, "ue"}, {0x0E37, "ue"}, {0x0E38, "u"}, {0x0E39, "u"}, {0x0E45, "a"},
};

// Thai tone marks and other signs that carry no Latin letter.
constexpr char32_t thaiSkippedMarks[] = {
    0x0E47, 0x0E48, 0x0E49, 0x0E4A, 0x0E4B, 0x0E4C, 0x0E4D, 0x0E3A,
};

// Lao consonants.
constexpr CodeValue laoConsonantRows[] = {
    {0x0E81, "k"}, {0x0E82, "kh"}, {0x0E84, "kh"}, {0x0E87, "ng"}, {0x0E88, "ch"}, {0x0EAA, "s"},
    {0x0E8A, "s"}, {0x0E8D, "ny"}, {0x0E94, "d"}, {0x0E95, "t"}, {0x0E96, "th"}, {0x0E97, "th"},
    {0x0E99, "n"}, {0x0E9A, "b"}, {0x0E9B, "p"}, {0x0E9C, "ph"}, {0x0E9D, "f"}, {0x0E9E, "ph"},
    {0x0E9F, "f"}, {0x0EA1, "m"}, {0x0EA2, "y"}, {0x0EA3, "r"}, {0x0EA5, "l"}, {0x0EA7, "w"},
    {0x0EAB, "h"}, {0x0EAD, "o"}, {0x0EAE, "h"},
};

// Lao vowels written after or over the consonant.
constexpr CodeValue laoFollowingVowelRows[] = {
    {0x0EB0, "a"}, {0x0EB1, "a"}, {0x0EB2, "a"}, {0x0EB3, "am"}, {0x0EB4, "i"}, {0x0EB5, "i"},
    {0x0EB6, "ue"}, {0x0EB7, "ue"}, {0x0EB8, "u"}, {0x0EB9, "u"}, {0x0EBD, "ia"}, {0x0ECD, "o"},
};

// Lao vowels written before the consonant.
constexpr CodeValue laoPreposedVowelRows[] = {
    {0x0EC0, "e"}, {0x0EC1, "ae"}, {0x0EC2, "o"}, {0x0EC3, "ai"}, {0x0EC4, "ai"},
};

// Lao tone marks.
constexpr char32_t laoSkippedMarks[] = {
    0x0EC8, 0x0EC9, 0x0ECA, 0x0ECB, 0x0ECC,
};

// Khmer consonants.
constexpr CodeValue khmerConsonantRows[] = {
    {0x1780, "k"}, {0x1781, "kh"}, {0x1782, "k"}, {0x1783, "kh"}, {0x1784, "ng"}, {0x1785, "ch"},
    {0x1786, "chh"}, {0x1787, "j"}, {0x1788, "chh"}, {0x1789, "ny"}, {0x178A, "d"}, {0x178B, "th"},
    {0x178C, "d"}, {0x178D, "th"}, {0x178E, "n"}, {0x178F, "t"}, {0x1790, "th"}, {0x1791, "t"},
    {0x1792, "th"}, {0x1793, "n"}, {0x1794, "b"}, {0x1795, "ph"}, {0x1796, "p"}, {0x1797, "ph"},
    {0x1798, "m"}, {0x1799, "y"}, {0x179A, "r"}, {0x179B, "l"}, {0x179C, "v"}, {0x179F, "s"},
    {0x17A0, "h"}, {0x17A1, "l"}, {0x17A2, "a"},
};

// Khmer dependent vowels and final signs.
constexpr CodeValue khmerVowelSignRows[] = {
    {0x17B6, "a"}, {0x17B7, "i"}, {0x17B8, "i"}, {0x17B9, "oe"}, {0x17BA, "oe"}, {0x17BB, "u"},
    {0x17BC, "u"}, {0x17BD, "uo"}, {0x17BE, "oe"}, {0x17BF, "eua"}, {0x17C0, "ie"}, {0x17C1, "e"},
    {0x17C2, "ae"}, {0x17C3, "ai"}, {0x17C4, "o"}, {0x17C5, "au"}, {0x17C6, "m"}, {0x17C7, "h"},
};

// Khmer diacritics that carry no Latin letter.
constexpr char32_t khmerSkippedMarks[] = {
    0x17CB, 0x17CC, 0x17CD, 0x17CE, 0x17CF, 0x17D0,
};

// Myanmar consonants.
constexpr CodeValue myanmarConsonantRows[] = {
    {0x1000, "k"}, {0x1001, "kh"}, {0x1002, "g"}, {0x1003, "gh"}, {0x1004, "ng"}, {0x1005, "s"},
    {0x1006, "hs"}, {0x1007, "z"}, {0x1008, "z"}, {0x1009, "ny"}, {0x100A, "ny"}, {0x100B, "t"},
    {0x100C, "th"}, {0x100D, "d"}, {0x100E, "dh"}, {0x100F, "n"}, {0x1010, "t"}, {0x1011, "ht"},
    {0x1012, "d"}, {0x1013, "dh"}, {0x1014, "n"}, {0x1015, "p"}, {0x1016, "ph"}, {0x1017, "b"},
    {0x1018, "bh"}, {0x1019, "m"}, {0x101A, "y"}, {0x101B, "r"}, {0x101C, "l"}, {0x101D, "w"},
    {0x101E, "th"}, {0x101F, "h"}, {0x1020, "l"}, {0x1021, "a"},
};

// Myanmar medial consonant signs.
constexpr CodeValue myanmarMedialRows[] = {
    {0x103B, "y"}, {0x103C, "r"}, {0x103D, "w"}, {0x103E, "h"},
};

// Myanmar vowel signs other than E and AA.
constexpr CodeValue myanmarVowelSignRows[] = {
    {0x102D, "i"}, {0x102E, "i"}, {0x102F, "u"}, {0x1030, "u"}, {0x1032, "ai"}, {0x1036, "n"},
};

// Myanmar tone marks, the asat and the stacking virama.
constexpr char32_t myanmarSkippedMarks[] = {
    0x1037, 0x1038, 0x1039, 0x103A,
};

// Last-resort single characters: punctuation, Greek, Georgian, Armenian, Cyrillic
// letters outside Russian, and the stray signs of the abugida scripts.
constexpr CodeValue characterRows[] = {
    {0x3002, "."}, {0xFF0E, "."}, {0x3001, ","}, {0xFF0C, ","}, {0x061F, "?"}, {0x060C, ","},
    {0x061B, ";"}, {0x06D4, "."}, {0x0391, "A"}, {0x03B1, "a"}, {0x0386, "A"}, {0x03AC, "a"},
    {0x0392, "V"}, {0x03B2, "v"}, {0x0393, "G"}, {0x03B3, "g"}, {0x0394, "D"}, {0x03B4, "d"},
    {0x0395, "E"}, {0x03B5, "e"}, {0x0388, "E"}, {0x03AD, "e"}, {0x0396, "Z"}, {0x03B6, "z"},
    {0x0397, "I"}, {0x03B7, "i"}, {0x0389, "I"}, {0x03AE, "i"}, {0x0398, "Th"}, {0x03B8, "th"},
    {0x0399, "I"}, {0x03B9, "i"}, {0x038A, "I"}, {0x03AF, "i"}, {0x03AA, "I"}, {0x03CA, "i"},
    {0x0390, "i"}, {0x039A, "K"}, {0x03BA, "k"}, {0x039B, "L"}, {0x03BB, "l"}, {0x039C, "M"},
    {0x03BC, "m"}, {0x039D, "N"}, {0x03BD, "n"}, {0x039E, "X"}, {0x03BE, "x"}, {0x039F, "O"},
    {0x03BF, "o"}, {0x038C, "O"}, {0x03CC, "o"}, {0x03A0, "P"}, {0x03C0, "p"}, {0x03A1, "R"},
    {0x03C1, "r"}, {0x03A3, "S"}, {0x03C3, "s"}, {0x03C2, "s"}, {0x03A4, "T"}, {0x03C4, "t"},
    {0x03A5, "Y"}, {0x03C5, "y"}, {0x038E, "Y"}, {0x03CD, "y"}, {0x03AB, "Y"}, {0x03CB, "y"},
    {0x03B0, "y"}, {0x03A6, "F"}, {0x03C6, "f"}, {0x03A7, "Ch"}, {0x03C7, "ch"}, {0x03A8, "Ps"},
    {0x03C8, "ps"}, {0x03A9, "O"}, {0x03C9, "o"}, {0x038F, "O"}, {0x03CE, "o"}, {0x10D0, "a"},
    {0x10D1, "b"}, {0x10D2, "g"}, {0x10D3, "d"}, {0x10D4, "e"}, {0x10D5, "v"}, {0x10D6, "z"},
    {0x10D7, "t"}, {0x10D8, "i"}, {0x10D9, "k"}, {0x10DA, "l"}, {0x10DB, "m"}, {0x10DC, "n"},
    {0x10DD, "o"}, {0x10DE, "p"}, {0x10DF, "zh"}, {0x10E0, "r"}, {0x10E1, "s"}, {0x10E2, "t"},
    {0x10E3, "u"}, {0x10E4, "p"}, {0x10E5, "k"}, {0x10E6, "gh"}, {0x10E7, "q"}, {0x10E8, "sh"},
    {0x10E9, "ch"}, {0x10EA, "ts"}, {0x10EB, "dz"}, {0x10EC, "ts"}, {0x10ED, "ch"}, {0x10EE, "kh"},
    {0x10EF, "j"}, {0x10F0, "h"}, {0x0531, "A"}, {0x0561, "a"}, {0x0532, "B"}, {0x0562, "b"},
    {0x0533, "G"}, {0x0563, "g"}, {0x0534, "D"}, {0x0564, "d"}, {0x0535, "E"}, {0x0565, "e"},
    {0x0536, "Z"}, {0x0566, "z"}, {0x0537, "E"}, {0x0567, "e"}, {0x0538, "Y"}, {0x0568, "y"},
    {0x0539, "T"}, {0x0569, "t"}, {0x053A, "Zh"}, {0x056A, "zh"}, {0x053B, "I"}, {0x056B, "i"},
    {0x053C, "L"}, {0x056C, "l"}, {0x053D, "Kh"}, {0x056D, "kh"}, {0x053E, "Ts"}, {0x056E, "ts"},
    {0x053F, "K"}, {0x056F, "k"}, {0x0540, "H"}, {0x0570, "h"}, {0x0541, "Dz"}, {0x0571, "dz"},
    {0x0542, "Gh"}, {0x0572, "gh"}, {0x0543, "Ch"}, {0x0573, "ch"}, {0x0544, "M"}, {0x0574, "m"},
    {0x0545, "Y"}, {0x0575, "y"}, {0x0546, "N"}, {0x0576, "n"}, {0x0547, "Sh"}, {0x0577, "sh"},
    {0x0548, "O"}, {0x0578, "o"}, {0x0549, "Ch"}, {0x0579, "ch"}, {0x054A, "P"}, {0x057A, "p"},
    {0x054B, "J"}, {0x057B, "j"}, {0x054C, "R"}, {0x057C, "r"}, {0x054D, "S"}, {0x057D, "s"},
    {0x054E, "V"}, {0x057E, "v"}, {0x054F, "T"}, {0x057F, "t"}, {0x0550, "R"}, {0x0580, "r"},
    {0x0551, "Ts"}, {0x0581, "ts"}, {0x0552, "W"}, {0x0582, "w"}, {0x0553, "P"}, {0x0583, "p"},
    {0x0554, "K"}, {0x0584, "k"}, {0x0555, "O"}, {0x0585, "o"}, {0x0556, "F"}, {0x0586, "f"},
    {0x0587, "ev"}, {0x055A, "'"}, {0x055B, "'"}, {0x055C, "!"}, {0x055D, ","}, {0x0589, "."},
    {0x055E, "?"}, {0x058A, "-"}, {0x0402, "Dj"}, {0x0452, "dj"}, {0x0408, "J"}, {0x0458, "j"},
    {0x0409, "Lj"}, {0x0459, "lj"}, {0x040A, "Nj"}, {0x045A, "nj"}, {0x040B, "C"}, {0x045B, "c"},
    {0x040F, "Dz"}, {0x045F, "dz"}, {0x04D8, "A"}, {0x04D9, "a"}, {0x0492, "Gh"}, {0x0493, "gh"},
    {0x0406, "I"}, {0x0456, "i"}, {0x049A, "Q"}, {0x049B, "q"}, {0x04A2, "Ng"}, {0x04A3, "ng"},
    {0x04E8, "O"}, {0x04E9, "o"}, {0x04B0, "U"}, {0x04B1, "u"}, {0x04AE, "U"}, {0x04AF, "u"},
    {0x04BA, "H"}, {0x04BB, "h"}, {0x040E, "U"}, {0x045E, "u"}, {0x093E, "a"}, {0x093F, "i"},
    {0x0940, "i"}, {0x0941, "u"}, {0x0942, "u"}, {0x0943, "ri"}, {0x0947, "e"}, {0x0948, "ai"},
    {0x094B, "o"}, {0x094C, "au"}, {0x0902, "n"}, {0x0901, "n"}, {0x094D, ""}, {0x093C, ""},
    {0x0945, "e"}, {0x0949, "o"}, {0x0946, "e"}, {0x094A, "o"}, {0x0E01, "k"}, {0x0E02, "kh"},
    {0x0E03, "kh"}, {0x0E04, "kh"}, {0x0E05, "kh"}, {0x0E06, "kh"}, {0x0E07, "ng"}, {0x0E08, "ch"},
    {0x0E09, "ch"}, {0x0E0A, "ch"}, {0x0E0B, "s"}, {0x0E0C, "ch"}, {0x0E0D, "y"}, {0x0E0E, "d"},
    {0x0E0F, "t"}, {0x0E10, "th"}, {0x0E11, "th"}, {0x0E12, "th"}, {0x0E13, "n"}, {0x0E14, "d"},
    {0x0E15, "t"}, {0x0E16, "th"}, {0x0E17, "th"}, {0x0E18, "th"}, {0x0E19, "n"}, {0x0E1A, "b"},
    {0x0E1B, "p"}, {0x0E1C, "ph"}, {0x0E1D, "f"}, {0x0E1E, "ph"}, {0x0E1F, "f"}, {0x0E20, "ph"},
    {0x0E21, "m"}, {0x0E22, "y"}, {0x0E23, "r"}, {0x0E25, "l"}, {0x0E27, "w"}, {0x0E28, "s"},
    {0x0E29, "s"}, {0x0E2A, "s"}, {0x0E2B, "h"}, {0x0E2C, "l"}, {0x0E2D, "o"}, {0x0E2E, "h"},
    {0x0E81, "k"}, {0x0E82, "kh"}, {0x0E84, "kh"}, {0x0E87, "ng"}, {0x0E88, "ch"}, {0x0EAA, "s"},
    {0x0E8A, "s"}, {0x0E8D, "ny"}, {0x0E94, "d"}, {0x0E95, "t"}, {0x0E96, "th"}, {0x0E97, "th"},
    {0x0E99, "n"}, {0x0E9A, "b"}, {0x0E9B, "p"}, {0x0E9C, "ph"}, {0x0E9D, "f"}, {0x0E9E, "ph"},
    {0x0E9F, "f"}, {0x0EA1, "m"}, {0x0EA2, "y"}, {0x0EA3, "r"}, {0x0EA5, "l"}, {0x0EA7, "w"},
    {0x0EAB, "h"}, {0x0EAD, "o"}, {0x0EAE, "h"}, {0x0EB0, "a"}, {0x0EB1, "a"}, {0x0EB2, "a"},
    {0x0EB3, "am"}, {0x0EB4, "i"}, {0x0EB5, "i"}, {0x0EB6, "ue"}, {0x0EB7, "ue"}, {0x0EB8, "u"},
    {0x0EB9, "u"}, {0x0EBD, "ia"}, {0x0ECD, "o"}, {0x0EC0, "e"}, {0x0EC1, "ae"}, {0x0EC2, "o"},
    {0x0EC3, "ai"}, {0x0EC4, "ai"}, {0x1780, "k"}, {0x1781, "kh"}, {0x1782, "k"}, {0x1783, "kh"},
    {0x1784, "ng"}, {0x1785, "ch"}, {0x1786, "chh"}, {0x1787, "j"}, {0x1788, "chh"}, {0x1789, "ny"},
    {0x178A, "d"}, {0x178B, "th"}, {0x178C, "d"}, {0x178D, "th"}, {0x178E, "n"}, {0x178F, "t"},
    {0x1790, "th"}, {0x1791, "t"}, {0x1792, "th"}, {0x1793, "n"}, {0x1794, "b"}, {0x1795, "ph"},
    {0x1796, "p"}, {0x1797, "ph"}, {0x1798, "m"}, {0x1799, "y"}, {0x179A, "r"}, {0x179B, "l"},
    {0x179C, "v"}, {0x179F, "s"}, {0x17A0, "h"}, {0x17A1, "l"}, {0x17A2, "a"}, {0x17B6, "a"},
    {0x17B7, "i"}, {0x17B8, "i"}, {0x17B9, "oe"}, {0x17BA, "oe"}, {0x17BB, "u"}, {0x17BC, "u"},
    {0x17BD, "uo"}, {0x17BE, "oe"}, {0x17BF, "eua"}, {0x17C0, "ie"}, {0x17C1, "e"}, {0x17C2, "ae"},
    {0x17C3, "ai"}, {0x17C4, "o"}, {0x17C5, "au"}, {0x17C6, "m"}, {0x17C7, "h"}, {0x1000, "k"},
    {0x1001, "kh"}, {0x1002, "g"}, {0x1003, "gh"}, {0x1004, "ng"}, {0x1005, "s"}, {0x1006, "hs"},
    {0x1007, "z"}, {0x1008, "z"}, {0x1009, "ny"}, {0x100A, "ny"}, {0x100B, "t"}, {0x100C, "th"},
    {0x100D, "d"}, {0x100E, "dh"}, {0x100F, "n"}, {0x1010, "t"}, {0x1011, "ht"}, {0x1012, "d"},
    {0x1013, "dh"}, {0x1014, "n"}, {0x1015, "p"}, {0x1016, "ph"}, {0x1017, "b"}, {0x1018, "bh"},
    {0x1019, "m"}, {0x101A, "y"}, {0x101B, "r"}, {0x101C, "l"}, {0x101D, "w"}, {0x101E, "th"},
    {0x101F, "h"}, {0x1020, "l"}, {0x1021, "a"}, {0x103B, "y"}, {0x103C, "r"}, {0x103D, "w"},
    {0x103E, "h"}, {0x102D, "i"}, {0x102E, "i"}, {0x102F, "u"}, {0x1030, "u"}, {0x1032, "ai"},
    {0x1036, "n"}, {0x0E30, "a"}, {0x0E31, "a"}, {0x0E32, "a"}, {0x0E33, "am"}, {0x0E34, "i"},
    {0x0E35, "i"}, {0x0E36, "ue"}, {0x0E37, "ue"}, {0x0E38, "u"}, {0x0E39, "u"}, {0x0E40, "e"},
    {0x0E41, "ae"}, {0x0E42, "o"}, {0x0E43, "ai"}, {0x0E44, "ai"}, {0x0E45, "a"}, {0x0E24, "rue"},
    {0x0E26, "lue"}, {0x0E4C, ""}, {0x0E48, ""}, {0x0E49, ""}, {0x0E4A, ""}, {0x0E4B, ""},
    {0x0E47, ""}, {0x0E46, ""}, {0x0E2F, ""}, {0x0E50, "0"}, {0x0E51, "1"}, {0x0E52, "2"},
    {0x0E53, "3"}, {0x0E54, "4"}, {0x0E55, "5"}, {0x0E56, "6"}, {0x0E57, "7"}, {0x0E58, "8"},
    {0x0E59, "9"}, {0x0EC8, ""}, {0x0EC9, ""}, {0x0ECA, ""}, {0x0ECB, ""}, {0x0ECC, ""},
    {0x0EC6, ""}, {0x0ED0, "0"}, {0x0ED1, "1"}, {0x0ED2, "2"}, {0x0ED3, "3"}, {0x0ED4, "4"},
    {0x0ED5, "5"}, {0x0ED6, "6"}, {0x0ED7, "7"}, {0x0ED8, "8"}, {0x0ED9, "9"}, {0x17CB, ""},
    {0x17CC, ""}, {0x17CD, ""}, {0x17D2, ""}, {0x17D4, "."}, {0x17D5, "."}, {0x17D6, ":"},
    {0x17D8, ","}, {0x17E0, "0"}, {0x17E1, "1"}, {0x17E2, "2"}, {0x17E3, "3"}, {0x17E4, "4"},
    {0x17E5, "5"}, {0x17E6, "6"}, {0x17E7, "7"}, {0x17E8, "8"}, {0x17E9, "9"}, {0x102C, "a"},
    {0x102B, "a"}, {0x1031, "e"}, {0x1037, ""}, {0x1038, "h"}, {0x103A, ""}, {0x1039, ""},
    {0x104A, ","}, {0x104B, "."}, {0x1040, "0"}, {0x1041, "1"}, {0x1042, "2"}, {0x1043, "3"},
    {0x1044, "4"}, {0x1045, "5"}, {0x1046, "6"}, {0x1047, "7"}, {0x1048, "8"}, {0x1049, "9"},
};

// Two-character entries: a Thai vowel letter with its lengthening sign.
constexpr CodePairValue characterPairRows[] = {
    {0x0E24, 0x0E45, "rue"},
    {0x0E26, 0x0E45, "lue"},
};

// Korean vowels in jamo order; compatibility jamo U+314F.. and conjoining medials U+1161.. alike.
constexpr const char *jamoVowelValues[] = {
    "a", "ae", "ya", "yae", "eo", "e", "yeo", "ye", "o", "wa", "wae",
    "oe", "yo", "u", "wo", "we", "wi", "yu", "eu", "ui", "i",
};

// Korean consonants as compatibility jamo U+3131..U+314E: value as an initial, value as a
// final (nullptr where the letter never ends a syllable).
struct JamoConsonant {
    // The key under which both values are stored. The conjoining arrays below also refer to a row
    // by this code, so a code used there needs a row here.
    char32_t compatibility;
    // Present in each row, clusters included. A cluster such as U+3133, "gs", is missing from
    // conjoiningInitials, so its initial value can be found only under the compatibility code.
    const char *initial;
    // Often differs from the initial: U+3139 is "r" at the start and "l" at the end, and U+3145 is
    // "s" at the start and "t" at the end. The three rows with nullptr are U+3138, U+3143 and
    // U+3149, and they get no entry in the table of finals.
    const char *final;
};
// The thirty rows cover U+3131 to U+314E without a gap, but they are looked up by their
// compatibility field and not by index. Their order is therefore free, in contrast to the two
// conjoining arrays that follow.
constexpr JamoConsonant jamoConsonants[] = {
    {0x3131, "g", "k"},   {0x3132, "kk", "k"},   {0x3133, "gs", "ks"}, {0x3134, "n", "n"},
    {0x3135, "nj", "nj"}, {0x3136, "nh", "nh"},  {0x3137, "d", "t"},   {0x3138, "tt", nullptr},
    {0x3139, "r", "l"},   {0x313A, "rg", "lk"},  {0x313B, "rm", "lm"}, {0x313C, "rb", "lb"},
    {0x313D, "rs", "ls"}, {0x313E, "rt", "lt"},  {0x313F, "rp", "lp"}, {0x3140, "rh", "lh"},
    {0x3141, "m", "m"},   {0x3142, "b", "p"},    {0x3143, "pp", nullptr}, {0x3144, "bs", "ps"},
    {0x3145, "s", "t"},   {0x3146, "ss", "t"},   {0x3147, "ng", "ng"}, {0x3148, "j", "t"},
    {0x3149, "jj", nullptr}, {0x314A, "ch", "t"}, {0x314B, "k", "k"},  {0x314C, "t", "t"},
    {0x314D, "p", "p"},   {0x314E, "h", "h"},
};
// The conjoining initials U+1100..U+1112 and finals U+11A8..U+11C2, as compatibility jamo.
constexpr char32_t conjoiningInitials[] = {
    0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141, 0x3142, 0x3143, 0x3145,
    0x3146, 0x3147, 0x3148, 0x3149, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E,
};
// Position is meaning here: entry k stands for U+11A8 + k, so inserting or removing one shifts the
// value of each later final. The 27 entries end at U+11A8 + 26 = U+11C2. U+3138, U+3143 and U+3149
// do not occur, which agrees with their nullptr finals above.
constexpr char32_t conjoiningFinals[] = {
    0x3131, 0x3132, 0x3133, 0x3134, 0x3135, 0x3136, 0x3137, 0x3139, 0x313A, 0x313B,
    0x313C, 0x313D, 0x313E, 0x313F, 0x3140, 0x3141, 0x3142, 0x3144, 0x3145, 0x3146,
    0x3147, 0x3148, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E,
};

// Ethiopic syllables come in rows of eight code points, seven vowel orders and one spare.
struct EthiopicRow {
    // Code point of the row's order 0 syllable. The other orders are reached by adding 1 to 6, so
    // a value that is off by one would shift the whole row.
    char32_t first;
    // The part shared by the seven syllables of a row. With nullptr the value comes from
    // ethiopicCarrierOrders alone; those two rows start at U+12A0 and U+12D0.
    const char *consonant; // nullptr for the two vowel-carrier rows
    // Set for the rows at U+1200, U+1210 and U+1280. It makes order 0 read "ha" where the general
    // rule would give "h" + "e" = "he". The replacement is the fixed text "ha", so the flag suits
    // only rows whose consonant is "h".
    bool orderOneIsHa;
};
// The starts are not evenly spaced: U+1240 is followed by U+1260, for example. Each row therefore
// stores its own first code, and codes in the gaps get no entry from these rows.
constexpr EthiopicRow ethiopicRows[] = {
    {0x1200, "h", true},   {0x1208, "l", false},  {0x1210, "h", true},   {0x1218, "m", false},
    {0x1220, "s", false},  {0x1228, "r", false},  {0x1230, "s", false},  {0x1238, "sh", false},
    {0x1240, "q", false},  {0x1260, "b", false},  {0x1268, "v", false},  {0x1270, "t", false},
    {0x1278, "ch", false}, {0x1280, "h", true},   {0x1290, "n", false},  {0x1298, "ny", false},
    {0x12A0, nullptr, false}, {0x12A8, "k", false}, {0x12B8, "kh", false}, {0x12C8, "w", false},
    {0x12D0, nullptr, false}, {0x12D8, "z", false}, {0x12E0, "zh", false}, {0x12E8, "y", false},
    {0x12F0, "d", false},  {0x1300, "j", false},  {0x1308, "g", false},  {0x1320, "t", false},
    {0x1328, "ch", false}, {0x1330, "p", false},  {0x1338, "ts", false}, {0x1340, "ts", false},
    {0x1348, "f", false},  {0x1350, "p", false},
};
// Indexed by vowel order and appended to the row's consonant. For the row at U+1208, order 1 gives
// "l" + "u" = "lu" for U+1209, and order 6 gives "lo" for U+120E. Orders 0 and 4 are both "e", so
// U+1208 and U+120C read the same and the Latin text cannot be turned back into one syllable.
constexpr const char *ethiopicVowelOrders[] = {"e", "u", "i", "a", "e", "", "o"};
// The complete values for the rows without a consonant, indexed in the same way. U+12A0 is "a",
// U+12A1 is "u" and U+12A6 is "o". Order 0 is "a" here but "e" in ethiopicVowelOrders, which is
// why the carrier rows cannot simply use an empty consonant with the other array.
constexpr const char *ethiopicCarrierOrders[] = {"a", "u", "i", "a", "e", "e", "o"};

// Ethiopic punctuation and numbers, which do not follow the consonant and vowel grid and so are
// listed one by one. The last syllable row ends at U+1356, below the first code here, so the two
// sources never write the same key. U+1372 is a single sign for ten and yields two Latin digits.
constexpr CodeValue ethiopicOtherRows[] = {
    {0x1362, "."}, {0x1363, ","}, {0x1367, "?"}, {0x1369, "1"}, {0x136A, "2"}, {0x136B, "3"},
    {0x136C, "4"}, {0x136D, "5"}, {0x136E, "6"}, {0x136F, "7"}, {0x1370, "8"}, {0x1371, "9"},
    {0x1372, "10"},
};

// Merges one or more row arrays into a single lookup table. The parameter is a list of spans, so
// arrays of different lengths can be passed together, and a single array still needs its own
// braces, as in tableOf({thaiConsonantRows}).
RomanTable tableOf(std::initializer_list<std::span<const CodeValue>> parts)
{
    RomanTable table;
    // Parts are inserted in the order in which they are listed. Nothing here reports a code that
    // occurs twice, so keeping the codes distinct across the parts is up to the arrays.
    for (const auto &rows : parts) {
        // An empty span simply adds nothing. This is how a script without nukta rows ends up with
        // an empty table. fromLatin1 copies the characters, so the finished strings do not point
        // into the arrays.
        for (const CodeValue &row : rows)
            table.insert(row.code, QString::fromLatin1(row.value));
    }
    return table;
}

// Counterpart of tableOf for marks and letters where only membership matters and no text is
// stored.
QSet<char32_t> setOf(std::span<const char32_t> codes)
{
    // The order of the array is lost and a repeated code collapses into one, so these arrays may
    // be listed in whatever order reads best.
    return QSet<char32_t>(codes.begin(), codes.end());
}

// Packs the data of one script into the shape shared by the nine scripts in southAsianScripts. The
// three required spans have the same type, so the compiler will not notice if consonants, vowel
// signs and others are swapped in a call. Scripts called without the last two arguments get no
// nukta code and an empty nukta table; a script with a nukta should pass both, since the rows are
// meaningful only together with the mark.
SouthAsianScript southAsian(std::span<const CodeValue> consonants, std::span<const CodeValue> vowelSigns,
                            std::span<const CodeValue> others, char32_t virama,
                            std::optional<char32_t> nukta = std::nullopt,
                            std::span<const CodeValue> nuktaConsonants = {})
{
    // Aggregate initialization, so the values must follow the order in which SouthAsianScript
    // declares its members. Each span is wrapped in braces to form the one-part list that tableOf
    // takes.
    return SouthAsianScript{tableOf({consonants}), tableOf({vowelSigns}), tableOf({others}), virama, nukta,
                            tableOf({nuktaConsonants})};
}

// Fills the whole table set in one pass. Most blocks are independent and could be moved freely.
// The Korean block is the exception: its two compatibility tables must be complete before they are
// copied and before the conjoining codes are resolved through them.
RomanizerTables buildTables()
{
    RomanizerTables t;
    // The general table starts from the two hand-written arrays, and the Ethiopic loop below then
    // adds to it. This assignment has to stay ahead of that loop, because assigning afterwards
    // would discard the syllables. characterRows also repeats rows of the Thai, Lao, Khmer and
    // Myanmar tables, so a changed letter there usually needs the same change in both places.
    t.characters = tableOf({characterRows, ethiopicOtherRows});
    // Generates the syllables instead of listing them: 34 rows with seven orders each give 238
    // entries.
    for (const EthiopicRow &row : ethiopicRows) {
        // Stops at 7 and not 8, so the eighth code of a row gets no entry; for the row at U+1208
        // that is U+120F. Both order arrays are indexed with this counter and must keep at least
        // seven entries.
        for (int order = 0; order < 7; ++order) {
            // A consonant row joins two parts, while a carrier row takes its text whole. For
            // example, U+1218 with order 3 gives "m" + "a" = "ma" for U+121B, and U+12A0 with
            // order 2 gives "i" for U+12A2.
            QString value = row.consonant
                ? QString::fromLatin1(row.consonant) + QString::fromLatin1(ethiopicVowelOrders[order])
                : QString::fromLatin1(ethiopicCarrierOrders[order]);
            // Runs after the general rule and overrides it for order 0 only. U+1200 becomes "ha"
            // instead of "he", while U+1201 keeps "hu". Order 3 is "ha" by the general rule, so
            // U+1200 and U+1203 end up with the same text.
            if (order == 0 && row.orderOneIsHa)
                value = QStringLiteral("ha");
            // The order is the offset from the row's first code. The cast keeps the addition
            // between two char32_t values instead of mixing in a signed int.
            t.characters.insert(row.first + char32_t(order), value);
        }
    }
    // Pairs live in a separate table because the single-character entries give a different result.
    // U+0E24 alone is "rue" and U+0E45 alone is "a", so reading them one at a time would give
    // "ruea", while the pair gives "rue". To have an effect, a pair must be looked up before its
    // first character is.
    for (const CodePairValue &pair : characterPairRows)
        t.characterPairs.insert({pair.first, pair.second}, QString::fromLatin1(pair.value));

    // Marks and letters are kept apart and share no code, so finding a code in one table also
    // tells which kind it is.
    t.arabicVowelMarks = tableOf({arabicVowelMarkRows});
    // Digits sit among the letters here, and both series map to the same text: U+0660 and U+06F0
    // are each "0".
    t.arabicLetters = tableOf({arabicLetterRows});
    // Every code in this set also has a row in arabicLetters, so there is always a value to
    // double. The set does not cover all letters: U+0648 and U+064A, "w" and "y", are absent. The
    // shadda itself, U+0651, has no row in either Arabic table, so it has to be recognized by its
    // code.
    t.arabicDoublingConsonants = setOf(arabicDoublingConsonants);

    // One array serves two Unicode ranges, because both list the 21 vowels in the same order.
    // Entry 9, "wa", is stored under U+314F + 9 = U+3158 and under U+1161 + 9 = U+116A. Reordering
    // the array would break both ranges at once.
    for (char32_t k = 0; k < std::size(jamoVowelValues); ++k) {
        t.jamoVowels.insert(0x314F + k, QString::fromLatin1(jamoVowelValues[k]));
        t.jamoVowels.insert(0x1161 + k, QString::fromLatin1(jamoVowelValues[k]));
    }
    // Working copies keyed by compatibility code only. The conjoining loops read from these while
    // they write to the tables in t, so a table is never searched while it is being extended.
    RomanTable initialByCompatibility;
    RomanTable finalByCompatibility;
    // Splits each row into two tables, since the same letter can sound different at the two ends
    // of a syllable and the tables are looked up separately.
    for (const JamoConsonant &c : jamoConsonants) {
        initialByCompatibility.insert(c.compatibility, QString::fromLatin1(c.initial));
        // Leaves the key out instead of storing an empty text. A lookup in jamoFinals can then
        // tell a letter that cannot end a syllable from one that can.
        if (c.final)
            finalByCompatibility.insert(c.compatibility, QString::fromLatin1(c.final));
    }
    // Copies the compatibility entries first; the loops below add the conjoining codes to the same
    // tables. Assigning after the loops would wipe out what they inserted.
    t.jamoInitials = initialByCompatibility;
    t.jamoFinals = finalByCompatibility;
    // Resolves each conjoining initial through its compatibility letter, so the Latin text is
    // written down only once. For k = 5 the letter is U+3139, and U+1105 gets "r". value() does
    // not report a missing key, which is acceptable because every letter in conjoiningInitials has
    // a row in jamoConsonants.
    for (char32_t k = 0; k < std::size(conjoiningInitials); ++k)
        t.jamoInitials.insert(0x1100 + k, initialByCompatibility.value(conjoiningInitials[k]));
    // The same method for the finals. For k = 7 the letter is again U+3139, but the table of
    // finals turns it into "l" for U+11AF.
    for (char32_t k = 0; k < std::size(conjoiningFinals); ++k) {
        // Finals need a real search, because a letter may lack a final value. If one without it
        // were listed, its conjoining code would stay out of jamoFinals instead of receiving a
        // blank entry. With the present array each search succeeds.
        if (const auto it = finalByCompatibility.constFind(conjoiningFinals[k]); it != finalByCompatibility.cend())
            t.jamoFinals.insert(0x11A8 + k, *it);
    }

    // Devanagari has members of its own and is not part of southAsianScripts below. Unlike those
    // entries, these tables carry no virama or nukta code, so code that uses them has to know
    // U+094D and U+093C itself.
    t.devanagariConsonants = tableOf({devanagariConsonantRows});
    // Vowels standing alone are kept apart from the dependent signs because they take no consonant
    // before them, and the text can differ: U+0906 is "aa" here, while the matching sign U+093E is
    // "a".
    t.devanagariIndependents = tableOf({devanagariIndependentRows});
    t.devanagariVowelSigns = tableOf({devanagariVowelSignRows});
    // Keyed by the plain consonant and not by the nukta, and to be consulted only once a nukta has
    // been seen after it. U+091C is "j" in devanagariConsonants and "z" here. The precomposed form
    // U+095B gives the same "z" directly from the consonant table.
    t.devanagariNuktaConsonants = tableOf({devanagariNuktaRows});
    // Needed because the nasal signs U+0901 and U+0902 have no fixed text. They have no row in the
    // Devanagari tables, and characterRows gives them "n", so the "m" before a letter such as
    // U+092A has to be chosen by checking this set.
    t.devanagariLabials = setOf(devanagariLabials);

    // Each entry describes one script completely, so a code found in an entry's tables also tells
    // which virama and nukta apply. The scripts use separate code ranges, except that U+0964 and
    // U+0965 are listed for both Bengali and Oriya; both give ".", so the order of entries does
    // not change the result. Each virama also has a row in its script's others table. Nasal signs
    // have fixed text here, such as "ng" for U+0982 and "m" for U+0B82, so no set of labials is
    // needed.
    t.southAsianScripts = {
        southAsian(bengaliConsonantRows, bengaliVowelSignRows, bengaliOtherRows, 0x09CD, 0x09BC, bengaliNuktaRows),
        southAsian(gujaratiConsonantRows, gujaratiVowelSignRows, gujaratiOtherRows, 0x0ACD, 0x0ABC, gujaratiNuktaRows),
        southAsian(gurmukhiConsonantRows, gurmukhiVowelSignRows, gurmukhiOtherRows, 0x0A4D, 0x0A3C, gurmukhiNuktaRows),
        southAsian(tamilConsonantRows, tamilVowelSignRows, tamilOtherRows, 0x0BCD),
        southAsian(teluguConsonantRows, teluguVowelSignRows, teluguOtherRows, 0x0C4D),
        southAsian(kannadaConsonantRows, kannadaVowelSignRows, kannadaOtherRows, 0x0CCD),
        southAsian(malayalamConsonantRows, malayalamVowelSignRows, malayalamOtherRows, 0x0D4D),
        southAsian(oriyaConsonantRows, oriyaVowelSignRows, oriyaOtherRows, 0x0B4D, 0x0B3C, oriyaNuktaRows),
        southAsian(sinhalaConsonantRows, sinhalaVowelSignRows, sinhalaOtherRows, 0x0DCA),
    };

    // Thai vowels are split by where they are written, because a preposed vowel comes before its
    // consonant in the text but after it in the Latin result. For U+0E40 followed by U+0E01, the
    // pieces are "e" and "k", and the spoken order is "ke". U+0E24 and U+0E26 are left out of the
    // consonants and are covered by the general tables.
    t.thaiConsonants = tableOf({thaiConsonantRows});
    t.thaiPreposedVowels = tableOf({thaiPreposedVowelRows});
    t.thaiFollowingVowels = tableOf({thaiFollowingVowelRows});
    // The consonant, vowel and mark collections for Thai share no code, so the order in which they
    // are tested cannot change what a character is taken for.
    t.thaiSkippedMarks = setOf(thaiSkippedMarks);

    // Lao is laid out like Thai, and many of its letters lie exactly 0x80 above their Thai
    // counterparts, but the values cannot be derived by that offset. U+0E0A is "ch" while U+0E8A
    // is "s", and U+0E0D is "y" while U+0E8D is "ny". Lao therefore has its own complete rows.
    t.laoConsonants = tableOf({laoConsonantRows});
    // Like the Thai set, these precede their consonant in the text, so they must be held back
    // until the consonant has been written.
    t.laoPreposedVowels = tableOf({laoPreposedVowelRows});
    t.laoFollowingVowels = tableOf({laoFollowingVowelRows});
    t.laoSkippedMarks = setOf(laoSkippedMarks);

    // Khmer needs no table of preposed vowels, since all its dependent vowels are stored after the
    // consonant. The subscript sign U+17D2 is in none of the three Khmer collections, so it has to
    // be recognized by its code.
    t.khmerConsonants = tableOf({khmerConsonantRows});
    // The final signs U+17C6, "m", and U+17C7, "h", share this table with the vowels, so finding a
    // code here does not prove that it is a vowel.
    t.khmerVowelSigns = tableOf({khmerVowelSignRows});
    t.khmerSkippedMarks = setOf(khmerSkippedMarks);

    // Includes U+1021 with the value "a", so an entry in this table does not always begin with a
    // consonant in Latin.
    t.myanmarConsonants = tableOf({myanmarConsonantRows});
    // Medials are separate from full consonants because they attach to the letter before them and
    // do not begin a syllable. The two can share a text: U+101A and U+103B are both "y".
    t.myanmarMedials = tableOf({myanmarMedialRows});
    // U+1031, U+102B and U+102C are left out, so a lookup here does not find them. Taken singly,
    // they have the values "e", "a" and "a" in the general table, and a combination of them has to
    // be recognized before that fallback is used.
    t.myanmarVowelSigns = tableOf({myanmarVowelSignRows});
    t.myanmarSkippedMarks = setOf(myanmarSkippedMarks);
    return t;
}

} // namespace

// The single access point to the tables. The reference is const and refers to the same object on
// each call, so callers can keep it without copying and cannot alter the tables for one another.
const RomanizerTables &romanizerTables()
{
    // A function-local static is built on the first call, and C++ guarantees that concurrent first
    // calls wait for one build. It also makes the tables usable from the initializers of other
    // static objects, which a namespace-level object could not promise across source files. The
    // first caller pays for the whole build; later calls only return the reference.
    static const RomanizerTables tables = buildTables();
    return tables;
}

} // namespace zavrin::detail
