#pragma once

#include "keyboard/manual_morse_keyboard_host_state.h"
#include "ui/window_event_watcher.h"

#include <QList>
#include <QVariantList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace zavrin {

// Connects a keyboard host to its window: every key event of the window goes to the host
// first (the keyboard answers its keys wherever the focus is, unless a text field or an
// open popup has it; the release of a key the keyboard holds is its own wherever the focus
// went), each key and pointer event is timed by its own stamp, pointers pressed outside the
// host's content and panel go to its outside-tap rule, and the app losing the focus drops a
// held key. Takes no pointer event.
class MorseKeyboardWindowWatcher : public WindowEventWatcher {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zavrin::ManualMorseKeyboardHostState *state READ state WRITE setState NOTIFY stateChanged)
    // The host's content; also tells the watcher which window to watch.
    Q_PROPERTY(QQuickItem *content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(QQuickItem *panel READ panel WRITE setPanel NOTIFY panelChanged)
    // Presses on these never start outside-tap dismissal (a control that works with the
    // keyboard open, such as the translator's swap button).
    Q_PROPERTY(QVariantList ignoredItems READ ignoredItems WRITE setIgnoredItems NOTIFY ignoredItemsChanged)

public:
    explicit MorseKeyboardWindowWatcher(QObject *parent = nullptr);

    ManualMorseKeyboardHostState *state() const { return _state; }
    void setState(ManualMorseKeyboardHostState *state);
    QQuickItem *content() const { return _content; }
    void setContent(QQuickItem *content);
    QQuickItem *panel() const { return _panel; }
    void setPanel(QQuickItem *panel);
    QVariantList ignoredItems() const;
    void setIgnoredItems(const QVariantList &items);

    // The focus is in an editable text field (TextField, TextArea, TextInput, TextEdit).
    static bool isEditableText(const QQuickItem *item);
    // The item lies in a popup (menu, dialog, sheet).
    static bool isInPopup(const QQuickItem *item);

signals:
    void stateChanged();
    void contentChanged();
    void panelChanged();
    void ignoredItemsChanged();

protected:
    bool windowEvent(QEvent *event) override;
    void pointerEventArrived(const QPointerEvent *event) override;
    void pointerPressed(int pointId, QPointF scenePosition) override;
    void pointerMoved(int pointId, QPointF scenePosition) override;
    void pointerReleased(int pointId) override;
    void pointerCancelled(int pointId) override;

private:
    bool _handleKey(QKeyEvent *event);
    bool _popupOpen() const;

    QPointer<ManualMorseKeyboardHostState> _state;
    QPointer<QQuickItem> _content;
    QPointer<QQuickItem> _panel;
    QList<QPointer<QQuickItem>> _ignored;
};

} // namespace zavrin
