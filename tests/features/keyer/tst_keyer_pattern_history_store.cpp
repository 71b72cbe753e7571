/*
 * Checks the stored list of recent keyer patterns against a fake preferences host. Reading cleans
 * up whatever is stored: spacing is normalized, empty and repeated patterns go, and at most five
 * stay, in stored order. Adding puts the normalized pattern first and writes the list back. The
 * host has to be set up before the store is loaded, since the store takes its values from there.
 */
#include "features/keyer/keyer_pattern_history_store.h"

#include "core/storage/fake_preferences_channel.h"
#include "engine/task_wait.h"

#include <QTest>
#include <QVariantMap>

using namespace zavrin;
using testing::FakePreferencesChannel;

namespace {
// The tests fill and inspect the host under this key, so it must equal the one the store uses;
// otherwise the seeded lists would never be read.
const QString key = QStringLiteral("keyer.recentPatterns");

// Blocks until the asynchronous load is done. No host is passed in, so the caller must have
// created its FakePreferencesChannel first.
KeyerPatternHistoryStore loadStore()
{
    return waitForTask(KeyerPatternHistoryStore::load());
}
} // namespace

class TestKeyerPatternHistoryStore : public QObject {
    Q_OBJECT

private slots:
    void reads_data()
    {
        QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing") << QVariant() << QStringList{};
        QTest::newRow("in-order") << QVariant(QStringList{"-.-", "...", "---"}) << QStringList{"-.-", "...", "---"};
        // The second item differs only by a trailing space, so duplicates are found after
        // normalizing, not before.
        QTest::newRow("normalized-duplicate") << QVariant(QStringList{"...", "... ", "---"})
                                              << QStringList{"...", "---"};
        // Outer spaces go, a double space between marks becomes one letter gap, and a slash
        // becomes the three spaces of a word gap.
        QTest::newRow("spacing-normalized") << QVariant(QStringList{"  ..  --  ", ". / -"})
                                            << QStringList{".. --", ".   -"};
        QTest::newRow("empty-items-skipped") << QVariant(QStringList{"", "   ", "."}) << QStringList{"."};
        QTest::newRow("at-most-five") << QVariant(QStringList{".", "-", "..", "--", ".-", "-.", "...", "---"})
                                      << QStringList{".", "-", "..", "--", ".-"};
        // Duplicates go before the limit is applied: eight items hold six different patterns, and
        // the first five stay. Cutting to five first would leave only three.
        QTest::newRow("five-distinct-after-duplicates")
            << QVariant(QStringList{".", ".", "-", " -", "..", "--", ".-", "-."})
            << QStringList{".", "-", "..", "--", ".-"};
        // QVariant would turn a plain string into a list of one, so the stored type itself has to
        // be checked to get an empty result.
        QTest::newRow("wrong-type-text") << QVariant(QStringLiteral("...")) << QStringList{};
        QTest::newRow("wrong-type-bool") << QVariant(true) << QStringList{};
    }
    void reads()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, expected);
        QVariantMap values;
        // An invalid variant leaves the key out altogether instead of storing an empty value under
        // it.
        if (stored.isValid())
            values.insert(key, stored);
        FakePreferencesChannel host(values);
        QCOMPARE(loadStore().readRecentPatterns(), expected);
    }

    void adds_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("to-empty") << QVariant() << "...   ---" << QStringList{"...   ---"};
        QTest::newRow("moves-to-front") << QVariant(QStringList{"...", "---", "-.-"}) << "---"
                                        << QStringList{"---", "...", "-.-"};
        // Without normalizing first, the padded pattern would be added as a new one beside the
        // stored \"---\".
        QTest::newRow("normalized-before-compare") << QVariant(QStringList{"...", "---"}) << "  --- "
                                                   << QStringList{"---", "..."};
        QTest::newRow("sixth-drops-oldest") << QVariant(QStringList{".", "-", "..", "--", ".-"}) << "-."
                                            << QStringList{"-.", ".", "-", "..", "--"};
        // Seven are stored; the new one takes the first place and only the first four of the old
        // ones fit behind it.
        QTest::newRow("over-long-stored-list-cut") << QVariant(QStringList{".", "-", "..", "--", ".-", "-.", "..."}) << "---"
                                                   << QStringList{"---", ".", "-", "..", "--"};
        // A stored value of the wrong type counts as an empty list and is overwritten by the next
        // add.
        QTest::newRow("replaces-wrong-type") << QVariant(42) << "-" << QStringList{"-"};
    }
    void adds()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, added);
        QFETCH(QStringList, expected);
        QVariantMap values;
        if (stored.isValid())
            values.insert(key, stored);
        FakePreferencesChannel host(values);
        const KeyerPatternHistoryStore store = loadStore();
        QVERIFY(waitForTask(store.addRecentPattern(added)));
        QCOMPARE(host.values.value(key).toStringList(), expected);
        // The store that made the change sees it at once, with no second load.
        QCOMPARE(store.readRecentPatterns(), expected);
    }

    void addingNothingWritesNothing_data()
    {
        QTest::addColumn<QString>("added");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "     ";
        // A separator with no marks around it normalizes to nothing, just like spaces.
        QTest::newRow("separators") << " / ";
    }
    void addingNothingWritesNothing()
    {
        QFETCH(QString, added);
        FakePreferencesChannel host({{key, QStringList{"..."}}});
        host.writeOutcome = FakePreferencesChannel::WriteOutcome::notStored; // would say false if asked
        const KeyerPatternHistoryStore store = loadStore();
        // Having nothing to add counts as success, so the caller has no failure to report.
        QVERIFY(waitForTask(store.addRecentPattern(added)));
        // The load is the one call the host saw, which proves that no write was tried.
        QCOMPARE(host.calls, QStringList{"getAll"});
    }

    void failedWriteIsReported()
    {
        FakePreferencesChannel host;
        const KeyerPatternHistoryStore store = loadStore();
        host.writeOutcome = FakePreferencesChannel::WriteOutcome::notStored;
        // A refused write comes back as false, while a platform error below comes out of the wait
        // as an exception; callers have to handle both.
        QVERIFY(!waitForTask(store.addRecentPattern(QStringLiteral("..."))));
        host.writeOutcome = FakePreferencesChannel::WriteOutcome::platformError;
        QVERIFY_THROWS_EXCEPTION(PlatformException, waitForTask(store.addRecentPattern(QStringLiteral("---"))));
    }
};

QTEST_GUILESS_MAIN(TestKeyerPatternHistoryStore)
#include "tst_keyer_pattern_history_store.moc"
