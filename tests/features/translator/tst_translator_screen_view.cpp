#include "translator_screen_state.h"

#include "core/audio/audio_playback_client.h"
#include "core/keyer/dot_dash_tone_feedback_controller.h"
#include "core/keyer/manual_key_tone_controller.h"
#include "core/device/morse_vibration_controller.h"
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_code_set.h"
#include "core/morse/morse_vibration_player.h"
#include "l10n/app_localizations.h"

#include "fake_channel.h"
#include "fake_key_tone_worker.h"
#include "fake_time_source.h"
#include "shown_items.h"
#include "recording_crash_reporter.h"

#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

Q_IMPORT_QML_PLUGIN(Zavrin_UiPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_KeyboardPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_TranslatorPlugin)

using namespace zavrin;
using zavrin::testing::FakeChannel;
using zavrin::testing::FakeKeyToneWorker;
using zavrin::testing::FakeTimeSource;
using zavrin::testing::findShownItem;
using zavrin::testing::RecordingCrashReporter;

namespace {

const QByteArray harness = R"(
import QtQuick
import QtQuick.Controls
import Zavrin.Translator

ApplicationWindow {
    id: window
    required property QtObject texts
    required property QtObject audioPlayer
    required property QtObject vibration
    required property QtObject sidetone
    required property QtObject dotDash
    property int codeSet: 0 // International
    width: 420
    height: 760
    visible: true

    TranslatorScreen {
        objectName: "screen"
        anchors.fill: parent
        texts: window.texts
        player: window.audioPlayer
        vibrationPlayer: window.vibration
        manualKeyToneController: window.sidetone
        feedbackToneController: window.dotDash
        morseCodeSet: window.codeSet
        onMorseCodeSetChangeRequested: set => window.codeSet = set
    }
}
)";

} // namespace

// The screen as the user sees it: typing into the field and reading the output card.
class TestTranslatorScreenView : public QObject {
    Q_OBJECT

    std::shared_ptr<RecordingCrashReporter> _crashes;
    std::unique_ptr<AppLocalizations> _texts;
    FakeTimeSource _time;
    HapticFeedback _haptics;
    std::unique_ptr<detail::MorseVibrationQueue> _queue;
    std::unique_ptr<FakeChannel> _audioPlugin;
    std::unique_ptr<MorseAudioPlayer> _audio;
    std::unique_ptr<MorseVibrationPlayer> _vibration;
    std::shared_ptr<FakeKeyToneWorker> _toneWorker;
    std::unique_ptr<ManualKeyToneController> _sidetone;
    std::unique_ptr<DotDashToneFeedbackController> _dotDash;
    std::unique_ptr<QQmlApplicationEngine> _engine;
    QQuickWindow *_window = nullptr;

    // Searches the visual tree, popups included: items that a Repeater creates have no
    // QObject parent to find them through.
    QQuickItem *find(const QString &name) const
    {
        QQuickItem *root = _window->contentItem();
        while (root->parentItem())
            root = root->parentItem();
        QList<QQuickItem *> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (item->objectName() == name)
                return item;
            pending += item->childItems();
        }
        return nullptr;
    }

    // The shown one of the items of that name (both directions name their output the same).
    QQuickItem *findShown(const QString &name) const { return findShownItem(_window, name); }

    QString shownText(const QString &name) const
    {
        QQuickItem *item = findShown(name);
        return item ? item->property("text").toString() : QStringLiteral("<%1 not shown>").arg(name);
    }

    void click(QQuickItem *item)
    {
        QVERIFY(item);
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(_window, Qt::LeftButton, {}, centre);
    }

    // Key presses with their text, as a keyboard sends them (QTest has no keyClicks for windows).
    void typeText(const QString &text)
    {
        for (const QChar c : text) {
            const int key = c.isLetter() && c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(_window, &press);
            QCoreApplication::sendEvent(_window, &release);
        }
    }

    QString outputText() const { return find("translatorOutputText")->property("text").toString(); }

