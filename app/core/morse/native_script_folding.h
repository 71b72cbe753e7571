#pragma once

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

// Rewrites Vietnamese letters as lower-case Telex key letters; the tone letter of a word
// is written once, at the end of the word.
QString vietnameseTelexMorseSource(QStringView text);

} // namespace zavrin
