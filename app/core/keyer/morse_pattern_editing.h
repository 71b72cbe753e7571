#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Editing of the pattern text that the Morse keyboard builds: the embedding screens (keyer,
// translator, tap practice) own the text and change it only through these functions, so
// every pattern typed, pasted, kept in the history or played has one spacing: marks
// directly after each other, one space between letters, three between words, no gap at
// the start and never two gaps in a row.
namespace zavrin {

// One space after a letter. An empty pattern, or one that already ends with a space, is
// returned unchanged.
QString _appendMorseLetterGap(const QString &pattern);

// Three spaces after a letter, replacing whatever whitespace ends the pattern. A pattern
// with no letters is returned unchanged.
QString _appendMorseWordGap(const QString &pattern);

// Removes a whole word gap when the pattern ends with one, otherwise its last character.
// Callers only call it for a non-empty pattern; an empty one stays empty.
QString _backspaceMorsePattern(const QString &pattern);

// What pasting the clipboard's text adds: the text itself when it reads as Morse, else its
// International Morse when every symbol can be encoded, else nothing. Empty or blank text
// pastes nothing.
std::optional<QString> _morseFromClipboardText(const std::optional<QString> &text);

// The text with its spacing normalized when it consists only of dots and dashes (the
// look-alike characters and separators the codec reads count as such), else nothing.
std::optional<QString> _normalizeClipboardMorse(QStringView text);

// The current pattern followed by the pasted one, a letter gap between them; the current
// pattern's trailing spaces are dropped and the pasted one's spacing normalized.
QString _appendMorsePattern(const QString &current, QStringView pasted);

} // namespace zavrin
