#include "keyed_element.h"

namespace zavrin {

bool KeyingRecord::append(KeyedElement element)
{
    if (element.duration <= Microseconds(0))
        return false;
    if (_elements.isEmpty()) {
        // A bounce before the first real stretch has nothing to belong to.
        if (element.duration < bounceLimit)
            return false;
        _elements.append(element);
        return true;
    }
    KeyedElement &last = _elements.last();
    if (element.duration < bounceLimit || element.kind == last.kind) {
        last.duration += element.duration;
        return false;
    }
    _elements.append(element);
    return true;
}

bool KeyingRecord::_keyChange(KeyedElement::Kind endedKind, Microseconds at)
{
    const std::optional<Microseconds> since = std::exchange(_lastChange, at);
    if (!since)
        return false;
    return append({endedKind, std::max(Microseconds(0), at - *since)});
}

bool KeyingRecord::keyDown(Microseconds at)
{
    return _keyChange(KeyedElement::Kind::gap, at);
}

bool KeyingRecord::keyUp(Microseconds at)
{
    return _keyChange(KeyedElement::Kind::mark, at);
}

void KeyingRecord::clear()
{
    _elements.clear();
    _lastChange.reset();
}

} // namespace zavrin
