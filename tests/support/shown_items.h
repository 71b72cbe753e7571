#pragma once

// Finding what a window shows, for the view tests: items a Repeater or Loader made have no
// QObject parent to find them through, and popups and the Morse keyboard live in the overlay,
// so the search walks the visual tree from the window's root.

#include <QPoint>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

namespace zavrin::testing {

// The first item of that object name, in breadth-first order, hidden or not; with shownOnly,
// the first visible one. None if there is none.
inline QQuickItem *findItem(QQuickWindow *window, const QString &name, bool shownOnly = false)
{
    QQuickItem *root = window->contentItem();
    while (root->parentItem())
        root = root->parentItem();
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == name && (!shownOnly || item->isVisible()))
            return item;
        pending += item->childItems();
    }
    return nullptr;
}

inline QQuickItem *findShownItem(QQuickWindow *window, const QString &name)
{
    return findItem(window, name, true);
}

// Where a click on the item lands, in window coordinates.
inline QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace zavrin::testing
