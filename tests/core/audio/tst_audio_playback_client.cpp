/*
 * Checks how the playback client manages its player on the plugin side, with a fake channel that
 * records what it is sent. The client's calls are coroutines; start() runs one and returns a flag
 * that says whether it has ended. The first call has to send "create" before its own method, and
 * release() sends "dispose" only if a player was made. After that the client must stay silent,
 * even for a call that was still waiting when release() came.
 */
#include "core/audio/audio_playback_client.h"

#include "fake_channel.h"

#include <QTest>

#include <functional>

using namespace zavrin;
using zavrin::testing::FakeChannel;

namespace {

// Starts a task; the flag tells whether it has finished, failed or not.
std::shared_ptr<bool> start(QCoro::Task<> task)
{
    // Shared with the coroutine, which may still be waiting after start() has returned.
    auto done = std::make_shared<bool>(false);
    // The task and the flag are parameters and not captures: parameters are kept in the
    // coroutine's frame, while captures would die with this temporary lambda at the first
    // suspension.
    [](QCoro::Task<> task, std::shared_ptr<bool> done) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
        }
        *done = true;
    }(std::move(task), done);
    // A task that never had to wait has set the flag by now, so QVERIFY(*start(...)) also demands
    // that the call ended at once.
    return done;
}

using Call = std::function<QCoro::Task<>(AudioPlaybackClient &)>;

} // namespace

// Lets a Call be a column in the test data, so one test body can run for every method.
Q_DECLARE_METATYPE(Call)

class TestAudioPlaybackClient : public QObject {
    Q_OBJECT

    // One row per call of the client that reaches the plugin.
    static void addCalls()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("method");
        QTest::newRow("play") << Call([](AudioPlaybackClient &c) {
            return c.playDeviceFile(QStringLiteral("/tmp/a.wav"), QStringLiteral("audio/wav"));
        }) << QStringLiteral("play");
        QTest::newRow("stop") << Call([](AudioPlaybackClient &c) { return c.stop(); }) << QStringLiteral("stop");
        QTest::newRow("volume") << Call([](AudioPlaybackClient &c) { return c.setVolume(0.5); })
                                << QStringLiteral("setVolume");
        QTest::newRow("release-mode") << Call([](AudioPlaybackClient &c) {
            return c.setReleaseMode(AudioPlaybackClient::ReleaseMode::loop);
        }) << QStringLiteral("setReleaseMode");
    }

private slots:
    // The plugin's player is made by the first call and freed once by release.
    void firstCallCreatesThePlayer_data() { addCalls(); }
    void firstCallCreatesThePlayer()
    {
        QFETCH(Call, call);
        QFETCH(QString, method);
        FakeChannel plugin(AudioPlaybackClient::channelName);
        AudioPlaybackClient client;
        QVERIFY(*start(call(client)));
        QVERIFY(*start(call(client)));
        // Two calls but one "create": the second has to reuse the player.
        QCOMPARE(plugin.methods(), (QStringList{"create", method, method}));
        for (const auto &c : plugin.calls)
            QCOMPARE(c.arguments.toMap().value(QStringLiteral("playerId")).toString(), client.playerId());
        QVERIFY(*start(client.release()));
        // A second release must send nothing, or the same player would be disposed twice.
        QVERIFY(*start(client.release()));
        QCOMPARE(plugin.methods(), (QStringList{"create", method, method, "dispose"}));
    }

    void nothingReachesThePluginAfterRelease_data() { addCalls(); }
    void nothingReachesThePluginAfterRelease()
    {
        QFETCH(Call, call);
        FakeChannel plugin(AudioPlaybackClient::channelName);
        AudioPlaybackClient client;
        // Makes the player first, so that the release has something to dispose. The record is then
        // cleared to leave only what comes after it.
        QVERIFY(*start(client.stop()));
        QVERIFY(*start(client.release()));
        plugin.calls.clear();
        QVERIFY(*start(call(client)));
        QVERIFY(plugin.calls.isEmpty()); // a new player made now would never be freed
    }

    void callPendingAcrossReleaseEndsThere_data() { addCalls(); }
    void callPendingAcrossReleaseEndsThere()
    {
        QFETCH(Call, call);
        FakeChannel plugin(AudioPlaybackClient::channelName);
        AudioPlaybackClient client;
        plugin.hold = true;
        const auto calling = start(call(client)); // "create" is pending
        // Turned off before release() so that only "create" stays unanswered; the dispose has to
        // complete at once for the next check.
        plugin.hold = false;
        QVERIFY(*start(client.release()));
        plugin.release();
        // Once "create" is answered the call must end without sending its own method, since the
        // player is already disposed.
        QVERIFY(*calling);
        QCOMPARE(plugin.methods(), (QStringList{"create", "dispose"}));
    }

    void releaseBeforeAnyCallSendsNothing()
    {
        FakeChannel plugin(AudioPlaybackClient::channelName);
        AudioPlaybackClient client;
        QVERIFY(*start(client.release()));
        QVERIFY(*start(client.playDeviceFile(QStringLiteral("/tmp/a.wav"), QStringLiteral("audio/wav"))));
        QVERIFY(plugin.calls.isEmpty());
    }

    void failedCreateIsTriedAgain()
    {
        FakeChannel plugin(AudioPlaybackClient::channelName);
        bool fail = true;
        plugin.answer = [&](const QString &method, const QVariant &) -> QVariant {
            if (method == u"create" && fail)
                throw PlatformException(QStringLiteral("busy"));
            return {};
        };
        AudioPlaybackClient client;
        // The flag is true here although "create" threw, because start() swallows the exception
        // and tells only that the call ended.
        QVERIFY(*start(client.stop()));
        fail = false;
        QVERIFY(*start(client.stop()));
        // The failed "create" must not be remembered as done: the next call sends it again, and
        // only then its own method.
        QCOMPARE(plugin.methods(), (QStringList{"create", "create", "stop"}));
    }
};

QTEST_GUILESS_MAIN(TestAudioPlaybackClient)
#include "tst_audio_playback_client.moc"
