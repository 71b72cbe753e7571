/*
 * Tests a preferences client that loads the host's values once, answers reads from its own copy
 * and passes writes on to the host. A fake host has to exist before getInstance is called, as
 * creating it resets the shared client and installs the handler that answers the load. Reads are
 * immediate, while loading and writing are tasks that waitForTask runs to their result or
 * exception. The longest test holds several writes open together to see how the copy settles when
 * the host refuses some of them.
 */
#include "core/storage/preferences_client.h"
#include "engine/task_wait.h"
#include "fake_preferences_channel.h"

#include <QTest>
#include <QVariantList>

#include <vector>

using namespace zavrin;
using zavrin::testing::FakePreferencesChannel;

class TestPreferencesClient : public QObject {
    Q_OBJECT

private slots:
    void typedReads_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("typeError");
        QTest::newRow("text") << u"settings.locale"_qs << u"string"_qs << false;
        QTest::newRow("integer") << u"settings.selectedTab"_qs << u"int"_qs << false;
        QTest::newRow("bool") << u"settings.manualKeyDualOutput"_qs << u"bool"_qs << false;
        QTest::newRow("list") << u"settings.pinnedMorseCodeSets"_qs << u"list"_qs << false;
        QTest::newRow("integer-read-as-text") << u"settings.selectedTab"_qs << u"string"_qs << true;
        QTest::newRow("text-read-as-integer") << u"settings.locale"_qs << u"int"_qs << true;
        QTest::newRow("integer-read-as-bool") << u"settings.selectedTab"_qs << u"bool"_qs << true;
        QTest::newRow("text-read-as-list") << u"settings.locale"_qs << u"list"_qs << true;
        // One element that is not text spoils the whole list; it is not skipped or converted.
        QTest::newRow("mixed-list-read-as-list") << u"settings.mixed"_qs << u"list"_qs << true;
    }
    void typedReads()
    {
        QFETCH(QString, key);
        QFETCH(QString, type);
        QFETCH(bool, typeError);
        // Holds one value for each readable type, plus a list that mixes text and a number.
        FakePreferencesChannel fake({{u"settings.locale"_qs, u"pt-BR"_qs},
                                     {u"settings.selectedTab"_qs, 2},
                                     {u"settings.manualKeyDualOutput"_qs, true},
                                     {u"settings.pinnedMorseCodeSets"_qs, QVariantList{u"greek"_qs, u"hebrew"_qs}},
                                     {u"settings.mixed"_qs, QVariantList{u"greek"_qs, 3}}});
        const auto prefs = waitForTask(PreferencesClient::getInstance());
        QVariant read;
        try {
            // The getters return optionals, and dereferencing one needs a value. Each row
            // therefore names a key stored above, leaving a wrong type as the only failure under
            // test.
            if (type == u"string")
                read = *prefs->getString(key);
            else if (type == u"int")
                read = *prefs->getInt(key);
            else if (type == u"bool")
                read = *prefs->getBool(key);
            else
                read = *prefs->getStringList(key);
            // Reached only if the getter did not throw, so a row that expects a type error fails
            // here.
            QVERIFY(!typeError);
        } catch (const PreferenceTypeError &e) {
            QVERIFY(typeError);
            QCOMPARE(e.key(), key);
            // Nothing was read, so the comparison below must be skipped.
            return;
        }
        const QVariant stored = fake.values.value(key);
        if (type == u"list")
            QCOMPARE(read.toStringList(), stored.toStringList());
        else
            QCOMPARE(read.toString(), stored.toString());
    }

    void absentKeyReadsAsNothing()
    {
        FakePreferencesChannel fake;
        const auto prefs = waitForTask(PreferencesClient::getInstance());
        // A missing key is an empty optional, not a type error, whichever getter is used.
        QVERIFY(!prefs->getString(u"settings.locale"_qs));
        QVERIFY(!prefs->getStringList(u"keyer.recentPatterns"_qs));
        QVERIFY(!prefs->containsKey(u"settings.locale"_qs));
    }

    void loadsOnceAndShares()
    {
        FakePreferencesChannel fake({{u"a.b"_qs, 1}});
        const auto first = waitForTask(PreferencesClient::getInstance());
        // Changes the host behind the client's back. Still reading 1 instead of 5 shows that the
        // second getInstance did not load again.
        fake.values.insert(u"a.b"_qs, 5);
        const auto second = waitForTask(PreferencesClient::getInstance());
        QCOMPARE(first.get(), second.get());
        QCOMPARE(*second->getInt(u"a.b"_qs), 1);
        // The call log holds the single load and nothing for the reads.
        QCOMPARE(fake.calls, QStringList{u"getAll"_qs});
    }

    void loadFailureIsThePlatformErrorAndRetries()
    {
        FakePreferencesChannel fake;
        fake.failLoad = true;
        QVERIFY_THROWS_EXCEPTION(PlatformException, waitForTask(PreferencesClient::getInstance()));
        // The failed attempt must not be remembered: with the host working again, the next
        // getInstance has to load anew without a reset.
        fake.failLoad = false;
        QVERIFY(waitForTask(PreferencesClient::getInstance()));
    }

    void missingHostIsAMissingPlugin()
    {
        // No fake is created here, so the channel has no handler. The reset drops any client
        // already loaded, which would otherwise be returned without asking the host.
        PreferencesClient::resetInstance();
        QVERIFY_THROWS_EXCEPTION(MissingPluginException, waitForTask(PreferencesClient::getInstance()));
    }

    void writesReachHostAndReportSuccess()
    {
        FakePreferencesChannel fake;
        const auto prefs = waitForTask(PreferencesClient::getInstance());
        QVERIFY(waitForTask(prefs->setString(u"settings.locale"_qs, u"de"_qs)));
        // 1 << 40 is 1099511627776, too large for 32 bits, so narrowing on the way to the host or
        // in the copy would show.
        QVERIFY(waitForTask(prefs->setInt(u"practice.progress.all.correct"_qs, qint64(1) << 40)));
        QVERIFY(waitForTask(prefs->setBool(u"onboarding.welcomeFeedbackPromptShown"_qs, true)));
        QVERIFY(waitForTask(prefs->setStringList(u"keyer.recentPatterns"_qs, {u"..."_qs, u"---"_qs})));
        QCOMPARE(fake.values.value(u"settings.locale"_qs), QVariant(u"de"_qs));
        QCOMPARE(fake.values.value(u"practice.progress.all.correct"_qs).toLongLong(), qint64(1) << 40);
        QCOMPARE(fake.values.value(u"keyer.recentPatterns"_qs).toStringList(), (QStringList{u"..."_qs, u"---"_qs}));
        // The lines above looked at the host; this one checks that the client's own copy has the
        // same number.
        QCOMPARE(*prefs->getInt(u"practice.progress.all.correct"_qs), qint64(1) << 40);
        // Removing and clearing are checked on both sides too, since either could change without
        // the other.
        QVERIFY(waitForTask(prefs->remove(u"settings.locale"_qs)));
        QVERIFY(!prefs->containsKey(u"settings.locale"_qs));
        QVERIFY(!fake.values.contains(u"settings.locale"_qs));
        QVERIFY(waitForTask(prefs->clear()));
        QVERIFY(prefs->keys().isEmpty());
        QVERIFY(fake.values.isEmpty());
    }

    void failedWritesReportFailure()
    {
        FakePreferencesChannel fake;
        const auto prefs = waitForTask(PreferencesClient::getInstance());
        // The host can fail in two ways: a false reply becomes a false result, while a platform
        // error is thrown out of the task.
        fake.writeOutcome = FakePreferencesChannel::WriteOutcome::notStored;
        QVERIFY(!waitForTask(prefs->setBool(u"x.y"_qs, true)));
        fake.writeOutcome = FakePreferencesChannel::WriteOutcome::platformError;
        QVERIFY_THROWS_EXCEPTION(PlatformException, waitForTask(prefs->setBool(u"x.y"_qs, true)));
    }

    // Each step is started while the earlier ones are still under way ("set VALUE", "remove" or
    // "clear"), then the host answers them in order with the outcome the step names. Meanwhile
    // the copy shows the newest change; afterwards it holds what the host has, never a change
    // the host refused.
    void theCopyEndsAsTheHostHasIt_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<QString>("expected"); // empty: no value
        using Outcome = QStringList;
        // Each row starts with \"1\" stored on the host, so a lone refused change must bring the
        // copy back to 1.
        QTest::newRow("stored") << QStringList{"set 2"} << Outcome{"stored"} << "2";
        QTest::newRow("set-not-stored") << QStringList{"set 2"} << Outcome{"notStored"} << "1";
        QTest::newRow("set-platform-error") << QStringList{"set 2"} << Outcome{"platformError"} << "1";
        QTest::newRow("remove-not-stored") << QStringList{"remove"} << Outcome{"notStored"} << "1";
        QTest::newRow("remove-platform-error") << QStringList{"remove"} << Outcome{"platformError"} << "1";
        QTest::newRow("clear-not-stored") << QStringList{"clear"} << Outcome{"notStored"} << "1";
        // The refused second write must fall back to 2, which the host accepted meanwhile, and not
        // to the 1 from before both writes.
        QTest::newRow("stored-then-refused") << QStringList{"set 2", "set 3"} << Outcome{"stored", "notStored"} << "2";
        // The reverse case: refusing 2 must not undo the newer 3 in the copy.
        QTest::newRow("refused-then-stored") << QStringList{"set 2", "set 3"} << Outcome{"notStored", "stored"} << "3";
        // After an accepted removal there is nothing to fall back to, so refusing 3 leaves the key
        // absent.
        QTest::newRow("removed-then-refused") << QStringList{"remove", "set 3"} << Outcome{"stored", "notStored"} << "";
        QTest::newRow("refused-then-removed") << QStringList{"set 2", "remove"} << Outcome{"notStored", "stored"} << "";
    }
    void theCopyEndsAsTheHostHasIt()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, outcomes);
        QFETCH(QString, expected);
        const QString key = u"practice.selectedMode"_qs;
        FakePreferencesChannel fake({{key, u"1"_qs}});
        const auto prefs = waitForTask(PreferencesClient::getInstance());
        // Switched on after the load, so that only the changes below are held back.
        fake.holdWrites = true;
        std::vector<QCoro::Task<bool>> writes;
        // QCoro tasks start when they are called, so each step has already changed the copy before
        // any of them is waited for.
        for (const QString &step : steps) {
            // mid(4) cuts off \"set \" and leaves the value.
            if (step.startsWith(u"set "))
                writes.push_back(prefs->setString(key, step.mid(4)));
            else if (step == u"remove")
                writes.push_back(prefs->remove(key));
            else
                writes.push_back(prefs->clear());
        }
        const QString last = steps.last();
        // The newest step decides what is read now. After a remove or clear that is nothing, which
        // value_or turns into an empty string.
        QCOMPARE(prefs->getString(key).value_or(QString()), last.startsWith(u"set ") ? last.mid(4) : QString());

        for (std::size_t i = 0; i < writes.size(); ++i) {
            const QString outcome = outcomes.at(qsizetype(i));
            // Set just before the release, because the fake looks at writeOutcome when a held
            // write resumes, not when it arrives.
            fake.writeOutcome = outcome == u"stored" ? FakePreferencesChannel::WriteOutcome::stored
                                : outcome == u"notStored" ? FakePreferencesChannel::WriteOutcome::notStored
                                                          : FakePreferencesChannel::WriteOutcome::platformError;
            fake.releaseWrite();
            bool stored = false;
            try {
                // If this throws, stored keeps its false, so one comparison below covers both
                // kinds of refusal.
                stored = waitForTask(std::move(writes[i]));
            } catch (const PlatformException &) {
                QCOMPARE(outcome, u"platformError"_qs);
            }
            QCOMPARE(stored, outcome == u"stored");
        }
        // The host, the copy and containsKey must all agree once every write is answered.
        QCOMPARE(fake.values.value(key).toString(), expected);
        QCOMPARE(prefs->getString(key).value_or(QString()), expected);
        QCOMPARE(prefs->containsKey(key), !expected.isEmpty());
    }

    void readSeesWriteBeforeItCompletes()
    {
        FakePreferencesChannel fake;
        const auto prefs = waitForTask(PreferencesClient::getInstance());
        // The task is kept instead of awaited, so the read below comes before anyone has waited
        // for the host's answer.
        auto pending = prefs->setString(u"settings.locale"_qs, u"fr"_qs);
        QCOMPARE(*prefs->getString(u"settings.locale"_qs), QStringLiteral("fr"));
        // A task can only be moved, and waiting for it also makes sure that the write ends before
        // the fake is destroyed.
        QVERIFY(waitForTask(std::move(pending)));
    }
};

// This variant creates a QCoreApplication, and with it event handling for the waits, without
// needing a display.
QTEST_GUILESS_MAIN(TestPreferencesClient)
#include "tst_preferences_client.moc"
