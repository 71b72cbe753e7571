#pragma once

#include <QObject>
#include <QList>
#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

namespace zavrin {

// A namespace of its own so that the meta-object system (and through it QML) knows the
// enumeration; everything else names it zavrin::MorseCodeSetId.
namespace morse_code_sets {
Q_NAMESPACE

// The eight Morse code sets, in the order every list of sets shows them.
// Each is stored by its value name (see morseCodeSetName).
enum class MorseCodeSetId {
    international,
    japaneseWabun,
    cyrillic,
    greek,
    hebrew,
    arabic,
    vietnameseTelex,
    koreanSkats,
};
Q_ENUM_NS(MorseCodeSetId)

} // namespace morse_code_sets

using morse_code_sets::MorseCodeSetId;

inline constexpr std::array<MorseCodeSetId, 8> allMorseCodeSets = {
    MorseCodeSetId::international, MorseCodeSetId::japaneseWabun, MorseCodeSetId::cyrillic,
    MorseCodeSetId::greek,         MorseCodeSetId::hebrew,        MorseCodeSetId::arabic,
    MorseCodeSetId::vietnameseTelex, MorseCodeSetId::koreanSkats,
};

// The persisted name: the value's identifier exactly as written.
QString morseCodeSetName(MorseCodeSetId set);

// The localized-text key of the set's display name ("greekMorseSet").
QString morseCodeSetLabelKey(MorseCodeSetId set);

// Exact, case-sensitive match against the persisted names; nullopt for anything else.
std::optional<MorseCodeSetId> morseCodeSetIdByName(const QString &name);
inline std::optional<MorseCodeSetId> morseCodeSetIdByName(const std::optional<QString> &name)
{
    return name ? morseCodeSetIdByName(*name) : std::nullopt;
}

// Lists of sets as QML passes them: MorseCodeSetId values. Values that name no set and
// repeats are dropped.
QVariantList morseCodeSetValues(const QList<MorseCodeSetId> &sets);
QList<MorseCodeSetId> morseCodeSetsFromValues(const QVariantList &values);
std::optional<MorseCodeSetId> morseCodeSetFromValue(const QVariant &value);

} // namespace zavrin
