/*
 * Registers the host's generated list of plugins and checks the result from the outside: the names
 * and their order, which channels have a handler, and how two device features answer. A registry
 * holds the plugins for as long as it lives, so each test makes its own, and its end must leave
 * the channels without handlers.
 */
#include "generated_plugin_registrant.h"

#include "engine/method_channel.h"
#include "engine/task_wait.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zavrin;
using namespace zavrin::host;

class TestPluginRegistry : public QObject {
    Q_OBJECT

private slots:
    void registersInOrder()
    {
        PluginRegistry registry;
        registerGeneratedPlugins(registry);
        // Compares the whole list: a plugin that is added, dropped or moved fails here until this
        // list is changed too.
        QCOMPARE(registry.registeredNames(),
                 (QStringList{u"AudioPlayerPlugin"_qs, u"CrashReportingCorePlugin"_qs, u"CrashReportingPlugin"_qs,
                              u"StoreReviewPlugin"_qs, u"AppInfoPlugin"_qs, u"PreferencesPlugin"_qs,
                              u"UrlLauncherPlugin"_qs, u"ScreenLampPlugin"_qs}));
    }

    void channelsAnsweredWhileRegistered_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<bool>("handled");
        QTest::newRow("audio") << u"zavrin/audio_player"_qs << true;
        QTest::newRow("crash-core") << u"zavrin/crash_reporting_core"_qs << true;
        QTest::newRow("crash") << u"zavrin/crash_reporting"_qs << true;
        QTest::newRow("store-review") << u"zavrin/store_review"_qs << true;
        QTest::newRow("app-info") << u"zavrin/app_info"_qs << true;
        QTest::newRow("preferences") << u"zavrin/preferences"_qs << true;
        QTest::newRow("url-launcher") << u"zavrin/url_launcher"_qs << true;
        // The one channel expected to have no handler even while the plugins are registered.
        QTest::newRow("vibration") << u"app.orvel.kelvane/vibration"_qs << false;
        QTest::newRow("screen-lamp") << u"zavrin/phone_torch"_qs << true;
    }
    void channelsAnsweredWhileRegistered()
    {
        QFETCH(QString, channel);
        QFETCH(bool, handled);
        {
            PluginRegistry registry;
            registerGeneratedPlugins(registry);
            QCOMPARE(MethodChannel(channel).hasMethodCallHandler(), handled);
        }
        // The registry went out of scope with the block above, and its handlers must have gone
        // with it; a handler left behind would also disturb later tests.
        QVERIFY(!MethodChannel(channel).hasMethodCallHandler());
    }

    // A computer has a lamp on the screen for the torch, and no vibration motor.
    void theTorchIsALampAndVibrationFindsNoPlugin()
    {
        PluginRegistry registry;
        registerGeneratedPlugins(registry);
        const MethodChannel torch(u"zavrin/phone_torch"_qs);
        QCOMPARE(waitForTask(torch.invokeMethod(u"isAvailable"_qs)), QVariant(true));
        // The answers of enable and disable are not compared; these calls fail the test only by
        // throwing.
        waitForTask(torch.invokeMethod(u"enable"_qs));
        waitForTask(torch.invokeMethod(u"disable"_qs));
        // A call on a channel without a handler ends in an exception the caller can catch, not in
        // an endless wait.
        QVERIFY_THROWS_EXCEPTION(
            MissingPluginException,
            waitForTask(MethodChannel(u"app.orvel.kelvane/vibration"_qs).invokeMethod(u"vibrate"_qs)));
    }
};

QTEST_MAIN(TestPluginRegistry)
#include "tst_plugin_registry.moc"
