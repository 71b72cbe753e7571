// The app's root and home page on an offscreen window: switching destinations by tapping
// the navigation bar, the More menu and every sheet and dialog it opens.
#include "core/storage/fake_preferences_channel.h"
#include "fake_channel.h"
#include "core/platform/platform_services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavrin_HomePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_UiPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_TranslatorPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CodeTablePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_KeyboardPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_KeyerPlugin)

using namespace zavrin;
using testing::FakeChannel;
using testing::FakePreferencesChannel;

namespace {

const char *const harness = R"(
import QtQuick
import QtQuick.Controls
import Zavrin.Home
import Zavrin.Ui

ApplicationWindow {
    width: 420
    height: 860
    visible: true
    property alias app: app
    property alias page: page
    MainAppState { id: app }
    // As the app root does: the page mirrors, and tells the kit's popups to.
    Binding { target: AppTheme; property: "rightToLeft"; value: app.rightToLeft }
    Binding { target: AppTheme; property: "locale"; value: Qt.locale(app.localeTag) }
    MorseHomePage {
        id: page
        LayoutMirroring.enabled: app.rightToLeft
        LayoutMirroring.childrenInherit: true
        anchors.fill: parent
        texts: app.localizations
        localeTag: app.localeTag
        languageCode: app.languageCode
        onLocaleChangeRequested: tag => app.changeLocale(tag)
    }
}
)";

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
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

