/*
 * Checks that the app info plugin answers getAll over its method channel with the expected
 * version, build number and name, and that the channel has no handler once the plugin object is
 * destroyed.
 */
#include "app_info_plugin.h"

#include "engine/task_wait.h"

#include <QTest>
#include <QVariantMap>

using namespace zavrin;
using zavrin::host::AppInfoPlugin;

class TestAppInfoPlugin : public QObject {
    Q_OBJECT

private slots:
    void versionAndBuildComeFromTheBuild()
    {
        AppInfoPlugin plugin;
        const QVariantMap info =
            waitForTask(MethodChannel(AppInfoPlugin::channelName).invokeMethod(u"getAll"_qs)).toMap();
        QCOMPARE(info.value(u"version"_qs).toString(), QStringLiteral(EXPECTED_VERSION));
        QCOMPARE(info.value(u"buildNumber"_qs).toString(), QStringLiteral(EXPECTED_BUILD_NUMBER));
        QCOMPARE(info.value(u"appName"_qs).toString(), QStringLiteral("Zavrin"));
    }

    void goneWithThePlugin()
    {
        { AppInfoPlugin plugin; }
        // The inner block has already destroyed the plugin, so its channel must be unregistered
        // and the call throws.
        QVERIFY_THROWS_EXCEPTION(MissingPluginException,
                                 waitForTask(MethodChannel(AppInfoPlugin::channelName).invokeMethod(u"getAll"_qs)));
    }
};

QTEST_GUILESS_MAIN(TestAppInfoPlugin)
#include "tst_app_info_plugin.moc"
