#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// How long keying a symbol should take, and how the time the user took is rated: a symbol
// keyed far quicker than its sound is likely pasted or guessed, one keyed much slower shows
// the pattern is not yet in the hand.
namespace zavrin {

enum class TypingTimingPace { fast, good, slow };

// The text key of a pace's label ("timingFast", "timingGood", "timingSlow").
QString typingTimingPaceKey(TypingTimingPace pace);

struct TypingTimingResult {
    TypingTimingPace pace = TypingTimingPace::good;
    int score = 100; // whole percent

    // Under 0.35 of the expected time: fast, 80. Up to 1.4 of it: good, 100. Beyond: slow,
    // 100 times the slow limit over the time taken, at least 40.
    static TypingTimingResult fromElapsed(std::int64_t elapsedMs, std::int64_t expectedMs);

    friend bool operator==(const TypingTimingResult &, const TypingTimingResult &) = default;
};

// Four times the pattern's length in units (dot 1, dash 3, one between marks) at the given
// unit, but at least 800 ms; 800 ms for a pattern without marks.
std::int64_t expectedTypingMs(QStringView pattern, int unitMs);

} // namespace zavrin
