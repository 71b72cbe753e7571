// The real root view in a window, as the host shows it: on a dark desktop (the theme
// variable unset) the page and every popup in the window's overlay are dark; Ctrl+Q asks the
// engine to quit, once.

#include "core/platform/platform_services.h"
#include "core/storage/fake_preferences_channel.h"
#include "fake_channel.h"
#include "shown_items.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace zavrin;
using testing::FakeChannel;
using testing::FakePreferencesChannel;

namespace {

// What a dark desktop's platform theme gives the application: light text on a dark window.
QPalette darkDesktopPalette()
{
    QPalette palette;
    // Window and Base are 36 and 30 out of 255 per channel, against text at 255. Roles not set
    // here keep their default values.
    palette.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    palette.setColor(QPalette::WindowText, QColor(0xff, 0xff, 0xff));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::Text, QColor(0xff, 0xff, 0xff));
    return palette;
}

} // namespace

class TestAppRootView : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePreferencesChannel> _preferences;
    std::unique_ptr<FakeChannel> _appInfo;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickView> _view;
    // Reads attached Material properties by name; its context imports the Material style.
    std::unique_ptr<QObject> _materialReader;

    // An attached property is not an ordinary property of the object, so QObject::property() would
    // not find it. QQmlProperty resolves the Material prefix through the imports of the context it
    // is given.
    QVariant material(QObject *object, const char *property) const
    {
        return QQmlProperty(object, QStringLiteral("Material.") + QLatin1String(property),
                            qmlContext(_materialReader.get()))
            .read();
    }

    // Needs both the theme value and a light text colour, on a lightness scale of 0 to 255: white
    // gives 255 and passes, black gives 0 and fails. If the theme cannot be read, the empty
    // variant converts to 0, so the object counts as not dark.
    bool isDark(QObject *object) const
    {
        // Material.Dark; the foreground (text) light.
        return material(object, "theme").toInt() == 1
            && material(object, "foreground").value<QColor>().lightness() > 160;
    }

    void tap(const QString &name)
    {
        QQuickItem *target = nullptr;
        QTRY_VERIFY2((target = testing::findShownItem(_view.get(), name)), qPrintable(name));
        // Let an opening popup finish moving before aiming at its content.
        QTest::qWait(0);
        // The click goes to the window, not to the item, so the centre must be in scene
        // coordinates: an item of 48 by 48 at (10, 20) is clicked at (34, 44).
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(_view.get(), Qt::LeftButton, {}, centre.toPoint());
    }

private slots:
    void initTestCase()
    {
        // If set, this variable would choose the theme in place of the desktop palette. It has to
        // go before the first engine loads the Material style.
        qunsetenv("QT_QUICK_CONTROLS_MATERIAL_THEME");
        QGuiApplication::setPalette(darkDesktopPalette());
    }

    void init()
    {
        // The fakes are registered before any application QML is created, so calls made during
        // creation already find an answer.
        _preferences = std::make_unique<FakePreferencesChannel>(
            QVariantMap{{"onboarding.welcomeFeedbackPromptShown", true}, {"settings.locale", "en"}});
        _appInfo = std::make_unique<FakeChannel>(PlatformServices::appInfoChannel);
        _appInfo->answer = [](const QString &, const QVariant &) {
            return QVariant(QVariantMap{{"version", "1.0.0"}, {"buildNumber", "7"}});
        };
        _engine = std::make_unique<QQmlEngine>();
        _engine->addImportPath(QStringLiteral(QML_IMPORT_DIR));
        QQmlComponent reader(_engine.get());
        reader.setData("import QtQml\nimport QtQuick.Controls.Material\nQtObject {}", QUrl(QStringLiteral("qrc:/reader.qml")));
        _materialReader.reset(reader.create());
        QVERIFY2(_materialReader, qPrintable(reader.errorString()));

        _view = std::make_unique<QQuickView>(_engine.get(), nullptr);
        // The root follows the window, so the resize below lays the page out at 420 by 860.
        _view->setResizeMode(QQuickView::SizeRootObjectToView);
        QQmlComponent component(_engine.get());
        component.setData("import Zavrin.App\nAppRoot {}", QUrl::fromLocalFile(QStringLiteral(QML_IMPORT_DIR "/root-test.qml")));
        QObject *root = component.create();
        QVERIFY2(root, qPrintable(component.errorString()));
        // The view takes over the root object, which is why it is held by a plain pointer here.
        _view->setContent(QUrl(), &component, root);
        _view->resize(420, 860);
        _view->show();
        QVERIFY(QTest::qWaitForWindowExposed(_view.get()));
    }

    void cleanup()
    {
        // The order matters: the view and the reader use the engine and go before it, and the
        // fakes go last so that a call made during teardown is still answered.
        _view.reset();
        _materialReader.reset();
        _engine.reset();
        _appInfo.reset();
        _preferences.reset();
    }

    void aDarkDesktopDarkensThePopups_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QString>("inside");
        QTest::newRow("more-menu") << QStringList{"moreMenuButton"} << "moreMenuLanguage";
        // The taps run in order: the first opens the menu, the second chooses its language entry,
        // and the search field is then expected in the sheet.
        QTest::newRow("sheet") << QStringList{"moreMenuButton", "moreMenuLanguage"} << "languageSearchField";
        QTest::newRow("dialog") << QStringList{"moreMenuButton", "moreMenuAbout"} << "aboutDoneButton";
        QTest::newRow("code-set-picker") << QStringList{"translatorMorseSetSelectorButton"}
                                         << "translatorMorseSetPickerTitle";
    }

    // Popups live in the window's overlay, not inside the page, so a dark page does not prove a
    // dark popup. The page is checked first, which tells the two failures apart.
    void aDarkDesktopDarkensThePopups()
    {
        QFETCH(QStringList, taps);
        QFETCH(QString, inside);
        auto *root = _view->rootObject();
        QVERIFY(isDark(root));
        for (const QString &name : taps)
            tap(name);
        QQuickItem *item = nullptr;
        QTRY_VERIFY2((item = testing::findShownItem(_view.get(), inside)), qPrintable(inside));
        QVERIFY(isDark(item));
    }

    void ctrlQAsksToQuitOnce()
    {
        // The spy must be connected before the key press. It only records the signal, and the
        // exact count fails both when the shortcut is ignored and when two handlers react to it.
        QSignalSpy quit(_engine.get(), &QQmlEngine::quit);
        QTest::keyClick(_view.get(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(quit.size(), 1);
    }
};

QTEST_MAIN(TestAppRootView)
#include "tst_app_root_view.moc"
