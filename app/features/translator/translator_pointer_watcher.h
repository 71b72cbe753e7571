#pragma once

#include "ui/window_event_watcher.h"
#include "translator_screen_state.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace zavrin {

// Watches every pointer of the window the screen sits in, without taking any of them, and
// reports the ones that start on the screen to its state, which decides whether a tap
// outside the text field closes the keyboard. Children such as the scrolling list accept
// presses themselves, so a handler inside the screen would miss them.
class TranslatorPointerWatcher : public WindowEventWatcher {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zavrin::TranslatorScreenState *state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QQuickItem *screen READ screen WRITE setScreen NOTIFY screenChanged)
    Q_PROPERTY(QQuickItem *textField READ textField WRITE setTextField NOTIFY textFieldChanged)
    Q_PROPERTY(QQuickItem *actionBar READ actionBar WRITE setActionBar NOTIFY actionBarChanged)

public:
    explicit TranslatorPointerWatcher(QObject *parent = nullptr);

    TranslatorScreenState *state() const { return _state.data(); }
    void setState(TranslatorScreenState *state);
    QQuickItem *screen() const { return _screen; }
    void setScreen(QQuickItem *screen);
    QQuickItem *textField() const { return _textField; }
    void setTextField(QQuickItem *item);
    QQuickItem *actionBar() const { return _actionBar; }
    void setActionBar(QQuickItem *item);

signals:
    void stateChanged();
    void screenChanged();
    void textFieldChanged();
    void actionBarChanged();

protected:
    void pointerPressed(int pointId, QPointF scenePosition) override;
    void pointerMoved(int pointId, QPointF scenePosition) override;
    void pointerReleased(int pointId) override;
    void pointerCancelled(int pointId) override;

private:
    QPointer<TranslatorScreenState> _state;
    QPointer<QQuickItem> _screen;
    QPointer<QQuickItem> _textField;
    QPointer<QQuickItem> _actionBar;
};

} // namespace zavrin
