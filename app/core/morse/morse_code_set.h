#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zavrin {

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

inline constexpr std::array<MorseCodeSetId, 8> allMorseCodeSets = {
    MorseCodeSetId::international, MorseCodeSetId::japaneseWabun, MorseCodeSetId::cyrillic,
    MorseCodeSetId::greek,         MorseCodeSetId::hebrew,        MorseCodeSetId::arabic,
    MorseCodeSetId::vietnameseTelex, MorseCodeSetId::koreanSkats,
};

// The persisted name: the value's identifier exactly as written.
QString morseCodeSetName(MorseCodeSetId set);

// Exact, case-sensitive match against the persisted names; nullopt for anything else.
std::optional<MorseCodeSetId> morseCodeSetIdByName(const QString &name);
inline std::optional<MorseCodeSetId> morseCodeSetIdByName(const std::optional<QString> &name)
{
    return name ? morseCodeSetIdByName(*name) : std::nullopt;
}

} // namespace zavrin
