/*
 * Maps practice modes to their stored names and their symbols. Lookup by name goes through
 * practiceModeName, so the two directions cannot disagree, but a new mode is found only once it is
 * in allPracticeModes too.
 */
#include "practice_mode.h"

namespace zavrin {

namespace {

QStringList symbolRange(char16_t first, char16_t last)
{
    QStringList symbols;
    // The last character is included, so A to Z gives 26 entries.
    for (char16_t c = first; c <= last; ++c)
        symbols.append(QString(QChar(c)));
    return symbols;
}

} // namespace

QString practiceModeName(PracticeMode mode)
{
    switch (mode) {
    case PracticeMode::letters:
        return QStringLiteral("letters");
    case PracticeMode::numbers:
        return QStringLiteral("numbers");
    case PracticeMode::all:
        return QStringLiteral("all");
    }
    return QStringLiteral("all");
}

PracticeMode practiceModeByName(const QString &name)
{
    for (PracticeMode mode : allPracticeModes) {
        if (name == practiceModeName(mode))
            return mode;
    }
    return defaultPracticeMode;
}

const QStringList &practiceModeSymbols(PracticeMode mode)
{
    // The lists are built on the first call and live until the program ends, which lets the
    // function return references.
    static const QStringList letters = symbolRange(u'A', u'Z');
    static const QStringList numbers = symbolRange(u'0', u'9');
    static const QStringList all = letters + numbers;
    switch (mode) {
    case PracticeMode::letters:
        return letters;
    case PracticeMode::numbers:
        return numbers;
    case PracticeMode::all:
        return all;
    }
    return all;
}

} // namespace zavrin
