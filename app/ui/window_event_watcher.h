#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

class QPointerEvent;

namespace zavrin {

// The base of the objects that watch every event of the window an item sits in (following
// the item to whatever window shows it) on behalf of a screen's state: pointer events are
// handed on point by point and never taken, so that presses that children accept (a
// scrolling list) are seen too; other events may be taken by the subclass.
class WindowEventWatcher : public QObject {
    Q_OBJECT

public:
    explicit WindowEventWatcher(QObject *parent = nullptr);

    // The item lies inside `item`, which is shown.
    static bool containsScenePoint(const QQuickItem *item, QPointF scenePosition);

protected:
    // Watches the window `item` is in, now and whenever it moves to another.
    void watchWindowOf(QQuickItem *item);
    QQuickWindow *window() const { return _window; }

    // A pointer event about to be delivered, before its points are handed on.
    virtual void pointerEventArrived(const QPointerEvent *) {}
    virtual void pointerPressed(int /*pointId*/, QPointF /*scenePosition*/) {}
    virtual void pointerMoved(int /*pointId*/, QPointF /*scenePosition*/) {}
    virtual void pointerReleased(int /*pointId*/) {}
    virtual void pointerCancelled(int /*pointId*/) {}
    // Any other event of the window: true takes it.
    virtual bool windowEvent(QEvent *) { return false; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _watchWindow(QQuickWindow *window);

    QPointer<QQuickItem> _item;
    QPointer<QQuickWindow> _window;
};

} // namespace zavrin
