/*
 * Turns wheel events seen by the window filter into a vertical distance in pixels, when they fall
 * on the visible target.
 */
#include "shell/home/wheel_watcher.h"

#include <QWheelEvent>

namespace zavrin {

void WheelWatcher::setTarget(QQuickItem *target)
{
    if (target == _target)
        return;
    _target = target;
    // Moves the filter to the new target's window; a null target ends the watching.
    watchWindowOf(target);
    emit targetChanged();
}

void WheelWatcher::pointerEventArrived(const QPointerEvent *event)
{
    if (event->type() != QEvent::Wheel || !_target || !_target->isVisible())
        return;
    const auto *wheelEvent = static_cast<const QWheelEvent *>(event);
    if (!containsScenePoint(_target, wheelEvent->position()))
        return;
    // A wheel notch is 120 eighths of a degree; Qt scrolls about 3 lines of 20 px.
    const qreal deltaY = wheelEvent->pixelDelta().isNull() ? wheelEvent->angleDelta().y() / 2.0
                                                           : qreal(wheelEvent->pixelDelta().y());
    // Purely sideways scrolling has no vertical part and emits nothing.
    if (deltaY != 0)
        emit wheel(deltaY);
}

} // namespace zavrin
