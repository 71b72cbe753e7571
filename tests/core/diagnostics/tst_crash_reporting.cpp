/*
 * Tests the static crash-reporting front from the choice of reporter down to the calls a service
 * receives on its channels. Initialisation either sets up the service through the core channel and
 * uses it, or falls back to the no-op reporter; later reports go to whichever was chosen. The
 * choice is kept in static state, so it is cleared around every test. The rule behind the failure
 * tests is that reporting never disturbs its caller: whatever the service or reporter does, no
 * exception comes back and none reaches the dispatcher's error handler.
 */
#include "core/diagnostics/crash_reporting.h"
#include "core/diagnostics/service_crash_reporter.h"
#include "engine/method_channel.h"
#include "engine/platform_dispatcher.h"
#include "engine/task_wait.h"

#include <QCoro/QCoroSignal>
#include <QTest>
#include <QVariantMap>

using namespace zavrin;

// Holds calls until it opens.
class Gate : public QObject {
    Q_OBJECT
signals:
    // Emitted by the fake service's destructor to release every call still waiting.
    void opened();
};

namespace {

// A crash-reporting service on the real channels: records each call, then answers,
// fails, or never answers.
class FakeService {
public:
    // A failing call is recorded before it throws, one that throws at once is not recorded, and
    // one that never answers is recorded and then waits on the gate.
    enum class Mode { answer, fail, throwAtOnce, never };

    FakeService()
    {
        // Both channels feed one list. The prefix tells their calls apart and lets the handler
        // choose the mode that applies.
        MethodChannel(CrashReportingService::coreChannelName)
            .setMethodCallHandler([this](QString method, QVariant args) { return _handle(u"core."_qs + method, args); });
        MethodChannel(CrashReportingService::channelName)
            .setMethodCallHandler([this](QString method, QVariant args) { return _handle(method, args); });
    }
    // The handlers capture this object, so they are removed before it goes. The gate must open
    // first, while the waiting coroutines can still use it.
    ~FakeService()
    {
        // Lets calls that were never answered finish, so that nothing is left hanging.
        emit _gate.opened();
        QCoreApplication::processEvents(); // QCoro resumes signal waits through the event loop
        MethodChannel(CrashReportingService::coreChannelName).setMethodCallHandler({});
        MethodChannel(CrashReportingService::channelName).setMethodCallHandler({});
    }

    // Separate modes let set-up succeed while later reports fail, or the other way round.
    Mode coreMode = Mode::answer;
    Mode mode = Mode::answer;
    QStringList methods;
    // Runs parallel to the method names: the entry at an index belongs to the method at the same
    // index.
    QList<QVariantMap> arguments;

private:
    QCoro::Task<QVariant> _handle(QString method, QVariant args)
    {
        // Read once on entry, so changing a mode later does not affect a call already under way.
        const Mode m = method.startsWith(u"core.") ? coreMode : mode;
        if (m == Mode::throwAtOnce)
            throw std::logic_error("service refused the call");
        methods.append(method);
        arguments.append(args.toMap());
        if (m == Mode::fail)
            throw PlatformException(u"unsupported-platform"_qs);
        if (m == Mode::never)
            co_await qCoro(&_gate, &Gate::opened);
        co_return QVariant();
    }

    Gate _gate;
};

} // namespace

