#pragma once

#include "romanizer_scanner_result.h"

// Scanners for the abugidas, where a letter's sound depends on the marks and letters around
// it: Devanagari, the other South Asian scripts, Thai, Lao, Khmer and Myanmar.
namespace zavrin::detail {

ScanResult romanizeThaiWordAt(CodePoints cps, qsizetype i);
ScanResult romanizeDevanagariWordAt(CodePoints cps, qsizetype i);
ScanResult romanizeSouthAsianAt(CodePoints cps, qsizetype i);
ScanResult romanizeMyanmarWordAt(CodePoints cps, qsizetype i);
ScanResult romanizeKhmerWordAt(CodePoints cps, qsizetype i);
ScanResult romanizeLaoWordAt(CodePoints cps, qsizetype i);

// One Devanagari word, with the schwa of its last consonant dropped where Hindi drops it.
QString romanizeDevanagariWord(CodePoints word);

} // namespace zavrin::detail
