#pragma once

#include "core/morse/morse_codec.h"

// The codec's earlier implementation, the yardstick of tst_morse_codec_differential.
namespace zavrin::reference {

MorseTextEncoding encodeText(QStringView text, MorseCodeSetId codeSet);
QString morseToText(QStringView morse, MorseCodeSetId codeSet);
QString normalizeMorseSpacing(QStringView morse);

} // namespace zavrin::reference
