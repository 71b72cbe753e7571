/*
 * Tests the preferences store through its method channel, against real files in a temporary
 * folder. Each test gets a path of its own, and opening a second plugin on the same path plays the
 * part of an app restart. Covered are the types of values, refused values, damaged files, failed
 * writes and a process that dies while writing. For that last case the program starts itself again
 * as a child, and main picks the role from an environment variable.
 */
#include "preferences_plugin.h"

#include "core/storage/preferences_client.h"
#include "engine/method_channel.h"
#include "engine/task_wait.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QProcessEnvironment>
#include <QVariantList>
#include <QVariantMap>

#include <cstdlib>

using namespace zavrin;
using zavrin::host::PreferencesPlugin;

namespace {

QVariant call(const QString &method, const QVariantMap &args = {})
{
    return waitForTask(MethodChannel(PreferencesPlugin::channelName).invokeMethod(method, args));
}

// Gives back the plugin's own answer: true once the value is stored, false when the file could not
// be written. A value of the wrong type throws instead.
QVariant set(const QString &method, const QString &key, const QVariant &value)
{
    return call(method, {{u"key"_qs, key}, {u"value"_qs, value}});
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the file held; its folder must exist already. QVERIFY returns only from this
// helper, so after a failure the calling test runs on, though it is marked as failed.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Does two jobs: its presence makes the program run as the child, and its value is the path of the
// file to write.
constexpr const char *crashChildVariable = "ZAVRIN_TEST_PREFERENCES_CRASH_CHILD";

} // namespace

class TestPreferencesPlugin : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(_dir.isValid());
        // Runs before each test and each data row, so none sees another's file: prefs-1, then
        // prefs-2 and so on. The folder is not made here; the plugin has to create it on its first
        // write.
        _path = _dir.filePath(u"prefs-%1/preferences.json"_qs.arg(++_n));
    }

    void valuesKeepTheirTypesAcrossRestarts()
    {
        {
            PreferencesPlugin plugin(_path);
            QCOMPARE(call(u"getAll"_qs).toMap().size(), 0);
            QCOMPARE(set(u"setString"_qs, u"settings.locale"_qs, u"zh-Hant-HK"_qs), QVariant(true));
            QCOMPARE(set(u"setInt"_qs, u"settings.selectedTab"_qs, 3), QVariant(true));
            // 2^40 is 1099511627776, too large for 32 bits, so a store that narrowed its integers
            // would fail here.
            QCOMPARE(set(u"setInt"_qs, u"practice.daily.bestStreak"_qs, qint64(1) << 40), QVariant(true));
            QCOMPARE(set(u"setBool"_qs, u"morseKeyboard.feedbackMuted"_qs, false), QVariant(true));
            QCOMPARE(set(u"setStringList"_qs, u"keyer.recentPatterns"_qs, QStringList{u"..."_qs, u"-.-"_qs}),
                     QVariant(true));
            QCOMPARE(set(u"setStringList"_qs, u"settings.pinnedMorseCodeSets"_qs, QStringList{}), QVariant(true));
        }
        // The first plugin is gone by now, so everything this one knows was read from the file.
        PreferencesPlugin plugin(_path);
        const QVariantMap all = call(u"getAll"_qs).toMap();
        QCOMPARE(all.size(), 6);
        QCOMPARE(all[u"settings.locale"_qs].typeId(), QMetaType::QString);
        QCOMPARE(all[u"settings.locale"_qs].toString(), QStringLiteral("zh-Hant-HK"));
        // The value went in as a 32-bit int and comes back as a 64-bit one: the store has a single
        // integer type.
        QCOMPARE(all[u"settings.selectedTab"_qs].typeId(), QMetaType::LongLong);
        QCOMPARE(all[u"settings.selectedTab"_qs].toInt(), 3);
        QCOMPARE(all[u"practice.daily.bestStreak"_qs].toLongLong(), qint64(1) << 40);
        QCOMPARE(all[u"morseKeyboard.feedbackMuted"_qs].typeId(), QMetaType::Bool);
        QCOMPARE(all[u"keyer.recentPatterns"_qs].toStringList(), (QStringList{u"..."_qs, u"-.-"_qs}));
        // An empty list has no element to tell its type from, yet it must come back as a list of
        // strings.
        QCOMPARE(all[u"settings.pinnedMorseCodeSets"_qs].typeId(), QMetaType::QStringList);
        QVERIFY(all[u"settings.pinnedMorseCodeSets"_qs].toStringList().isEmpty());
    }

    void removeAndClear()
    {
        PreferencesPlugin plugin(_path);
        set(u"setString"_qs, u"a.b"_qs, u"x"_qs);
        set(u"setString"_qs, u"a.c"_qs, u"y"_qs);
        QCOMPARE(call(u"remove"_qs, {{u"key"_qs, u"a.b"_qs}}), QVariant(true));
        QCOMPARE(call(u"getAll"_qs).toMap().keys(), QStringList{u"a.c"_qs});
        QCOMPARE(call(u"clear"_qs), QVariant(true));
        // Reads the file again, to show that clear reached the disk and not just the values in
        // memory.
        PreferencesPlugin reopened(_path);
        QVERIFY(call(u"getAll"_qs).toMap().isEmpty());
    }

    void valueOfWrongTypeIsRefused_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariant>("value");
        // QVariant could turn this text into 3, and the 1 below into true; the store must check
        // the type and not convert.
        QTest::newRow("text-as-int") << u"setInt"_qs << QVariant(u"3"_qs);
        QTest::newRow("int-as-bool") << u"setBool"_qs << QVariant(1);
        QTest::newRow("double-as-int") << u"setInt"_qs << QVariant(2.5);
        // One element that is not a string refuses the whole list.
        QTest::newRow("mixed-list") << u"setStringList"_qs << QVariant(QVariantList{u"a"_qs, 1});
        QTest::newRow("missing-value") << u"setString"_qs << QVariant();
    }
    void valueOfWrongTypeIsRefused()
    {
        QFETCH(QString, method);
        QFETCH(QVariant, value);
        PreferencesPlugin plugin(_path);
        set(u"setString"_qs, u"kept"_qs, u"yes"_qs);
        // The value stored just before makes sure that there is a file whose bytes a refused call
        // could have changed.
        const QByteArray before = readAll(_path);
        QVERIFY_THROWS_EXCEPTION(PlatformException, set(method, u"k.v"_qs, value));
        QCOMPARE(readAll(_path), before);
        QVERIFY(!call(u"getAll"_qs).toMap().contains(u"k.v"_qs));
    }

    void corruptFileIsSetAsideNeverLost_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not-json") << QByteArray("{\"settings.locale\": \"de\",");
        // This row and the next are valid JSON, but their root is not an object, so they hold no
        // keys to read.
        QTest::newRow("array-root") << QByteArray("[1, 2]");
        QTest::newRow("string-root") << QByteArray("\"settings.locale\"");
        QTest::newRow("empty-file") << QByteArray();
    }
    void corruptFileIsSetAsideNeverLost()
    {
        QFETCH(QByteArray, content);
        // No plugin exists yet to create the folder, so the test does it before writing the file.
        QDir().mkpath(QFileInfo(_path).absolutePath());
        writeAll(_path, content);
        // Has to be announced before the plugin loads the file. If the warning never comes, the
        // test fails as well.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Preferences file was unreadable; set aside as .*"_qs));
        PreferencesPlugin plugin(_path);
        QVERIFY(call(u"getAll"_qs).toMap().isEmpty());
        QVERIFY(!plugin.setAsidePath().isEmpty());
        QCOMPARE(readAll(plugin.setAsidePath()), content);
        QCOMPARE(set(u"setBool"_qs, u"onboarding.welcomeFeedbackPromptShown"_qs, true), QVariant(true));
        // The write above created a new preferences file and must not have touched the copy set
        // aside.
        QCOMPARE(readAll(plugin.setAsidePath()), content);
        PreferencesPlugin reopened(_path);
        QCOMPARE(call(u"getAll"_qs).toMap().value(u"onboarding.welcomeFeedbackPromptShown"_qs), QVariant(true));
        // The file now on disk was written by the plugin itself, so loading it finds nothing to
        // set aside.
        QVERIFY(reopened.setAsidePath().isEmpty());
    }

    void badValueCostsOnlyItsKey_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::newRow("real-number") << QByteArray("1.5");
        // The value is whole but written as a real number, and is still not accepted as an
        // integer.
        QTest::newRow("whole-real-number") << QByteArray("3.0");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("object") << QByteArray("{\"b\": 1}");
        QTest::newRow("list-of-numbers") << QByteArray("[1, \"x\"]");
        // This is 2^64 - 1: it fits an unsigned 64-bit integer but not the signed one that getInt
        // returns.
        QTest::newRow("integer-past-64-bits") << QByteArray("18446744073709551615");
    }
    void badValueCostsOnlyItsKey()
    {
        QFETCH(QByteArray, bad);
        // The bad value stands between good ones, so the test shows that reading goes on after it
        // as well as before it.
        const QByteArray content = "{\"settings.locale\": \"de\", \"settings.selectedTab\": 2, \"k.bad\": " + bad
            + ", \"keyer.recentPatterns\": [\"...\"], \"morseKeyboard.feedbackMuted\": true}";
        QDir().mkpath(QFileInfo(_path).absolutePath());
        writeAll(_path, content);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"Preferences file had values of no storable type \\(k\\.bad\\); "
                                                "a copy was set aside as .*"_qs));
        PreferencesPlugin plugin(_path);

        // App reads every other value; the bad one fails as a read of the wrong type.
        const auto client = waitForTask(PreferencesClient::load());
        QCOMPARE(client->getString(u"settings.locale"_qs), std::optional(u"de"_qs));
        QCOMPARE(client->getInt(u"settings.selectedTab"_qs), std::optional(qint64(2)));
        QCOMPARE(client->getStringList(u"keyer.recentPatterns"_qs), std::optional(QStringList{u"..."_qs}));
        QCOMPARE(client->getBool(u"morseKeyboard.feedbackMuted"_qs), std::optional(true));
        // The key still counts as present, so the app can tell a damaged value from one that was
        // never set.
        QVERIFY(client->containsKey(u"k.bad"_qs));
        QVERIFY_THROWS_EXCEPTION(PreferenceTypeError, client->getString(u"k.bad"_qs));
        QVERIFY_THROWS_EXCEPTION(PreferenceTypeError, client->getInt(u"k.bad"_qs));
        QVERIFY_THROWS_EXCEPTION(PreferenceTypeError, client->getBool(u"k.bad"_qs));
        QVERIFY_THROWS_EXCEPTION(PreferenceTypeError, client->getStringList(u"k.bad"_qs));

        // The file as found is kept twice over until the next write: in place and set aside.
        QVERIFY(!plugin.setAsidePath().isEmpty());
        QCOMPARE(readAll(plugin.setAsidePath()), content);
        QCOMPARE(readAll(_path), content);

        // That write leaves the bad value out; the copy set aside still has it.
        QCOMPARE(set(u"setInt"_qs, u"settings.selectedTab"_qs, 3), QVariant(true));
        QCOMPARE(readAll(plugin.setAsidePath()), content);
        const QVariantMap afterWrite = call(u"getAll"_qs).toMap();
        // QVariantMap sorts its keys, hence the alphabetical order here. k.bad is gone from the
        // plugin's memory too, not just from the file.
        QCOMPARE(afterWrite.keys(), (QStringList{u"keyer.recentPatterns"_qs, u"morseKeyboard.feedbackMuted"_qs,
                                                 u"settings.locale"_qs, u"settings.selectedTab"_qs}));
        PreferencesPlugin reopened(_path);
        QCOMPARE(call(u"getAll"_qs).toMap(), afterWrite);
        QVERIFY(reopened.setAsidePath().isEmpty());
    }

    void badValueIsReplacedByAWrite()
    {
        QDir().mkpath(QFileInfo(_path).absolutePath());
        writeAll(_path, "{\"settings.selectedTab\": 2.5, \"settings.locale\": \"de\"}");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Preferences file had values of no storable type.*"_qs));
        PreferencesPlugin plugin(_path);
        // A bad value does not block its key: a write of the right type replaces it, and the other
        // keys stay.
        QCOMPARE(set(u"setInt"_qs, u"settings.selectedTab"_qs, 1), QVariant(true));
        const QVariantMap all = call(u"getAll"_qs).toMap();
        QCOMPARE(all.value(u"settings.selectedTab"_qs).typeId(), QMetaType::LongLong);
        QCOMPARE(all.value(u"settings.selectedTab"_qs).toInt(), 1);
        QCOMPARE(all.value(u"settings.locale"_qs).toString(), u"de"_qs);
    }

    void failedWriteReportsFalseAndChangesNothing()
    {
        // A parent that is a plain file: the store's folder can never be made.
        const QString blocker = _dir.filePath(u"blocker-%1"_qs.arg(_n));
        writeAll(blocker, "x");
        // The path runs through a plain file, as in blocker-7/preferences.json, so creating the
        // folder fails whatever rights the user has.
        PreferencesPlugin plugin(blocker + u"/preferences.json"_qs);
        QCOMPARE(set(u"setString"_qs, u"settings.locale"_qs, u"de"_qs), QVariant(false));
        // The value must not stay in memory after the failed write, or the app would show a
        // setting that is lost at the next start.
        QVERIFY(call(u"getAll"_qs).toMap().isEmpty());
    }

    void crashMidWriteLeavesOldFileWhole()
    {
        {
            PreferencesPlugin plugin(_path);
            set(u"setString"_qs, u"settings.locale"_qs, u"pt-BR"_qs);
            set(u"setStringList"_qs, u"keyer.recentPatterns"_qs, QStringList{u"..."_qs});
        }
        // The first plugin has written a whole file; its bytes are the measure for what the child
        // leaves behind.
        const QByteArray before = readAll(_path);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(crashChildVariable), _path);
        child.setProcessEnvironment(env);
        // Starts this same test program without arguments; the variable in its environment sends
        // it to crashMidWrite instead of the tests.
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        // 3 is the exit code of the hook, so the child really died inside the write. 0 would mean
        // that the write ran to its end.
        QCOMPARE(child.exitCode(), 3);
        QCOMPARE(readAll(_path), before);
        PreferencesPlugin plugin(_path);
        // The old file was loaded as it stood: a half-written one would have been set aside.
        QVERIFY(plugin.setAsidePath().isEmpty());
        QCOMPARE(call(u"getAll"_qs).toMap().value(u"settings.locale"_qs).toString(), QStringLiteral("pt-BR"));
    }

private:
    QTemporaryDir _dir;
    QString _path;
    // Counts the calls of init; it also keeps the name of the blocker file unique.
    int _n = 0;
};

// The child of crashMidWriteLeavesOldFileWhole: starts a large write and dies half-way.
static int crashMidWrite(const QString &path)
{
    PreferencesPlugin plugin(path);
    // _Exit ends the process at once, without destructors or exit handlers, so nothing can finish
    // or tidy up the write. The hook is static and stays set, which does no harm in a child that
    // exists for this one write.
    PreferencesPlugin::setMidWriteHookForTesting([] { std::_Exit(3); });
    set(u"setString"_qs, u"practice.daily.history"_qs, QString(100000, u'x'));
    // Reached only when the hook did not end the process; the parent then sees 0 instead of 3 and
    // fails.
    return 0;
}

// Written by hand because the role must be chosen before any test runs. Without this check the
// child would run the whole suite and start further children in turn.
int main(int argc, char *argv[])
{
    // Both roles need the application object; the parent also asks it for the path of the program
    // to start.
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(crashChildVariable))
        return crashMidWrite(qEnvironmentVariable(crashChildVariable));
    TestPreferencesPlugin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preferences_plugin.moc"
