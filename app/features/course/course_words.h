#pragma once

#include <QString>
#include <QStringList>

namespace zavrin {

// The English words the International course sends after its last symbol lesson: the system's
// word list (/usr/share/dict/words, from the wamerican package) when it is there, else a short
// built-in list of common words. Only words of 2 to 7 plain lower-case letters are kept (no
// names, no apostrophes), upper-cased, in the file's order. Read once.
const QStringList &courseWords();

namespace detail {
// The words a word list's text gives, as above; the built-in list when it gives none.
QStringList courseWordsFrom(const QString &wordListText);
const QStringList &builtInCourseWords();
} // namespace detail

} // namespace zavrin
