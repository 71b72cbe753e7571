/*
 * Checks the conversions that prepare values and errors for a crash report, and the reporter that
 * does nothing. Custom key values keep their type if they are text, booleans or integers and
 * otherwise become text, while context entries and exceptions always end as text. The no-op
 * reporter has to finish its tasks without an event loop, so callers can await it anywhere.
 */
#include "core/diagnostics/crash_reporter.h"
#include "engine/method_channel.h"
#include "engine/task_wait.h"

#include <QTest>
#include <QVariantMap>

using namespace zavrin;

class TestCrashReporter : public QObject {
    Q_OBJECT

private slots:
    void customKeyValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("missing-is-empty-text") << QVariant() << QVariant(QString());
        QTest::newRow("text-as-is") << QVariant(u"pt-BR"_qs) << QVariant(u"pt-BR"_qs);
        QTest::newRow("bool-as-is") << QVariant(true) << QVariant(true);
        QTest::newRow("integer-as-is") << QVariant(3) << QVariant(3);
        // Beyond 32 bits, so a conversion through int would lose the value.
        QTest::newRow("large-integer-as-is") << QVariant(qint64(1) << 40) << QVariant(qint64(1) << 40);
        QTest::newRow("double-as-text") << QVariant(1.5) << QVariant(u"1.5"_qs);
        QTest::newRow("list-as-text") << QVariant(QStringList{u"greek"_qs, u"hebrew"_qs}) << QVariant(u"[greek, hebrew]"_qs);
        QTest::newRow("map-as-text") << QVariant(QVariantMap{{u"a"_qs, 1}}) << QVariant(u"{a: 1}"_qs);
    }
    void customKeyValues()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        const QVariant converted = crashKeyValue(value);
        // Checked apart from the value, because QVariant can find numbers of different types
        // equal, such as an int 3 and a qint64 3.
        QCOMPARE(converted.typeId(), expected.typeId());
        QCOMPARE(converted, expected);
    }

    void contextLinesKeepOrder()
    {
        // The keys are deliberately not in alphabetical order, so a container that sorts them
        // would fail. A null value keeps its line, with nothing after the colon and space.
        const ErrorContext context{{u"scheme"_qs, u"mailto"_qs},
                                   {u"host"_qs, QVariant()},
                                   {u"bytes"_qs, 1234},
                                   {u"low_latency"_qs, false}};
        QCOMPARE(errorContextLines(context),
                 (QStringList{u"scheme: mailto"_qs, u"host: "_qs, u"bytes: 1234"_qs, u"low_latency: false"_qs}));
        QVERIFY(errorContextLines({}).isEmpty());
    }

    void describesErrors()
    {
        QCOMPARE(describeError(std::make_exception_ptr(PlatformException(u"denied"_qs, u"no"_qs))),
                 QStringLiteral("PlatformException(denied, no)"));
        QCOMPARE(describeError(std::make_exception_ptr(std::runtime_error("bad"))), QStringLiteral("bad"));
        // A thrown int is not a std::exception and has no message to take, so the fixed text is
        // used.
        QCOMPARE(describeError(std::make_exception_ptr(42)), QStringLiteral("unknown error"));
    }

    void noopCompletesAtOnce()
    {
        auto noop = NoopCrashReporter::instance();
        QCOMPARE(noop.get(), NoopCrashReporter::instance().get());
        // Completed before any event loop runs: the tasks are ready on return.
        bool done = false;
        // The lambda captures by reference and is kept in a named variable, so its captures stay
        // valid for as long as the coroutine runs.
        auto run = [&]() -> QCoro::Task<void> {
            co_await noop->recordNonFatalError(u"e"_qs, {}, u"r"_qs, {});
            co_await noop->recordFatalError(u"e"_qs, {}, u"r"_qs);
            co_await noop->recordToolkitFatalError({});
            co_await noop->setContext(u"k"_qs, 1);
            done = true;
        };
        // Nothing waits for this task: QCoro starts a coroutine at once, and it runs through to
        // the end if no await suspends.
        auto task = run();
        QVERIFY(done);
    }
};

QTEST_GUILESS_MAIN(TestCrashReporter)
#include "tst_crash_reporter.moc"