class TestCrashReporting : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Clearing the reporter lets the next initialize choose again; with one already chosen it
        // would change nothing.
        CrashReporting::setReporterForTesting(nullptr);
    }
    void cleanup()
    {
        CrashReporting::setReporterForTesting(nullptr);
    }

    // The service is present and would answer, so an empty call list shows that the unsupported
    // flag alone keeps it out, set-up calls included.
    void unsupportedPlatformNeverTouchesService()
    {
        FakeService service;
        waitForTask(CrashReporting::initialize(false, std::make_shared<CrashReportingService>()));
        // Both sides are brought to the same base pointer type, since the check is for the very
        // same instance.
        QCOMPARE(CrashReporting::reporter().get(), static_cast<CrashReporter *>(NoopCrashReporter::instance().get()));
        CrashReporting::setContext(u"locale"_qs, u"en"_qs);
        CrashReporting::recordNonFatalError(u"e"_qs, {}, u"Failed to load locale preference"_qs);
        QVERIFY(service.methods.isEmpty());
    }

    void failingSetUpFallsBackToNoop_data()
    {
        // Passed as int because the enum is not registered as a meta type for test data.
        QTest::addColumn<int>("coreMode");
        QTest::newRow("no-options") << int(FakeService::Mode::fail);
        QTest::newRow("throws-at-once") << int(FakeService::Mode::throwAtOnce);
    }
    void failingSetUpFallsBackToNoop()
    {
        QFETCH(int, coreMode);
        FakeService service;
        // Has to be set before initialize, which makes the core calls.
        service.coreMode = FakeService::Mode(coreMode);
        waitForTask(CrashReporting::initialize(true, std::make_shared<CrashReportingService>()));
        QVERIFY(std::dynamic_pointer_cast<NoopCrashReporter>(CrashReporting::reporter()));
    }

    // No fake service is created, so neither channel has a handler when set-up calls it.
    void missingHostFallsBackToNoop()
    {
        waitForTask(CrashReporting::initialize(true, std::make_shared<CrashReportingService>()));
        QVERIFY(std::dynamic_pointer_cast<NoopCrashReporter>(CrashReporting::reporter()));
    }

    void supportedPlatformUsesService()
    {
        FakeService service;
        waitForTask(CrashReporting::initialize(true, std::make_shared<CrashReportingService>()));
        QVERIFY(std::dynamic_pointer_cast<ServiceCrashReporter>(CrashReporting::reporter()));
        // These two set-up calls come first in every test that initialises successfully. That is
        // why other tests skip two entries or start at index 2.
        QCOMPARE(service.methods, (QStringList{u"core.optionsForPlatform"_qs, u"core.initializeApp"_qs}));
        // Only the first initialize picks the reporter.
        waitForTask(CrashReporting::initialize(true, std::make_shared<CrashReportingService>()));
        // Still two: the second initialize made no set-up calls of its own.
        QCOMPARE(service.methods.size(), 2);
    }

    void nonFatalErrorCarriesContextLines()
    {
        FakeService service;
        waitForTask(CrashReporting::initialize(true, std::make_shared<CrashReportingService>()));
        CrashReporting::recordNonFatalError(std::make_exception_ptr(PlatformException(u"launch"_qs)),
                                            u"Failed to launch feedback URI"_qs,
                                            {{u"scheme"_qs, u"mailto"_qs}, {u"host"_qs, QVariant()}});
        // Read right after the call without running an event loop, because the fake service
        // records before it first suspends.
        QCOMPARE(service.methods.last(), QStringLiteral("recordError"));
        const QVariantMap args = service.arguments.last();
        QCOMPARE(args.value(u"reason"_qs).toString(), QStringLiteral("Failed to launch feedback URI"));
        QCOMPARE(args.value(u"error"_qs).toString(), QStringLiteral("PlatformException(launch)"));
        // The null host keeps its line, so the report shows that the value was missing.
        QCOMPARE(args.value(u"information"_qs).toStringList(), (QStringList{u"scheme: mailto"_qs, u"host: "_qs}));
        QCOMPARE(args.value(u"fatal"_qs).toBool(), false);
    }

    // A failure the machine explains (no sound device) goes to the service's log with its
    // reason and context; any other failure is a report as before.
    void expectedFailuresAreLoggedNotReported_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("method");
        QTest::newRow("no-audio-device") << u"no-audio-device"_qs << u"log"_qs;
        QTest::newRow("other-platform-error") << u"cannot-play"_qs << u"recordError"_qs;
    }
    void expectedFailuresAreLoggedNotReported()
    {
        QFETCH(QString, code);
        QFETCH(QString, method);
        FakeService service;
        waitForTask(CrashReporting::initialize(true, std::make_shared<CrashReportingService>()));
        CrashReporting::recordNonFatalError(std::make_exception_ptr(PlatformException(code, u"No output"_qs)),
                                            u"Failed to play Morse audio"_qs, {{u"bytes"_qs, 44}});
        // Skips the two set-up calls and compares all that remains, so an expected failure must
        // give one log call and no report beside it.
        QCOMPARE(service.methods.mid(2), QStringList{method});
        // Only the log entry is a single line of text, built as reason, error, then the context in
        // brackets.
        if (method == u"log")
            QCOMPARE(service.arguments.last().value(u"message"_qs).toString(),
                     QStringLiteral("Failed to play Morse audio: PlatformException(no-audio-device, No output) (bytes: 44)"));
    }

    void fatalKindsCarryTheirReasons()
    {
        FakeService service;
        waitForTask(CrashReporting::initialize(true, std::make_shared<CrashReportingService>()));
        CrashReporting::recordFatalError(std::make_exception_ptr(std::runtime_error("lost")));
        // The caller gave no reason here, so the default one has to appear.
        QCOMPARE(service.arguments.last().value(u"reason"_qs).toString(), QStringLiteral("Unhandled platform error"));
        QCOMPARE(service.arguments.last().value(u"fatal"_qs).toBool(), true);
        // The third field ends up in the reason, the second becomes the stack trace and the list
        // becomes the information lines.
        CrashReporting::recordToolkitFatalError({u"TypeError"_qs, u"Main.qml:3"_qs, u"QML"_qs, {u"line 1"_qs}});
        const QVariantMap args = service.arguments.last();
        QCOMPARE(args.value(u"reason"_qs).toString(), QStringLiteral("Toolkit error during QML"));
        QCOMPARE(args.value(u"information"_qs).toStringList(), QStringList{u"line 1"_qs});
        QCOMPARE(args.value(u"stackTrace"_qs).toString(), QStringLiteral("Main.qml:3"));
    }

    void contextValuesAreConverted()
    {
        FakeService service;
        waitForTask(CrashReporting::initialize(true, std::make_shared<CrashReportingService>()));
        CrashReporting::setContext(u"audio_wpm"_qs, 12.5);
        CrashReporting::setContext(u"selected_tab"_qs, 2);
        CrashReporting::setContext(u"locale"_qs, QVariant());
        // Two set-up calls and three contexts, so the contexts are at indexes 2 to 4.
        QCOMPARE(service.arguments.size(), 5);
        // A double is sent as text, while the integer below keeps its type and the null becomes
        // empty text.
        QCOMPARE(service.arguments[2].value(u"value"_qs), QVariant(u"12.5"_qs));
        QCOMPARE(service.arguments[3].value(u"value"_qs), QVariant(2));
        QCOMPARE(service.arguments[4].value(u"value"_qs), QVariant(QString()));
    }

    void failingServiceNeverReachesCaller_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("task-fails") << int(FakeService::Mode::fail);
        QTest::newRow("throws-while-starting") << int(FakeService::Mode::throwAtOnce);
        QTest::newRow("never-answers") << int(FakeService::Mode::never);
    }
    void failingServiceNeverReachesCaller()
    {
        QFETCH(int, mode);
        FakeService service;
        waitForTask(CrashReporting::initialize(true, std::make_shared<CrashReportingService>()));
        // Changed only after set-up, so the service reporter is already in place when the failures
        // begin.
        service.mode = FakeService::Mode(mode);
        int unhandled = 0;
        // The comma expression counts the error and then returns true, which marks it as handled.
        PlatformDispatcher::setOnError([&](std::exception_ptr) { return ++unhandled, true; });
        CrashReporting::setContext(u"k"_qs, 1);
        CrashReporting::recordNonFatalError(u"e"_qs, {}, u"Failed to load package info"_qs);
        CrashReporting::recordFatalError(u"e"_qs, {});
        CrashReporting::recordToolkitFatalError({});
        // Gives work that was put off to the event loop a chance to fail while the counter is
        // still installed.
        QCoreApplication::processEvents();
        // The handler refers to a local counter, so it must be removed before this function
        // returns.
        PlatformDispatcher::setOnError({});
        QCOMPARE(unhandled, 0);
        // The guard on its own also completes normally.
        waitForTask(ServiceCrashReporter::guard([]() -> QCoro::Task<void> { throw std::runtime_error("x"); }));
    }

    void throwingReporterNeverReachesCaller()
    {
        // None of these bodies is a coroutine, so they throw from the call itself, before any task
        // exists. No service reporter stands in between, so the static front has to catch this on
        // its own.
        struct Throwing final : CrashReporter {
            QCoro::Task<void> recordToolkitFatalError(ToolkitErrorDetails) override { throw std::runtime_error("t"); }
            QCoro::Task<void> recordFatalError(QString, QString, QString) override { throw std::runtime_error("f"); }
            QCoro::Task<void> recordNonFatalError(QString, QString, QString, ErrorContext) override
            {
                throw std::runtime_error("n");
            }
            QCoro::Task<void> setContext(QString, QVariant) override { throw std::runtime_error("c"); }
            QCoro::Task<void> log(QString) override { throw std::runtime_error("l"); }
        };
        CrashReporting::setReporterForTesting(std::make_shared<Throwing>());
        int unhandled = 0;
        PlatformDispatcher::setOnError([&](std::exception_ptr) { return ++unhandled, true; });
        CrashReporting::setContext(u"k"_qs, 1);
        CrashReporting::recordNonFatalError(u"e"_qs, {}, u"r"_qs);
        CrashReporting::recordFatalError(u"e"_qs, {});
        CrashReporting::recordToolkitFatalError({});
        // Logging is held to the same rule as the reports and the context.
        CrashReporting::log(u"l"_qs);
        PlatformDispatcher::setOnError({});
        // With no event loop run in between, this covers errors raised during the calls
        // themselves.
        QCOMPARE(unhandled, 0);
    }
};

QTEST_GUILESS_MAIN(TestCrashReporting)
#include "tst_crash_reporting.moc"
