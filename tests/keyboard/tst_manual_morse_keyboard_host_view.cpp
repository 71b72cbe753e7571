// The keyboard host and its panel on an offscreen window, driven with the mouse and real key
// events: the panel in the window's overlay for the active host only, the keys, Space as the
// manual key, a focused text field, the guide, outside taps and the compact layout.

#include "keyboard/manual_morse_keyboard_host_state.h"
#include "keyboard/morse_keyboard_window_watcher.h"

#include "core/keyer/key_tone_test_support.h"
#include "keyboard_host_harness.h"
#include "stamped_keys.h"
#include "view_harness.h"

#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

// Builds a small QML page with two keyboard hosts and checks, through input events, what the first
// host reports and what the panel shows. The page appends each mark or gap that host signals to
// one string on the window, and many tests end by comparing that string. A harness with fake
// outputs is set up before each test and dropped after it; tests that need other stored settings
// do both again themselves. Keying and playback run on a fake clock that moves only when a test
// advances it, whereas layout, focus and animation run in real time and are waited for with
// retries.
Q_IMPORT_QML_PLUGIN(Zavrin_KeyboardPlugin)

using namespace std::chrono_literals;
using namespace zavrin;
using namespace zavrin::testing;

namespace {

// The pattern goes round in a loop: the host signals an edit, the handler changes window.pattern,
// and the binding hands the result back to the host. Backspace cuts one character, so a word gap
// of three spaces takes three. Both isActive bindings hang on secondActive with opposite senses,
// which keeps exactly one host active. The second host has no handlers, so nothing it signals
// reaches the pattern, and it has keys of its own so that its panel can be told from the first.
const QByteArray screenQml = R"(
    property string pattern: ""
    property bool secondActive: false

    Column {
        anchors.fill: parent
        TextField {
            objectName: "otherField"
            width: 200
        }
        ManualMorseKeyboardHost {
            objectName: "host"
            width: parent.width
            SCREEN_INPUTS
            wpm: 20
            isActive: !window.secondActive
            pattern: window.pattern
            onMark: mark => window.pattern += mark
            onLetterGap: window.pattern += " "
            onWordGap: window.pattern += "   "
            onBackspace: window.pattern = window.pattern.slice(0, -1)
            onPaste: pattern => window.pattern = pattern
            onClear: window.pattern = ""

            Rectangle {
                objectName: "hostContent"
                width: parent.width
                height: 100
            }
        }
    }

    ManualMorseKeyboardHost {
        objectName: "secondHost"
        keyboardKey: "secondKeyboard"
        scrollSpacerKey: "secondSpacer"
        width: 10
        SCREEN_INPUTS
        wpm: 20
        isActive: window.secondActive
    }

    // Stands for any menu, dialog or sheet that takes the focus.
    Popup {
        objectName: "popup"
        width: 100
        height: 100
        focus: true
        Button {
            objectName: "popupButton"
            focus: true
            text: "Menu item"
        }
    }
)";

} // namespace

// Qt Test runs the private slots as tests, except initTestCase, init, cleanup and the _data slots,
// which it calls around them. Helpers therefore stay outside the slots section, or they would be
// run as tests too.
class TestManualMorseKeyboardHostView : public QObject {
    Q_OBJECT

    QTemporaryDir _tmp;
    // Owns the window and the fakes. _window and _state are borrowed from what it loaded and must
    // not be used once it is reset.
    std::unique_ptr<testing::ViewHarness<KeyboardHostHarness>> _h;
    QQuickWindow *_window = nullptr;
    ManualMorseKeyboardHostState *_state = nullptr;

    // Null means that no such item is there, and tests rely on that to check that a panel, lamp or
    // sheet is absent.
    QQuickItem *find(const QString &name) const { return _h->find(name); }


    // Waits for the next frame, so that layouts changed by the last action are in place.
    void nextFrame()
    {
        // The spy exists before the frame is asked for, so the signal cannot slip by. update() is
        // needed because an idle window draws nothing, and the wait would then time out.
        QSignalSpy swapped(_window, &QQuickWindow::frameSwapped);
        _window->update();
        QVERIFY(swapped.wait());
    }

    // Waits a frame before looking the item up, so that one which has just appeared or moved is
    // clicked where it now stands.
    void click(const QString &name)
    {
        nextFrame();
        QVERIFY2(find(name), qPrintable(name));
        _h->click(find(name));
    }

