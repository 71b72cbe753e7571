/*
 * Routes the keys and pointers of one window to a keyboard host's state. A key is timed,
 * translated and handed over in _handleKey, whose result says whether the keyboard consumed it.
 * Pointers take two paths: pointerEventArrived supplies the time of a press or release, while
 * pointerPressed and the methods after it report a possible tap outside the keyboard. The state
 * and the items belong to others and are held by QPointer, so one that is destroyed reads as null
 * instead of dangling.
 */
#include "keyboard/morse_keyboard_window_watcher.h"

#include "keyboard/morse_keyboard_shortcut.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointerEvent>

namespace zavrin {

using detail::KeyPhase;

MorseKeyboardWindowWatcher::MorseKeyboardWindowWatcher(QObject *parent)
    : WindowEventWatcher(parent)
{
    // The cast gives null when the application object is not a GUI application, and then there is
    // no activation to follow.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // The state is looked up at the time of the signal, so one set later is served by the
            // same connection. Inactive, hidden and suspended all count as not resumed.
            if (_state)
                _state->setAppResumed(state == Qt::ApplicationActive);
        });
    }
}

void MorseKeyboardWindowWatcher::setState(ManualMorseKeyboardHostState *state)
{
    if (_state == state)
        return;
    _state = state;
    emit stateChanged();
}

void MorseKeyboardWindowWatcher::setContent(QQuickItem *content)
{
    if (_content == content)
        return;
    _content = content;
    watchWindowOf(content);
    emit contentChanged();
}

void MorseKeyboardWindowWatcher::setPanel(QQuickItem *panel)
{
    if (_panel == panel)
        return;
    _panel = panel;
    emit panelChanged();
}

QVariantList MorseKeyboardWindowWatcher::ignoredItems() const
{
    QVariantList items;
    for (const QPointer<QQuickItem> &item : _ignored) {
        // Items destroyed since they were set are left out, so the list read back can be shorter
        // than the one given.
        if (item)
            items.append(QVariant::fromValue<QObject *>(item.data()));
    }
    return items;
}

void MorseKeyboardWindowWatcher::setIgnoredItems(const QVariantList &items)
{
    _ignored.clear();
    for (const QVariant &value : items) {
        // Entries that are not Quick items are dropped without notice.
        if (auto *item = qobject_cast<QQuickItem *>(value.value<QObject *>()))
            _ignored.append(item);
    }
    emit ignoredItemsChanged();
}

bool MorseKeyboardWindowWatcher::isEditableText(const QQuickItem *item)
{
    // The focus can rest on a child inside a text control, so the ancestors are searched too. The
    // nearest text item decides, and a read-only one does not count as editable. TextField and
    // TextArea match because they derive from these classes. A null item gives false.
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
            return !item->property("readOnly").toBool();
    }
    return false;
}

bool MorseKeyboardWindowWatcher::isInPopup(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem"))
            return true;
    }
    return false;
}

bool MorseKeyboardWindowWatcher::_popupOpen() const
{
    if (!window())
        return false;
    // The overlay is looked for among the siblings of contentItem, one level up. When contentItem
    // has no parent, no popup is reported.
    const QQuickItem *root = window()->contentItem()->parentItem();
    if (!root)
        return false;
    for (const QQuickItem *layer : root->childItems()) {
        if (!layer->inherits("QQuickOverlay"))
            continue;
        for (const QQuickItem *child : layer->childItems()) {
            // A popup item that is hidden does not count as open.
            if (child->isVisible() && child->inherits("QQuickPopupItem"))
                return true;
        }
    }
    return false;
}

bool MorseKeyboardWindowWatcher::windowEvent(QEvent *event)
{
    if (!_state)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return _handleKey(static_cast<QKeyEvent *>(event));
    default:
        return false;
    }
}

bool MorseKeyboardWindowWatcher::_handleKey(QKeyEvent *event)
{
    const QQuickItem *focus = window()->activeFocusItem();
    KeyPhase phase = KeyPhase::down;
    // Tested before the event type, because a held key can arrive as pairs of release and press
    // that are both marked as repeats. Such a release must not be taken for the key going up.
    if (event->isAutoRepeat())
        phase = KeyPhase::repeat;
    else if (event->type() == QEvent::KeyRelease)
        phase = KeyPhase::up;
    // Asked for before the popup check, so the stamps of keys left to a popup reach the clock too.
    const std::optional<Microseconds> at = _state->inputEventTime(event->timestamp());
    // An open menu, dialog or sheet takes the keys, but for those that end a press the
    // keyboard holds: a press is never left hanging.
    if (isInPopup(focus) && !(phase != KeyPhase::repeat && _state->holdsKey(event->key())))
        return false;
    // M and T also come from the same keys under a non-Latin layout.
    const int key = detail::morseKeyboardShortcutKey(event->key(), event->text(), event->nativeScanCode());
    const detail::KeySide side = key == Qt::Key_Control
                                     ? detail::controlKeySide(event->nativeScanCode(), event->nativeVirtualKey())
                                     : detail::KeySide::unknown;
    // A focused text field does not end the handling here. It is passed on as a flag, and the
    // state decides which keys it still takes.
    const bool consumed = _state->handleKeyEvent(key, event->modifiers(), phase, isEditableText(focus), at, side);
    if (consumed)
        event->accept();
    return consumed;
}

void MorseKeyboardWindowWatcher::pointerEventArrived(const QPointerEvent *event)
{
    if (!_state)
        return;
    // Every stamp teaches the clock its offset; only a press or release times the key.
    const std::optional<Microseconds> at = _state->inputEventTime(event->timestamp());
    if (!event->isBeginEvent() && !event->isEndEvent())
        return;
    // The on-screen manual key is timed by the event that presses or releases it; the time
    // holds while this event is delivered, and only then.
    _state->setCurrentInputEventTime(at);
    // The queued call runs once control is back in the event loop, after this event has been
    // delivered. It holds its own pointer to the state that was given the time, so replacing
    // _state in between does not leave the old one with a stale time.
    QMetaObject::invokeMethod(
        this,
        [state = _state] {
            if (state)
                state->setCurrentInputEventTime(std::nullopt);
        },
        Qt::QueuedConnection);
}

void MorseKeyboardWindowWatcher::pointerPressed(int pointId, QPointF scenePosition)
{
    // The popup search walks items of the window, so it comes last, after the cheaper tests.
    if (!_state || containsScenePoint(_content, scenePosition) || containsScenePoint(_panel, scenePosition)
        || _popupOpen())
        return;
    for (const QPointer<QQuickItem> &item : _ignored) {
        if (containsScenePoint(item, scenePosition))
            return;
    }
    _state->outsidePointerPressed(pointId, scenePosition);
}

void MorseKeyboardWindowWatcher::pointerMoved(int pointId, QPointF scenePosition)
{
    // Moves, releases and cancellations are passed on even for pointers whose press was held back
    // above, so the receiver has to match them by pointId.
    if (_state)
        _state->pointerMoved(pointId, scenePosition);
}

void MorseKeyboardWindowWatcher::pointerReleased(int pointId)
{
    if (_state)
        _state->pointerReleased(pointId);
}

void MorseKeyboardWindowWatcher::pointerCancelled(int pointId)
{
    if (_state)
        _state->pointerCancelled(pointId);
}

} // namespace zavrin
