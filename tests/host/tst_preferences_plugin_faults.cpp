// The preferences plugin under load and faults: many quick writes from the app keep their
// order and the last one wins, and a host killed at any moment of a write leaves a file that
// is whole, holding either the write before or the write under way.
#include "preferences_plugin.h"

#include "core/storage/preferences_client.h"
#include "engine/method_channel.h"
#include "engine/task_wait.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QProcessEnvironment>
#include <QVariantMap>

#include <csignal>
#include <cstdio>

using namespace zavrin;
using zavrin::host::PreferencesPlugin;

namespace {

constexpr const char *writerChildVariable = "ZAVRIN_TEST_PREFERENCES_WRITER";
constexpr const char *keyWriterChildVariable = "ZAVRIN_TEST_PREFERENCES_KEY_WRITER";

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QVariant call(const QString &method, const QVariantMap &args = {})
{
    return waitForTask(MethodChannel(PreferencesPlugin::channelName).invokeMethod(method, args));
}

} // namespace

class TestPreferencesPluginFaults : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(_dir.isValid());
        _path = _dir.filePath(u"prefs-%1/preferences.json"_qs.arg(++_n));
    }

    // Toggles as fast as the user can make them: the writes are started one after another
    // without waiting, the way a screen fires them, and only then awaited.
    void quickTogglesKeepTheirOrderAndTheLastWins()
    {
        PreferencesPlugin plugin(_path);
        const std::shared_ptr<PreferencesClient> client = waitForTask(PreferencesClient::load());
        std::vector<QCoro::Task<bool>> writes;
        constexpr int toggles = 300;
        for (int i = 0; i < toggles; ++i) {
            writes.push_back(client->setBool(u"morseKeyboard.feedbackMuted"_qs, i % 2 == 0));
            writes.push_back(client->setInt(u"settings.selectedTab"_qs, i % 4));
            if (i % 25 == 0)
                writes.push_back(client->setStringList(u"keyer.recentPatterns"_qs, {QString(i / 25 + 1, u'.')}));
        }
        for (QCoro::Task<bool> &write : writes)
            QVERIFY(waitForTask(std::move(write)));

        const bool lastToggle = (toggles - 1) % 2 == 0;
        QCOMPARE(client->getBool(u"morseKeyboard.feedbackMuted"_qs).value_or(!lastToggle), lastToggle);
        // What the host holds and what the file holds are the last writes too.
        const QVariantMap all = call(u"getAll"_qs).toMap();
        QCOMPARE(all.value(u"morseKeyboard.feedbackMuted"_qs).toBool(), lastToggle);
        QCOMPARE(all.value(u"settings.selectedTab"_qs).toInt(), (toggles - 1) % 4);
        QCOMPARE(all.value(u"keyer.recentPatterns"_qs).toStringList(), QStringList{QString(12, u'.')});
        const auto onDisk = PreferencesPlugin::readValues(readAll(_path));
        QVERIFY(onDisk.has_value());
        QCOMPARE(onDisk->at("morseKeyboard.feedbackMuted").get<bool>(), lastToggle);
        QCOMPARE(onDisk->at("settings.selectedTab").get<int>(), (toggles - 1) % 4);
    }

    // A child host writes a counter as fast as it can; it is killed (SIGKILL, no chance to
    // finish anything) after a varying number of acknowledged writes, 200 times. Each time the
    // file must read as a whole store holding the last acknowledged count or the one after it
    // (the write under way when the kill came), and the rest of the store untouched.
    // What an interrupted write left beside the store goes at the next start; copies set
    // aside from a damaged store, and other files, stay. (The folder is the app's own: any
    // "<store>.XXXXXX" in it is a temporary file of a write.)
    void aStartClearsTemporaryFilesOfInterruptedWrites()
    {
        QDir dir = QFileInfo(_path).absoluteDir();
        QVERIFY(dir.mkpath(u"."_qs));
        for (const QString &name : {u"preferences.json"_qs, u"preferences.json.a1B2c3"_qs,
                                    u"preferences.json.corrupt-20261215-101010-000"_qs, u"preferences.json.bak"_qs,
                                    u"other.json.a1B2c3"_qs}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name == u"preferences.json" ? "{\"k\": 1}" : "{");
        }
        PreferencesPlugin plugin(_path);
        QCOMPARE(call(u"getAll"_qs, {}).toMap().value(u"k"_qs).toInt(), 1);
        QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{u"other.json.a1B2c3"_qs, u"preferences.json"_qs,
                              u"preferences.json.bak"_qs, u"preferences.json.corrupt-20261215-101010-000"_qs}));
    }

    void killedMidWriteLeavesAWholeFile()
    {
        {
            PreferencesPlugin plugin(_path);
            // Enough data that a write takes a while, so that kills land inside writes.
            QCOMPARE(call(u"setString"_qs, {{u"key"_qs, u"practice.daily.history"_qs}, {u"value"_qs, QString(200000, u'x')}}),
                     QVariant(true));
            QCOMPARE(call(u"setInt"_qs, {{u"key"_qs, u"test.count"_qs}, {u"value"_qs, 0}}), QVariant(true));
        }
        QRandomGenerator random(2026);
        qint64 lastAcknowledged = 0;
        for (int round = 0; round < 200; ++round) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(writerChildVariable), _path);
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(child.waitForStarted());
            // Wait for a few acknowledged writes, then kill at once, wherever the child is.
            const int acknowledgements = 1 + int(random.bounded(4));
            int seen = 0;
            while (seen < acknowledgements) {
                if (!child.canReadLine())
                    QVERIFY2(child.waitForReadyRead(30000), "the writer stopped answering");
                while (child.canReadLine() && seen < acknowledgements) {
                    lastAcknowledged = child.readLine().trimmed().toLongLong();
                    ++seen;
                }
            }
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(30000));
            for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
                if (!line.isEmpty())
                    lastAcknowledged = line.toLongLong();
            }

            const QByteArray bytes = readAll(_path);
            const auto values = PreferencesPlugin::readValues(bytes);
            QVERIFY2(values.has_value(), qPrintable(u"round %1: the file is not a whole store (%2 bytes)"_qs.arg(round).arg(bytes.size())));
            const qint64 count = values->at("test.count").get<qint64>();
            QVERIFY2(count == lastAcknowledged || count == lastAcknowledged + 1,
                     qPrintable(u"round %1: count %2 after acknowledged %3"_qs.arg(round).arg(count).arg(lastAcknowledged)));
            QCOMPARE(values->at("practice.daily.history").get<std::string>().size(), size_t(200000));
            lastAcknowledged = count;
        }
        // Killed writes leave nothing behind either: a write killed after its temporary file
        // got a name may leave that file, and the next start clears it, so none pile up.
        {
            PreferencesPlugin plugin(_path);
            QVERIFY(call(u"getAll"_qs, {}).toMap().contains(u"test.count"_qs));
        }
        QCOMPARE(QFileInfo(_path).dir().entryList(QDir::Files | QDir::Hidden), QStringList{u"preferences.json"_qs});
    }

    // Two hosts on one store (two windows, say) write keys of their own, "a.<n>" and "b.<n>",
    // at the same time; both are killed at random moments, mid-write or not, and started
    // again, 40 times. After each round the file is a whole store holding every key either
    // acknowledged: no host's write erases what the other wrote meanwhile.
    void twoWritersKeepEachOthersKeys()
    {
        {
            PreferencesPlugin plugin(_path);
            // Enough data that a write takes a while, so that kills land inside writes.
            QCOMPARE(call(u"setString"_qs, {{u"key"_qs, u"practice.daily.history"_qs}, {u"value"_qs, QString(100000, u'x')}}),
                     QVariant(true));
        }
        QRandomGenerator random(1717);
        const QStringList names{u"a"_qs, u"b"_qs};
        qint64 next[2] = {0, 0};
        QList<QString> acknowledged;
        for (int round = 0; round < 40; ++round) {
            QProcess children[2];
            for (int w = 0; w < 2; ++w) {
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(QString::fromLatin1(keyWriterChildVariable), _path);
                env.insert(u"ZAVRIN_TEST_KEY_PREFIX"_qs, names[w]);
                env.insert(u"ZAVRIN_TEST_KEY_FIRST"_qs, QString::number(next[w]));
                children[w].setProcessEnvironment(env);
                children[w].start(QCoreApplication::applicationFilePath(), {});
                QVERIFY(children[w].waitForStarted());
            }
            // A few acknowledged writes from each, then both killed at once.
            for (int w = 0; w < 2; ++w) {
                const int wanted = 1 + int(random.bounded(4));
                for (int seen = 0; seen < wanted;) {
                    if (!children[w].canReadLine())
                        QVERIFY2(children[w].waitForReadyRead(30000), "a writer stopped answering");
                    while (children[w].canReadLine() && seen < wanted) {
                        acknowledged.append(QString::fromLatin1(children[w].readLine().trimmed()));
                        ++seen;
                    }
                }
            }
            for (QProcess &child : children)
                ::kill(pid_t(child.processId()), SIGKILL);
            for (int w = 0; w < 2; ++w) {
                QVERIFY(children[w].waitForFinished(30000));
                for (const QByteArray &line : children[w].readAllStandardOutput().split('\n')) {
                    if (!line.isEmpty())
                        acknowledged.append(QString::fromLatin1(line));
                }
            }
            const QByteArray bytes = readAll(_path);
            const auto values = PreferencesPlugin::readValues(bytes);
            QVERIFY2(values.has_value(), qPrintable(u"round %1: the file is not a whole store (%2 bytes)"_qs.arg(round).arg(bytes.size())));
            for (const QString &key : std::as_const(acknowledged))
                QVERIFY2(values->contains(key.toStdString()), qPrintable(u"round %1: %2 was lost"_qs.arg(round).arg(key)));
            // The next round goes on past the key that may have been under way.
            for (int w = 0; w < 2; ++w) {
                while (values->contains(u"%1.%2"_qs.arg(names[w]).arg(next[w]).toStdString()))
                    ++next[w];
            }
        }
        QVERIFY(acknowledged.size() > 150);
    }