    // Read from the page rather than from the state, so it shows what the host really signalled.
    QString pattern() const { return _window->property("pattern").toString(); }

    // Sets the auto-repeat flag and the text freely, but gives the event no time stamp. Delivery
    // is synchronous: the handlers have run when this returns.
    void sendKey(QEvent::Type type, int key, bool autoRepeat = false, const QString &text = {})
    {
        QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
        QCoreApplication::sendEvent(_window, &event);
    }

    // A Space event stamped on the fake clock, `earlierMs` before now (handled late).
    void stampedSpace(QEvent::Type type, bool autoRepeat = false, int earlierMs = 0)
    {
        sendStampedKey(_window, type, Qt::Key_Space, stampNow(_h->outputs.time) - earlierMs, autoRepeat);
    }

    // Gives null both when no object has that name and when the property does not hold a state;
    // load() checks for it.
    ManualMorseKeyboardHostState *stateOf(const QString &hostName) const
    {
        QObject *host = _window->findChild<QObject *>(hostName);
        return host ? host->property("keyboardState").value<ManualMorseKeyboardHostState *>() : nullptr;
    }

    // Without a vibration plugin the window is a computer's: nothing can vibrate.
    void load(const QVariantMap &stored, bool vibrationPlugin = true)
    {
        // The new harness is built before the assignment destroys an old one. Tests that load a
        // second time call cleanup() first, so that two never live side by side.
        _h = std::make_unique<testing::ViewHarness<KeyboardHostHarness>>(stored);
        // Done before the page exists, so no host can get an answer from the plugin while it is
        // being created.
        if (!vibrationPlugin)
            MethodChannel(PlatformMorseVibrationController::channelName).setMethodCallHandler({});
        _h->load("import Zavrin.Keyboard", screenQml, 760);
        _window = _h->window();
        // The second host gets the fakes too, though it starts inactive: a test can make it active
        // at any moment, and it would otherwise run on its own clock and outputs.
        for (const QString &name : {QStringLiteral("host"), QStringLiteral("secondHost")}) {
            ManualMorseKeyboardHostState *state = stateOf(name);
            QVERIFY(state);
            state->setTimeSource(_h->outputs.time);
            state->setPhoneTorchController(_h->outputs.torch);
            state->setVibrationController(PlatformMorseVibrationController(_h->outputs.queue));
            state->setHaptics(_h->haptics);
            state->setClipboard(_h->clipboard);
            state->setSettingsNotifier(_h->notifier);
        }
        _state = stateOf(QStringLiteral("host"));
        _h->waitUntilShown();
        // The panel is not a child of the host and may turn up after the window does. Waiting here
        // lets each test look up its keys straight away.
        QTRY_VERIFY(find(QStringLiteral("morseKeyboard")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_tmp.isValid());
        // Temporary files of the whole run go under a directory of this test's own, where
        // cleanup() can delete them without touching anything else. It has to be set before the
        // first harness is built.
        qputenv("TMPDIR", _tmp.path().toLocal8Bit());
    }

    void init()
    {
        // With the guide marked as dismissed, the first press of the manual key makes a mark
        // instead of opening the guide.
        load({{"morseKeyboard.manualKeyGuideDismissed", true}});
    }

    // Some tests call this midway and Qt Test calls it again at the end, so it must work on any
    // state, including one where loading failed. The borrowed pointers are cleared before their
    // owner goes, and the audio directories are removed after it.
    void cleanup()
    {
        _state = nullptr;
        _window = nullptr;
        _h.reset();
        for (const QString &d : audioDirectories())
            QDir(_tmp.filePath(d)).removeRecursively();
    }

    void onlyTheActiveHostsPanelIsInTheWindow()
    {
        QQuickItem *panel = find(QStringLiteral("morseKeyboard"));
        QVERIFY(panel);
        QVERIFY(!find(QStringLiteral("secondKeyboard")));
        // In the overlay, above the page, full width at the bottom.
        QVERIFY(!_window->findChild<QQuickItem *>(QStringLiteral("host"))->isAncestorOf(panel));
        QCOMPARE(panel->width(), _window->width());
        // The panel's lower left corner, in scene coordinates, has to meet the window's bottom
        // edge. It is retried because the panel may still be sliding in.
        QTRY_COMPARE(panel->mapToScene(QPointF(0, panel->height())).y(), qreal(_window->height()));

        _window->setProperty("secondActive", true);
        QTRY_VERIFY(!find(QStringLiteral("morseKeyboard")));
        QTRY_VERIFY(find(QStringLiteral("secondKeyboard")));
    }

    // The spacer lets the page scroll clear of the panel: 272 - 70 + 12 = 214. With the panel
    // hidden it shrinks to 24, not to nothing.
    void theScrollSpacerMakesRoomForThePanel()
    {
        QQuickItem *spacer = find(QStringLiteral("morseKeyboardScrollSpacer"));
        QVERIFY(spacer);
        // 272 high, 70 of it over the navigation bar, 12 to spare.
        QTRY_COMPARE(spacer->height(), 214.0);
        click(QStringLiteral("morseKeyboardDoneButton"));
        QTRY_COMPARE(spacer->height(), 24.0);
        QVERIFY(!_state->keyboardVisible());
    }

    void theMouseKeysDotsAndDashesOnPress()
    {
        // The panel starts with the single manual key; this button swaps it for separate dot and
        // dash keys.
        click(QStringLiteral("morseInputModeButton"));
        QTRY_VERIFY(find(QStringLiteral("morseDotButton")));
        QQuickItem *dot = find(QStringLiteral("morseDotButton"));
        QTest::mousePress(_window, Qt::LeftButton, {}, centreOf(dot));
        // Compared before the release, which shows that the press alone makes the mark. Had the
        // release added another, the next comparison would see "..-".
        QCOMPARE(pattern(), QStringLiteral("."));
        QTest::mouseRelease(_window, Qt::LeftButton, {}, centreOf(dot));
        click(QStringLiteral("morseDashButton"));
        QCOMPARE(pattern(), QStringLiteral(".-"));
        click(QStringLiteral("morseKeyboardLetterGapButton"));
        QCOMPARE(pattern(), QStringLiteral(".- "));
        // The first backspace takes the letter gap, the second the dash: ".- " to ".-" to ".".
        click(QStringLiteral("morseKeyboardBackspaceButton"));
        click(QStringLiteral("morseKeyboardBackspaceButton"));
        QCOMPARE(pattern(), QStringLiteral("."));
    }

    // Length decides the mark. At 20 WPM one unit is 1200 / 20 = 60 ms, so a press of 200 ms is
    // more than three units, a dash.
    void theManualKeyFollowsThePointer()
    {
        QQuickItem *key = find(QStringLiteral("manualKeyButton"));
        QVERIFY(key);
        QTest::mousePress(_window, Qt::LeftButton, {}, centreOf(key));
        QVERIFY(_state->keyDown());
        _h->outputs.time.advance(200ms);
        // The release is stamped 200 ms after the press, as the clock moved.
        QTest::mouseRelease(_window, Qt::LeftButton, {}, centreOf(key), 200);
        QCOMPARE(pattern(), QStringLiteral("-"));

        // Dragged more than 12 pixels: abandoned.
        QTest::mousePress(_window, Qt::LeftButton, {}, centreOf(key));
        // 13 is one pixel past the limit. The key must come up during the move, with the button
        // still held, and the later release must add nothing.
        QTest::mouseMove(_window, centreOf(key) + QPoint(13, 0));
        QVERIFY(!_state->keyDown());
        QTest::mouseRelease(_window, Qt::LeftButton, {}, centreOf(key) + QPoint(13, 0));
        QCOMPARE(pattern(), QStringLiteral("-"));
    }

    // 180 ms is three units and gives a dash, 50 ms gives a dot. The pause of 50 ms between them
    // is shorter than a unit and must not put a gap into the pattern.
    void spaceTimingThroughRealKeyEvents()
    {
        stampedSpace(QEvent::KeyPress);
        _h->outputs.time.advance(180ms);
        stampedSpace(QEvent::KeyRelease);
        _h->outputs.time.advance(50ms);
        stampedSpace(QEvent::KeyPress);
        _h->outputs.time.advance(50ms);
        stampedSpace(QEvent::KeyRelease);
        // The end of a Space press is not final at once, since a press with the same stamp could
        // still follow and continue it. The mark is certain only after this delay.
        _h->outputs.time.advance(ManualMorseKeyboardHostState::spaceReleaseSettleDelay);
        QCOMPARE(pattern(), QStringLiteral("-."));
    }

    // A busy interface handles the events late; their stamps say when they happened.
    void keyingIsTimedByTheEventsStamps()
    {
        stampedSpace(QEvent::KeyPress);
        _h->outputs.time.advance(400ms);
        // The clock stands 400 ms after the press, so the stamp is 400 - 350 = 50 ms after it.
        // Timed by its handling, the press would last over six units and come out as a dash.
        stampedSpace(QEvent::KeyRelease, false, 350); // released 50 ms after the press
        _h->outputs.time.advance(ManualMorseKeyboardHostState::spaceReleaseSettleDelay);
        QCOMPARE(pattern(), QStringLiteral("."));

        // The pointer alike: pressed, then released 50 ms later but handled 400 ms late. (QTest
        // stamps pointer events on a clock of its own: a new pattern keeps the pause between
        // the two kinds of event out of it.)
        _window->setProperty("pattern", QString());
        QQuickItem *key = find(QStringLiteral("manualKeyButton"));
        QTest::mousePress(_window, Qt::LeftButton, {}, centreOf(key), 500);
        // The fake clock moves 400 ms while the release below is stamped only 50 ms after the
        // press, so a dot proves that the stamp was used.
        _h->outputs.time.advance(400ms);
        QTest::mouseRelease(_window, Qt::LeftButton, {}, centreOf(key), 50);
        QCOMPARE(pattern(), QStringLiteral("."));
    }

    // Where the window system does not flag its repeats, a release and a press with one
    // stamp are a held key all the same.
    void unflaggedAutoRepeatPairsMakeOneMark()
    {
        stampedSpace(QEvent::KeyPress);
        for (int i = 0; i < 6; ++i) {
            _h->outputs.time.advance(30ms);
            // The clock does not move between these two calls, which gives the release and the
            // press the same stamp. If the release ended the mark, each round of 30 ms would leave
            // a dot.
            stampedSpace(QEvent::KeyRelease);
            stampedSpace(QEvent::KeyPress);
            QVERIFY(_state->keyDown());
        }
        _h->outputs.time.advance(30ms);
        // Six rounds of 30 ms and a last 30 ms make 210 ms, over three units: a single dash.
        stampedSpace(QEvent::KeyRelease);
        _h->outputs.time.advance(ManualMorseKeyboardHostState::spaceReleaseSettleDelay);
        QCOMPARE(pattern(), QStringLiteral("-"));
        QVERIFY(!_state->keyDown());
        QVERIFY(!_h->sidetone.isPressed());
    }

    // The press starts on the page, but by the time of the release the focus is in the popup. The
    // state must still hear the release, or the key and its tone would stay on.
    void aHeldKeyIsReleasedThroughAnOpenPopup()
    {
        stampedSpace(QEvent::KeyPress);
        QVERIFY(_state->keyDown());
        QObject *popup = _window->findChild<QObject *>(QStringLiteral("popup"));
        QVERIFY(QMetaObject::invokeMethod(popup, "open"));
        // Without this wait the release could still go to the page, and the test would pass
        // without trying the popup. The wait takes real time only, so the press still lasts 50 ms
        // on the fake clock and gives a dot.
        QTRY_VERIFY(MorseKeyboardWindowWatcher::isInPopup(_window->activeFocusItem()));
        _h->outputs.time.advance(50ms);
        stampedSpace(QEvent::KeyRelease);
        _h->outputs.time.advance(ManualMorseKeyboardHostState::spaceReleaseSettleDelay);
        QVERIFY(!_state->keyDown());
        QVERIFY(!_h->sidetone.isPressed());
        QCOMPARE(pattern(), QStringLiteral("."));
        // Space is the popup's again.
        stampedSpace(QEvent::KeyPress);
        // With no press left to finish, a new Space belongs to the focused button and must not
        // key.
        QVERIFY(!_state->keyDown());
        stampedSpace(QEvent::KeyRelease);
        QVERIFY(QMetaObject::invokeMethod(popup, "close"));
    }

    // The repeats are flagged here, so each flagged release is passed over. Six steps of 30 ms
    // make 180 ms, three units, and the mark is there right after the real release, without the
    // settle delay.
    void heldSpaceAutoRepeatMakesOneMark()
    {
        sendKey(QEvent::KeyPress, Qt::Key_Space, false, QStringLiteral(" "));
        for (int i = 0; i < 6; ++i) {
            _h->outputs.time.advance(30ms);
            sendKey(QEvent::KeyRelease, Qt::Key_Space, true, QStringLiteral(" "));
            sendKey(QEvent::KeyPress, Qt::Key_Space, true, QStringLiteral(" "));
        }
        QVERIFY(_state->keyDown());
        sendKey(QEvent::KeyRelease, Qt::Key_Space, false, QStringLiteral(" "));
        QCOMPARE(pattern(), QStringLiteral("-"));
    }

    void aFocusedTextFieldKeepsItsKeys()
    {
        QQuickItem *field = find(QStringLiteral("otherField"));
        click(QStringLiteral("otherField"));
        QTRY_VERIFY(field->hasActiveFocus());
        // A text field inserts the event's text, not its key code, so the text has to be given for
        // the character to appear.
        sendKey(QEvent::KeyPress, Qt::Key_Space, false, QStringLiteral(" "));
        sendKey(QEvent::KeyRelease, Qt::Key_Space, false, QStringLiteral(" "));
        sendKey(QEvent::KeyPress, Qt::Key_Period, false, QStringLiteral("."));
        sendKey(QEvent::KeyRelease, Qt::Key_Period, false, QStringLiteral("."));
        QCOMPARE(field->property("text").toString(), QStringLiteral(" ."));
        QVERIFY(pattern().isEmpty());
        QVERIFY(!_state->keyDown());
    }

    void losingTheWindowWhileSpaceIsHeldDropsThePress()
    {
        QTest::keyPress(_window, Qt::Key_Space);
        QVERIFY(_state->keyDown());
        // The signal is emitted by hand, which informs its listeners without changing the
        // application's real state.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!_state->keyDown());
        _h->outputs.time.advance(100ms);
        // This release comes after the press was dropped, so it has nothing to end. 100 ms would
        // otherwise have been long enough to leave a mark.
        QTest::keyRelease(_window, Qt::Key_Space);
        QVERIFY(pattern().isEmpty());
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    }

    // The two rows sit on either side of the limit: 499 is the last compact height and 500 the
    // first regular one.
    void theCompactLayoutStartsBelow500Pixels_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<qreal>("rowHeight");
        QTest::addColumn<qreal>("markRowHeight");
        QTest::newRow("499-compact") << 499 << 40.0 << 60.0;
        QTest::newRow("500-regular") << 500 << 48.0 << 92.0;
    }
    void theCompactLayoutStartsBelow500Pixels()
    {
        QFETCH(int, height);
        QFETCH(qreal, rowHeight);
        QFETCH(qreal, markRowHeight);
        _window->resize(420, height);
        QTRY_COMPARE(_window->height(), height);
        QTRY_COMPARE(find(QStringLiteral("morseKeyboardCopyButton"))->height(), rowHeight);
        QTRY_COMPARE(find(QStringLiteral("manualKeyButton"))->height(), markRowHeight);
    }

