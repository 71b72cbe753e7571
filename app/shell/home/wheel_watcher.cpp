#include "shell/home/wheel_watcher.h"

#include <QWheelEvent>

namespace zavrin {

void WheelWatcher::setTarget(QQuickItem *target)
{
    if (target == _target)
        return;
    if (_target)
        disconnect(_target, nullptr, this, nullptr);
    _target = target;
    if (target) {
        connect(target, &QQuickItem::windowChanged, this, &WheelWatcher::_watch);
        _watch(target->window());
    }
    emit targetChanged();
}

void WheelWatcher::_watch(QQuickWindow *window)
{
    if (_window)
        _window->removeEventFilter(this);
    _window = window;
    if (window)
        window->installEventFilter(this);
}

bool WheelWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && _target && _target->isVisible()) {
        const auto *wheelEvent = static_cast<QWheelEvent *>(event);
        const QPointF local = _target->mapFromScene(wheelEvent->position());
        if (_target->contains(local)) {
            // A wheel notch is 120 eighths of a degree; Qt scrolls about 3 lines of 20 px.
            const qreal deltaY = wheelEvent->pixelDelta().isNull() ? wheelEvent->angleDelta().y() / 2.0
                                                              : qreal(wheelEvent->pixelDelta().y());
            if (deltaY != 0)
                emit wheel(deltaY);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zavrin
