/*
 * Checks the shared crash-reporting torch controller end to end, with a fake plugin channel below
 * it and a recording reporter beside it. A failure has to take two ways at once: to the reporter
 * with a fixed reason, and on to the caller as an exception. Each test installs its reporter
 * before it uses the torch, since the reports are read back from that object. The tasks are
 * started from plain functions and their results read straight away, which works because the
 * channel answers synchronously.
 */
#include "core/device/phone_torch_controller.h"

#include "fake_channel.h"
#include "recording_crash_reporter.h"

#include <QTest>

using namespace zavrin;
using zavrin::testing::FakeChannel;
using zavrin::testing::RecordingCrashReporter;

namespace {

// Runs a task that completes synchronously (the fake channel answers at once) and tells
// whether it failed.
template <typename T>
bool failed(QCoro::Task<T> task)
{
    bool threw = false;
    // The lambda captures nothing and takes the task and the flag as parameters, because coroutine
    // parameters live in the coroutine's frame while captures would die with the temporary lambda.
    // The flag is a reference to a local, so the task must have finished by the time this call
    // returns.
    [](QCoro::Task<T> task, bool &threw) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            threw = true;
        }
    }(std::move(task), threw);
    return threw;
}

} // namespace

class TestPhoneTorchController : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test and every data row, so a recording reporter does not stay installed
    // for the next one.
    void cleanup() { CrashReporting::setReporterForTesting(NoopCrashReporter::instance()); }

    void failuresAreReportedAndPassedOn_data()
    {
        QTest::addColumn<bool>("withPlugin");
        QTest::addColumn<QStringList>("reasons");
        // Without a torch plugin there is no torch: asking is not a failure, switching is.
        QTest::newRow("no-plugin") << false
                                   << QStringList{"Failed to enable phone torch", "Failed to disable phone torch"};
        QTest::newRow("platform-refuses")
            << true
            << QStringList{"Failed to check phone torch availability", "Failed to enable phone torch",
                           "Failed to disable phone torch"};
    }
    void failuresAreReportedAndPassedOn()
    {
        QFETCH(bool, withPlugin);
        QFETCH(QStringList, reasons);
        const auto reporter = RecordingCrashReporter::install();
        // Engaged only in the row with a plugin; otherwise the channel has no handler at all.
        std::optional<FakeChannel> plugin;
        if (withPlugin) {
            plugin.emplace(PluginPhoneTorchController::channelName);
            plugin->answer = [](const QString &, const QVariant &) -> QVariant {
                throw PlatformException(QStringLiteral("torch-unavailable"), QStringLiteral("No torch"));
            };
        }
        const auto &torch = CrashReportingPhoneTorchController::shared();
        // The expected value doubles as the row's flag: without a plugin the question is answered,
        // with a refusing plugin it throws.
        QCOMPARE(failed(torch.isAvailable()), withPlugin);
        QVERIFY(failed(torch.enable()));
        QVERIFY(failed(torch.disable()));
        // Compares the whole list, so a missing, extra or reordered report fails. The calls above
        // must stay in the order of the reasons.
        QCOMPARE(reporter->reasons(), reasons);
    }

    void noTorchPluginMeansNoTorch()
    {
        const auto reporter = RecordingCrashReporter::install();
        // Starts as the opposite of the expected answer, so the check below passes only if the
        // task really wrote its result.
        bool available = true;
        [](const PhoneTorchController &torch, bool &available) -> QCoro::Task<> {
            available = co_await torch.isAvailable();
        }(CrashReportingPhoneTorchController::shared(), available);
        QVERIFY(!available);
        QVERIFY(reporter->nonFatal.isEmpty());
    }

    void successIsNotReported()
    {
        const auto reporter = RecordingCrashReporter::install();
        FakeChannel plugin(PluginPhoneTorchController::channelName);
        plugin.answer = [](const QString &method, const QVariant &) {
            // Switching answers with a null value, which must count as success; only the
            // availability question carries a result.
            return method == u"isAvailable" ? QVariant(true) : QVariant();
        };
        const auto &torch = CrashReportingPhoneTorchController::shared();
        bool available = false;
        [](const PhoneTorchController &torch, bool &available) -> QCoro::Task<> {
            available = co_await torch.isAvailable();
        }(torch, available);
        QVERIFY(available);
        QVERIFY(!failed(torch.enable()));
        QVERIFY(!failed(torch.disable()));
        // Each request reaches the plugin exactly once, in call order.
        QCOMPARE(plugin.methods(), (QStringList{"isAvailable", "enable", "disable"}));
        QVERIFY(reporter->nonFatal.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPhoneTorchController)
#include "tst_phone_torch_controller.moc"
