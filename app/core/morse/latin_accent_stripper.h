#pragma once

#include <QString>
#include <QStringView>

namespace zavrin {

// Maps accented, stylised and ligature Latin letters to plain ASCII ("é" -> "e", "Æ" -> "AE");
// every other character comes back unchanged.
QString stripLatinAccents(char32_t c);
QString stripLatinAccents(QStringView text);

// Builds the table now; it is otherwise built on the first non-ASCII character.
void warmUpLatinAccentStripper();

} // namespace zavrin
