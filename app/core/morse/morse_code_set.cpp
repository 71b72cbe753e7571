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

} // namespace zavrin
