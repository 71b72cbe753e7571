#pragma once

#include "morse_code_set.h"

#include <QString>
#include <QStringView>

// Folds one typed character onto the symbols of a national Morse table. A fold may give
// nothing (the character is dropped), one symbol or several. The rules that test a code
// point apply only when the input is exactly one code point; any other input gets only
// the table lookups and case mapping.
namespace zavrin {

QString foldWabunMorseCharacter(QStringView c);
QString foldCyrillicMorseCharacter(QStringView c);
QString foldGreekMorseCharacter(QStringView c);
QString foldHebrewMorseCharacter(QStringView c);
QString foldArabicMorseCharacter(QStringView c);
QString foldKoreanSkatsMorseCharacter(QStringView c);

// The fold of set's function above for the one code point c, from a table filled as
// characters are first seen. Only for the national sets; International and Vietnamese Telex
// have no character fold and give c itself.
QStringView foldedMorseCharacter(MorseCodeSetId set, char32_t c);

// Rewrites Vietnamese letters as lower-case Telex key letters; the tone letter of a word
// is written once, at the end of the word.
QString vietnameseTelexMorseSource(QStringView text);

// Decoded text written as its script writes it, undoing what the folds above take apart; what
// does not join stays as it is.
// Wabun: a kana and the voicing mark after it (゛ or ゜) as the voiced or semi-voiced kana,
// where Unicode has one ("ウ゛" is "ヴ"; "ア゛" stays).
QString composeWabunText(QStringView text);
// SKATS: runs of jamo as Hangul syllables, an initial consonant, a vowel and a final, with the
// compound vowels, finals and doubled initials the fold sends as sequences ("ㄱㅗ" is "고").
QString composeKoreanSkatsText(QStringView text);

} // namespace zavrin
