#pragma once

#include "core/time/time_source.h"

#include <QList>

namespace zavrin {

// One stretch of keying: the key down (a mark) or up (a gap), and how long it lasted.
struct KeyedElement {
    enum class Kind { mark, gap };
    Kind kind = Kind::mark;
    Microseconds duration{0};

    bool isMark() const { return kind == Kind::mark; }
    friend bool operator==(const KeyedElement &, const KeyedElement &) = default;
};

// The marks and gaps of a session as the key gave them, marks and gaps alternating. Contact
// bounce is taken out as it comes: bursts shorter than bounceLimit are held until the next
// real stretch shows what they were, then belong to the stretch they interrupted (the one
// before, which goes on) or to the one the key was changing to.
class KeyingRecord {
public:
    static constexpr Microseconds bounceLimit{10'000};

    // Adds a stretch; true when it began a new element (the one before it is then final),
    // false when it was merged into the last one or held as a burst.
    bool append(KeyedElement element);
    // The end of the keying: bursts still held go to the last element.
    void finish();

    // The same from the input events' timestamps on one clock: the stretch since the last
    // key change, if there was one.
    bool keyDown(Microseconds at);
    bool keyUp(Microseconds at);

    const QList<KeyedElement> &elements() const { return _elements; }
    void clear();

private:
    bool _keyChange(KeyedElement::Kind endedKind, Microseconds at);

    QList<KeyedElement> _elements;
    std::optional<Microseconds> _lastChange;
    Microseconds _bounce{0}; // bursts not yet placed
};

} // namespace zavrin
