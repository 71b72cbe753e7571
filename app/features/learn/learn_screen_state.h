#pragma once

#include "core/device/haptic_feedback.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zavrin {

// The Learn destination's state: which is shown, listening practice, tap practice or the course. It is not stored:
// every start of the app opens on listening practice. Each practice draws its questions from a
// generator of its own.
class LearnScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // "listen", "type" or "course".
    Q_PROPERTY(QString view READ viewName NOTIFY viewChanged)

public:
    enum class LearnView { listen, type, course };

    static QString viewName(LearnView view);

    explicit LearnScreenState(QObject *parent = nullptr);

    // For tests: haptics to watch.
    void setHapticFeedback(HapticFeedback &haptics) { _haptics = &haptics; }

    LearnView view() const { return _view; }
    QString viewName() const { return viewName(_view); }

    void selectView(LearnView view);

public slots:
    // By name; an unknown name changes nothing.
    void selectView(const QString &name);

signals:
    void viewChanged();

private:
    LearnView _view = LearnView::listen;
    HapticFeedback *_haptics;
};

} // namespace zavrin
