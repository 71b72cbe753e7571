/*
 * Checks which log messages count as toolkit errors and what the installed message hook does with
 * them. The classification is tested alone from a table; then the hook is placed over a capturing
 * handler, so a message can be followed both to the printed output and to a recording reporter.
 * main() runs two suites in a fixed order, because the second uses the hook saved by the first and
 * needs the application object to be gone.
 */
#include "core/diagnostics/crash_reporting.h"
#include "shell/toolkit_error_hook.h"

#include <QLoggingCategory>
#include <QTest>

using namespace zavrin;

namespace {

// Remembers what reached it; every operation completes at once.
class RecordingReporter final : public CrashReporter {
public:
    QList<ToolkitErrorDetails> toolkit;
    // Filled in step with nonFatalContexts: the same index in both lists belongs to one report.
    QStringList nonFatalReasons;
    QList<ErrorContext> nonFatalContexts;
    QCoro::Task<void> recordToolkitFatalError(ToolkitErrorDetails details) override
    {
        // A QCoro task starts running when it is called and nothing here suspends, so the test can
        // read the lists without an event loop.
        toolkit.append(details);
        co_return;
    }
    QCoro::Task<void> recordFatalError(QString, QString, QString) override { co_return; }
    QCoro::Task<void> recordNonFatalError(QString, QString, QString reason, ErrorContext context) override
    {
        nonFatalReasons.append(reason);
        nonFatalContexts.append(context);
        co_return;
    }
    QCoro::Task<void> setContext(QString, QVariant) override { co_return; }
    QCoro::Task<void> log(QString) override { co_return; }
};

// A Qt message handler is a plain function pointer with no room for user data, so the captured
// text has to be global.
QStringList printed;
void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    printed.append(message);
}

// The hook as installed, for the run after the application object is gone.
QtMessageHandler toolkitHook = nullptr;

Q_LOGGING_CATEGORY(sceneGraph, "qt.scenegraph.general")
Q_LOGGING_CATEGORY(appCategory, "zavrin.crash")

} // namespace

class TestToolkitErrorHook : public QObject {
    Q_OBJECT

private slots:
    void classifies_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("category");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("context");
        QTest::newRow("qml-warning") << int(QtWarningMsg) << QByteArray("qml") << u"TypeError"_qs << u"QML"_qs;
        // The category alone does not decide: this text begins with a QML file and line and counts
        // as a QML error, while "disk full" in the same default category does not.
        QTest::newRow("engine-error-in-default")
            << int(QtWarningMsg) << QByteArray("default")
            << u"qrc:/Zavrin/App/shell/AppRoot.qml:12: ReferenceError: x is not defined"_qs << u"QML"_qs;
        QTest::newRow("scene-graph-critical") << int(QtCriticalMsg) << QByteArray("qt.scenegraph.general")
                                              << u"Failed to create RHI"_qs << u"scene graph"_qs;
        QTest::newRow("quick-warning") << int(QtWarningMsg) << QByteArray("qt.quick.layouts") << u"loop"_qs
                                       << u"Qt Quick"_qs;
        // Severity matters too: the qml category at debug level gives no details.
        QTest::newRow("qml-debug-is-not") << int(QtDebugMsg) << QByteArray("qml") << u"log"_qs << QString();
        QTest::newRow("app-category-is-not") << int(QtWarningMsg) << QByteArray("zavrin.crash") << u"{}"_qs << QString();
        QTest::newRow("plain-warning-is-not") << int(QtWarningMsg) << QByteArray("default") << u"disk full"_qs
                                              << QString();
    }
    void classifies()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, category);
        QFETCH(QString, message);
        QFETCH(QString, context);
        // The log context keeps raw pointers, so category must stay alive until the classification
        // is done.
        const QMessageLogContext log("Main.qml", 7, "onClicked", category.constData());
        const auto details = toolkitErrorDetails(QtMsgType(type), log, message);
        // A row without a context expects no details at all, and the remaining checks are then
        // skipped because there is nothing to dereference.
        QCOMPARE(bool(details), !context.isEmpty());
        if (!details)
            return;
        QCOMPARE(details->context, context);
        QCOMPARE(details->exception, message);
        // Built from the file and line of the log context; the function name onClicked is not part
        // of it.
        QCOMPARE(details->stack, QStringLiteral("Main.qml:7"));
    }

    // A toolkit warning is reported as a warning, not fatal; a critical message is fatal.
    void printsThenReports()
    {
        auto reporter = std::make_shared<RecordingReporter>();
        CrashReporting::setReporterForTesting(reporter);
        // The capturing handler goes in first, so the hook installed next finds it as its
        // predecessor and passes messages on to it.
        const QtMessageHandler original = qInstallMessageHandler(capture);
        installToolkitErrorHook();
        qCWarning(sceneGraph) << "a warning";
        qCCritical(sceneGraph) << "no context";
        qCWarning(appCategory) << "a crash line";
        // Putting the original handler back returns the one it replaces, which is the hook. This
        // happens before the checks, since a failing check returns early and would leave the hook
        // in place.
        toolkitHook = qInstallMessageHandler(original);
        CrashReporting::setReporterForTesting(nullptr);

        // All three messages are printed in order. Of these, the scene graph warning becomes the
        // one non-fatal report, the critical message the one fatal report, and the application's
        // own category neither.
        QCOMPARE(printed, (QStringList{u"a warning"_qs, u"no context"_qs, u"a crash line"_qs}));
        QCOMPARE(reporter->nonFatalReasons, QStringList{u"Toolkit warning during scene graph"_qs});
        QCOMPARE(errorContextLines(reporter->nonFatalContexts.first()).last(),
                 QStringLiteral("category: qt.scenegraph.general"));
        QCOMPARE(reporter->toolkit.size(), 1);
        QCOMPARE(reporter->toolkit.first().exception, QStringLiteral("no context"));
        QCOMPARE(reporter->toolkit.first().context, QStringLiteral("scene graph"));
    }
};

// Runs after the application object is gone, as a late warning at exit does.
class TestToolkitErrorHookAfterExit : public QObject {
    Q_OBJECT

private slots:
    void warningIsOnlyPrinted()
    {
        QVERIFY(!QCoreApplication::instance());
        // Set by printsThenReports, which must have run earlier in the same process.
        QVERIFY(toolkitHook);
        auto reporter = std::make_shared<RecordingReporter>();
        CrashReporting::setReporterForTesting(reporter);
        // Still holds the three messages of the earlier test.
        printed.clear();
        // The hook still forwards to the capturing handler it found when first installed, so the
        // late warning ends up in printed.
        const QtMessageHandler original = qInstallMessageHandler(toolkitHook);
        qCWarning(sceneGraph) << "late warning";
        qInstallMessageHandler(original);
        CrashReporting::setReporterForTesting(nullptr);

        QCOMPARE(printed, QStringList{u"late warning"_qs});
        QVERIFY(reporter->toolkit.isEmpty());
    }
};

int main(int argc, char *argv[])
{
    int failures = 0;
    {
        // The inner scope destroys the application object before the second suite starts.
        QCoreApplication app(argc, argv);
        TestToolkitErrorHook test;
        failures += QTest::qExec(&test, argc, argv);
    }
    TestToolkitErrorHookAfterExit afterExit;
    failures += QTest::qExec(&afterExit, argc, argv);
    // qExec returns its number of failures, so the exit code is zero only if both suites pass.
    return failures;
}

#include "tst_toolkit_error_hook.moc"
