#pragma once

#include <QString>
#include <QStringView>

namespace zavrin {

// Maps accented, stylised and ligature Latin letters to plain ASCII ("é" -> "e", "Æ" -> "AE");
// every other character comes back unchanged.
QString stripLatinAccents(char32_t c);
QString stripLatinAccents(QStringView text);

// Kept for callers that warm up the code model: the table is generated when the app is
// built, so there is nothing left to do at run time.
void warmUpLatinAccentStripper();

} // namespace zavrin
