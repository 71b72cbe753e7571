#pragma once

// Key events stamped on a test's fake clock, as the window system stamps real ones: the app
// times keying by the stamps, so a test that moves the fake clock between a press and a
// release must stamp them to match (QTest's own key events carry the real time).

#include "fake_time_source.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

namespace zavrin::testing {

// The stamp of an event that happens now on the fake clock (ms; never 0, which means none).
inline quint64 stampNow(const FakeTimeSource &time)
{
    return quint64(std::chrono::duration_cast<std::chrono::milliseconds>(time.now()).count()) + 1;
}

inline void sendStampedKey(QWindow *window, QEvent::Type type, int key, quint64 stamp, bool autoRepeat = false,
                           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QString text;
    if (key == Qt::Key_Space || key == Qt::Key_Period || key == Qt::Key_Minus || key == Qt::Key_Slash)
        text = QChar(key);
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    event.setTimestamp(stamp);
    QCoreApplication::sendEvent(window, &event);
}

inline void sendStampedKey(QWindow *window, QEvent::Type type, int key, const FakeTimeSource &time,
                           bool autoRepeat = false, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendStampedKey(window, type, key, stampNow(time), autoRepeat, modifiers);
}

// A press and its release at the same instant.
inline void clickStampedKey(QWindow *window, int key, const FakeTimeSource &time,
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendStampedKey(window, QEvent::KeyPress, key, time, false, modifiers);
    sendStampedKey(window, QEvent::KeyRelease, key, time, false, modifiers);
}

} // namespace zavrin::testing
