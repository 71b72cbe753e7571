/*
 * Sends method calls and events over named channels and checks what the handler, the listeners and
 * the caller receive, then checks the hook for errors of detached tasks. Handlers belong to the
 * channel name and not to the MethodChannel object, so a second object with the same name reaches
 * them and cleanup() must clear them between tests. A call returns a QCoro task; run() waits for
 * it and hands back its value or its exception, so a test can inspect either.
 */
#include "engine/method_channel.h"
#include "engine/platform_dispatcher.h"
#include "engine/task_wait.h"

#include <QCoro/QCoroSignal>
#include <QTest>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

using namespace zavrin;

// Holds a handler until it opens.
class Gate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

namespace {

// Awaits a task from the test's plain code, turning its failure into an exception_ptr.
template<typename T>
std::pair<T, std::exception_ptr> run(QCoro::Task<T> task)
{
    try {
        // An exception stored in the task is rethrown while waiting and caught below. T must be
        // default constructible, because a failed task still needs a value for the pair.
        return {waitForTask(std::move(task)), nullptr};
    } catch (...) {
        return {T{}, std::current_exception()};
    }
}

} // namespace

class TestMethodChannel : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Runs after each test, also a failed one. The handlers and the hook capture locals of the
        // test by reference, so they must not stay registered once it has returned.
        MethodChannel(QStringLiteral("test/a")).setMethodCallHandler({});
        MethodChannel(QStringLiteral("test/b")).setMethodCallHandler({});
        PlatformDispatcher::setOnError({});
    }

    void noHandlerFailsWithMissingPlugin()
    {
        const MethodChannel channel(QStringLiteral("app.orvel.kelvane/vibration"));
        QVERIFY(!channel.hasMethodCallHandler());
        // The failure has to travel in the task: invokeMethod() is evaluated before run() is
        // entered, so an exception thrown directly by the call would bypass its catch.
        auto [value, error] = run(channel.invokeMethod(QStringLiteral("vibrate"), QVariantMap{}));
        QVERIFY(error);
        // An exception_ptr can only be inspected by rethrowing it. An exception of another type is
        // not caught here and leaves the test function.
        try {
            std::rethrow_exception(error);
        } catch (const MissingPluginException &e) {
            QCOMPARE(e.channel(), QStringLiteral("app.orvel.kelvane/vibration"));
            QCOMPARE(e.method(), QStringLiteral("vibrate"));
        }
    }

    void handlerAnswersWithPlainValues()
    {
        const MethodChannel channel(QStringLiteral("test/a"));
        QString seenMethod;
        QVariant seenArgs;
        // The parameters are taken by value so that they live in the coroutine frame and stay
        // valid if the handler suspends.
        channel.setMethodCallHandler([&](QString method, QVariant args) -> QCoro::Task<QVariant> {
            seenMethod = method;
            seenArgs = args;
            co_return QVariantMap{{QStringLiteral("n"), 7}, {QStringLiteral("list"), QVariantList{u"a"_qs, true}}};
        });
        auto [value, error] = run(channel.invokeMethod(QStringLiteral("get"), QVariantList{1, 2.5, QString()}));
        QVERIFY(!error);
        QCOMPARE(seenMethod, QStringLiteral("get"));
        QCOMPARE(seenArgs, QVariant(QVariantList{1, 2.5, QString()}));
        QCOMPARE(value.toMap().value(QStringLiteral("n")).toInt(), 7);
        QCOMPARE(value.toMap().value(QStringLiteral("list")).toList().size(), 2);
    }

    void handlerErrorReachesCaller()
    {
        const MethodChannel channel(QStringLiteral("test/a"));
        channel.setMethodCallHandler([](QString, QVariant) -> QCoro::Task<QVariant> {
            throw PlatformException(QStringLiteral("no-device"), QStringLiteral("no sound card"));
            // Not reached, but it makes the lambda a coroutine. Without it the throw would leave
            // the handler call directly instead of being stored in the returned task.
            co_return {};
        });
        auto [value, error] = run(channel.invokeMethod(QStringLiteral("play")));
        QVERIFY(error);
        try {
            std::rethrow_exception(error);
        } catch (const PlatformException &e) {
            QCOMPARE(e.code(), QStringLiteral("no-device"));
            QCOMPARE(e.message(), QStringLiteral("no sound card"));
        }
    }

    void nonPlainArgumentsAreRefused_data()
    {
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<bool>("plain");
        QTest::newRow("null") << QVariant() << true;
        QTest::newRow("text") << QVariant(u"x"_qs) << true;
        // 2 to the power of 40 does not fit in 32 bits, so this row needs a real 64-bit integer.
        QTest::newRow("int64") << QVariant(qint64(1) << 40) << true;
        // The length is given because the second byte is zero; without it the array would end
        // after the first byte.
        QTest::newRow("bytes") << QVariant(QByteArray("\x01\x00", 2)) << true;
        QTest::newRow("string-list") << QVariant(QStringList{u"a"_qs}) << true;
        QTest::newRow("nested-map") << QVariant(QVariantMap{{u"m"_qs, QVariantList{1, false}}}) << true;
        QTest::newRow("date") << QVariant(QDate(2026, 3, 7)) << false;
        // The list itself is a plain type, so the check has to look at its elements to refuse this
        // one.
        QTest::newRow("date-inside-list") << QVariant(QVariantList{1, QDate(2026, 3, 7)}) << false;
        // Refused for its type: the pointer is null, yet it is not plain like the empty QVariant
        // of the first row.
        QTest::newRow("pointer") << QVariant::fromValue(static_cast<QObject *>(nullptr)) << false;
    }
    void nonPlainArgumentsAreRefused()
    {
        QFETCH(QVariant, arguments);
        QFETCH(bool, plain);
        QCOMPARE(isPlainValue(arguments), plain);
        const MethodChannel channel(QStringLiteral("test/a"));
        int calls = 0;
        channel.setMethodCallHandler([&](QString, QVariant) -> QCoro::Task<QVariant> {
            ++calls;
            co_return true;
        });
        auto [value, error] = run(channel.invokeMethod(QStringLiteral("m"), arguments));
        // A refused argument must fail the call before the handler is entered, hence an error
        // together with zero calls. The cast is needed because exception_ptr converts to bool only
        // explicitly.
        QCOMPARE(bool(error), !plain);
        QCOMPARE(calls, plain ? 1 : 0);
    }

    void handlerReplacedWhilePendingStillFinishes()
    {
        const MethodChannel channel(QStringLiteral("test/a"));
        Gate gate;
        channel.setMethodCallHandler([&gate](QString, QVariant) -> QCoro::Task<QVariant> {
            co_await qCoro(&gate, &Gate::opened);
            co_return u"first"_qs;
        });
        // QCoro tasks run eagerly up to their first suspension, so the call is already under way
        // when the next line removes its handler.
        auto task = channel.invokeMethod(QStringLiteral("m"));
        channel.setMethodCallHandler({});
        // The zero timer fires only once waitForTask() runs the event loop, so the handler resumes
        // after its removal. The call made afterwards finds no handler and fails.
        QTimer::singleShot(0, &gate, &Gate::opened);
        QCOMPARE(waitForTask(std::move(task)).toString(), QStringLiteral("first"));
        auto [value, error] = run(channel.invokeMethod(QStringLiteral("m")));
        QVERIFY(error);
    }

    void eventsReachListenersOfTheirChannelOnly()
    {
        const MethodChannel a(QStringLiteral("test/a"));
        const MethodChannel b(QStringLiteral("test/b"));
        QStringList seen;
        // The returned id is what removeEventListener() takes; a listener stays registered until
        // it is removed, so the test removes the three it adds.
        const int first = a.addEventListener([&](const QString &e, const QVariant &v) { seen << u"1:"_qs + e + v.toString(); });
        const int second = a.addEventListener([&](const QString &e, const QVariant &) { seen << u"2:"_qs + e; });
        const int other = b.addEventListener([&](const QString &e, const QVariant &) { seen << u"b:"_qs + e; });
        a.sendEvent(QStringLiteral("completed"), QStringLiteral("p1"));
        // Delivery happens inside sendEvent(), in the order the listeners were added, so no event
        // loop is needed before comparing.
        QCOMPARE(seen, (QStringList{u"1:completedp1"_qs, u"2:completed"_qs}));
        a.removeEventListener(first);
        a.sendEvent(QStringLiteral("completed"));
        QCOMPARE(seen.last(), QStringLiteral("2:completed"));
        // Two entries from the first event plus one from listener 2 make three; the last event
        // must leave the count there.
        QCOMPARE(seen.size(), 3);
        a.removeEventListener(second);
        b.removeEventListener(other);
        a.sendEvent(QStringLiteral("completed"));
        QCOMPARE(seen.size(), 3);
    }

    void listenerRemovedDuringDeliveryGetsNothing()
    {
        const MethodChannel a(QStringLiteral("test/a"));
        int second = 0;
        int secondCalls = 0;
        // The lambda reads second when the event arrives, not when it is added, since that id
        // exists only after the next statement.
        const int first = a.addEventListener([&](const QString &, const QVariant &) { a.removeEventListener(second); });
        second = a.addEventListener([&](const QString &, const QVariant &) { ++secondCalls; });
        a.sendEvent(QStringLiteral("completed"));
        QCOMPARE(secondCalls, 0);
        a.removeEventListener(first);
    }

    void detachedTaskErrorGoesToTheHook()
    {
        std::exception_ptr caught;
        PlatformDispatcher::setOnError([&](std::exception_ptr e) {
            caught = e;
            return true;
        });
        // The hook must have run by the time this returns, as caught is checked without turning
        // the event loop. The temporary closure may die early because it captures nothing.
        PlatformDispatcher::runDetached([]() -> QCoro::Task<void> {
            throw std::runtime_error("boom");
            co_return;
        }());
        QVERIFY(caught);
        try {
            std::rethrow_exception(caught);
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("boom"));
        }
    }

    void reportWithoutHookIsNotHandled()
    {
        // Must be set before the message is printed; the test also fails if the warning never
        // comes.
        QTest::ignoreMessage(QtWarningMsg, "Unhandled error: boom");
        QVERIFY(!PlatformDispatcher::reportError(std::make_exception_ptr(std::runtime_error("boom"))));
    }
};

QTEST_GUILESS_MAIN(TestMethodChannel)
#include "tst_method_channel.moc"
