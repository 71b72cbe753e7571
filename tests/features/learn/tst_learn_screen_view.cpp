// The Learn destination offscreen: the segmented switch between listening and tap practice.
#include "features/learn/learn_screen_state.h"
#include "features/practice/practice_screen_state.h"

#include "view_harness.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QTest>
#include <QVariantMap>

// Static QML plugins have to be named in the executable, or the linker may drop them and the QML
// imports fail at run time.
Q_IMPORT_QML_PLUGIN(Zavrin_KeyboardPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_PracticePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CoursePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_LearnPlugin)

using namespace zavrin;

namespace {

// SCREEN_INPUTS is no QML, and the preprocessor leaves raw strings alone, so the text has to be
// filled in before the engine parses it.
const QByteArray screenQml = R"(
    LearnScreen {
        objectName: "learn"
        anchors.fill: parent
        SCREEN_INPUTS
    }
)";

} // namespace

class TestLearnScreenView : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ViewHarness<>> _h;
    // Borrowed from the harness, and therefore set again after each show and cleared before the
    // harness goes.
    QQuickWindow *_window = nullptr;

    QQuickItem *find(const QString &name) const { return _h->find(name); }
    void click(const QString &name) { _h->click(name); }

    // Reads the state object out of the loaded QML item, so the tests see the very object the
    // screen uses. The item must exist, as the result of find is used unchecked.
    LearnScreenState *learnState() const
    {
        return find("learn")->property("learnState").value<LearnScreenState *>();
    }

    // Gives null while no listening screen exists, as in the tap view, so that callers can poll it
    // while the screen comes and goes.
    PracticeScreenState *practiceState() const
    {
        QQuickItem *screen = find("practiceScreen");
        return screen ? screen->property("screenState").value<PracticeScreenState *>() : nullptr;
    }

private slots:
    void init()
    {
        // A new harness for every test, with the stored mode already in its settings before the
        // screen loads; the tests expect it back as the label "Letters".
        _h = std::make_unique<testing::ViewHarness<>>(QVariantMap{{"practice.selectedMode", "letters"}});
        _h->show("import Zavrin.Learn", screenQml);
        _window = _h->window();
    }

    void cleanup()
    {
        _window = nullptr;
        _h.reset();
    }

    void opensOnListeningPractice()
    {
        QCOMPARE(learnState()->viewName(), QStringLiteral("listen"));
        QVERIFY(find("practiceStartButton"));
        QTRY_COMPARE(find("practiceModeCycleButton")->property("text").toString(), QStringLiteral("Letters"));
        QVERIFY(!find("typingPracticeKeyer"));
        QQuickItem *listen = find("learnViewSegment-listen");
        QVERIFY(listen->property("selected").toBool());
        QVERIFY(!find("learnViewSegment-type")->property("selected").toBool());
        // The switch spans the screen less 20 on each side, 12 below its top.
        QQuickItem *bar = find("learnViewSwitch");
        QCOMPARE(bar->width(), _window->width() - 40.0);
        // Mapping the item's own origin to the scene gives its top edge in window coordinates,
        // whatever parents lie between.
        QCOMPARE(bar->mapToScene(QPointF()).y(), 12.0);
    }

    void switchingDiscardsThePracticeLeft()
    {
        // Start is pressed only once loading has ended, so the click meets a screen that is ready
        // for it.
        QTRY_VERIFY(practiceState() && !practiceState()->isLoading());
        click("practiceStartButton");
        // The Next button marks a running practice; its absence further down shows that the
        // practice was dropped.
        QTRY_VERIFY(find("practiceNextButton"));

        click("learnViewSegment-type");
        QTRY_VERIFY(find("typingPracticeKeyer"));
        QVERIFY(find("typingTargetSymbol"));
        QVERIFY(!find("practiceScreen"));
        QVERIFY(find("learnViewSegment-type")->property("selected").toBool());

        // Back on listening: a fresh screen with Start and the stored mode.
        click("learnViewSegment-listen");
        QTRY_VERIFY(find("practiceStartButton"));
        QVERIFY(!find("practiceNextButton"));
        QTRY_COMPARE(find("practiceModeCycleButton")->property("text").toString(), QStringLiteral("Letters"));
    }

    void theSelectedSegmentChangesNothing()
    {
        QTRY_VERIFY(practiceState() && !practiceState()->isLoading());
        // Kept to compare addresses: the same state object afterwards means that the screen was
        // not built anew.
        PracticeScreenState *before = practiceState();
        click("practiceStartButton");
        click("learnViewSegment-listen");
        QCOMPARE(practiceState(), before);
        QVERIFY(find("practiceNextButton"));
    }

    void theArrowKeysSwitchToo()
    {
        QQuickItem *bar = find("learnViewSwitch");
        // Key presses go to the item with focus, so without this the arrows would not reach the
        // switch.
        bar->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(_window, Qt::Key_Right);
        QTRY_COMPARE(learnState()->viewName(), QStringLiteral("type"));
        QTest::keyClick(_window, Qt::Key_Right);
        QTRY_COMPARE(learnState()->viewName(), QStringLiteral("course"));
        QVERIFY(find("courseScreen"));
        // The last segment stays.
        QTest::keyClick(_window, Qt::Key_Right);
        QCOMPARE(learnState()->viewName(), QStringLiteral("course"));
        // One step left from the end must land on "type", which also shows that the extra Right
        // press was not stored up.
        QTest::keyClick(_window, Qt::Key_Left);
        QTRY_COMPARE(learnState()->viewName(), QStringLiteral("type"));
    }
};

QTEST_MAIN(TestLearnScreenView)
#include "tst_learn_screen_view.moc"
