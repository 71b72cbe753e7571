// The keyer offscreen, keyed with the paddles through real key events: left and right Ctrl
// told apart by their native codes as X gives them, on the fake clock; the decoded text and
// speed under the pattern, and the analysis of the fist.
#include "keyboard/manual_morse_keyboard_host_state.h"

#include "stamped_keys.h"
#include "view_harness.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariantMap>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavrin_KeyboardPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_KeyerPlugin)

using namespace std::chrono_literals;
using namespace zavrin;

namespace {

const QByteArray screenQml = R"(
    KeyerScreen {
        anchors.fill: parent
        SCREEN_INPUTS
        wpm: 20
    }
)";

} // namespace

class TestKeyerScreenView : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ViewHarness<>> _h;
    QQuickWindow *_window = nullptr;

    QQuickItem *find(const QString &name) const { return _h->find(name); }
    QString textOf(const QString &name) const { return _h->textOf(name); }

    // One element on a paddle, pressed and let go at once: the keyer sends it whole, then
    // its space; `pause` more units before the next.
    void paddle(bool left, int pause = 0)
    {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, Qt::Key_Control, type == QEvent::KeyPress ? Qt::ControlModifier : Qt::NoModifier,
                            left ? 37 : 105, left ? 0xffe3 : 0xffe4, 0);
            event.setTimestamp(testing::stampNow(_h->outputs.time));
            QCoreApplication::sendEvent(_window, &event);
        }
        _h->outputs.time.advance((left ? 2 : 4) * 60ms + pause * 60ms);
    }

private slots:
    void init()
    {
        _h = std::make_unique<testing::ViewHarness<>>(QVariantMap{{"morseKeyboard.manualKeyGuideDismissed", true},
                                                                   {"morseKeyboard.inputMode", "paddles"}});
        _h->load("import Zavrin.Keyer", screenQml);
        _window = _h->window();
        QObject *screen = _window->findChild<QObject *>(QStringLiteral("keyerScreen"));
        QVERIFY(screen);
        auto *host = screen->property("keyboardHost").value<QObject *>()->property("keyboardState")
                         .value<ManualMorseKeyboardHostState *>();
        QVERIFY(host);
        host->setTimeSource(_h->outputs.time);
        host->setPhoneTorchController(_h->outputs.torch);
        _h->waitUntilShown();
        QTRY_VERIFY(find(QStringLiteral("teachingMorseKeyboard")));
        QTRY_VERIFY(host->paddleMode());
    }

    void cleanup()
    {
        _window = nullptr;
        _h.reset();
    }

    void aWordKeyedWithTheCtrlPaddles()
    {
        // N (-.), a letter gap, O (---): what the keyer sends is timed to the unit.
        paddle(false);
        paddle(true, 2);
        paddle(false);
        paddle(false);
        paddle(false);
        QTRY_COMPARE(textOf(QStringLiteral("keyerDecodedText")), QStringLiteral("NO"));
        QCOMPARE(textOf(QStringLiteral("keyerEstimatedWpm")), QStringLiteral("20 WPM"));

        _h->click(QStringLiteral("keyerAnalysisButton"));
        QTRY_COMPARE(textOf(QStringLiteral("keyingFigureValue_dashDot")), QStringLiteral("3.00"));
        QCOMPARE(textOf(QStringLiteral("keyingFigureValue_elementGap")), QStringLiteral("1.00"));
        QCOMPARE(textOf(QStringLiteral("keyingFigureValue_letterGap")), QStringLiteral("3.00"));
        QCOMPARE(textOf(QStringLiteral("keyingFigureValue_wpm")), QStringLiteral("20 WPM"));
        QCOMPARE(textOf(QStringLiteral("keyingFigureValue_dotSpread")), QStringLiteral("0 %"));
        // A screen reader hears each figure with its ideal.
        QQuickItem *dashDot = find(QStringLiteral("keyingFigure_dashDot"));
        QVERIFY(dashDot);
        QCOMPARE(QAccessible::queryAccessibleInterface(dashDot)->text(QAccessible::Name),
                 QStringLiteral("Dash:dot: 3.00, Ideal 3.0"));
        QVERIFY(find(QStringLiteral("keyingHistogram_marks")));
        QVERIFY(find(QStringLiteral("keyingTape")));
        QTRY_VERIFY(find(QStringLiteral("keyingDay_0")));
    }
};

QTEST_MAIN(TestKeyerScreenView)
#include "tst_keyer_screen_view.moc"
