#include "translator_screen_state.h"

#include "core/morse/morse_code_set.h"

#include "view_harness.h"

#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

Q_IMPORT_QML_PLUGIN(Zavrin_KeyboardPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_TranslatorPlugin)

using namespace zavrin;

namespace {

const QByteArray screenQml = R"(
    property int codeSet: 0 // International

    TranslatorScreen {
        objectName: "screen"
        anchors.fill: parent
        SCREEN_INPUTS
        morseCodeSet: window.codeSet
        onMorseCodeSetChangeRequested: set => window.codeSet = set
    }
)";

} // namespace

// The screen as the user sees it: typing into the field and reading the output card.
class TestTranslatorScreenView : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ViewHarness<>> _h;
    QQuickWindow *_window = nullptr;

    // Searches the visual tree, popups included: items that a Repeater creates have no
    // QObject parent to find them through.
    QQuickItem *find(const QString &name) const { return testing::findItem(_window, name); }

    // The shown one of the items of that name (both directions name their output the same).
    QQuickItem *findShown(const QString &name) const { return _h->find(name); }
    QString shownText(const QString &name) const { return _h->textOf(name); }
    void click(QQuickItem *item) { _h->click(item); }
    // Clicks an item of a sheet once the sheet has slid in far enough to show it whole: a
    // click during the slide lands below the window. The shown one: both sides' pickers have
    // rows of the same names.
    void clickOnceInView(const QString &name)
    {
        QTRY_VERIFY2(findShown(name), qPrintable(name));
        QQuickItem *item = findShown(name);
        QTRY_VERIFY2(item->mapToScene(QPointF(0, item->height())).y() <= _window->height(), qPrintable(name));
        click(item);
    }

    // The file the user picked in the save dialog, handed on as its accept does.
    static void choose(QObject *dialog, const QUrl &file, int filterIndex)
    {
        QVERIFY(QMetaObject::invokeMethod(dialog, "choose", Q_ARG(QVariant, file), Q_ARG(QVariant, filterIndex)));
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
        _h = std::make_unique<testing::ViewHarness<>>();
        _h->show("import Zavrin.Translator", screenQml, 760);
        _window = _h->window();
    }

    void cleanup()
    {
        _window = nullptr;
        _h.reset();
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
                                  "translatorOutputVibrationButton", "translatorOutputCopyButton",
                                  "translatorOutputSaveButton"};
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

    // Save audio: the dialog opens in the saver's folder on a name made from the text; the file
    // chosen in it (handed to the dialog here, as the desktop's dialog hands it on) gains the
    // chosen filter's extension, is written, and the snack bar says where.
    void theOutputIsSavedAsASoundFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QObject *screen = _window->findChild<QObject *>(QStringLiteral("screen"));
        QSignalSpy messages(screen, SIGNAL(message(QString)));
        click(find("translatorTextInput"));
        typeText(QStringLiteral("cq cq"));
        QTRY_VERIFY(find("translatorOutputSaveButton")->isEnabled());
        QCOMPARE(find("translatorOutputSaveButton")->property("toolTipText").toString(), QStringLiteral("Save audio…"));

        click(find("translatorOutputSaveButton"));
        QObject *dialog = screen->findChild<QObject *>(QStringLiteral("translatorSaveDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("visible").toBool());
        const QUrl suggested = dialog->property("selectedFile").toUrl();
        QCOMPARE(suggested.fileName(), QStringLiteral("cq cq.mp3"));
        QCOMPARE(dialog->property("currentFolder").toUrl(), dialog->property("defaultFolder").toUrl());
        QCOMPARE(dialog->property("nameFilters").toStringList().first(), QStringLiteral("MP3 (*.mp3)"));
        QMetaObject::invokeMethod(dialog, "close");

        const QString chosen = dir.filePath(QStringLiteral("calling"));
        choose(dialog, QUrl::fromLocalFile(chosen), 1);
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 20000);
        const QString saved = chosen + QStringLiteral(".ogg");
        QCOMPARE(messages.first().first().toString(), QStringLiteral("Saved to \u2068%1\u2069").arg(saved));
        QVERIFY(QFileInfo(saved).size() > 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("calling.ogg")});
        QCOMPARE(find("translatorOutputSaveButton")->property("iconName").toString(), QStringLiteral("download"));

        // A folder that is not there: said, and nothing written.
        choose(dialog, QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone/cq.mp3"))), 0);
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 2, 20000);
        QCOMPARE(messages.last().first().toString(), QStringLiteral("Could not save: the folder does not exist"));
    }

    // A file that is there already (here under the name the filter's extension completes, which
    // no file dialog sees) is replaced only when the user says so: the app asks, naming it,
    // with the keyboard; Escape leaves it byte for byte, Enter replaces it. The desktop's
    // dialog is told not to ask as well.
    void anExistingFileIsReplacedOnlyWhenConfirmed()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("calling.ogg"));
        const QByteArray old("not yet a sound");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        auto contents = [&path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QObject *screen = _window->findChild<QObject *>(QStringLiteral("screen"));
        QSignalSpy messages(screen, SIGNAL(message(QString)));
        QObject *dialog = screen->findChild<QObject *>(QStringLiteral("translatorSaveDialog"));
        QVERIFY(dialog);
        // The options are flags of a type the public headers do not name: their bits, of which
        // DontConfirmOverwrite is 4.
        const QVariant options = dialog->property("options");
        QCOMPARE(options.metaType().sizeOf(), qsizetype(sizeof(int)));
        QCOMPARE(*static_cast<const int *>(options.constData()) & 0x4, 0x4);
        QObject *replace = dialog->findChild<QObject *>(QStringLiteral("translatorSaveDialogReplace"));
        QVERIFY(replace);
        click(find("translatorTextInput"));
        typeText(QStringLiteral("cq"));
        QQuickItem *input = find("translatorTextInput");
        QTRY_VERIFY(input->hasActiveFocus());
        QMetaObject::invokeMethod(dialog, "openFor", Q_ARG(QVariant, QStringLiteral("cq.mp3")));
        QMetaObject::invokeMethod(dialog, "close");

        const QUrl chosen = QUrl::fromLocalFile(dir.filePath(QStringLiteral("calling")));
        choose(dialog, chosen, 1);
        QTRY_VERIFY(replace->property("opened").toBool());
        QCOMPARE(replace->property("title").toString(), QStringLiteral("Replace the existing file?"));
        QCOMPARE(find("translatorSaveDialogReplaceFile")->property("text").toString(), QStringLiteral("calling.ogg"));
        QTRY_VERIFY(find("translatorSaveDialogReplaceButton")->hasActiveFocus());
        QTest::keyClick(_window, Qt::Key_Escape);
        QTRY_VERIFY(!replace->property("visible").toBool());
        QTRY_VERIFY(input->hasActiveFocus());
        // A save starts as the dialog closes: none has.
        QCOMPARE(find("translatorOutputSaveButton")->property("iconName").toString(), QStringLiteral("download"));
        QCOMPARE(contents(), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("calling.ogg")});
        QCOMPARE(messages.size(), 0);

        choose(dialog, chosen, 1);
        QTRY_VERIFY(find("translatorSaveDialogReplaceButton") && find("translatorSaveDialogReplaceButton")->hasActiveFocus());
        QTest::keyClick(_window, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 20000);
        QCOMPARE(messages.first().first().toString(), QStringLiteral("Saved to \u2068%1\u2069").arg(path));
        QVERIFY(contents().startsWith("OggS"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("calling.ogg")});
        QTRY_VERIFY(input->hasActiveFocus());

        // A name that is free is saved without a question.
        choose(dialog, QUrl::fromLocalFile(dir.filePath(QStringLiteral("new.wav"))), 0);
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 2, 20000);
        QVERIFY(!replace->property("visible").toBool());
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

    // The Morse side names the set it decodes with and changes it through the same picker.
    void theMorseSideChangesItsCodeSet()
    {
        click(find("translatorTextInput"));
        typeText(QStringLiteral("a"));
        QTRY_COMPARE(outputText(), QStringLiteral(".-"));
        click(findShown("translatorSwapButton"));
        QTRY_COMPARE(shownText("translatorOutputText"), QStringLiteral("A"));
        QTRY_COMPARE(shownText("translatorDecodeSetName"), QStringLiteral("International Morse"));

        click(findShown("translatorDecodeSetSelectorButton"));
        clickOnceInView(QStringLiteral("translatorMorseSetAddButton"));
        clickOnceInView(QStringLiteral("translatorMorseSetAddOption-greek"));
        clickOnceInView(QStringLiteral("translatorMorseSetOption-greek"));
        QTRY_COMPARE(_window->property("codeSet").toInt(), int(MorseCodeSetId::greek));
        QTRY_COMPARE(shownText("translatorDecodeSetName"), QStringLiteral("Greek Morse"));
        QTRY_COMPARE(shownText("translatorOutputText"), QStringLiteral("Α"));
    }
};

QTEST_MAIN(TestTranslatorScreenView)
#include "tst_translator_screen_view.moc"
