#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace zavrin::detail {

// What a scanner produced: nextIndex is the index of the last code point it consumed (not
// one past it), so the caller resumes at nextIndex + 1.
struct ScannerResult {
    qsizetype nextIndex = 0;
    QString text;

    friend bool operator==(const ScannerResult &, const ScannerResult &) = default;
};

// Every scanner takes the text's code points and a start index, and gives nullopt where it
// does not apply; one that applies consumes at least the code point at the start index.
using CodePoints = std::u32string_view;
using ScanResult = std::optional<ScannerResult>;

inline constexpr char32_t zeroWidthNonJoiner = 0x200C;
inline constexpr char32_t zeroWidthJoiner = 0x200D;

// The character-table value at i (a two-code-point entry first), or the code point copied.
// Returns the index of the last code point used.
qsizetype appendCharacterTableValue(QString &out, CodePoints cps, qsizetype i);

} // namespace zavrin::detail