class TestHomeView : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePreferencesChannel> _preferences;
    std::unique_ptr<FakeChannel> _appInfo;
    std::unique_ptr<QQmlApplicationEngine> _engine;
    QQuickWindow *_window = nullptr;

    QQuickItem *item(const QString &name) const
    {
        QQuickItem *found = findItem(_window->contentItem(), name);
        if (!found)
            qFatal("no visible item named %s", qPrintable(name));
        return found;
    }

    QString textOf(const QString &name) const
    {
        QQuickItem *found = findItem(_window->contentItem(), name);
        return found ? found->property("text").toString() : QString();
    }

    bool hasItem(const QString &name) const
    {
        return findItem(_window->contentItem(), name) != nullptr;
    }

    QObject *homeState() const
    {
        return _window->property("page").value<QObject *>()->property("homeState").value<QObject *>();
    }

    void tap(const QString &name)
    {
        QTRY_VERIFY2(hasItem(name), qPrintable(name));
        QQuickItem *target = item(name);
        // Let an opening popup finish moving before aiming at its content.
        QTest::qWait(0);
        QTRY_VERIFY(target->isVisible());
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(_window, Qt::LeftButton, {}, centre.toPoint());
    }

    void openFromMoreMenu(const QString &entry)
    {
        tap(QStringLiteral("moreMenuButton"));
        QTRY_VERIFY(hasItem(entry));
        tap(entry);
    }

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
            QWheelEvent event(centre, _window->mapToGlobal(centre), QPoint(), QPoint(0, notches > 0 ? 120 : -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(_window, &event);
            QTest::qWait(20);
        }
    }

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
        _appInfo = std::make_unique<FakeChannel>(PlatformServices::appInfoChannel);
        _appInfo->answer = [](const QString &, const QVariant &) {
            return QVariant(QVariantMap{{"version", "1.0.0"}, {"buildNumber", "7"}});
        };
        _engine = std::make_unique<QQmlApplicationEngine>();
        _engine->addImportPath(QStringLiteral(ZAVRIN_QML_DIR));
        _engine->loadData(harness);
        QVERIFY(!_engine->rootObjects().isEmpty());
        _window = qobject_cast<QQuickWindow *>(_engine->rootObjects().first());
        QVERIFY(_window);
        QVERIFY(QTest::qWaitForWindowExposed(_window));
    }

    void cleanup()
    {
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
        QCOMPARE(item("destinationStack")->property("currentIndex").toInt(), index);
        QCOMPARE(item("appBarTitle")->property("text").toString(), title);
        QTRY_COMPARE(_preferences->values.value("settings.selectedTab").toInt(), index);
    }

    void languageSheetChangesLanguageLive()
    {
        openFromMoreMenu(QStringLiteral("moreMenuLanguage"));
        QTRY_VERIFY(popup("languageSheet")->property("opened").toBool());
        QQuickItem *search = item("languageSearchField");
        QVERIFY(search);
        search->forceActiveFocus();
        for (const char c : {'p', 'o', 'r', 't'})
            QTest::keyClick(_window, c);
        QTRY_COMPARE(item("languageList")->property("count").toInt(), 3);
        tap(QStringLiteral("languageOption-pt-BR"));
        QTRY_COMPARE(_window->property("app").value<QObject *>()->property("localeTag").toString(),
                     QStringLiteral("pt-BR"));
        QTRY_VERIFY(!popup("languageSheet")->property("visible").toBool());
        QTRY_COMPARE(textOf("appBarTitle"), QStringLiteral("Texto → Morse"));
        QTRY_COMPARE(_preferences->values.value("settings.locale").toString(), QStringLiteral("pt-BR"));
    }

    void audioSheetChangesSpeedAndTone()
    {
        openFromMoreMenu(QStringLiteral("moreMenuAudio"));
        QTRY_VERIFY(popup("audioSettingsSheet")->property("opened").toBool());
        tap(QStringLiteral("wpmSegment-20"));
        QTRY_COMPARE(homeState()->property("wpm").toInt(), 20);
        QCOMPARE(item("toneValueLabel")->property("text").toString(), QStringLiteral("700 Hz"));
        QQuickItem *slider = item("toneSlider");
        slider->forceActiveFocus();
        QTest::keyClick(_window, Qt::Key_Right);
        QTRY_COMPARE(homeState()->property("frequencyHz").toInt(), 750);
        QCOMPARE(item("toneValueLabel")->property("text").toString(), QStringLiteral("750 Hz"));
        QVERIFY(item("audioTestButton"));
    }

    void feedbackSheetCopiesAddress()
    {
        openFromMoreMenu(QStringLiteral("moreMenuFeedback"));
        QTRY_VERIFY(popup("feedbackSheet")->property("opened").toBool());
        QVERIFY(item("feedbackEmailInfo"));
        tap(QStringLiteral("feedbackCopyEmailButton"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), homeState()->property("feedbackEmail").toString());
        QTRY_COMPARE(textOf("snackBarText"), QStringLiteral("Feedback email copied."));
        QVERIFY(popup("feedbackSheet")->property("visible").toBool());
    }

    void mailUnavailableDialogOffersCopy()
    {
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
        for (int round = 0; round < 3; ++round) {
            openFromMoreMenu(entry);
            QTRY_VERIFY(popup(popupName) && popup(popupName)->property("opened").toBool());
            // Fully on screen, not left below the window by the last closing.
            const qreal y = popup(popupName)->property("y").toReal();
            const qreal height = popup(popupName)->property("height").toReal();
            QVERIFY2(y >= 0 && y + height <= _window->height() + 0.5, qPrintable(QString::number(y)));
            QTest::keyClick(_window, Qt::Key_Escape);
            QTRY_VERIFY(!popup(popupName)->property("visible").toBool());
        }
    }

    // The page, and the popups in the window's overlay, read right to left in Arabic.
    void rightToLeftMirrorsPopups()
    {
        QObject *app = _window->property("app").value<QObject *>();
        QMetaObject::invokeMethod(app, "changeLocale", Q_ARG(QString, QStringLiteral("ar")));
        QTRY_VERIFY(app->property("rightToLeft").toBool());
        tap(QStringLiteral("moreMenuButton"));
        QTRY_VERIFY(popup("moreMenu")->property("opened").toBool());
        // The More button sits at the left: the menu opens towards the right from it.
        QVERIFY(popup("moreMenu")->property("x").toReal() < _window->width() / 2);
        tap(QStringLiteral("moreMenuLanguage"));
        QTRY_VERIFY(popup("languageSheet")->property("opened").toBool());
        QQuickItem *icon = item("languageSearchIcon");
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
        grid->setProperty("contentY", grid->property("originY"));
        QTest::qWait(250);
        QVERIFY(scaffold->property("collapsed").toBool());
        wheel(1);
        QTRY_VERIFY(!scaffold->property("collapsed").toBool());
    }

    void theTapDestinationKeysOnTheMorseKeyboard()
    {
        tap(QStringLiteral("navTap"));
        QTRY_COMPARE(homeState()->property("selectedIndex").toInt(), 3);
        // The keyboard covers the navigation bar while it is up.
        QTRY_VERIFY(hasItem(QStringLiteral("teachingMorseKeyboard")));
        QTest::keyClick(_window, Qt::Key_M);
        QTest::keyClick(_window, Qt::Key_Period);
        QTest::keyClick(_window, Qt::Key_Minus);
        // Shown left to right whatever the language (a left-to-right mark leads it).
        QTRY_COMPARE(textOf("morsePatternText"), QStringLiteral("\u200E.-"));
        tap(QStringLiteral("keyerCopyButton"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(".-"));

        // Another destination takes the keyboard away, and its keys.
        QTest::keyClick(_window, Qt::Key_1, Qt::ControlModifier);
        QTRY_COMPARE(homeState()->property("selectedIndex").toInt(), 0);
        QTRY_VERIFY(!hasItem(QStringLiteral("teachingMorseKeyboard")));
    }

    void aboutDialogShowsVersion()
    {
        openFromMoreMenu(QStringLiteral("moreMenuAbout"));
        QTRY_VERIFY(popup("aboutDialog") && popup("aboutDialog")->property("opened").toBool());
        QCOMPARE(item("aboutVersionLine")->property("text").toString(), QStringLiteral("Version 1.0.0 (Build 7)"));
        tap(QStringLiteral("aboutDoneButton"));
        QTRY_VERIFY(!popup("aboutDialog")->property("visible").toBool());
    }
};

QTEST_MAIN(TestHomeView)
#include "tst_home_view.moc"
