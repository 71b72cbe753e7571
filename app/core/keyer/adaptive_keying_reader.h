#pragma once

#include "core/keyer/keyed_element.h"
#include "core/morse/morse_code_set.h"

#include <QList>
#include <QString>

#include <deque>
#include <vector>

namespace zavrin {

// A keyed element once the reader has placed it.
struct ReadElement {
    enum class Kind { dot, dash, elementGap, letterGap, wordGap };
    Kind kind = Kind::dot;
    Microseconds duration{0};

    bool isMark() const { return kind == Kind::dot || kind == Kind::dash; }
};

// Reads keying at the sender's own speed. The dot length is estimated from the last marks:
// they are split into a short and a long cluster where the spread between the two is widest,
// and the line between dot and dash lies at the geometric mean of the two clusters; the dot
// is the mean of the short cluster. Gaps are read against that dot: under 1.5 dots an
// element gap, under 4.2 a letter gap, longer a word gap. Marks are placed when their letter ends. Until the reader has seen
// both dots and dashes (or marksToSettle marks of one kind) it reads nothing: what was keyed
// so far is then read with the settled estimate, so a wrong starting speed costs no letters.
//
// With only one kind of mark in sight (a run of dots) the marks alone cannot tell dots from
// dashes: the shorter gaps (those inside letters, a dot long) decide, the dash:dot ratio is
// kept, and the dot never leaves 5-60 WPM.
class AdaptiveKeyingReader {
public:
    // ms; 1200 / wpm
    static constexpr double minDotMs = 1200.0 / 60;
    static constexpr double maxDotMs = 1200.0 / 5;
    // Marks the estimate looks back on.
    static constexpr int windowSize = 32;
    // Marks longer than this (a key held down) are read as dashes but say nothing of speed.
    static constexpr double longestUsefulMarkMs = 1500;
    // Marks of one kind after which the reader stops waiting for the other kind.
    static constexpr int marksToSettle = 8;
    // In dots, the lines between gaps. Spread grows with length, so each line sits where a gap
    // on either side is as many of its own spreads away: at the harmonic mean of the ideal
    // lengths (1 and 3, 3 and 7).
    static constexpr double elementLetterLine = 2.0 * 1 * 3 / (1 + 3);
    static constexpr double letterWordLine = 2.0 * 3 * 7 / (3 + 7);

    explicit AdaptiveKeyingReader(double startWpm = 20);

    // A stretch as the key gave it; bounce is taken out first (see KeyingRecord).
    void add(KeyedElement element);
    // The end of the keying: the last element and the letter in progress are placed.
    void finish();

    double wpm() const { return 1200.0 / _dotMs; }
    double dotMs() const { return _dotMs; }
    // ms; where a mark stops being a dot
    double dashThresholdMs() const { return _thresholdMs; }

    // Every element placed so far, in keyed order (marks are placed when their letter ends).
    const QList<ReadElement> &elements() const { return _elements; }
    // The patterns of the letters read so far: letters separated by a space, words by " / ".
    const QString &morse() const { return _morse; }
    // The letters decoded in a code set; "?" for a pattern the set has no symbol for.
    QString text(MorseCodeSetId set) const;

private:
    void _place(const KeyedElement &element);
    void _read(const KeyedElement &element);
    void _readUnsettled();
    void _updateEstimate(double markMs);
    void _endLetter();

    KeyingRecord _record;
    qsizetype _placed = 0;
    bool _finished = false;

    double _dotMs;
    double _ratio = 3; // dash / dot
    double _thresholdMs;
    struct Mark {
        double ms;
        double log; // of ms, kept for the split
    };
    std::deque<Mark> _window;        // the last marks
    std::vector<double> _sortedLogs; // their logarithms, in order
    std::deque<double> _gaps;   // ms, the last gaps

    bool _settled = false;
    int _marksSeen = 0;
    QList<KeyedElement> _unsettled; // what came before the estimate settled
    QList<KeyedElement> _letter; // marks and element gaps of the letter in progress
    QList<ReadElement> _elements;
    QString _morse;
    bool _wordPending = false;
};

} // namespace zavrin
