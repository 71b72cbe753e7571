#pragma once

#include "morse_code_set.h"

#include <QStringView>

#include <optional>

namespace zavrin {

// The national code set to offer for a text written in exactly one native script, when
// that set can encode every character of it; nullopt otherwise.
std::optional<MorseCodeSetId> suggestNativeMorseCodeSet(QStringView text);

// Whether the text has a letter that only Vietnamese writes this way (breve, circumflex or
// horn, or a combining hook above or dot below).
bool hasVietnameseTelexMorseSignal(QStringView text);

} // namespace zavrin