private slots:
    void init()
    {
        _crashes = RecordingCrashReporter::install();
        _texts = AppLocalizations::load(AppLocale::fromTag(u"en"));
        _queue = std::make_unique<detail::MorseVibrationQueue>(_time, _haptics,
                                                               PlatformMorseVibrationController::channelName);
        _audioPlugin = std::make_unique<FakeChannel>(AudioPlaybackClient::channelName);
        _audio = std::make_unique<MorseAudioPlayer>(_time);
        _vibration = std::make_unique<MorseVibrationPlayer>(PlatformMorseVibrationController(*_queue), _time);
        _toneWorker = std::make_shared<FakeKeyToneWorker>();
        _sidetone = std::make_unique<ManualKeyToneController>(_toneWorker);
        _dotDash = std::make_unique<DotDashToneFeedbackController>(_time, _toneWorker);
        _engine = std::make_unique<QQmlApplicationEngine>();
        _engine->addImportPath(QStringLiteral(ZAVRIN_QML_DIR));
        _engine->setInitialProperties({
            {QStringLiteral("texts"), QVariant::fromValue<QObject *>(_texts.get())},
            {QStringLiteral("audioPlayer"), QVariant::fromValue<QObject *>(_audio.get())},
            {QStringLiteral("vibration"), QVariant::fromValue<QObject *>(_vibration.get())},
            {QStringLiteral("sidetone"), QVariant::fromValue<QObject *>(_sidetone.get())},
            {QStringLiteral("dotDash"), QVariant::fromValue<QObject *>(_dotDash.get())},
        });
        _engine->loadData(harness);
        QCOMPARE(_engine->rootObjects().size(), 1);
        _window = qobject_cast<QQuickWindow *>(_engine->rootObjects().first());
        QVERIFY(_window);
        QVERIFY(QTest::qWaitForWindowExposed(_window));
    }

    void cleanup()
    {
        _engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Let whatever the keyboard started end at its next step before the fakes go.
        _time.advance(std::chrono::minutes(5));
        _dotDash.reset();
        _sidetone.reset();
        _toneWorker.reset();
        _vibration.reset();
        _audio.reset();
        _audioPlugin.reset();
        _queue.reset();
        _crashes.reset();
    }

    void typingShowsTheMorseInTheOutputCard()
    {
        click(find("translatorTextInput"));
        QTRY_VERIFY(find("translatorTextInput")->hasActiveFocus());
        typeText(QStringLiteral("sos"));
        QTRY_COMPARE(outputText(), QStringLiteral("... --- ..."));
        QVERIFY(!find("translatorMorseSourceText")->isVisible());

        QTest::keyClick(_window, Qt::Key_Backspace);
        QTRY_COMPARE(outputText(), QStringLiteral("... ---"));
    }

    // "SOS" typed, swapped: the pattern panel holds its Morse and the card the text. A dot
    // keyed on the Morse keyboard changes the text; swapping back gives the text the edited
    // pattern says, and the edited pattern comes back as keyed on the next swap.
    void theSwapButtonTurnsTheTranslatorRound()
    {
        click(find("translatorTextInput"));
        typeText(QStringLiteral("sos"));
        QTRY_COMPARE(outputText(), QStringLiteral("... --- ..."));

        click(findShown("translatorSwapButton"));
        QTRY_VERIFY(findShown("translatorMorseKeyboard"));
        QVERIFY(!findShown("translatorOutputActionBar"));
        QCOMPARE(shownText("morsePatternText"), QStringLiteral("\u200E... --- ..."));
        QTRY_COMPARE(shownText("translatorOutputText"), QStringLiteral("SOS"));

        click(findShown("morseInputModeButton"));
        QTRY_VERIFY(findShown("morseDotButton"));
        click(findShown("morseDotButton"));
        QTRY_COMPARE(shownText("morsePatternText"), QStringLiteral("\u200E... --- ...."));
        QTRY_COMPARE(shownText("translatorOutputText"), QStringLiteral("SOH"));

        click(findShown("translatorSwapButton"));
        QTRY_VERIFY(!findShown("translatorMorseKeyboard"));
        QTRY_COMPARE(find("translatorTextInput")->property("text").toString(), QStringLiteral("SOH"));
        QTRY_COMPARE(outputText(), QStringLiteral("... --- ...."));

        click(findShown("translatorSwapButton"));
        QTRY_COMPARE(shownText("morsePatternText"), QStringLiteral("\u200E... --- ...."));
    }

    // With the keyboard closed an empty pattern shows the placeholder; a tap on the panel
    // brings the keyboard back and the cursor instead.
    void anEmptyPatternShowsThePlaceholderOnlyWithTheKeyboardClosed()
    {
        click(findShown("translatorSwapButton"));
        QTRY_VERIFY(findShown("translatorMorseKeyboard"));
        QCOMPARE(shownText("morsePatternText"), QStringLiteral("\u200E"));
        QVERIFY(findShown("morsePatternCursor"));

        click(findShown("translatorMorseDoneButton"));
        QTRY_VERIFY(!findShown("translatorMorseKeyboard"));
        QCOMPARE(shownText("morsePatternText"), QStringLiteral("Enter Morse code"));
        QVERIFY(!findShown("morsePatternCursor"));

        click(findShown("morsePatternInput"));
        QTRY_VERIFY(findShown("translatorMorseKeyboard"));
        QVERIFY(findShown("morsePatternCursor"));
    }

    void theSourceLineShowsWhatWasEncoded()
    {
        click(find("translatorTextInput"));
        typeText(QStringLiteral("café"));
        QTRY_VERIFY(find("translatorMorseSourceText")->isVisible());
        const QString line = find("translatorMorseSourceText")->property("text").toString();
        QVERIFY2(line.startsWith(QStringLiteral("Morse source: ")), qPrintable(line));
        QVERIFY(!outputText().contains(QStringLiteral("Morse source")));
    }

    void outputActionsNeedOutput()
    {
        const QStringList outputs{"translatorOutputPlayButton", "translatorOutputFlashButton",
                                  "translatorOutputVibrationButton", "translatorOutputCopyButton"};
        for (const QString &name : outputs)
            QVERIFY2(!find(name)->isEnabled(), qPrintable(name));
        QVERIFY(find("translatorKeyboardToggleButton")->isEnabled());

        // The keyboard toggle works without output.
        click(find("translatorKeyboardToggleButton"));
        QTRY_VERIFY(find("translatorTextInput")->hasActiveFocus());
        typeText(QStringLiteral("e"));
        for (const QString &name : outputs)
            QTRY_VERIFY2(find(name)->isEnabled(), qPrintable(name));
    }

    void aTapOutsideClosesTheKeyboardButADragDoesNot()
    {
        QQuickItem *input = find("translatorTextInput");
        click(input);
        QTRY_VERIFY(input->hasActiveFocus());
        const QPoint blank(_window->width() / 2, _window->height() / 2 + 100);

        QTest::mousePress(_window, Qt::LeftButton, {}, blank);
        QTest::mouseMove(_window, blank + QPoint(0, 30));
        QTest::mouseRelease(_window, Qt::LeftButton, {}, blank + QPoint(0, 30));
        QVERIFY(input->hasActiveFocus());

        // Pressing inside the action bar keeps it too.
        QQuickItem *bar = find("translatorOutputActionBar");
        QTest::mouseClick(_window, Qt::LeftButton, {}, bar->mapToScene(QPointF(bar->width() / 2, 10)).toPoint());
        QVERIFY(input->hasActiveFocus());

        QTest::mouseClick(_window, Qt::LeftButton, {}, blank);
        QTRY_VERIFY(!input->hasActiveFocus());
        QCOMPARE(find("translatorKeyboardToggleButton")->property("toolTipText").toString(), QStringLiteral("Show keyboard"));
    }

    void clearButtonEmptiesTheField()
    {
        QVERIFY(!find("translatorInputClearButton")->isVisible());
        click(find("translatorTextInput"));
        typeText(QStringLiteral("hi"));
        QTRY_VERIFY(find("translatorInputClearButton")->isVisible());
        click(find("translatorInputClearButton"));
        QTRY_COMPARE(find("translatorTextInput")->property("text").toString(), QString());
        QTRY_COMPARE(outputText(), QString());
    }

    void narrowWindowsUseTheCompactBar_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("buttonSize");
        QTest::newRow("normal") << 420 << 48.0;
        QTest::newRow("compact") << 340 << 44.0;
    }
    void narrowWindowsUseTheCompactBar()
    {
        QFETCH(int, width);
        QFETCH(double, buttonSize);
        _window->setWidth(width);
        QTRY_COMPARE(find("translatorOutputActionBar")->width(), double(width));
        QTRY_COMPARE(find("translatorOutputPlayButton")->width(), buttonSize);
        QCOMPARE(find("translatorOutputActionBar")->height(), 64.0);
    }

    void recommendationBadgeAndPicker()
    {
        QVERIFY(!find("translatorMorseSetRecommendationBadge")->isVisible());
        click(find("translatorTextInput"));
        auto *screen = find("screen");
        auto *state = screen->property("screenState").value<TranslatorScreenState *>();
        QVERIFY(state);
        state->setInput(QStringLiteral("Καλημέρα"));
        QTRY_VERIFY(find("translatorMorseSetRecommendationBadge")->isVisible());

        click(find("translatorMorseSetSelectorButton"));
        QTRY_VERIFY(find("translatorMorseSetOption-greek"));
        QQuickItem *greek = find("translatorMorseSetOption-greek");
        QVERIFY(greek->isVisible());
        // The sheet slides in from the bottom edge.
        QTRY_VERIFY(greek->mapToScene(QPointF(0, greek->height())).y() <= _window->height());
        QCOMPARE(find("translatorMorseSetOption-greek")->property("text").toString(), QStringLiteral("Use Greek Morse"));
        QVERIFY(find("translatorMorseSetAddButton")->isVisible());
        click(find("translatorMorseSetOption-greek"));
        QTRY_COMPARE(_window->property("codeSet").toInt(), int(MorseCodeSetId::greek));
        QTRY_COMPARE(find("translatorMorseSetName")->property("text").toString(), QStringLiteral("Greek Morse"));
        QVERIFY(!find("translatorMorseSetRecommendationBadge")->isVisible());
    }
};

QTEST_MAIN(TestTranslatorScreenView)
#include "tst_translator_screen_view.moc"