    // Copy, Play and Clear need a pattern; Paste does not, as it brings one.
    void controlsAreEnabledAsTheStateAllows()
    {
        QQuickItem *copy = find(QStringLiteral("morseKeyboardCopyButton"));
        QQuickItem *play = find(QStringLiteral("morseKeyboardPlayButton"));
        QQuickItem *clear = find(QStringLiteral("morseKeyboardClearButton"));
        QVERIFY(!copy->isEnabled());
        QVERIFY(!play->isEnabled());
        QVERIFY(!clear->isEnabled());
        QVERIFY(find(QStringLiteral("morseKeyboardPasteButton"))->isEnabled());
        // Accessible is an attached QML type, so its name is found only through the item's QML
        // context; a plain property() call would not resolve it.
        QCOMPARE(QQmlProperty::read(copy, QStringLiteral("Accessible.name"), qmlContext(copy)).toString(),
                 QStringLiteral("Copy (Ctrl+C)"));

        _window->setProperty("pattern", QStringLiteral("..."));
        QVERIFY(copy->isEnabled());
        QVERIFY(clear->isEnabled());
        click(QStringLiteral("morseKeyboardPlayButton"));
        // 10 ms is well within the playback: "..." lasts 300 ms at 20 WPM, three dots and two gaps
        // of 60 ms each.
        _h->outputs.time.advance(10ms);
        QTRY_VERIFY(_state->playing());
        // Stop stays available while playing, whatever the pattern.
        _window->setProperty("pattern", QString());
        QCOMPARE(play->property("text").toString(), QStringLiteral("Stop"));
        QVERIFY(play->isEnabled());
        // The kind of feedback cannot be changed while the pattern plays.
        QVERIFY(!find(QStringLiteral("feedbackAudioButton"))->isEnabled());
        click(QStringLiteral("morseKeyboardPlayButton"));
        QTRY_VERIFY(!_state->playing());
        QCOMPARE(play->property("text").toString(), QStringLiteral("Play"));
    }

