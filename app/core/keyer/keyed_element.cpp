#include "keyed_element.h"

namespace zavrin {

bool KeyingRecord::append(KeyedElement element)
{
    if (element.duration <= Microseconds(0))
        return false;
    if (element.duration < bounceLimit) {
        _bounce += element.duration;
        return false;
    }
    // The bursts before this stretch belong to it when it is of the other kind than the last
    // (the key chattered as it changed), to the last stretch when they interrupted it.
    const Microseconds duration = element.duration + std::exchange(_bounce, Microseconds(0));
    if (!_elements.isEmpty() && _elements.last().kind == element.kind) {
        _elements.last().duration += duration;
        return false;
    }
    _elements.append({element.kind, duration});
    return true;
}

void KeyingRecord::finish()
{
    if (!_elements.isEmpty())
        _elements.last().duration += _bounce;
    _bounce = Microseconds(0);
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
    _bounce = Microseconds(0);
}

} // namespace zavrin
