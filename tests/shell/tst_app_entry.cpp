/*
 * Runs application start-up with and without a host behind the crash-reporting channels, and
 * checks which reporter is chosen, that the last-chance error hook is set, and that the root view
 * appears. With the fake host in place, an error goes from PlatformDispatcher through the hook and
 * the reporter to a recordError call, whose arguments the tests read back. Reporter and hook are
 * process-wide state, so they are reset between tests.
 */
#include "core/diagnostics/crash_reporting.h"
#include "core/diagnostics/service_crash_reporter.h"
#include "engine/method_channel.h"
#include "engine/platform_dispatcher.h"
#include "engine/task_wait.h"
#include "shell/app_entry.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QVariantMap>

using namespace zavrin;

// Answers the crash-reporting channels like the host does, remembering each report.
class FakeCrashService {
public:
    // Has to be constructed before AppEntry::start(): with these channels answering, start-up
    // picks ServiceCrashReporter, without them NoopCrashReporter.
    FakeCrashService()
    {
        MethodChannel(CrashReportingService::coreChannelName).setMethodCallHandler([](QString, QVariant) {
            return immediateReply(true);
        });
        MethodChannel(CrashReportingService::channelName).setMethodCallHandler([this](QString method, QVariant args) {
            // Other methods get the same reply but are not stored, so the size of reports counts
            // errors alone.
            if (method == u"recordError")
                reports.append(args.toMap());
            return immediateReply(true);
        });
    }
    ~FakeCrashService()
    {
        // The second handler captures this, so both are removed before reports is destroyed.
        MethodChannel(CrashReportingService::coreChannelName).setMethodCallHandler({});
        MethodChannel(CrashReportingService::channelName).setMethodCallHandler({});
    }
    QList<QVariantMap> reports;
};

class TestAppEntry : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        CrashReporting::setReporterForTesting(nullptr);
        PlatformDispatcher::setOnError({});
    }

    void startSetsUpReportingAndTheLastChanceHook()
    {
        FakeCrashService service;
        waitForTask(AppEntry::start());
        QVERIFY(std::dynamic_pointer_cast<ServiceCrashReporter>(CrashReporting::reporter()));
        // An unhandled error is reported and counts as handled: the app goes on.
        QVERIFY(PlatformDispatcher::reportError(std::make_exception_ptr(std::runtime_error("lost write"))));
        QCOMPARE(service.reports.size(), 1);
        QCOMPARE(service.reports[0].value(u"reason"_qs).toString(), QStringLiteral("Unhandled platform error"));
        QCOMPARE(service.reports[0].value(u"error"_qs).toString(), QStringLiteral("lost write"));
        QCOMPARE(service.reports[0].value(u"fatal"_qs).toBool(), true);
    }

    void startWithoutHostStillRuns()
    {
        waitForTask(AppEntry::start());
        QVERIFY(std::dynamic_pointer_cast<NoopCrashReporter>(CrashReporting::reporter()));
        // The hook is set even when reports go nowhere.
        QVERIFY(PlatformDispatcher::hasOnError());
    }

    void entryShowsTheRootViewWhenReady()
    {
        FakeCrashService service;
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral(QML_IMPORT_DIR));
        QQmlComponent component(&engine);
        // The URL gives the inline text a base for resolving names; no file has to exist there.
        component.setData("import Zavrin.App\nAppStartup { width: 420; height: 860 }", QUrl::fromLocalFile(QStringLiteral(QML_IMPORT_DIR "/entry-test.qml")));
        std::unique_ptr<QObject> main(component.create());
        QVERIFY2(main, qPrintable(component.errorString()));
        QQuickItem *root = nullptr;
        // The root need not exist yet when create() returns, so the lookup is repeated while
        // events are processed, until it succeeds or times out.
        QTRY_VERIFY((root = main->findChild<QQuickItem *>(u"appRoot"_qs)));
        QCOMPARE(root->property("title").toString(), QStringLiteral("Zavrin"));
        QVERIFY(root->findChild<QQuickItem *>(u"morseHomePage"_qs));
        QCOMPARE(root->width(), 420.0);
    }
};

QTEST_MAIN(TestAppEntry)
#include "tst_app_entry.moc"
