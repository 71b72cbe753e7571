/*
 * Copies allMorseCodeSets, in its order, into a QList and converts that for QML.
 */
#include "core_qml/morse_code_sets.h"

namespace zavrin {

QVariantList MorseCodeSets::all() const
{
    return morseCodeSetValues(QList<MorseCodeSetId>(allMorseCodeSets.begin(), allMorseCodeSets.end()));
}

} // namespace zavrin
