/*
 * Passes the pointer events of the screen's window on to the translator's state object. A press is
 * filtered by position and marked when it falls on the text field or the action bar; later events
 * of a pointer are passed on by id alone. Nothing is forwarded until both a state and a screen are
 * set.
 */
#include "translator_pointer_watcher.h"

namespace zavrin {

TranslatorPointerWatcher::TranslatorPointerWatcher(QObject *parent)
    : WindowEventWatcher(parent)
{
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
    _screen = screen;
    // Follows every change of screen, so that events come from the window the new screen is in.
    watchWindowOf(screen);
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

void TranslatorPointerWatcher::pointerPressed(int pointId, QPointF scenePosition)
{
    // Presses elsewhere in the window (the navigation bar) are not the screen's.
    if (!_state || !containsScenePoint(_screen, scenePosition))
        return;
    _state->pointerPressed(pointId, scenePosition,
                           containsScenePoint(_textField, scenePosition) || containsScenePoint(_actionBar, scenePosition));
}

void TranslatorPointerWatcher::pointerMoved(int pointId, QPointF scenePosition)
{
    // Position is not tested here, so a drag that leaves the screen is still followed. Moves of a
    // pointer whose press was dropped arrive too, so the state must cope with ids it has not seen
    // pressed.
    if (_state && _screen)
        _state->pointerMoved(pointId, scenePosition);
}

void TranslatorPointerWatcher::pointerReleased(int pointId)
{
    // Also sent for a release outside the screen, so that a press which began inside gets its end.
    if (_state && _screen)
        _state->pointerReleased(pointId);
}

void TranslatorPointerWatcher::pointerCancelled(int pointId)
{
    if (_state && _screen)
        _state->pointerCancelled(pointId);
}

} // namespace zavrin
