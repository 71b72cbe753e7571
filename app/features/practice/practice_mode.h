#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace zavrin {

// Which symbols a practice session asks. Stored by value name (see practiceModeName).
enum class PracticeMode {
    letters,
    numbers,
    all,
};

inline constexpr std::array<PracticeMode, 3> allPracticeModes = {
    PracticeMode::letters, PracticeMode::numbers, PracticeMode::all};

inline constexpr PracticeMode defaultPracticeMode = PracticeMode::all;

// The persisted name: the value's identifier exactly as written.
QString practiceModeName(PracticeMode mode);

// Exact, case-sensitive match against the persisted names; anything else is the default mode.
PracticeMode practiceModeByName(const QString &name);

// The symbols the mode asks, in order: "A" to "Z", "0" to "9", or both.
const QStringList &practiceModeSymbols(PracticeMode mode);

} // namespace zavrin
