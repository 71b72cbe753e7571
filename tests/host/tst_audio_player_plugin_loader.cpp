#include "audio_player_channel.h"
#include "audio_player_plugin_loader.h"

#include "engine/method_channel.h"
#include "engine/task_wait.h"

#include <QFile>
#include <QTest>
#include <QVariantMap>

using namespace zavrin;
using zavrin::host::AudioPlayerPluginLoader;
using zavrin::host::audioPlayerChannelName;

namespace {

QVariant call(const QString &method, const QVariantMap &args)
{
    return waitForTask(MethodChannel(audioPlayerChannelName).invokeMethod(method, args));
}

// Whether Qt Multimedia is mapped into this process.
bool multimediaLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("libQt6Multimedia");
}

} // namespace

// The program answers the audio channel without Qt Multimedia until the first call, which
// loads the audio plugin's library; the plugin answers that call and every later one.
// (This test links no Qt Multimedia of its own.)
class TestAudioPlayerPluginLoader : public QObject {
    Q_OBJECT

private slots:
    void theFirstCallLoadsThePluginWhichAnswersFromThenOn()
    {
        {
            AudioPlayerPluginLoader loader(QStringLiteral(AUDIO_PLUGIN_LIBRARY));
            QVERIFY(MethodChannel(audioPlayerChannelName).hasMethodCallHandler());
            QVERIFY(!loader.isLoaded());
            QVERIFY(!multimediaLoaded());

            QCOMPARE(call(QStringLiteral("create"), {{QStringLiteral("playerId"), QStringLiteral("p1")}}), QVariant(true));
            QVERIFY(loader.isLoaded());
            QVERIFY(multimediaLoaded());

            // The plugin's own answers, its errors included.
            QCOMPARE(call(QStringLiteral("dispose"), {{QStringLiteral("playerId"), QStringLiteral("p1")}}), QVariant(true));
            try {
                call(QStringLiteral("stop"), {});
                QFAIL("a call without a player id succeeded");
            } catch (const PlatformException &e) {
                QCOMPARE(e.code(), QStringLiteral("invalid-argument"));
            }
        }
        QVERIFY(!MethodChannel(audioPlayerChannelName).hasMethodCallHandler());
    }

    void withoutTheLibraryEveryCallFailsPlainly()
    {
        {
            AudioPlayerPluginLoader loader(QStringLiteral("/nonexistent/libzavrin_audio_plugin.so"));
            for (int attempt = 0; attempt < 2; ++attempt) {
                try {
                    call(QStringLiteral("create"), {{QStringLiteral("playerId"), QStringLiteral("p1")}});
                    QFAIL("a call succeeded without the library");
                } catch (const PlatformException &e) {
                    QCOMPARE(e.code(), QStringLiteral("unavailable"));
                }
            }
            QVERIFY(!loader.isLoaded());
        }
        QVERIFY(!MethodChannel(audioPlayerChannelName).hasMethodCallHandler());
    }
};

QTEST_GUILESS_MAIN(TestAudioPlayerPluginLoader)
#include "tst_audio_player_plugin_loader.moc"