private:
    QTemporaryDir _dir;
    QString _path;
    int _n = 0;
};

// The child of killedMidWriteLeavesAWholeFile: counts up from the stored count, one write per
// number, and prints each number once its write is acknowledged. Runs until killed.
static int writeCountsUntilKilled(const QString &path)
{
    PreferencesPlugin plugin(path);
    qint64 count = call(u"getAll"_qs).toMap().value(u"test.count"_qs).toLongLong();
    while (true) {
        ++count;
        if (call(u"setInt"_qs, {{u"key"_qs, u"test.count"_qs}, {u"value"_qs, count}}) != QVariant(true))
            return 3;
        std::printf("%lld\n", static_cast<long long>(count));
        std::fflush(stdout);
    }
}

// The child of twoWritersKeepEachOthersKeys: writes "<prefix>.<n>" for n counting up from the
// given first number, and prints each key once its write is acknowledged. Runs until killed.
static int writeKeysUntilKilled(const QString &path)
{
    PreferencesPlugin plugin(path);
    const QString prefix = qEnvironmentVariable("ZAVRIN_TEST_KEY_PREFIX");
    for (qint64 n = qEnvironmentVariable("ZAVRIN_TEST_KEY_FIRST").toLongLong();; ++n) {
        const QString key = u"%1.%2"_qs.arg(prefix).arg(n);
        if (call(u"setInt"_qs, {{u"key"_qs, key}, {u"value"_qs, n}}) != QVariant(true))
            return 3;
        std::printf("%s\n", qPrintable(key));
        std::fflush(stdout);
    }
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(keyWriterChildVariable))
        return writeKeysUntilKilled(qEnvironmentVariable(keyWriterChildVariable));
    if (qEnvironmentVariableIsSet(writerChildVariable))
        return writeCountsUntilKilled(qEnvironmentVariable(writerChildVariable));
    TestPreferencesPluginFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preferences_plugin_faults.moc"
