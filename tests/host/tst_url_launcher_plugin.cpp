/*
 * Checks the launcher in two halves. First, URLs go through the method channel to a plugin whose
 * scheme lookup is replaced by a canned answer, while Qt URL handlers record what gets opened.
 * Then the real lookup runs against small shell scripts in a temporary folder, and both its answer
 * and the arguments it passed are compared.
 */
#include "url_launcher_plugin.h"

#include "engine/task_wait.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

#include <optional>

using namespace zavrin;
using zavrin::host::UrlLauncherPlugin;

Q_DECLARE_METATYPE(std::optional<bool>)

// Stands in for the desktop's handler of one URL scheme.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

namespace {

QVariant launch(const QString &url)
{
    return waitForTask(
        MethodChannel(UrlLauncherPlugin::channelName).invokeMethod(u"launch"_qs, QVariantMap{{u"url"_qs, url}}));
}

} // namespace

class TestUrlLauncherPlugin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt's own handlers answer before the desktop's, so nothing outside the test opens.
        QDesktopServices::setUrlHandler(u"zavrintest"_qs, &_catcher, "open");
        QDesktopServices::setUrlHandler(u"https"_qs, &_catcher, "open");
        QVERIFY(_dir.isValid());
    }
    // Qt keeps a pointer to the catcher, a member of this object, so the handlers are removed
    // before it goes away.
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(u"zavrintest"_qs);
        QDesktopServices::unsetUrlHandler(u"https"_qs);
    }

    void launches_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<std::optional<bool>>("registered"); // what the desktop says of the scheme
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("opened");
        QTest::newRow("handled-scheme") << u"zavrintest://feedback?subject=Bug%20report"_qs << std::optional(true)
                                        << true << true;
        QTest::newRow("scheme-without-program")
            << u"zavrintest:hello@example.org?subject=Hi"_qs << std::optional(false) << true << false;
        // An empty optional means unknown, not "no": the URL is still opened, whereas false in the
        // row above stops it.
        QTest::newRow("desktop-cannot-tell") << u"zavrintest:hello@example.org"_qs << std::optional<bool>() << true
                                             << true;
        // The canned answer is false, which would block the launch if it were consulted, so
        // opening shows that https skips the lookup.
        QTest::newRow("web-link-needs-no-program-of-its-own")
            << u"https://mail.example.com/mail/?view=cm"_qs << std::optional(false) << false << true;
        // From here on the canned answer is true, so a refusal can only come from the URL itself,
        // before any lookup.
        QTest::newRow("no-scheme") << u"feedback@example.com"_qs << std::optional(true) << false << false;
        QTest::newRow("malformed") << u"zavrintest://ho st/%zz"_qs << std::optional(true) << false << false;
        QTest::newRow("empty") << QString() << std::optional(true) << false << false;
    }
    void launches()
    {
        QFETCH(QString, url);
        QFETCH(std::optional<bool>, registered);
        QFETCH(bool, asked);
        QFETCH(bool, opened);
        QStringList lookups;
        // The coroutine refers to lookups and registered in this frame; launch() blocks until the
        // call is done, so both outlive it.
        UrlLauncherPlugin plugin([&](QString scheme) -> QCoro::Task<std::optional<bool>> {
            lookups.append(scheme);
            co_return registered;
        });
        // The catcher is shared by all rows, so what an earlier row opened must be dropped first.
        _catcher.opened.clear();
        QCOMPARE(launch(url), QVariant(opened));
        // Expects a single lookup carrying the bare scheme, such as "zavrintest", and none at all
        // where asked is false.
        QCOMPARE(lookups, asked ? QStringList{QUrl(url).scheme()} : QStringList());
        QCOMPARE(_catcher.opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(_catcher.opened.first(), QUrl(url));
    }

    // The desktop lookup against stand-ins for xdg-mime.
    void desktopLookup_data()
    {
        QTest::addColumn<QByteArray>("script"); // empty: no such program
        QTest::addColumn<std::optional<bool>>("registered");
        QTest::newRow("default-program") << QByteArray("echo thunderbird.desktop") << std::optional(true);
        QTest::newRow("none-registered") << QByteArray("exit 0") << std::optional(false);
        QTest::newRow("blank-answer") << QByteArray("echo '  '") << std::optional(false);
        // A failed run gives an empty optional, while a successful run with no output gives false;
        // launches() shows that the two lead to opposite results.
        QTest::newRow("lookup-fails") << QByteArray("echo oops >&2; exit 4") << std::optional<bool>();
        QTest::newRow("no-xdg-mime") << QByteArray() << std::optional<bool>();
    }
    void desktopLookup()
    {
#if !defined(Q_OS_LINUX) && !defined(Q_OS_FREEBSD)
        QSKIP("The desktop lookup asks xdg-mime on Linux only");
#endif
        QFETCH(QByteArray, script);
        QFETCH(std::optional<bool>, registered);
        // The counter gives each row its own path, so the row without a script finds no program
        // left by an earlier one.
        const QString program = _dir.filePath(u"xdg-mime-%1"_qs.arg(++_n));
        const QString argumentsFile = program + u".arguments"_qs;
        if (!script.isEmpty()) {
            QFile file(program);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The arguments are recorded before the row's script runs, since a script that calls
            // exit would end the shell first.
            file.write("#!/bin/sh\necho \"$@\" > '" + argumentsFile.toLocal8Bit() + "'\n" + script + "\n");
            // Closing flushes the script to disk, and Linux refuses to execute a file that is
            // still open for writing.
            file.close();
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        }
        const auto lookup = UrlLauncherPlugin::desktopSchemeHandlerLookup(program);
        QCOMPARE(waitForTask(lookup(u"mailto"_qs)), registered);
        if (!script.isEmpty()) {
            QFile arguments(argumentsFile);
            QVERIFY(arguments.open(QIODevice::ReadOnly));
            // The shell's echo joins the arguments with single spaces and adds the newline.
            QCOMPARE(arguments.readAll(), QByteArray("query default x-scheme-handler/mailto\n"));
        }
    }

    void unknownMethodFails()
    {
        UrlLauncherPlugin plugin;
        // The failure of the call comes out of waitForTask as an exception in the test itself.
        QVERIFY_THROWS_EXCEPTION(PlatformException,
                                 waitForTask(MethodChannel(UrlLauncherPlugin::channelName).invokeMethod(u"canLaunch"_qs)));
    }

private:
    UrlCatcher _catcher;
    QTemporaryDir _dir;
    int _n = 0;
};

QTEST_MAIN(TestUrlLauncherPlugin)
#include "tst_url_launcher_plugin.moc"
