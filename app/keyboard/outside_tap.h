#pragma once

#include <QLineF>
#include <QPointF>

#include <optional>

namespace zavrin {

// A pointer pressed outside a screen's input may close its keyboard when it is a tap, and
// must not when it drags or scrolls: follows one pointer from its press to its release.
class OutsideTap {
public:
    // Logical pixels a pressed pointer may travel and still count as a tap.
    static constexpr double slop = 12.0;

    void start(int pointId, QPointF scenePosition) { _tap = Tap{pointId, scenePosition}; }
    void reset() { _tap.reset(); }
    bool isPending() const { return _tap.has_value(); }

    void moved(int pointId, QPointF scenePosition)
    {
        if (_follows(pointId) && QLineF(_tap->start, scenePosition).length() > slop)
            _tap.reset(); // a drag or a scroll
    }
    // True when the pointer's release completes a tap.
    bool released(int pointId)
    {
        if (!_follows(pointId))
            return false;
        _tap.reset();
        return true;
    }
    void cancelled(int pointId)
    {
        if (_follows(pointId))
            _tap.reset();
    }

private:
    struct Tap {
        int pointId;
        QPointF start;
    };
    bool _follows(int pointId) const { return _tap && _tap->pointId == pointId; }

    std::optional<Tap> _tap;
};

} // namespace zavrin
