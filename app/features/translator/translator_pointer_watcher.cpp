#include "translator_pointer_watcher.h"

#include "translator_screen_state.h"

#include <QPointerEvent>

namespace zavrin {

TranslatorPointerWatcher::TranslatorPointerWatcher(QObject *parent) : QObject(parent) {}

TranslatorScreenState *TranslatorPointerWatcher::state() const
{
    return _state.data();
}

void TranslatorPointerWatcher::setState(TranslatorScreenState *state)
{
    if (_state == state)
        return;
    _state = state;
    emit stateChanged();
}

void TranslatorPointerWatcher::setScreen(QQuickItem *screen)
{
    if (_screen == screen)
        return;
    if (_screen)
        disconnect(_screen, nullptr, this, nullptr);
    _screen = screen;
    if (_screen)
        connect(_screen, &QQuickItem::windowChanged, this, &TranslatorPointerWatcher::_watchWindow);
    _watchWindow(_screen ? _screen->window() : nullptr);
    emit screenChanged();
}

void TranslatorPointerWatcher::setTextField(QQuickItem *item)
{
    if (_textField == item)
        return;
    _textField = item;
    emit textFieldChanged();
}

void TranslatorPointerWatcher::setActionBar(QQuickItem *item)
{
    if (_actionBar == item)
        return;
    _actionBar = item;
    emit actionBarChanged();
}

void TranslatorPointerWatcher::_watchWindow(QQuickWindow *window)
{
    if (_window == window)
        return;
    if (_window)
        _window->removeEventFilter(this);
    _window = window;
    if (_window)
        _window->installEventFilter(this);
}

bool TranslatorPointerWatcher::_contains(const QQuickItem *item, QPointF scenePosition)
{
    return item && item->isVisible() && item->contains(item->mapFromScene(scenePosition));
}

bool TranslatorPointerWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _window || !_state || !_screen || !event->isPointerEvent())
        return false;
    const auto *pointerEvent = static_cast<const QPointerEvent *>(event);
    if (event->type() == QEvent::TouchCancel) {
        for (const QEventPoint &point : pointerEvent->points())
            _state->pointerCancelled(point.id());
        return false;
    }
    for (const QEventPoint &point : pointerEvent->points()) {
        const QPointF position = point.scenePosition();
        switch (point.state()) {
        case QEventPoint::Pressed:
            // Presses elsewhere in the window (the navigation bar) are not the screen's.
            if (_screen->isVisible() && _contains(_screen, position))
                _state->pointerPressed(point.id(), position, _contains(_textField, position) || _contains(_actionBar, position));
            break;
        case QEventPoint::Updated:
            _state->pointerMoved(point.id(), position);
            break;
        case QEventPoint::Released:
            _state->pointerReleased(point.id());
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace zavrin