    // A chosen segment is named after its state, any other after what a tap on it would do.
    // Choosing Off therefore has to change both names, and the manual key's name along with them.
    void theFeedbackSegmentsNameTheirChoice()
    {
        QQuickItem *sound = find(QStringLiteral("feedbackAudioButton"));
        QQuickItem *off = find(QStringLiteral("feedbackMuteButton"));
        const auto nameOf = [](QQuickItem *item) {
            return QQmlProperty::read(item, QStringLiteral("Accessible.name"), qmlContext(item)).toString();
        };
        QCOMPARE(nameOf(sound), QStringLiteral("Sound feedback"));
        QCOMPARE(nameOf(off), QStringLiteral("Turn feedback off"));
        click(QStringLiteral("feedbackMuteButton"));
        QTRY_COMPARE(nameOf(off), QStringLiteral("Feedback off"));
        QCOMPARE(nameOf(sound), QStringLiteral("Use sound feedback"));
        QCOMPARE(nameOf(find(QStringLiteral("manualKeyButton"))),
                 QStringLiteral("Manual Morse tap (Space). Current feedback: Off"));
    }

    // M and T under other scripts' layouts, as the window system sends them: the letter the
    // layout types, with the key's place as the native scan code (XKB keycodes: M 58, T 28).
    void letterShortcutsUnderOtherLayouts_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("scanCode");
        QTest::addColumn<QString>("action"); // "inputMode", "textSize" or "" for none
        QTest::newRow("russian-m") << 0x42C << "ь" << 58 << "inputMode";
        QTest::newRow("greek-m") << 0x39C << "μ" << 58 << "inputMode";
        QTest::newRow("hebrew-m") << 0x5E6 << "צ" << 58 << "inputMode";
        QTest::newRow("arabic-m") << 0x629 << "ة" << 58 << "inputMode";
        QTest::newRow("russian-t") << 0x415 << "е" << 28 << "textSize";
        QTest::newRow("greek-t") << 0x3A4 << "τ" << 28 << "textSize";
        QTest::newRow("hebrew-t") << 0x5D0 << "א" << 28 << "textSize";
        QTest::newRow("arabic-t") << 0x641 << "ف" << 28 << "textSize";
        // Scan code 0 says nothing about the place, so the letter alone has to be enough.
        QTest::newRow("arabic-m-without-scan-code") << 0x629 << "ة" << 0 << "inputMode";
        QTest::newRow("greek-t-without-scan-code") << 0x3A4 << "τ" << 0 << "textSize";
        QTest::newRow("latin-m") << int(Qt::Key_M) << "m" << 58 << "inputMode";
        // The same letter at another place is another key.
        QTest::newRow("russian-n-types-te") << 0x422 << "т" << 57 << "";
        // The same key and text as in "russian-t", but at 26 instead of 28: when the place is
        // known, it decides.
        QTest::newRow("serbian-e-types-ie") << 0x415 << "е" << 26 << "";
        // A Latin layout's own letters and signs keep their meaning wherever they sit.
        QTest::newRow("azerty-comma-at-m") << int(Qt::Key_Comma) << "," << 58 << "";
        QTest::newRow("dvorak-k-at-t") << int(Qt::Key_K) << "k" << 28 << "";
    }
    void letterShortcutsUnderOtherLayouts()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, scanCode);
        QFETCH(QString, action);
        // Kept from before the key, because the test looks for a change and not for a fixed value.
        // Both are compared for each row, so a shortcut that also set off the other action would
        // fail.
        const bool dotDash = _state->dotDashMode();
        const int textSize = _state->textSizeIndex();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // Built here and not with sendKey(), which has no way to pass a native scan code.
            QKeyEvent event(type, key, Qt::NoModifier, quint32(scanCode), 0, 0, text);
            QCoreApplication::sendEvent(_window, &event);
        }
        QCOMPARE(_state->dotDashMode() != dotDash, action == u"inputMode");
        QCOMPARE(_state->textSizeIndex() != textSize, action == u"textSize");
    }

    // Flash on a computer lights the panel's lamp for each mark, on the sound's timing.
    void theFlashLampFollowsTheMarks()
    {
        QVERIFY(!find(QStringLiteral("morseKeyboardFlashLamp")));
        click(QStringLiteral("phoneFlashSwitch"));
        QTRY_COMPARE(_state->feedbackSelection(), detail::MorseKeyFeedbackSelection::flash);
        QTRY_VERIFY(find(QStringLiteral("morseKeyboardFlashLamp")));
        QQuickItem *lamp = find(QStringLiteral("morseKeyboardFlashLamp"));
        QVERIFY(!lamp->property("lit").toBool());

        // At 20 WPM: a 60 ms dot, 60 ms dark, a 180 ms dash.
        _window->setProperty("pattern", QStringLiteral(".-"));
        click(QStringLiteral("morseKeyboardPlayButton"));
        // The fake clock stands still during this wait, so the steps below count from the moment
        // the lamp lights.
        QTRY_VERIFY(lamp->property("lit").toBool());
        // Looks 1 ms before each change and at the change itself: lit at 59, dark at 60, dark at
        // 119, lit at 120, lit at 299, dark at 300.
        const std::pair<int, bool> steps[] = {{59, true}, {1, false}, {59, false}, {1, true}, {179, true}, {1, false}};
        for (const auto &[ms, lit] : steps) {
            _h->outputs.time.advance(std::chrono::milliseconds(ms));
            QCOMPARE(lamp->property("lit").toBool(), lit);
        }
        QTRY_VERIFY(!_state->playing());
        QVERIFY(!lamp->property("lit").toBool());
    }

    // A computer has no vibration motor: the choice is dimmed, says why and cannot be taken.
    void vibrationIsUnavailableWithoutAMotor()
    {
        // init() has already loaded a window with the vibration plugin; it is replaced by one
        // without.
        cleanup();
        load({{"morseKeyboard.manualKeyGuideDismissed", true}}, false);
        QQuickItem *vibration = find(QStringLiteral("feedbackVibrationButton"));
        QVERIFY(vibration);
        const QString reason = QStringLiteral("Vibration unavailable: this computer has no vibration motor");
        QCOMPARE(QQmlProperty::read(vibration, QStringLiteral("Accessible.name"), qmlContext(vibration)).toString(),
                 reason);
        QCOMPARE(vibration->opacity(), 0.38);
        // The dimmed segment still takes the click, but only to show the reason as a message; the
        // selection stays on sound.
        click(QStringLiteral("feedbackVibrationButton"));
        QTRY_VERIFY(find(QStringLiteral("snackBarText")));
        QCOMPARE(find(QStringLiteral("snackBarText"))->property("text").toString(), reason);
        QCOMPARE(_state->feedbackSelection(), detail::MorseKeyFeedbackSelection::audio);

        // A vibration choice kept from before stays silent: Play does not run the motor.
        cleanup();
        load({{"morseKeyboard.manualKeyGuideDismissed", true}, {"morseKeyboard.feedbackMode", "vibration"}}, false);
        _window->setProperty("pattern", QStringLiteral("..."));
        click(QStringLiteral("morseKeyboardPlayButton"));
        // 10 ms falls inside the first 60 ms dot, when the motor would be running if it were used.
        _h->outputs.time.advance(10ms);
        QTRY_VERIFY(_state->playing());
        QVERIFY(!_h->outputs.vibration.isPlaying());
    }

    void messagesFloatAboveThePanel()
    {
        // The letter gap at the end is there to show that Copy leaves it out: "... " is written as
        // "...".
        _window->setProperty("pattern", QStringLiteral("... "));
        click(QStringLiteral("morseKeyboardCopyButton"));
        QCOMPARE(_h->clipboard.written, QStringList{"..."});
        QTRY_VERIFY(find(QStringLiteral("snackBar")));
        QQuickItem *bar = find(QStringLiteral("snackBar"));
        QCOMPARE(find(QStringLiteral("snackBarText"))->property("text").toString(), QStringLiteral("Copied"));
        QQuickItem *panel = find(QStringLiteral("morseKeyboard"));
        // Read once, while the panel is up. After Done it serves as the old edge that the message
        // must drop below; y grows downwards, so lower means a larger value.
        const qreal panelTop = panel->mapToScene(QPointF(0, 0)).y();
        // 12 pixels above the panel once it has slid into place.
        QTRY_COMPARE(bar->mapToScene(QPointF(0, bar->height())).y(), panelTop - 12);

        // With the panel hidden, the message goes back to its usual place.
        click(QStringLiteral("morseKeyboardDoneButton"));
        QTRY_VERIFY(bar->mapToScene(QPointF(0, bar->height())).y() > panelTop);
    }

    void aTapOutsideHidesTheKeyboard()
    {
        // Below the content, in the spacer: outside the content and the panel.
        const QPoint blank(200, 300);
        QTest::mousePress(_window, Qt::LeftButton, {}, blank);
        // Moved by 30 pixels, the press counts as a drag and not as a tap, so the keyboard stays.
        QTest::mouseMove(_window, blank + QPoint(0, 30));
        QTest::mouseRelease(_window, Qt::LeftButton, {}, blank + QPoint(0, 30));
        QVERIFY(_state->keyboardVisible());
        // On the content, nothing either.
        click(QStringLiteral("hostContent"));
        QVERIFY(_state->keyboardVisible());
        QTest::mouseClick(_window, Qt::LeftButton, {}, blank);
        QVERIFY(!_state->keyboardVisible());
    }

    void theGuideOpensOnTheFirstPressAndKeepsTheKeyboard()
    {
        cleanup();
        // No stored settings, so the guide has not been dismissed and the first press opens it
        // instead of keying.
        load({});
        QQuickItem *key = find(QStringLiteral("manualKeyButton"));
        QTest::mouseClick(_window, Qt::LeftButton, {}, centreOf(key));
        QTRY_VERIFY(find(QStringLiteral("manualKeyGuideGotItButton")));
        QCOMPARE(find(QStringLiteral("manualKeyGuideShortcutKey"))->property("text").toString(),
                 QStringLiteral("Space"));
        QVERIFY(pattern().isEmpty());
        QObject *sheet = _window->findChild<QObject *>(QStringLiteral("manualKeyGuideSheet"));
        QVERIFY(sheet);
        // The sheet slides in, and its buttons move with it. They are clicked only once it is
        // fully shown.
        QTRY_COMPARE(sheet->property("shownFraction").toReal(), 1.0);

        click(QStringLiteral("manualKeyGuideDontShowAgainCheckbox"));
        click(QStringLiteral("manualKeyGuideGotItButton"));
        QTRY_VERIFY(!_state->guideShowing());
        // The clicks on the guide are not on the panel, yet they must not count as outside taps
        // that hide it.
        QVERIFY(_state->keyboardVisible());
        QVERIFY(pattern().isEmpty());
        QVERIFY(_h->preferences->values.value("morseKeyboard.manualKeyGuideDismissed").toBool());
        QTRY_VERIFY(!find(QStringLiteral("manualKeyGuideGotItButton")));

        // Press and release carry the same stamp, a press of 0 ms, and still make a dot. This also
        // shows that the guide no longer steps in.
        stampedSpace(QEvent::KeyPress);
        stampedSpace(QEvent::KeyRelease);
        _h->outputs.time.advance(ManualMorseKeyboardHostState::spaceReleaseSettleDelay);
        QCOMPARE(pattern(), QStringLiteral("."));
    }
};

// Provides main(). The test class is declared in a .cpp file, so moc's output for it has to be
// included below, or its Q_OBJECT parts would be undefined at link time.
QTEST_MAIN(TestManualMorseKeyboardHostView)
#include "tst_manual_morse_keyboard_host_view.moc"
