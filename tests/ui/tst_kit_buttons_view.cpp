// Every kind of button in the kit, as a keyboard user meets it: reached with Tab it shows the
// focus ring, and Return, Enter and Space press it; a pointer press shows no ring.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>
#include <QTest>

#include <memory>

// Refers to the module's plugin so that it is linked into the test; the scenes import Zavrin.Ui.
Q_IMPORT_QML_PLUGIN(Zavrin_UiPlugin)

namespace {

// A focused item first in the tab chain, then the button; `clicks` counts its presses.
QByteArray sceneWith(const QByteArray &button)
{
    return R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Ui

Item {
    id: scene
    width: 480
    height: 400
    property int clicks: 0
    Item {
        objectName: "start"
        width: 10
        height: 10
        focus: true
        activeFocusOnTab: true
    }
)" + button + "\n}\n";
}

} // namespace

// Runs the same steps on one scene per data row: Tab to the button, press it with three keys, then
// with the mouse. A row supplies only QML text, so a further kind of button needs just a row. Its
// button must have the object name "button", add one to clicks per press and contain an item named
// "focusRing".
class TestKitButtonsView : public QObject {
    Q_OBJECT

    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickView> _view;

private slots:
    void cleanup()
    {
        // The view was built on the engine, so it goes first. This runs after each row, including
        // one that a failed check ended early.
        _view.reset();
        _engine.reset();
    }

    void tabShowsTheRingAndKeysPress_data()
    {
        QTest::addColumn<QByteArray>("button");
        // A QByteArray rather than a plain literal, so that + can join the literals before and
        // after it in each row.
        const QByteArray placed = "objectName: \"button\"; x: 40; y: 80; onClicked: scene.clicks += 1; ";
        QTest::newRow("filled") << "FilledTonalButton { " + placed + "filled: true; text: \"Send\" }";
        QTest::newRow("tonal") << "FilledTonalButton { " + placed + "text: \"Check\" }";
        QTest::newRow("outlined") << "OutlinedButton { " + placed + "text: \"Next\" }";
        QTest::newRow("outlined-icon") << "OutlinedButton { " + placed + "iconName: \"close\"; toolTipText: \"Close\" }";
        QTest::newRow("text") << "TextButton { " + placed + "text: \"Later\" }";
        QTest::newRow("icon-tonal") << "FilledTonalIconButton { " + placed + "iconName: \"play_arrow\"; toolTipText: \"Play\" }";
        QTest::newRow("icon-standard")
            << "FilledTonalIconButton { " + placed + "tonal: false; iconName: \"close\"; toolTipText: \"Close\" }";
        QTest::newRow("assist-chip") << "ActionChip { " + placed + "iconName: \"add\"; text: \"Add\" }";
        QTest::newRow("filter-chip") << "FilterChip { " + placed + "text: \"Letters\" }";
        // A dialog's footer button, the dialog opened over the scene: Tab goes into the dialog.
        QTest::newRow("dialog-text") << QByteArray(R"(
    AppDialog {
        visible: true
        title: "Welcome"
        Label { text: "Tell us what you think." }
        footer: RowLayout {
            Item { Layout.fillWidth: true }
            TextButton { objectName: "button"; text: "Done"; onClicked: scene.clicks += 1 }
        }
    })");
    }

    void tabShowsTheRingAndKeysPress()
    {
        QFETCH(QByteArray, button);
        _engine = std::make_unique<QQmlEngine>();
        _engine->addImportPath(QStringLiteral(ZAVRIN_QML_DIR));
        _view = std::make_unique<QQuickView>(_engine.get(), nullptr);
        QQmlComponent component(_engine.get());
        // The text comes from memory; the URL names it in error messages and is the base for
        // relative paths.
        component.setData(sceneWith(button), QUrl(QStringLiteral("qrc:/scene.qml")));
        QObject *scene = component.create();
        QVERIFY2(scene, qPrintable(component.errorString()));
        _view->setContent(QUrl(), &component, scene);
        _view->show();
        QVERIFY(QTest::qWaitForWindowExposed(_view.get()));

        // Searches QObject children at any depth, which also reaches the button in the dialog's
        // footer.
        auto *target = scene->findChild<QQuickItem *>(QStringLiteral("button"));
        QVERIFY(target);
        auto *ring = target->findChild<QQuickItem *>(QStringLiteral("focusRing"));
        QVERIFY(ring);
        // Retried, because a button in a dialog may become visible later than the window does.
        QTRY_VERIFY(target->isVisible());
        // The ring has to start hidden, or finding it visible after Tab would prove nothing.
        QVERIFY(!ring->isVisible());

        // Tab is sent only once some other item has the focus: with no focus item the key would
        // have no starting point, and from the button itself it would move on past it.
        QTRY_VERIFY(!target->hasActiveFocus() && _view->activeFocusItem());
        QTest::keyClick(_view.get(), Qt::Key_Tab);
        QTRY_VERIFY(target->hasActiveFocus());
        QVERIFY(ring->isVisible());

        // Presses expected so far: 1 after Return, 2 after Enter, 3 after Space and 4 after the
        // mouse click. Comparing the running total each time catches a key that does nothing as
        // well as one that presses twice.
        int presses = 0;
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            QTest::keyClick(_view.get(), key);
            QCOMPARE(scene->property("clicks").toInt(), ++presses);
            // Focus must stay on the button, since the next key goes to whichever item holds it.
            QVERIFY(target->hasActiveFocus());
        }

        // The ring is for the keyboard only: focused by a pointer press, the button shows none.
        auto *start = scene->findChild<QQuickItem *>(QStringLiteral("start"));
        // Moves the focus away first, so that the focus found after the click can only come from
        // the pointer press.
        start->forceActiveFocus();
        QVERIFY(!target->hasActiveFocus());
        // Mapped to the scene because the button may sit inside a dialog and its layout, where its
        // own x and y are not window coordinates.
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(_view.get(), Qt::LeftButton, {}, centre);
        QCOMPARE(scene->property("clicks").toInt(), ++presses);
        QVERIFY(target->hasActiveFocus());
        QVERIFY(!ring->isVisible());
    }
};

QTEST_MAIN(TestKitButtonsView)
#include "tst_kit_buttons_view.moc"
