// The Learn destination offscreen: the segmented switch between listening and tap practice.
#include "features/learn/learn_screen_state.h"
#include "features/practice/practice_screen_state.h"

#include "core/keyer/dot_dash_tone_feedback_controller.h"
#include "core/keyer/manual_key_tone_controller.h"
#include "core/storage/fake_preferences_channel.h"
#include "l10n/app_localizations.h"

#include "fake_key_tone_worker.h"
#include "fake_morse_outputs.h"
#include "shown_items.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QTest>
#include <QVariantMap>

Q_IMPORT_QML_PLUGIN(Zavrin_UiPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_KeyboardPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_PracticePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_LearnPlugin)

using namespace zavrin;
using zavrin::testing::FakeKeyToneWorker;
using zavrin::testing::FakeMorseOutputs;
using zavrin::testing::FakePreferencesChannel;
using zavrin::testing::centreOf;
using zavrin::testing::findShownItem;

namespace {

const QByteArray harness = R"(
import QtQuick
import QtQuick.Controls
import Zavrin.Learn

ApplicationWindow {
    id: window
    required property QtObject texts
    required property QtObject audioPlayer
    required property QtObject vibration
    required property QtObject sidetone
    required property QtObject dotDash
    width: 420
    height: 860
    visible: true

    LearnScreen {
        objectName: "learn"
        anchors.fill: parent
        texts: window.texts
        player: window.audioPlayer
        vibrationPlayer: window.vibration
        manualKeyToneController: window.sidetone
        feedbackToneController: window.dotDash
    }
}
)";

} // namespace

class TestLearnScreenView : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePreferencesChannel> _preferences;
    std::unique_ptr<FakeMorseOutputs> _outputs;
    std::shared_ptr<FakeKeyToneWorker> _toneWorker;
    std::unique_ptr<ManualKeyToneController> _sidetone;
    std::unique_ptr<DotDashToneFeedbackController> _dotDash;
    std::unique_ptr<AppLocalizations> _texts;
    std::unique_ptr<QQmlApplicationEngine> _engine;
    QQuickWindow *_window = nullptr;

    QQuickItem *find(const QString &name) const { return findShownItem(_window, name); }

    void click(const QString &name)
    {
        QTRY_VERIFY2(find(name), qPrintable(name));
        QTest::mouseClick(_window, Qt::LeftButton, {}, centreOf(find(name)));
    }

    LearnScreenState *learnState() const
    {
        return find("learn")->property("learnState").value<LearnScreenState *>();
    }

    PracticeScreenState *practiceState() const
    {
        QQuickItem *screen = find("practiceScreen");
        return screen ? screen->property("screenState").value<PracticeScreenState *>() : nullptr;
    }

private slots:
    void init()
    {
        _texts = AppLocalizations::load(AppLocale::fromTag(u"en"));
        _preferences = std::make_unique<FakePreferencesChannel>(QVariantMap{{"practice.selectedMode", "letters"}});
        _outputs = std::make_unique<FakeMorseOutputs>();
        _toneWorker = std::make_shared<FakeKeyToneWorker>();
        _sidetone = std::make_unique<ManualKeyToneController>(_toneWorker);
        _dotDash = std::make_unique<DotDashToneFeedbackController>(_outputs->time, _toneWorker);
        _engine = std::make_unique<QQmlApplicationEngine>();
        _engine->addImportPath(QStringLiteral(ZAVRIN_QML_DIR));
        _engine->setInitialProperties({
            {QStringLiteral("texts"), QVariant::fromValue<QObject *>(_texts.get())},
            {QStringLiteral("audioPlayer"), QVariant::fromValue<QObject *>(&_outputs->audio)},
            {QStringLiteral("vibration"), QVariant::fromValue<QObject *>(&_outputs->vibration)},
            {QStringLiteral("sidetone"), QVariant::fromValue<QObject *>(_sidetone.get())},
            {QStringLiteral("dotDash"), QVariant::fromValue<QObject *>(_dotDash.get())},
        });
        _engine->loadData(harness);
        QCOMPARE(_engine->rootObjects().size(), 1);
        _window = qobject_cast<QQuickWindow *>(_engine->rootObjects().first());
        QVERIFY(QTest::qWaitForWindowExposed(_window));
    }

    void cleanup()
    {
        _engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Whatever the keyboard started ends at its next step, before the fakes go.
        _outputs->time.advance(std::chrono::minutes(5));
        _dotDash.reset();
        _sidetone.reset();
        _toneWorker.reset();
        _outputs.reset();
        _preferences.reset();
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
        QCOMPARE(bar->mapToScene(QPointF()).y(), 12.0);
    }

    void switchingDiscardsThePracticeLeft()
    {
        QTRY_VERIFY(practiceState() && !practiceState()->isLoading());
        click("practiceStartButton");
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
        PracticeScreenState *before = practiceState();
        click("practiceStartButton");
        click("learnViewSegment-listen");
        QCOMPARE(practiceState(), before);
        QVERIFY(find("practiceNextButton"));
    }

    void theArrowKeysSwitchToo()
    {
        QQuickItem *bar = find("learnViewSwitch");
        bar->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(_window, Qt::Key_Right);
        QTRY_COMPARE(learnState()->viewName(), QStringLiteral("type"));
        QTest::keyClick(_window, Qt::Key_Right);
        QCOMPARE(learnState()->viewName(), QStringLiteral("type"));
        QTest::keyClick(_window, Qt::Key_Left);
        QTRY_COMPARE(learnState()->viewName(), QStringLiteral("listen"));
    }
};

QTEST_MAIN(TestLearnScreenView)
#include "tst_learn_screen_view.moc"
