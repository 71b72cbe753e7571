#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace zavrin {

// App's entry. Placed first in the root QML file, it sets up crash reporting and the two
// last-chance error hooks, then turns `ready` on, which shows the root view.
class AppEntry : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit AppEntry(QObject *parent = nullptr);

    bool ready() const { return _ready; }

    void classBegin() override {}
    void componentComplete() override;

    // The start-up steps in their order; public so that tests can run them.
    static QCoro::Task<void> start();

signals:
    void readyChanged();

private:
    QCoro::Task<void> _run();

    bool _ready = false;
};

} // namespace zavrin
