/*
 * Translates a Morse code set to and from its outside forms: the persisted name, the label key and
 * the number inside a QVariant. Lookup by name runs morseCodeSetName over allMorseCodeSets, so the
 * name switch serves both directions. Numbers coming back are used as positions in that array,
 * which therefore has to list the sets in the enumeration's order.
 */
#include "morse_code_set.h"

namespace zavrin {

QString morseCodeSetName(MorseCodeSetId set)
{
    switch (set) {
    case MorseCodeSetId::international: return QStringLiteral("international");
    case MorseCodeSetId::japaneseWabun: return QStringLiteral("japaneseWabun");
    case MorseCodeSetId::cyrillic: return QStringLiteral("cyrillic");
    case MorseCodeSetId::greek: return QStringLiteral("greek");
    case MorseCodeSetId::hebrew: return QStringLiteral("hebrew");
    case MorseCodeSetId::arabic: return QStringLiteral("arabic");
    case MorseCodeSetId::vietnameseTelex: return QStringLiteral("vietnameseTelex");
    case MorseCodeSetId::koreanSkats: return QStringLiteral("koreanSkats");
    }
    // Reached for a number outside the enumeration; the null string it gives equals no persisted
    // name.
    return {};
}

QString morseCodeSetLabelKey(MorseCodeSetId set)
{
    switch (set) {
    case MorseCodeSetId::international: return QStringLiteral("internationalMorseSet");
    case MorseCodeSetId::japaneseWabun: return QStringLiteral("japaneseWabunSet");
    case MorseCodeSetId::cyrillic: return QStringLiteral("cyrillicMorseSet");
    case MorseCodeSetId::greek: return QStringLiteral("greekMorseSet");
    case MorseCodeSetId::hebrew: return QStringLiteral("hebrewMorseSet");
    case MorseCodeSetId::arabic: return QStringLiteral("arabicMorseSet");
    case MorseCodeSetId::vietnameseTelex: return QStringLiteral("vietnameseTelexMorseSet");
    case MorseCodeSetId::koreanSkats: return QStringLiteral("koreanSkatsSet");
    }
    return {};
}

std::optional<MorseCodeSetId> morseCodeSetIdByName(const QString &name)
{
    for (MorseCodeSetId set : allMorseCodeSets) {
        if (morseCodeSetName(set) == name)
            return set;
    }
    return std::nullopt;
}

QVariantList morseCodeSetValues(const QList<MorseCodeSetId> &sets)
{
    QVariantList values;
    values.reserve(sets.size());
    for (MorseCodeSetId set : sets)
        values.append(QVariant::fromValue(set));
    return values;
}

std::optional<MorseCodeSetId> morseCodeSetFromValue(const QVariant &value)
{
    bool ok = false;
    const int index = value.toInt(&ok);
    // Greek is the value 3 and also element 3 of the array. Text that is no number fails in toInt,
    // and 8 or -1 fails the range test before it can index the array.
    if (!ok || index < 0 || index >= int(allMorseCodeSets.size()))
        return std::nullopt;
    return allMorseCodeSets[size_t(index)];
}

QList<MorseCodeSetId> morseCodeSetsFromValues(const QVariantList &values)
{
    QList<MorseCodeSetId> sets;
    for (const QVariant &value : values) {
        const auto set = morseCodeSetFromValue(value);
        // The first occurrence keeps its place: 3, 1, 3 gives greek, japaneseWabun.
        if (set && !sets.contains(*set))
            sets.append(*set);
    }
    return sets;
}

} // namespace zavrin
