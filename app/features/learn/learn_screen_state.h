#pragma once

#include "features/practice/practice_question.h"

#include "core/device/haptic_feedback.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zavrin {

// The Learn destination's state: which practice is shown (listening or tap) and the question
// generator that tap practice draws from. Neither is stored: every start of the app opens on
// listening practice with a freshly seeded generator.
class LearnScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // "listen" or "type".
    Q_PROPERTY(QString view READ viewName NOTIFY viewChanged)

public:
    enum class LearnView { listen, type };

    static QString viewName(LearnView view);

    explicit LearnScreenState(QObject *parent = nullptr);

    // For tests: a seeded generator, and haptics to watch.
    void setRandom(PracticeRandom random) { _random = std::move(random); }
    void setHapticFeedback(HapticFeedback &haptics) { _haptics = &haptics; }

    LearnView view() const { return _view; }
    QString viewName() const { return viewName(_view); }
    // Lives as long as the screen; tap practice draws its questions from it.
    PracticeRandom &random() { return _random; }

    void selectView(LearnView view);

public slots:
    // By name; an unknown name changes nothing.
    void selectView(const QString &name);

signals:
    void viewChanged();

private:
    LearnView _view = LearnView::listen;
    PracticeRandom _random;
    HapticFeedback *_haptics;
};

} // namespace zavrin
