#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <optional>

// The constant tables the romanizer reads: built once on first use, read-only afterwards.
namespace zavrin::detail {

using RomanTable = QHash<char32_t, QString>;

// The tables of one South Asian abugida (other than Devanagari, which has its own scanner).
struct SouthAsianScript {
    RomanTable consonants;
    RomanTable vowelSigns;
    RomanTable others; // independent vowels, signs, the virama itself and punctuation
    char32_t virama = 0;
    std::optional<char32_t> nukta;
    RomanTable nuktaConsonants; // empty when the script has no nukta
};

struct RomanizerTables {
    // Last resort of every scanner and of the dispatcher.
    RomanTable characters;
    // Thai vowel letters with their lengthening sign, read as one unit.
    QHash<QPair<char32_t, char32_t>, QString> characterPairs;

    RomanTable arabicVowelMarks;
    RomanTable arabicLetters;
    QSet<char32_t> arabicDoublingConsonants;

    RomanTable jamoVowels;   // compatibility jamo and conjoining medials
    RomanTable jamoInitials; // compatibility jamo and conjoining initials
    RomanTable jamoFinals;   // compatibility jamo and conjoining finals

    RomanTable devanagariConsonants;
    RomanTable devanagariIndependents;
    RomanTable devanagariVowelSigns;
    RomanTable devanagariNuktaConsonants;
    QSet<char32_t> devanagariLabials;

    std::array<SouthAsianScript, 9> southAsianScripts; // in the order they are tried

    RomanTable thaiConsonants;
    RomanTable thaiPreposedVowels;
    RomanTable thaiFollowingVowels;
    QSet<char32_t> thaiSkippedMarks;

    RomanTable laoConsonants;
    RomanTable laoPreposedVowels;
    RomanTable laoFollowingVowels;
    QSet<char32_t> laoSkippedMarks;

    RomanTable khmerConsonants;
    RomanTable khmerVowelSigns;
    QSet<char32_t> khmerSkippedMarks;

    RomanTable myanmarConsonants;
    RomanTable myanmarMedials;
    RomanTable myanmarVowelSigns;
    QSet<char32_t> myanmarSkippedMarks;
};

const RomanizerTables &romanizerTables();

} // namespace zavrin::detail
