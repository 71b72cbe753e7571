// Tap practice offscreen: the symbol asked keyed with the Space bar through real key events on
// the fake clock, checked with the mouse, and the verdict read off the target panel.
#include "features/practice/typing_practice_keyer_state.h"
#include "keyboard/manual_morse_keyboard_host_state.h"

#include "stamped_keys.h"
#include "view_harness.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QTest>
#include <QVariantMap>

Q_IMPORT_QML_PLUGIN(Zavrin_KeyboardPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_PracticePlugin)

using namespace std::chrono_literals;
using namespace zavrin;
using zavrin::testing::clickStampedKey;

namespace {

const QByteArray screenQml = R"(
    TypingPracticeKeyer {
        anchors.fill: parent
        SCREEN_INPUTS
        wpm: 20
    }
)";

} // namespace

class TestTypingPracticeView : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ViewHarness<>> _h;
    QQuickWindow *_window = nullptr;
    TypingPracticeKeyerState *_state = nullptr;

    QQuickItem *find(const QString &name) const { return _h->find(name); }

    QString textOf(const QString &name) const { return _h->textOf(name); }

    void click(const QString &name)
    {
        QTRY_VERIFY2(find(name) && find(name)->isEnabled(), qPrintable(name));
        _h->click(name);
    }

    // One mark on the Space bar: a dot held one unit (60 ms), a dash three.
    void keySpace(QChar mark)
    {
        sendStampedKey(_window, QEvent::KeyPress, Qt::Key_Space, _h->outputs.time);
        _h->outputs.time.advance(mark == u'-' ? 180ms : 60ms);
        sendStampedKey(_window, QEvent::KeyRelease, Qt::Key_Space, _h->outputs.time);
        _h->outputs.time.advance(60ms);
    }

private slots:
    void init()
    {
        _h = std::make_unique<testing::ViewHarness<>>(QVariantMap{{"morseKeyboard.manualKeyGuideDismissed", true}});
        _h->load("import Zavrin.Practice", screenQml);
        _window = _h->window();
        QObject *screen = _window->findChild<QObject *>(QStringLiteral("typingPracticeKeyer"));
        QVERIFY(screen);
        _state = screen->property("screenState").value<TypingPracticeKeyerState *>();
        QVERIFY(_state);
        _state->setTimeSource(_h->outputs.time);
        auto *host = screen->property("keyboardHost").value<QObject *>()->property("keyboardState")
                         .value<ManualMorseKeyboardHostState *>();
        QVERIFY(host);
        host->setTimeSource(_h->outputs.time);
        host->setPhoneTorchController(_h->outputs.torch);
        _h->waitUntilShown();
        QTRY_VERIFY(!_state->isLoading());
        QTRY_VERIFY(find(QStringLiteral("typingMorseKeyboard")));
    }

    void cleanup()
    {
        _state = nullptr;
        _window = nullptr;
        _h.reset();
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
        _h->outputs.time.advance(std::chrono::milliseconds(expectedTypingMs(expected, 60)));

        click(QStringLiteral("typingCheckButton"));
        QTRY_COMPARE(textOf(QStringLiteral("typingFeedbackText")), QStringLiteral("Correct"));
        QCOMPARE(textOf(QStringLiteral("typingTargetMorse")), QStringLiteral("\u200E") + expected + QChar(0x200E));
        QCOMPARE(textOf(QStringLiteral("typingTimingText")), QStringLiteral("Timing: Good - 100%"));
        QTRY_COMPARE(_h->preferences->values.value(QStringLiteral("typingPractice.progress.all.correct")).toInt(), 1);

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
        _h->outputs.time.advance(std::chrono::seconds(30));
        click(QStringLiteral("typingCheckButton"));
        QTRY_COMPARE(textOf(QStringLiteral("typingTimingText")), QStringLiteral("Timing: Slow - 40%"));

        click(QStringLiteral("typingNextButton"));
        click(QStringLiteral("morseInputModeButton"));
        const QString expected = _state->expectedMorse();
        for (const QChar mark : expected)
            click(mark == u'.' ? QStringLiteral("morseDotButton") : QStringLiteral("morseDashButton"));
        QTRY_COMPARE(_state->pattern(), expected);
        _h->outputs.time.advance(std::chrono::milliseconds(expectedTypingMs(expected, 60)));
        click(QStringLiteral("typingCheckButton"));
        QTRY_COMPARE(textOf(QStringLiteral("typingTimingText")), QStringLiteral("Timing: Good - 100%"));
    }

    // Three questions with the keyboard alone, in the default manual-key input: the marks
    // typed with "." and "-", Ctrl+Enter to check and again to move on, the keyboard hidden
    // with Escape for the last one.
    void threeQuestionsFromTheKeyboard()
    {
        QCOMPARE(find(QStringLiteral("typingCheckButton"))->property("toolTipText").toString(),
                 QStringLiteral("Check (Ctrl+Enter)"));
        for (int question = 0; question < 3; ++question) {
            const QString expected = _state->expectedMorse();
            for (const QChar mark : expected)
                clickStampedKey(_window, mark == u'-' ? Qt::Key_Minus : Qt::Key_Period, _h->outputs.time);
            QTRY_COMPARE(_state->trimmedPattern(), expected);
            if (question == 2) {
                clickStampedKey(_window, Qt::Key_Escape, _h->outputs.time);
                QTRY_VERIFY(!find(QStringLiteral("typingMorseKeyboard")));
            }
            clickStampedKey(_window, Qt::Key_Return, _h->outputs.time, Qt::ControlModifier);
            QTRY_COMPARE(textOf(QStringLiteral("typingFeedbackText")), QStringLiteral("Correct"));
            QCOMPARE(find(QStringLiteral("typingNextButton"))->property("toolTipText").toString(),
                     QStringLiteral("Next question (Ctrl+Enter)"));
            clickStampedKey(_window, Qt::Key_Return, _h->outputs.time, Qt::ControlModifier);
            QTRY_VERIFY(find(QStringLiteral("typingCheckButton")));
        }
        QTRY_COMPARE(_h->preferences->values.value(QStringLiteral("typingPractice.progress.all.correct")).toInt(), 3);
    }

    // Keyed wrong: Answer and the right pattern, in the panel's error colours.
    void aWrongPatternShowsTheAnswer()
    {
        const QString expected = _state->expectedMorse();
        keySpace(expected.startsWith(u'.') ? u'-' : u'.');
        click(QStringLiteral("typingCheckButton"));
        QTRY_COMPARE(textOf(QStringLiteral("typingFeedbackText")), QStringLiteral("Answer"));
        QCOMPARE(textOf(QStringLiteral("typingTargetMorse")), QStringLiteral("\u200E") + expected + QChar(0x200E));
        QTRY_COMPARE(_h->preferences->values.value(QStringLiteral("typingPractice.progress.all.wrong")).toInt(), 1);
        QVERIFY(find(QStringLiteral("typingWeakSymbol-") + _state->answer()));
    }
};

QTEST_MAIN(TestTypingPracticeView)
#include "tst_typing_practice_view.moc"
