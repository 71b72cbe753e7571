/*
 * Calls the two crash reporting plugins through their method channels and checks both the answers
 * and what reaches the log. A message handler, installed before each test and taken out after it,
 * collects the messages of the category "zavrin.crash" in a list. The tests count those messages
 * and parse them as JSON. A test creates the plugin before its first call, since the channel needs
 * a handler to answer.
 */
#include "crash_reporting_plugins.h"

#include "engine/task_wait.h"

#include <nlohmann/json.hpp>

// QTest declares a comparison for qfloat16 that json values are matched against: it needs
// the whole type.
#include <QFloat16>
#include <QTest>
#include <QVariantMap>

using namespace zavrin;
using namespace zavrin::host;

namespace {

QStringList captured;
// Messages of other categories go on to this handler, so they are still reported as usual during a
// test.
QtMessageHandler previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "zavrin.crash") == 0)
        captured.append(message);
    else
        previous(type, context, message);
}

QVariant call(const QString &channel, const QString &method, const QVariantMap &args = {})
{
    return waitForTask(MethodChannel(channel).invokeMethod(method, args));
}

} // namespace

class TestCrashReportingPlugins : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        captured.clear();
        // cleanup must put the old handler back: otherwise the next init would store capture as
        // its own previous, and the first foreign message would recurse without end.
        previous = qInstallMessageHandler(capture);
    }
    void cleanup() { qInstallMessageHandler(previous); }

    void coreHasOptionsForTheDesktop()
    {
        CrashReportingCorePlugin core;
        const QVariant options = call(CrashReportingCorePlugin::channelName, u"optionsForPlatform"_qs);
        QVERIFY(!options.toMap().isEmpty());
        QCOMPARE(call(CrashReportingCorePlugin::channelName, u"initializeApp"_qs, options.toMap()), QVariant(true));
    }

    void eachReportIsOneJsonLineWithTheKeys()
    {
        CrashReportingPlugin plugin;
        call(CrashReportingPlugin::channelName, u"setCustomKey"_qs, {{u"key"_qs, u"locale"_qs}, {u"value"_qs, u"de"_qs}});
        call(CrashReportingPlugin::channelName, u"setCustomKey"_qs, {{u"key"_qs, u"tab"_qs}, {u"value"_qs, 2}});
        call(CrashReportingPlugin::channelName, u"recordError"_qs,
             {{u"error"_qs, u"PlatformException(x)\nsecond line"_qs},
              {u"stackTrace"_qs, QString()},
              {u"reason"_qs, u"Failed to save locale preference"_qs},
              {u"information"_qs, QStringList{u"locale: de"_qs}},
              {u"fatal"_qs, false}});
        call(CrashReportingPlugin::channelName, u"recordError"_qs,
             {{u"reason"_qs, u"Unhandled platform error"_qs}, {u"fatal"_qs, true}});
        // The log is no report: it goes to its own category.
        call(CrashReportingPlugin::channelName, u"log"_qs, {{u"message"_qs, u"Failed to play Morse audio"_qs}});
        // Two recordError calls make two messages; the setCustomKey and log calls add none to this
        // category.
        QCOMPARE(captured.size(), 2);
        // The error text holds a line break, which must stay escaped inside the JSON to keep one
        // report on one line.
        QVERIFY(!captured[0].contains(u'\n'));
        const auto first = nlohmann::json::parse(captured[0].toStdString());
        QCOMPARE(first["kind"], "non-fatal");
        QCOMPARE(first["reason"], "Failed to save locale preference");
        QCOMPARE(first["error"], "PlatformException(x)\nsecond line");
        QCOMPARE(first["information"][0], "locale: de");
        QCOMPARE(first["keys"]["locale"], "de");
        // A key keeps its type: the number 2, not the text "2".
        QCOMPARE(first["keys"]["tab"], 2);
        QCOMPARE(nlohmann::json::parse(captured[1].toStdString())["kind"], "fatal");
    }

    void badInputNeverThrows()
    {
        CrashReportingPlugin plugin;
        QCOMPARE(call(CrashReportingPlugin::channelName, u"bogus"_qs), QVariant(false));
        QCOMPARE(call(CrashReportingPlugin::channelName, u"recordError"_qs), QVariant(true));
        // The one message comes from recordError without arguments; the unknown method answers
        // false and reports nothing.
        QCOMPARE(captured.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCrashReportingPlugins)
#include "tst_crash_reporting_plugins.moc"
