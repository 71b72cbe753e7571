// Tap practice offscreen: the symbol asked keyed with the Space bar through real key events on
// the fake clock, checked with the mouse, and the verdict read off the target panel.
#include "features/practice/typing_practice_keyer_state.h"
#include "keyboard/manual_morse_keyboard_host_state.h"

#include "core/keyer/dot_dash_tone_feedback_controller.h"
#include "core/keyer/manual_key_tone_controller.h"
#include "core/storage/fake_preferences_channel.h"
#include "l10n/app_localizations.h"

#include "fake_key_tone_worker.h"
#include "fake_morse_outputs.h"
#include "shown_items.h"
#include "stamped_keys.h"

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

using namespace std::chrono_literals;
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
import Zavrin.Practice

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

    TypingPracticeKeyer {
        anchors.fill: parent
        texts: window.texts
        player: window.audioPlayer
        vibrationPlayer: window.vibration
        manualKeyToneController: window.sidetone
        feedbackToneController: window.dotDash
        wpm: 20
    }
}
)";

} // namespace

class TestTypingPracticeView : public QObject {
    Q_OBJECT

    std::unique_ptr<AppLocalizations> _texts;
    std::unique_ptr<FakePreferencesChannel> _preferences;
    std::unique_ptr<FakeMorseOutputs> _outputs;
    std::shared_ptr<FakeKeyToneWorker> _toneWorker;
    std::unique_ptr<ManualKeyToneController> _sidetone;
    std::unique_ptr<DotDashToneFeedbackController> _dotDash;
    std::unique_ptr<QQmlApplicationEngine> _engine;
    QQuickWindow *_window = nullptr;
    TypingPracticeKeyerState *_state = nullptr;

    QQuickItem *find(const QString &name) const { return findShownItem(_window, name); }

    QString textOf(const QString &name) const
    {
        QQuickItem *item = find(name);
        return item ? item->property("text").toString() : QStringLiteral("<%1 not shown>").arg(name);
    }

    void click(const QString &name)
    {
        QTRY_VERIFY2(find(name) && find(name)->isEnabled(), qPrintable(name));
        QTest::mouseClick(_window, Qt::LeftButton, {}, centreOf(find(name)));
    }

    // One mark on the Space bar: a dot held one unit (60 ms), a dash three.
    void keySpace(QChar mark)
    {
        sendStampedKey(_window, QEvent::KeyPress, Qt::Key_Space, _outputs->time);
        _outputs->time.advance(mark == u'-' ? 180ms : 60ms);
        sendStampedKey(_window, QEvent::KeyRelease, Qt::Key_Space, _outputs->time);
        _outputs->time.advance(60ms);
    }

private slots:
    void init()
    {
        _texts = AppLocalizations::load(AppLocale::fromTag(u"en"));
        _preferences = std::make_unique<FakePreferencesChannel>(
            QVariantMap{{"morseKeyboard.manualKeyGuideDismissed", true}});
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
        QVERIFY(_window);
        QObject *screen = _window->findChild<QObject *>(QStringLiteral("typingPracticeKeyer"));
        QVERIFY(screen);
        _state = screen->property("screenState").value<TypingPracticeKeyerState *>();
        QVERIFY(_state);
        _state->setTimeSource(_outputs->time);
        auto *host = screen->property("keyboardHost").value<QObject *>()->property("keyboardState")
                         .value<ManualMorseKeyboardHostState *>();
        QVERIFY(host);
        host->setTimeSource(_outputs->time);
        host->setPhoneTorchController(_outputs->torch);
        QVERIFY(QTest::qWaitForWindowExposed(_window));
        QTRY_VERIFY(!_state->isLoading());
        QTRY_VERIFY(find(QStringLiteral("typingMorseKeyboard")));
    }

    void cleanup()
    {
        _engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Whatever the keyboard started ends at its next step, before the fakes go.
        _outputs->time.advance(std::chrono::minutes(5));
        _state = nullptr;
        _dotDash.reset();
        _sidetone.reset();
        _toneWorker.reset();
        _outputs.reset();
        _preferences.reset();
    }

