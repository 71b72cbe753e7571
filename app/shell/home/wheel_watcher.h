#pragma once

#include "ui/window_event_watcher.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace zavrin {

// Reports the mouse-wheel and touchpad scrolling over an item without taking it, including
// the scrolling a list at its top ignores: the app bar comes back on a pull past the top,
// which a wheel makes without ever moving the list.
class WheelWatcher : public WindowEventWatcher {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)

public:
    using WindowEventWatcher::WindowEventWatcher;

    QQuickItem *target() const { return _target; }
    void setTarget(QQuickItem *target);

signals:
    void targetChanged();
    // deltaY in logical pixels, positive when the content would move down (scrolling up).
    void wheel(qreal deltaY);

protected:
    void pointerEventArrived(const QPointerEvent *event) override;

private:
    QPointer<QQuickItem> _target;
};

} // namespace zavrin
