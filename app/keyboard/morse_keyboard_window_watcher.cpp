#include "keyboard/morse_keyboard_window_watcher.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointerEvent>

namespace zavrin {

using detail::KeyPhase;

MorseKeyboardWindowWatcher::MorseKeyboardWindowWatcher(QObject *parent)
    : QObject(parent)
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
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
    if (_content)
        disconnect(_content, nullptr, this, nullptr);
    _content = content;
    if (_content)
        connect(_content, &QQuickItem::windowChanged, this, &MorseKeyboardWindowWatcher::_watchWindow);
    _watchWindow(_content ? _content->window() : nullptr);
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
        if (item)
            items.append(QVariant::fromValue<QObject *>(item.data()));
    }
    return items;
}

void MorseKeyboardWindowWatcher::setIgnoredItems(const QVariantList &items)
{
    _ignored.clear();
    for (const QVariant &value : items) {
        if (auto *item = qobject_cast<QQuickItem *>(value.value<QObject *>()))
            _ignored.append(item);
    }
    emit ignoredItemsChanged();
}

void MorseKeyboardWindowWatcher::_watchWindow(QQuickWindow *window)
{
    if (_window == window)
        return;
    if (_window)
        _window->removeEventFilter(this);
    _window = window;
    if (_window)
        _window->installEventFilter(this);
}

bool MorseKeyboardWindowWatcher::isEditableText(const QQuickItem *item)
{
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
    if (!_window)
        return false;
    const QQuickItem *root = _window->contentItem()->parentItem();
    if (!root)
        return false;
    for (const QQuickItem *layer : root->childItems()) {
        if (!layer->inherits("QQuickOverlay"))
            continue;
        for (const QQuickItem *child : layer->childItems()) {
            if (child->isVisible() && child->inherits("QQuickPopupItem"))
                return true;
        }
    }
    return false;
}

bool MorseKeyboardWindowWatcher::_contains(const QQuickItem *item, QPointF scenePosition)
{
    return item && item->isVisible() && item->contains(item->mapFromScene(scenePosition));
}

bool MorseKeyboardWindowWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _window || !_state)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return _handleKey(static_cast<QKeyEvent *>(event));
    default:
        break;
    }
    if (event->isPointerEvent())
        _handlePointer(static_cast<const QPointerEvent *>(event));
    return false;
}

bool MorseKeyboardWindowWatcher::_handleKey(QKeyEvent *event)
{
    const QQuickItem *focus = _window->activeFocusItem();
    // An open menu, dialog or sheet takes the keys.
    if (isInPopup(focus))
        return false;
    KeyPhase phase = KeyPhase::down;
    if (event->isAutoRepeat())
        phase = KeyPhase::repeat;
    else if (event->type() == QEvent::KeyRelease)
        phase = KeyPhase::up;
    const bool consumed = _state->handleKeyEvent(event->key(), event->modifiers(), phase, isEditableText(focus));
    if (consumed)
        event->accept();
    return consumed;
}

void MorseKeyboardWindowWatcher::_handlePointer(const QPointerEvent *event)
{
    if (event->type() == QEvent::TouchCancel) {
        for (const QEventPoint &point : event->points())
            _state->pointerCancelled(point.id());
        return;
    }
    for (const QEventPoint &point : event->points()) {
        const QPointF position = point.scenePosition();
        switch (point.state()) {
        case QEventPoint::Pressed: {
            if (_contains(_content, position) || _contains(_panel, position) || _popupOpen())
                break;
            bool ignored = false;
            for (const QPointer<QQuickItem> &item : _ignored)
                ignored = ignored || _contains(item, position);
            if (!ignored)
                _state->outsidePointerPressed(point.id(), position);
            break;
        }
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
}

} // namespace zavrin
