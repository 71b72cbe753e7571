#include "url_launcher_plugin.h"

#include "engine/task_wait.h"

#include <QDesktopServices>
#include <QtTest>

using namespace zavrin;
using zavrin::host::UrlLauncherPlugin;

// Stands in for the desktop's handler of one URL scheme.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestUrlLauncherPlugin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QDesktopServices::setUrlHandler(u"zavrintest"_qs, &_catcher, "open"); }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(u"zavrintest"_qs); }

    void launches_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("handled-scheme") << u"zavrintest://feedback?subject=Bug%20report"_qs << true;
        QTest::newRow("no-scheme") << u"feedback@example.com"_qs << false;
        QTest::newRow("malformed") << u"zavrintest://ho st/%zz"_qs << false;
        QTest::newRow("empty") << QString() << false;
    }
    void launches()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        UrlLauncherPlugin plugin;
        _catcher.opened.clear();
        const QVariant answer = waitForTask(
            MethodChannel(UrlLauncherPlugin::channelName).invokeMethod(u"launch"_qs, QVariantMap{{u"url"_qs, url}}));
        QCOMPARE(answer, QVariant(opened));
        QCOMPARE(_catcher.opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(_catcher.opened.first(), QUrl(url));
    }

    void unknownMethodFails()
    {
        UrlLauncherPlugin plugin;
        QVERIFY_THROWS_EXCEPTION(PlatformException,
                                 waitForTask(MethodChannel(UrlLauncherPlugin::channelName).invokeMethod(u"canLaunch"_qs)));
    }

private:
    UrlCatcher _catcher;
};

QTEST_MAIN(TestUrlLauncherPlugin)
#include "tst_url_launcher_plugin.moc"