    // Keyed right: Correct, the pattern and a good timing; the record is saved under the tap
    // practice's keys. Next question opens the input again.
    void keyingTheSymbolWithSpace()
    {
        const QString expected = _state->expectedMorse();
        // The mode button shows its label whole.
        QTRY_COMPARE(find(QStringLiteral("typingModeCycleButton"))->width(),
                     find(QStringLiteral("typingModeCycleButton"))->implicitWidth());
        QCOMPARE(textOf(QStringLiteral("typingTargetSymbol")), _state->answer());
        QVERIFY(!find(QStringLiteral("typingCheckButton"))->isEnabled());
        for (const QChar mark : expected)
            keySpace(mark);
        QTRY_COMPARE(_state->trimmedPattern(), expected);
        // Keyed at full speed is quicker than a learner is expected to be; a pause before
        // the check makes it a good time.
        _outputs->time.advance(std::chrono::milliseconds(expectedTypingMs(expected, 60)));

        click(QStringLiteral("typingCheckButton"));
        QTRY_COMPARE(textOf(QStringLiteral("typingFeedbackText")), QStringLiteral("Correct"));
        QCOMPARE(textOf(QStringLiteral("typingTargetMorse")), QStringLiteral("\u200E") + expected + QChar(0x200E));
        QCOMPARE(textOf(QStringLiteral("typingTimingText")), QStringLiteral("Timing: Good - 100%"));
        QTRY_COMPARE(_preferences->values.value(QStringLiteral("typingPractice.progress.all.correct")).toInt(), 1);

        // Closed until the next question.
        keySpace(u'.');
        QCOMPARE(_state->trimmedPattern(), expected);
        click(QStringLiteral("typingNextButton"));
        QTRY_VERIFY(find(QStringLiteral("typingCheckButton")));
        QVERIFY(!find(QStringLiteral("typingFeedbackText")));
        keySpace(u'.');
        QTRY_COMPARE(_state->pattern(), QStringLiteral("."));
    }

    // Every answer is timed from its own first mark, whichever way it was keyed: after a slow
    // answer on the Space bar, one keyed on the dot and dash buttons shows its own rating.
    void eachAnswerShowsItsOwnTiming()
    {
        for (const QChar mark : _state->expectedMorse())
            keySpace(mark);
        _outputs->time.advance(std::chrono::seconds(30));
        click(QStringLiteral("typingCheckButton"));
        QTRY_COMPARE(textOf(QStringLiteral("typingTimingText")), QStringLiteral("Timing: Slow - 40%"));

        click(QStringLiteral("typingNextButton"));
        click(QStringLiteral("morseInputModeButton"));
        const QString expected = _state->expectedMorse();
        for (const QChar mark : expected)
            click(mark == u'.' ? QStringLiteral("morseDotButton") : QStringLiteral("morseDashButton"));
        QTRY_COMPARE(_state->pattern(), expected);
        _outputs->time.advance(std::chrono::milliseconds(expectedTypingMs(expected, 60)));
        click(QStringLiteral("typingCheckButton"));
        QTRY_COMPARE(textOf(QStringLiteral("typingTimingText")), QStringLiteral("Timing: Good - 100%"));
    }

    // Keyed wrong: Answer and the right pattern, in the panel's error colours.
    void aWrongPatternShowsTheAnswer()
    {
        const QString expected = _state->expectedMorse();
        keySpace(expected.startsWith(u'.') ? u'-' : u'.');
        click(QStringLiteral("typingCheckButton"));
        QTRY_COMPARE(textOf(QStringLiteral("typingFeedbackText")), QStringLiteral("Answer"));
        QCOMPARE(textOf(QStringLiteral("typingTargetMorse")), QStringLiteral("\u200E") + expected + QChar(0x200E));
        QTRY_COMPARE(_preferences->values.value(QStringLiteral("typingPractice.progress.all.wrong")).toInt(), 1);
        QVERIFY(find(QStringLiteral("typingWeakSymbol-") + _state->answer()));
    }
};

QTEST_MAIN(TestTypingPracticeView)
#include "tst_typing_practice_view.moc"
