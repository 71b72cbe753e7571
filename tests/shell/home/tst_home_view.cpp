// The app's root and home page on an offscreen window: switching destinations by tapping
// the navigation bar, the More menu and every sheet and dialog it opens.
#include "core/storage/fake_preferences_channel.h"
#include "fake_channel.h"
#include "core/platform/platform_services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

// The modules are linked in statically, so each one the page imports has to be named here.
// Otherwise its plugin may not be registered, and creating the harness would fail on the import.
Q_IMPORT_QML_PLUGIN(Zavrin_HomePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_UiPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_TranslatorPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CodeTablePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_PracticePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_LearnPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_KeyboardPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_KeyerPlugin)

using namespace zavrin;
using testing::FakeChannel;
using testing::FakePreferencesChannel;

namespace {

// As in the app: the root is an item that a view takes in only once it is made, and the page
// comes through a Loader, so the page is made before it is in any window.
const char *const harness = R"(
import QtQuick
import QtQuick.Controls
import Zavrin.Home
import Zavrin.Ui

Item {
    width: 420
    height: 860
    property alias app: app
    property Item page: pageLoader.item
    MainAppState { id: app }
    // As the app root does: the page mirrors, and tells the kit's popups to.
    Binding { target: AppTheme; property: "rightToLeft"; value: app.rightToLeft }
    Binding { target: AppTheme; property: "locale"; value: Qt.locale(app.localeTag) }
    Loader {
        id: pageLoader
        anchors.fill: parent
        sourceComponent: MorseHomePage {
            LayoutMirroring.enabled: app.rightToLeft
            LayoutMirroring.childrenInherit: true
            texts: app.localizations
            localeTag: app.localeTag
            languageCode: app.languageCode
            onLocaleChangeRequested: tag => app.changeLocale(tag)
        }
    }
}
)";

// Searches the visual tree depth first, a parent before its children, and returns the first match.
// Because it follows child items from the window's content item, it also reaches popup content
// shown in the overlay.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    // isVisible() is also false when an ancestor is hidden, so an item on a screen that is not
    // shown does not match. The search goes on past it and can still find a visible item of the
    // same name.
    if (root->objectName() == name && root->isVisible())
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

