/*
 * Wraps a test's QML in an ApplicationWindow, loads it into a new engine, and finds and clicks
 * items in it. load() has to come first, since it creates the engine and the window the other
 * calls work on. Lookups go by object name and see visible items only. close() drops window and
 * engine, and the destructor calls it too.
 */
#include "view_harness.h"

#include <QCoreApplication>
#include <QEvent>
#include <QtQml/qqmlextensionplugin.h>
#include <QTest>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

// Every screen's views stand on the UI kit and the core types; the tests import their own modules.
Q_IMPORT_QML_PLUGIN(Zavrin_UiPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CorePlugin)

namespace zavrin::testing {

namespace {

// Replaces SCREEN_INPUTS in the body. The names after "window." are the required properties
// declared in windowQml(), so the two must change together.
const QByteArray screenInputs = QByteArrayLiteral(R"(texts: window.texts
        player: window.audioPlayer
        vibrationPlayer: window.vibration
        manualKeyToneController: window.sidetone
        feedbackToneController: window.dotDash)");

QByteArray windowQml(const QByteArray &imports, QByteArray body, int height)
{
    return QByteArrayLiteral("import QtQuick\nimport QtQuick.Controls\n") + imports + R"(

ApplicationWindow {
    id: window
    required property QtObject texts
    required property QtObject audioPlayer
    required property QtObject vibration
    required property QtObject sidetone
    required property QtObject dotDash
    width: 420
    height: )" + QByteArray::number(height) + R"(
    visible: true
)" + body.replace("SCREEN_INPUTS", screenInputs) + "\n}\n";
}

} // namespace

ViewWindow::ViewWindow()
    : texts(AppLocalizations::load(AppLocale::fromTag(u"en")))
{
}

ViewWindow::~ViewWindow()
{
    close();
}

void ViewWindow::load(const QByteArray &imports, const QByteArray &body, const QVariantMap &properties, int height)
{
    _engine = std::make_unique<QQmlApplicationEngine>();
    _engine->addImportPath(QStringLiteral(ZAVRIN_QML_DIR));
    QVariantMap initial = properties;
    // Replaces any "texts" the caller passed, so the screen gets this object's own.
    initial.insert(QStringLiteral("texts"), QVariant::fromValue<QObject *>(texts.get()));
    _engine->setInitialProperties(initial);
    _engine->loadData(windowQml(imports, body, height));
    // A QML error leaves no root object; the check then returns before first() is reached.
    QCOMPARE(_engine->rootObjects().size(), 1);
    _window = qobject_cast<QQuickWindow *>(_engine->rootObjects().first());
    QVERIFY(_window);
}

void ViewWindow::waitUntilShown()
{
    QVERIFY(_window);
    QVERIFY(QTest::qWaitForWindowExposed(_window));
}

void ViewWindow::close()
{
    _window = nullptr;
    _engine.reset();
    // Deferred deletions otherwise wait for the event loop; sending them here runs them before
    // close() returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QQuickItem *ViewWindow::item(const QString &name) const
{
    QQuickItem *found = find(name);
    if (!found)
        qWarning() << "no visible item" << name;
    return found;
}

QString ViewWindow::textOf(const QString &name) const
{
    QQuickItem *found = find(name);
    // A missing item gives a marker text with its name, so a failed comparison tells which one was
    // not shown.
    return found ? found->property("text").toString() : QStringLiteral("<%1 not shown>").arg(name);
}

void ViewWindow::click(const QString &name)
{
    // Retries while events run, as the item may show late; on a timeout the macro returns and no
    // click is sent.
    QTRY_VERIFY2(find(name), qPrintable(name));
    click(find(name));
}

void ViewWindow::click(QQuickItem *target)
{
    QVERIFY(target);
    QTest::mouseClick(_window, Qt::LeftButton, {}, centreOf(target));
}

} // namespace zavrin::testing
