/*
 * Installs itself as event filter on the window of one item and sorts what passes through: pointer
 * events go to the whole-event hook and then point by point to the handlers, the rest to the
 * window hook. Only the latter's answer can stop an event.
 */
#include "ui/window_event_watcher.h"

#include <QPointerEvent>

namespace zavrin {

WindowEventWatcher::WindowEventWatcher(QObject *parent)
    : QObject(parent)
{
}

bool WindowEventWatcher::containsScenePoint(const QQuickItem *item, QPointF scenePosition)
{
    return item && item->isVisible() && item->contains(item->mapFromScene(scenePosition));
}

void WindowEventWatcher::watchWindowOf(QQuickItem *item)
{
    if (_item)
        disconnect(_item, &QQuickItem::windowChanged, this, &WindowEventWatcher::_watchWindow);
    _item = item;
    if (_item)
        connect(_item, &QQuickItem::windowChanged, this, &WindowEventWatcher::_watchWindow);
    // windowChanged fires only on later moves, so the present window is taken up here; a null item
    // removes the filter.
    _watchWindow(_item ? _item->window() : nullptr);
}

void WindowEventWatcher::_watchWindow(QQuickWindow *window)
{
    if (_window == window)
        return;
    // Without this the old window would go on calling the filter after the item has left it.
    if (_window)
        _window->removeEventFilter(this);
    _window = window;
    if (_window)
        _window->installEventFilter(this);
}

bool WindowEventWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _window)
        return false;
    if (!event->isPointerEvent())
        return windowEvent(event);
    const auto *pointerEvent = static_cast<const QPointerEvent *>(event);
    pointerEventArrived(pointerEvent);
    // A cancelled touch ends every point as cancelled, whatever state it carries, so none is also
    // reported as released.
    if (event->type() == QEvent::TouchCancel) {
        for (const QEventPoint &point : pointerEvent->points())
            pointerCancelled(point.id());
        return false;
    }
    for (const QEventPoint &point : pointerEvent->points()) {
        switch (point.state()) {
        case QEventPoint::Pressed:
            pointerPressed(point.id(), point.scenePosition());
            break;
        case QEventPoint::Updated:
            pointerMoved(point.id(), point.scenePosition());
            break;
        case QEventPoint::Released:
            pointerReleased(point.id());
            break;
        // Stationary points bring no news and are passed over.
        default:
            break;
        }
    }
    return false;
}

} // namespace zavrin