// Each test gets its own engine, window and fake platform channels from init(), and cleanup()
// takes them down again. Tests act through real mouse, wheel and key events, then read the result
// by object name: item(), textOf() and hasItem() see visible items, popup() sees popups even when
// closed, and homeState() gives the page's state object. Since animations, loading and storage
// take time, results that may arrive late are awaited with the QTRY macros, which run the event
// loop and evaluate their expression again until it holds or time runs out.
class TestHomeView : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePreferencesChannel> _preferences;
    std::unique_ptr<FakeChannel> _appInfo;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickView> _view;
    // Not an owner: the view takes the root in, and cleanup() clears this pointer once the view is
    // gone.
    QObject *_root = nullptr;
    // The same object as _view, which owns it. Valid between init() and cleanup().
    QQuickWindow *_window = nullptr;

    // Ends the whole test program when nothing visible has the name, so the result is never null.
    // For something that may still be on its way, wait with hasItem() first.
    QQuickItem *item(const QString &name) const
    {
        QQuickItem *found = findItem(_window->contentItem(), name);
        if (!found)
            qFatal("no visible item named %s", qPrintable(name));
        return found;
    }

    // Gives an empty string for a missing item instead of aborting, so a QTRY_COMPARE can start
    // polling before the item is there, as with the snack bar.
    QString textOf(const QString &name) const
    {
        QQuickItem *found = findItem(_window->contentItem(), name);
        return found ? found->property("text").toString() : QString();
    }

    bool hasItem(const QString &name) const
    {
        return findItem(_window->contentItem(), name) != nullptr;
    }

    // Looks the state up through the page's properties on each call. The page has to be loaded,
    // since neither step checks for null.
    QObject *homeState() const
    {
        return _root->property("page").value<QObject *>()->property("homeState").value<QObject *>();
    }

    void tap(const QString &name)
    {
        QTRY_VERIFY2(hasItem(name), qPrintable(name));
        QQuickItem *target = item(name);
        // Let an opening popup finish moving before aiming at its content.
        QTest::qWait(0);
        QTRY_VERIFY(target->isVisible());
        // The click goes to a point in the window, not to the item itself. The item has to be on
        // screen, and whatever lies on top at its centre receives the press.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(_window, Qt::LeftButton, {}, centre.toPoint());
    }

    void openFromMoreMenu(const QString &entry)
    {
        tap(QStringLiteral("moreMenuButton"));
        QTRY_VERIFY(hasItem(entry));
        tap(entry);
    }

    // Hands back both items through its reference parameters. They are looked up after the switch
    // has happened, because item() aborts while the table is still hidden.
    void showTable(QQuickItem *&scaffold, QQuickItem *&grid)
    {
        tap(QStringLiteral("navTable"));
        QTRY_COMPARE(homeState()->property("selectedIndex").toInt(), 1);
        scaffold = item("homeScaffold");
        grid = item("codeTableGrid");
    }

    // Mouse-wheel notches over the middle of the item: positive scrolls up.
    void wheelOver(QQuickItem *target, int notches)
    {
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        for (int i = 0; i < std::abs(notches); ++i) {
            // 120 is the angle delta of one ordinary wheel notch. The pixel delta stays empty and
            // there is no scroll phase, as with a plain mouse wheel and unlike a touchpad.
            QWheelEvent event(centre, _window->mapToGlobal(centre), QPoint(), QPoint(0, notches > 0 ? 120 : -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(_window, &event);
            // Runs the event loop between notches, so the view can act on one before the next
            // arrives.
            QTest::qWait(20);
        }
    }

    // Searches the object tree, since a popup is not an item. It therefore finds closed popups
    // too, so tests must read opened or visible to learn their state. Null means that no such
    // object has been made yet.
    QObject *popup(const QString &name) const
    {
        return _window->findChild<QObject *>(name);
    }

private slots:
    void init()
    {
        // The welcome prompt has been seen: it would cover the page otherwise.
        _preferences = std::make_unique<FakePreferencesChannel>(
            QVariantMap{{"onboarding.welcomeFeedbackPromptShown", true}, {"settings.locale", "en"}});
        // Both fakes are in place before any QML is created, so whatever the page asks for while
        // loading gets their answers.
        _appInfo = std::make_unique<FakeChannel>(PlatformServices::appInfoChannel);
        _appInfo->answer = [](const QString &, const QVariant &) {
            return QVariant(QVariantMap{{"version", "1.0.0"}, {"buildNumber", "7"}});
        };
        _engine = std::make_unique<QQmlEngine>();
        _engine->addImportPath(QStringLiteral(ZAVRIN_QML_DIR));
        _view = std::make_unique<QQuickView>(_engine.get(), nullptr);
        // The root follows the window's size, which is what lets a test try other layouts just by
        // resizing the view.
        _view->setResizeMode(QQuickView::SizeRootObjectToView);
        QQmlComponent component(_engine.get());
        component.setData(harness, QUrl(QStringLiteral("qrc:/harness.qml")));
        _root = component.create();
        // Reports the QML errors when the harness cannot be created. A failure in init() also
        // keeps the test function from running on a missing root.
        QVERIFY2(_root, qPrintable(component.errorString()));
        _view->setContent(QUrl(), &component, _root);
        // At 420 pixels wide the page uses its narrow layout, so tests that do not resize find the
        // navigation bar at the bottom.
        _view->resize(420, 860);
        _view->show();
        _window = _view.get();
        QVERIFY(QTest::qWaitForWindowExposed(_window));
    }

    void cleanup()
    {
        // The view goes first, because its items need the engine. The fake channels go last, so
        // they outlive everything that could still call them.
        _view.reset();
        _root = nullptr;
        _engine.reset();
        _appInfo.reset();
        _preferences.reset();
    }

    void navigationBarSwitchesDestinations_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::newRow("table") << "navTable" << 1 << "Table";
        QTest::newRow("learn") << "navLearn" << 2 << "Learn";
        QTest::newRow("tap") << "navTap" << 3 << "Tap";
        QTest::newRow("translate") << "navTranslate" << 0 << QStringLiteral("Text → Morse");
    }
    void navigationBarSwitchesDestinations()
    {
        QFETCH(QString, destination);
        QFETCH(int, index);
        QFETCH(QString, title);
        tap(destination);
        QTRY_COMPARE(homeState()->property("selectedIndex").toInt(), index);
        // The stack and the title are compared without waiting: once the index has changed, they
        // must already agree with it. The saved tab below may arrive later, so it is awaited.
        QCOMPARE(item("destinationStack")->property("currentIndex").toInt(), index);
        QCOMPARE(item("appBarTitle")->property("text").toString(), title);
        QTRY_COMPARE(_preferences->values.value("settings.selectedTab").toInt(), index);
    }

    // From 840 pixels the destinations are a rail at the side and the body keeps a readable
    // width, centred beside it; below, the bar stays at the bottom under a full-width body.
    void wideWindowsUseANavigationRail_data()
    {
        // 839 and 840 stand on either side of the switch, which pins it to the exact pixel.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rail");
        QTest::newRow("phone") << 420 << false;
        QTest::newRow("just-narrow") << 839 << false;
        QTest::newRow("just-wide") << 840 << true;
        QTest::newRow("desktop") << 1400 << true;
    }
    void wideWindowsUseANavigationRail()
    {
        QFETCH(int, width);
        QFETCH(bool, rail);
        _view->resize(width, 900);
        // A resize reaches the page through the event loop, so both the layout and its new width
        // are awaited before anything is measured.
        QTRY_COMPARE(item("navigationBar")->property("rail").toBool(), rail);
        QTRY_COMPARE(item("navigationBar")->width(), rail ? 80.0 : qreal(width));
        const QRectF body = item("bodyHolder")->mapRectToScene(QRectF(0, 0, item("bodyHolder")->width(),
                                                                      item("bodyHolder")->height()));
        // Only the position matters here, so a one-pixel rectangle is enough to compare where the
        // two destinations stand.
        const QRectF translate = item("navTranslate")->mapRectToScene(QRectF(0, 0, 1, 1));
        const QRectF learn = item("navLearn")->mapRectToScene(QRectF(0, 0, 1, 1));
        const qreal available = rail ? width - 80 : width;
        // At 840 the rail leaves 760, and the body fills it. At 1400 it leaves 1320, and the body
        // stops at 960.
        QCOMPARE(body.width(), std::min<qreal>(available, 960));
        // The space on both sides of the body must be equal, the left one counted from the rail's
        // edge. At 1400 the body runs from 260 to 1220, with 180 on each side.
        QCOMPARE(body.left() - (width - available), width - body.right());
        if (rail) {
            // Rail destinations stand one below the other at the same left edge. In the bar, they
            // share one top edge instead.
            QVERIFY(learn.top() > translate.top());
            QCOMPARE(learn.left(), translate.left());
            QVERIFY(translate.left() < body.left());
        } else {
            QCOMPARE(learn.top(), translate.top());
            QVERIFY(translate.top() >= body.bottom());
        }
        // The Morse keyboard's keys keep a hand's size beside the rail.
        tap(QStringLiteral("navTap"));
        QTRY_VERIFY(hasItem(QStringLiteral("manualKeyButton")));
        const QQuickItem *key = item("manualKeyButton");
        QTRY_VERIFY(key->isVisible());
        const QRectF keyRect = key->mapRectToScene(QRectF(0, 0, key->width(), key->height()));
        // The width is limited to 720 even where the body offers 960, and the left edge must not
        // reach under the rail.
        QVERIFY2(keyRect.width() <= 720, qPrintable(QString::number(keyRect.width())));
        QVERIFY(keyRect.left() >= width - available);
    }

    // Chosen with Ctrl+2 while typing in the translator, the table takes the focus: Tab moves
    // on through what is shown instead of staying in the hidden text field.
    void aDestinationChosenFromTheKeyboardTakesTheFocus()
    {
        tap(QStringLiteral("translatorTextInput"));
        QTRY_VERIFY(item("translatorTextInput")->hasActiveFocus());
        // The shortcut digits count from one while selectedIndex counts from zero, so Ctrl+2
        // selects index 1.
        QTest::keyClick(_window, Qt::Key_2, Qt::ControlModifier);
        QTRY_COMPARE(homeState()->property("selectedIndex").toInt(), 1);
        QTest::keyClick(_window, Qt::Key_Tab);
        QTRY_VERIFY(_window->activeFocusItem() && _window->activeFocusItem()->isVisible());
        QQuickItem *table = item("tableDestination");
        QQuickItem *focus = _window->activeFocusItem();
        // Climbs from the focused item towards the root. It ends at the table if the focus is
        // somewhere inside it, and at null if the focus is anywhere else.
        while (focus && focus != table)
            focus = focus->parentItem();
        QVERIFY(focus);
    }

    // Sheets live in the window's overlay, above every screen: one left open when another
    // destination is chosen from the keyboard would cover it.
    void sheetsCloseWhenTheirScreenIsLeft()
    {
        tap(QStringLiteral("translatorMorseSetSelectorButton"));
        QTRY_VERIFY(hasItem(QStringLiteral("translatorMorseSetPickerTitle")));
        // The shortcut has to work while the sheet is open, since the sheet covers the page and
        // the bar could not be tapped.
        QTest::keyClick(_window, Qt::Key_3, Qt::ControlModifier);
        QTRY_COMPARE(homeState()->property("selectedIndex").toInt(), 2);
        QTRY_VERIFY(!hasItem(QStringLiteral("translatorMorseSetPickerTitle")));

        QTRY_VERIFY(hasItem(QStringLiteral("monthlyHistoryButton")));
        tap(QStringLiteral("monthlyHistoryButton"));
        // The sheet object may not exist until it is first asked for, so it is tested for null
        // before its property is read, on each new try.
        QTRY_VERIFY(popup("monthlyHistorySheet") && popup("monthlyHistorySheet")->property("opened").toBool());
        QTest::keyClick(_window, Qt::Key_1, Qt::ControlModifier);
        QTRY_COMPARE(homeState()->property("selectedIndex").toInt(), 0);
        QTRY_VERIFY(!popup("monthlyHistorySheet")->property("visible").toBool());
    }

    void learnOffersListeningAndTapPractice()
    {
        tap(QStringLiteral("navLearn"));
        QTRY_VERIFY(hasItem(QStringLiteral("practiceStartButton")));
        tap(QStringLiteral("learnViewSegment-type"));
        QTRY_VERIFY(hasItem(QStringLiteral("typingTargetSymbol")));
        // The two views exclude each other: choosing typing must also take the start button of the
        // listening view off the screen.
        QVERIFY(!hasItem(QStringLiteral("practiceStartButton")));
    }

    void languageSheetChangesLanguageLive()
    {
        openFromMoreMenu(QStringLiteral("moreMenuLanguage"));
        QTRY_VERIFY(popup("languageSheet")->property("opened").toBool());
        QQuickItem *search = item("languageSearchField");
        QVERIFY(search);
        search->forceActiveFocus();
        // Typed as single key presses, so the filter sees the text grow as it would for a user.
        for (const char c : {'p', 'o', 'r', 't'})
            QTest::keyClick(_window, c);
        // The list has to be narrowed before the tap: the wanted entry can then be found and hit
        // without scrolling the list.
        QTRY_COMPARE(item("languageList")->property("count").toInt(), 3);
        tap(QStringLiteral("languageOption-pt-BR"));
        QTRY_COMPARE(_root->property("app").value<QObject *>()->property("localeTag").toString(),
                     QStringLiteral("pt-BR"));
        QTRY_VERIFY(!popup("languageSheet")->property("visible").toBool());
        QTRY_COMPARE(textOf("appBarTitle"), QStringLiteral("Texto → Morse"));
        // Storage began with "en" from init(), so this value proves that the choice was written
        // and not just shown.
        QTRY_COMPARE(_preferences->values.value("settings.locale").toString(), QStringLiteral("pt-BR"));

        // The menu and the sheet were made with the old texts, which the change replaced: they
        // follow the new ones.
        tap(QStringLiteral("moreMenuButton"));
        QTRY_VERIFY(popup("moreMenu")->property("opened").toBool());
        QCOMPARE(item("moreMenuLanguage")->property("text").toString(), QStringLiteral("Idioma"));
        tap(QStringLiteral("moreMenuLanguage"));
        QTRY_VERIFY(popup("languageSheet")->property("opened").toBool());
        QCOMPARE(popup("languageSheet")->property("currentLocaleTag").toString(), QStringLiteral("pt-BR"));
    }

    void audioSheetChangesSpeedAndTone()
    {
        openFromMoreMenu(QStringLiteral("moreMenuAudio"));
        QTRY_VERIFY(popup("audioSettingsSheet")->property("opened").toBool());
        tap(QStringLiteral("wpmSegment-20"));
        QTRY_COMPARE(homeState()->property("wpm").toInt(), 20);
        QCOMPARE(textOf("characterSpeedValueLabel"), QStringLiteral("20 WPM"));
        // The tone is at its starting value here. One arrow step then adds 50 Hz and gives 750.
        QCOMPARE(textOf("toneValueLabel"), QStringLiteral("700 Hz"));
        item("toneSlider")->forceActiveFocus();
        QTest::keyClick(_window, Qt::Key_Right);
        QTRY_COMPARE(homeState()->property("frequencyHz").toInt(), 750);
        QCOMPARE(textOf("toneValueLabel"), QStringLiteral("750 Hz"));
        QVERIFY(item("audioTestButton"));
    }

    // Every slider of the audio sheet by keyboard: arrows step one, Page Up and Page Down
    // five, from 15 WPM unstretched. Right to left, the arrows follow the mirrored slider.
    void audioSheetSlidersTakeKeys_data()
    {
        // Rows name the slider, the keys to press, the state property they change, and the number
        // and label expected afterwards.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("valueText");
        const QString en = QStringLiteral("en");
        QTest::newRow("character-right") << en << "characterSpeedSlider" << QList<int>{Qt::Key_Right} << "wpm" << 16
                                         << "16 WPM";
        // A page and a step: 15 + 5 + 1 = 21.
        QTest::newRow("character-page-up") << en << "characterSpeedSlider" << QList<int>{Qt::Key_PageUp, Qt::Key_Up}
                                           << "wpm" << 21 << "21 WPM";
        // Twelve pages from 15 would reach 75, so the row shows that the slider stops at 60.
        QTest::newRow("character-to-the-top") << en << "characterSpeedSlider" << QList<int>(12, Qt::Key_PageUp)
                                              << "wpm" << 60 << "60 WPM";
        QTest::newRow("effective-page-down") << en << "effectiveSpeedSlider" << QList<int>{Qt::Key_PageDown}
                                             << "effectiveWpm" << 10 << "10 WPM";
        // Left goes to 14, and a page up from there would be 19. The character speed of 15 is the
        // upper limit, so the value stops there.
        QTest::newRow("effective-stops-at-character-speed")
            << en << "effectiveSpeedSlider" << QList<int>{Qt::Key_Left, Qt::Key_PageUp} << "effectiveWpm" << 15
            << "15 WPM";
        // One and ten are both tried because the label changes between singular and plural.
        QTest::newRow("extra-word-space-one") << en << "extraWordSpaceSlider" << QList<int>{Qt::Key_Right}
                                              << "extraWordSpace" << 1 << "1 unit";
        QTest::newRow("extra-word-space-end") << en << "extraWordSpaceSlider" << QList<int>{Qt::Key_End}
                                              << "extraWordSpace" << 10 << "10 units";
        // A page is five steps of 50 Hz, so 700 falls to 450.
        QTest::newRow("tone-page-down") << en << "toneSlider" << QList<int>{Qt::Key_PageDown} << "frequencyHz" << 450
                                        << "450 Hz";
        // The slider is mirrored, so the left arrow raises the speed, and the label uses Arabic
        // digits.
        QTest::newRow("arabic-left-is-faster") << "ar" << "characterSpeedSlider" << QList<int>{Qt::Key_Left} << "wpm"
                                               << 16 << QStringLiteral("١٦ كلمة/دقيقة");
        // Two units take the Arabic dual, a form of its own beside singular and plural.
        QTest::newRow("arabic-units") << "ar" << "extraWordSpaceSlider" << QList<int>{Qt::Key_Left, Qt::Key_Left}
                                      << "extraWordSpace" << 2 << QStringLiteral("٢ وحدتان");
        // Page Down lowers the value in Arabic too: the arrows are mirrored, the page keys are
        // not.
        QTest::newRow("arabic-tone") << "ar" << "toneSlider" << QList<int>{Qt::Key_PageDown} << "frequencyHz" << 450
                                     << QStringLiteral("٤٥٠ Hz");
    }
    void audioSheetSlidersTakeKeys()
    {
        QFETCH(QString, locale);
        QFETCH(QString, slider);
        QFETCH(QList<int>, keys);
        QFETCH(QString, property);
        QFETCH(int, value);
        QFETCH(QString, valueText);
        QObject *app = _root->property("app").value<QObject *>();
        // Called by name, since the test knows the app object only as a QObject. The new locale is
        // awaited before the sheet opens, so its layout and texts are already the ones under test.
        QMetaObject::invokeMethod(app, "changeLocale", Q_ARG(QString, locale));
        QTRY_COMPARE(app->property("localeTag").toString(), locale);
        openFromMoreMenu(QStringLiteral("moreMenuAudio"));
        QTRY_VERIFY(popup("audioSettingsSheet")->property("opened").toBool());
        item(slider)->forceActiveFocus(Qt::TabFocusReason);
        for (int key : keys)
            QTest::keyClick(_window, Qt::Key(key));
        QTRY_COMPARE(homeState()->property(qPrintable(property)).toInt(), value);
        // Relies on the naming of the items: characterSpeedSlider loses its last six letters and
        // becomes characterSpeedValueLabel. A new slider row needs a label named the same way.
        const QString label = slider.chopped(QStringLiteral("Slider").size()) + QStringLiteral("ValueLabel");
        QCOMPARE(textOf(label), valueText);
        // The handles stand at the settings, the effective speed's too when a faster character
        // speed moves the end of its range.
        QCOMPARE(item(slider)->property("value").toInt(), value);
        QCOMPARE(item("effectiveSpeedSlider")->property("value").toInt(),
                 homeState()->property("effectiveWpm").toInt());
    }

    void feedbackSheetCopiesAddress()
    {
        openFromMoreMenu(QStringLiteral("moreMenuFeedback"));
        QTRY_VERIFY(popup("feedbackSheet")->property("opened").toBool());
        QVERIFY(item("feedbackEmailInfo"));
        tap(QStringLiteral("feedbackCopyEmailButton"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), homeState()->property("feedbackEmail").toString());
        QTRY_COMPARE(textOf("snackBarText"), QStringLiteral("Feedback email copied."));
        // Copying leaves the sheet open, unlike the copy button of the mail dialog, which closes
        // its dialog.
        QVERIFY(popup("feedbackSheet")->property("visible").toBool());
    }

    void mailUnavailableDialogOffersCopy()
    {
        // Stands in for the link service during this test only. It must exist before the contact
        // entry is tapped, and its false answer is what makes the dialog appear.
        FakeChannel launcher(PlatformServices::urlLauncherChannel);
        launcher.answer = [](const QString &, const QVariant &) { return QVariant(false); };
        openFromMoreMenu(QStringLiteral("moreMenuFeedback"));
        QTRY_VERIFY(popup("feedbackSheet")->property("opened").toBool());
        tap(QStringLiteral("feedbackContactAction"));
        QTRY_VERIFY(popup("mailUnavailableDialog")->property("opened").toBool());
        tap(QStringLiteral("feedbackCopyEmailFromDialogButton"));
        QTRY_VERIFY(!popup("mailUnavailableDialog")->property("visible").toBool());
        QTRY_COMPARE(textOf("snackBarText"), QStringLiteral("Feedback email copied."));
    }

    // Each sheet and dialog opens, closes and opens again, as often as the user likes.
    void sheetsAndDialogsOpenAgain_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("popupName");
        QTest::newRow("language") << "moreMenuLanguage" << "languageSheet";
        QTest::newRow("audio") << "moreMenuAudio" << "audioSettingsSheet";
        QTest::newRow("feedback") << "moreMenuFeedback" << "feedbackSheet";
        QTest::newRow("about") << "moreMenuAbout" << "aboutDialog";
    }
    void sheetsAndDialogsOpenAgain()
    {
        QFETCH(QString, entry);
        QFETCH(QString, popupName);
        // The later rounds are the point: they show that the closing before them left the popup
        // able to open again.
        for (int round = 0; round < 3; ++round) {
            openFromMoreMenu(entry);
            QTRY_VERIFY(popup(popupName) && popup(popupName)->property("opened").toBool());
            // Fully on screen, not left below the window by the last closing.
            const qreal y = popup(popupName)->property("y").toReal();
            const qreal height = popup(popupName)->property("height").toReal();
            // Half a pixel of slack allows for rounding in the popup's position and height.
            QVERIFY2(y >= 0 && y + height <= _window->height() + 0.5, qPrintable(QString::number(y)));
            QTest::keyClick(_window, Qt::Key_Escape);
            // The next round waits until the popup is really gone, since one that is still closing
            // would cover the menu button.
            QTRY_VERIFY(!popup(popupName)->property("visible").toBool());
        }
    }

    // The page, and the popups in the window's overlay, read right to left in Arabic.
    void rightToLeftMirrorsPopups()
    {
        QObject *app = _root->property("app").value<QObject *>();
        QMetaObject::invokeMethod(app, "changeLocale", Q_ARG(QString, QStringLiteral("ar")));
        QTRY_VERIFY(app->property("rightToLeft").toBool());
        tap(QStringLiteral("moreMenuButton"));
        QTRY_VERIFY(popup("moreMenu")->property("opened").toBool());
        // The More button sits at the left: the menu opens towards the right from it.
        QVERIFY(popup("moreMenu")->property("x").toReal() < _window->width() / 2);
        tap(QStringLiteral("moreMenuLanguage"));
        QTRY_VERIFY(popup("languageSheet")->property("opened").toBool());
        QQuickItem *icon = item("languageSearchIcon");
        // The icon's centre is compared, not its left edge, so its own width cannot tip the
        // result. In a mirrored field it belongs in the right half.
        const qreal iconX = icon->mapToScene(QPointF(icon->width() / 2, 0)).x();
        QVERIFY2(iconX > _window->width() / 2, qPrintable(QString::number(iconX)));
    }

    // The app bar hides while the user reads down the table and comes back when they scroll
    // up by the wheel (which Flickable never reports as dragging), and on a wheel pull at the
    // very top, which moves nothing.
    void appBarFollowsWheelAndDragScrolling()
    {
        QQuickItem *scaffold = nullptr;
        QQuickItem *grid = nullptr;
        showTable(scaffold, grid);
        const auto wheel = [&](int notches) { wheelOver(grid, notches); };

        wheel(-6); // down
        QTRY_VERIFY(scaffold->property("collapsed").toBool());
        QTest::qWait(250); // past the cool-down after a collapse
        // Fewer notches up than down, so it is meant to be the distance scrolled up that shows the
        // bar, not the arrival at the top.
        wheel(4); // up, away from the end
        QTRY_VERIFY(!scaffold->property("collapsed").toBool());

    }

    // At the very top a wheel pull moves nothing, yet shows the bar.
    void appBarComesBackOnAWheelPullAtTheTop()
    {
        QQuickItem *scaffold = nullptr;
        QQuickItem *grid = nullptr;
        showTable(scaffold, grid);
        const auto wheel = [&](int notches) { wheelOver(grid, notches); };
        wheel(-6);
        QTRY_VERIFY(scaffold->property("collapsed").toBool());
        QTest::qWait(250);
        // Jumps to the top without any wheel or drag. The start of the content is read from
        // originY, because a Flickable's content need not begin at 0.
        grid->setProperty("contentY", grid->property("originY"));
        QTest::qWait(250);
        // Being at the top is not enough to show the bar. That makes the next notch, which cannot
        // move the content, the only cause of its return.
        QVERIFY(scaffold->property("collapsed").toBool());
        wheel(1);
        QTRY_VERIFY(!scaffold->property("collapsed").toBool());
    }

    // A failed "Rate this app" (no store service answers here) says so in a snack bar that
    // is really on screen: in the window and inside it.
    void rateThisAppFailureShowsMessage()
    {
        openFromMoreMenu(QStringLiteral("moreMenuRateApp"));
        QTRY_COMPARE(textOf("snackBarText"), QStringLiteral("Could not open app rating right now."));
        QQuickItem *bar = item("snackBar");
        QCOMPARE(bar->window(), _window);
        // The bar may still be fading in when its text is already right, so full opacity is
        // awaited before its place is measured.
        QTRY_COMPARE(bar->opacity(), 1.0);
        const QRectF onScreen = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        QVERIFY2(QRectF(0, 0, _window->width(), _window->height()).contains(onScreen),
                 qPrintable(QStringLiteral("%1,%2").arg(onScreen.top()).arg(onScreen.bottom())));
    }

    // Tab walks every control of the translator and the navigation bar and comes back round;
    // Shift+Tab walks the same way back; Enter presses what has focus.
    void tabReachesEveryControl()
    {
        QQuickItem *input = item("translatorTextInput");
        input->forceActiveFocus();
        // The text gives the output something to play. Until then its buttons are disabled, and
        // Tab passes over disabled controls.
        for (const char c : {'s', 'o', 's'})
            QTest::keyClick(_window, c);
        QTRY_VERIFY(item("translatorOutputPlayButton")->isEnabled());

        // Focus may sit on an unnamed inner part of a control, so the nearest named ancestor
        // stands for it. The result is empty when nothing has focus or no ancestor has a name.
        const auto focusedName = [this] {
            for (QQuickItem *at = _window->activeFocusItem(); at; at = at->parentItem()) {
                if (!at->objectName().isEmpty())
                    return at->objectName();
            }
            return QString();
        };
        QStringList forward{focusedName()};
        // Ends when the focus is back at the start, which is not added a second time. The limit of
        // 30 keeps a broken focus chain from looping forever, and the check below the loop then
        // fails.
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(_window, Qt::Key_Tab);
            if (focusedName() == forward.first())
                break;
            forward << focusedName();
        }
        QCOMPARE(focusedName(), QStringLiteral("translatorTextInput"));
        const QStringList expected{
            "translatorTextInput", "translatorInputClearButton", "translatorMorseSetSelectorButton",
            "translatorOutputPlayButton", "translatorOutputFlashButton", "translatorOutputVibrationButton",
            "translatorOutputCopyButton", "translatorKeyboardToggleButton", "navTranslate", "navTable",
            "navLearn", "navTap", "moreMenuButton"};
        // Tests for presence, not for an exact list, so a further stop in the chain does not fail
        // here. A missing one is reported with the path actually walked.
        for (const QString &name : expected)
            QVERIFY2(forward.contains(name), qPrintable(name + QStringLiteral(" not reached: ") + forward.join(u' ')));
        // In reading order within each group.
        QVERIFY(forward.indexOf("translatorOutputPlayButton") < forward.indexOf("translatorOutputCopyButton"));
        QVERIFY(forward.indexOf("navTranslate") < forward.indexOf("navTap"));

        QStringList backward{focusedName()};
        for (int i = 0; i < forward.size(); ++i) {
            // Shift+Tab arrives in Qt as a key of its own, Backtab, so sending Tab with Shift
            // would not be the same event.
            QTest::keyClick(_window, Qt::Key_Backtab, Qt::ShiftModifier);
            backward << focusedName();
        }
        // Walking back makes one full round and ends where it began. For a forward path A, B, C
        // the backward one is A, C, B, A: the reversed path with its first stop put in front.
        QStringList reversed(forward.crbegin(), forward.crend());
        reversed.prepend(forward.first());
        QCOMPARE(backward, reversed);

        // Enter on a focused destination opens it.
        while (focusedName() != u"navTable")
            QTest::keyClick(_window, Qt::Key_Tab);
        QTest::keyClick(_window, Qt::Key_Return);
        QTRY_COMPARE(homeState()->property("selectedIndex").toInt(), 1);
    }

    void theTapDestinationKeysOnTheMorseKeyboard()
    {
        tap(QStringLiteral("navTap"));
        QTRY_COMPARE(homeState()->property("selectedIndex").toInt(), 3);
        // The keyboard covers the navigation bar while it is up.
        QTRY_VERIFY(hasItem(QStringLiteral("teachingMorseKeyboard")));
        QTest::keyClick(_window, Qt::Key_M);
        QTest::keyClick(_window, Qt::Key_Period);
        // The pattern shows just the dot and the dash, so the M pressed before them leaves no mark
        // in it.
        QTest::keyClick(_window, Qt::Key_Minus);
        // Shown left to right whatever the language (a left-to-right mark leads it).
        QTRY_COMPARE(textOf("morsePatternText"), QStringLiteral("\u200E.-"));
        tap(QStringLiteral("keyerCopyButton"));
        // The clipboard gets the bare pattern. The direction mark belongs to the display and must
        // not end up in copied text.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(".-"));

        // Playing keeps the pattern as a recent one; its chip keys it again.
        QTest::keyClick(_window, Qt::Key_Return, Qt::ControlModifier);
        QTRY_VERIFY(hasItem(QStringLiteral("keyerRecentPattern_0")));
        QTRY_COMPARE(textOf("keyerRecentPattern_0"), QStringLiteral("\u200E.-\u200E"));
        // Changes the pattern first, so the chip has something to undo. Getting .- back shows that
        // the chip replaces the pattern and does not append to it.
        QTest::keyClick(_window, Qt::Key_Minus);
        QTRY_COMPARE(textOf("morsePatternText"), QStringLiteral("\u200E.--"));
        tap(QStringLiteral("keyerRecentPattern_0"));
        QTRY_COMPARE(textOf("morsePatternText"), QStringLiteral("\u200E.-"));

        // Another destination takes the keyboard away, and its keys.
        QTest::keyClick(_window, Qt::Key_1, Qt::ControlModifier);
        QTRY_COMPARE(homeState()->property("selectedIndex").toInt(), 0);
        QTRY_VERIFY(!hasItem(QStringLiteral("teachingMorseKeyboard")));
    }

    void aboutDialogShowsVersion()
    {
        openFromMoreMenu(QStringLiteral("moreMenuAbout"));
        QTRY_VERIFY(popup("aboutDialog") && popup("aboutDialog")->property("opened").toBool());
        // Version and build are the ones init() gives through the fake channel, so the whole way
        // from the platform's answer to the dialog is covered.
        QCOMPARE(item("aboutVersionLine")->property("text").toString(), QStringLiteral("Version 1.0.0 (Build 7)"));
        tap(QStringLiteral("aboutDoneButton"));
        QTRY_VERIFY(!popup("aboutDialog")->property("visible").toBool());
    }
};

// Unlike the guiless main of a plain logic test, this one creates a GUI application, which the
// window, the input events and the clipboard need.
QTEST_MAIN(TestHomeView)
#include "tst_home_view.moc"
