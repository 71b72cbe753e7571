/*
 * Tests how practice records are kept in the preferences, from the exact keys and text written to
 * what is read back from good, missing or damaged data. Tests load a store against a fake
 * preferences host, call it through run(), which turns its asynchronous tasks into plain calls,
 * and then inspect either the host's values or the records read. The host has to exist before the
 * store is loaded. Writes report failure as false, while a failed load or a stored value of the
 * wrong type throws.
 */
#include "features/practice/practice_progress_store.h"

#include "core/storage/fake_preferences_channel.h"
#include "core/storage/preferences_client.h"
#include "engine/method_channel.h"

#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace zavrin;
using testing::FakePreferencesChannel;

namespace {

// Awaits a task from the test's plain code and rethrows its failure. QCoro::waitFor alone
// would wait forever on a task that fails, and needs a default-constructible result, which the
// stores have not.
template <typename T>
T run(QCoro::Task<T> task)
{
    std::optional<T> result;
    std::exception_ptr failure;
    // The lambda refers to locals and to its own closure across suspensions. That holds only
    // because waitFor() blocks until the coroutine has ended, before this full expression does.
    QCoro::waitFor([&]() -> QCoro::Task<void> {
        try {
            // The task is handed over by move, and emplace() builds the result in place, so T
            // needs a move constructor but no default one.
            result.emplace(co_await std::move(task));
        } catch (...) {
            failure = std::current_exception();
        }
    }());
    // Thrown again here, on the caller's own stack, so a test can expect it with
    // QVERIFY_THROWS_EXCEPTION.
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

// The listening or the tap store, loaded the way the screens load them.
std::unique_ptr<PracticeProgressStore> loadStore(const QString &prefix)
{
    return std::make_unique<PracticeProgressStore>(run(PracticeProgressStore::load(prefix)));
}

// A preferences host that stores nothing under one key and everything else; records the keys.
class OneKeyFailsChannel {
public:
    // The client has to be loaded under this same name, or its calls will not reach the handler
    // below.
    static inline const QString name = QStringLiteral("test/practice-preferences");

    explicit OneKeyFailsChannel(QString failingKey) : _failingKey(std::move(failingKey))
    {
        // The handler holds this object's address, so the object must stay where it was created.
        // Its parameters are taken by value because a coroutine can outlive the arguments of its
        // call.
        _channel.setMethodCallHandler([this](QString method, QVariant arguments) -> QCoro::Task<QVariant> {
            // Loading finds nothing stored, so each test starts from empty records.
            if (method == QStringLiteral("getAll"))
                co_return QVariantMap{};
            // Other calls are taken as a write or a removal of one key. The reply says whether it
            // was stored, false for the failing key, and the value itself is not kept.
            const QString key = arguments.toMap().value(QStringLiteral("key")).toString();
            keys.append(key);
            co_return key != _failingKey;
        });
    }
    // Takes the handler away before the fields it uses are gone.
    ~OneKeyFailsChannel() { _channel.setMethodCallHandler({}); }

    // Holds the keys in the order of the calls, the failing one included. Tests clear it between
    // two operations to count each separately.
    QStringList keys;

private:
    QString _failingKey;
    MethodChannel _channel{name};
};

// The answers T, E, T, A give 3 right and 1 wrong. The mistake on E breaks the first run, so the
// current and best streaks are both 2, and the symbols stand in the order T, E, A. Several tests
// rely on these figures.
PracticeProgress sampleProgress()
{
    return PracticeProgress{}
        .recordAnswer(true, QStringLiteral("T"))
        .recordAnswer(false, QStringLiteral("E"))
        .recordAnswer(true, QStringLiteral("T"))
        .recordAnswer(true, QStringLiteral("A"));
}

// Two days in a row make a daily streak of 2. The second answer on 7 March adds to that day's
// counts but not to the streak, leaving the day at 1 right and 1 wrong.
PracticeDailyProgress sampleDaily()
{
    return PracticeDailyProgress{}
        .recordPractice(QDateTime(QDate(2026, 3, 6), QTime(9, 0)), true)
        .recordPractice(QDateTime(QDate(2026, 3, 7), QTime(21, 0)), false)
        .recordPractice(QDateTime(QDate(2026, 3, 7), QTime(22, 0)), true);
}

QStringList sortedKeys(const QVariantMap &values)
{
    return values.keys(); // QVariantMap is sorted by key
}

} // namespace

class TestPracticeProgressStore : public QObject {
    Q_OBJECT

    void addPrefixColumn()
    {
        // This helper stays outside the private slots, where QTest would run it as a test of its
        // own.
        QTest::addColumn<QString>("prefix");
        QTest::newRow("listening") << PracticeProgressStore::listeningPrefix;
        QTest::newRow("tap") << PracticeProgressStore::tapPrefix;
    }

private slots:
    void writesEveryKeyAndText_data() { addPrefixColumn(); }

    void writesEveryKeyAndText()
    {
        QFETCH(QString, prefix);
        FakePreferencesChannel host;
        const auto store = loadStore(prefix);
        QVERIFY(run(store->write(PracticeMode::letters, sampleProgress())));
        QVERIFY(run(store->writeDaily(sampleDaily())));
        QVERIFY(run(store->writeMode(PracticeMode::numbers)));
        QVERIFY(run(store->writeNextQuestionHintShown()));

        const QString p = prefix + u'.';
        // Comparing the whole key list catches a key too many as well as one missing. The prefix
        // alone separates the two kinds of practice, and the mode's name separates the progress
        // records within one.
        QCOMPARE(sortedKeys(host.values),
                 QStringList({p + "daily.bestStreak", p + "daily.currentStreak", p + "daily.history",
                              p + "daily.lastPracticeDate", p + "nextQuestionHintShown",
                              p + "progress.letters.bestStreak", p + "progress.letters.correct",
                              p + "progress.letters.currentStreak", p + "progress.letters.symbolStats",
                              p + "progress.letters.wrong", p + "selectedMode"}));
        QCOMPARE(host.values.value(p + "progress.letters.correct").toLongLong(), 3);
        QCOMPARE(host.values.value(p + "progress.letters.wrong").toLongLong(), 1);
        QCOMPARE(host.values.value(p + "progress.letters.currentStreak").toLongLong(), 2);
        QCOMPARE(host.values.value(p + "progress.letters.bestStreak").toLongLong(), 2);
        // The text is compared character by character. Symbols stand in the order of first
        // answers, T, E, A, not sorted as a QJsonObject would have them, so that order survives
        // storage.
        QCOMPARE(host.values.value(p + "progress.letters.symbolStats").toString(),
                 QStringLiteral(R"({"T":{"correct":2,"wrong":0},"E":{"correct":0,"wrong":1},"A":{"correct":1,"wrong":0}})"));
        QCOMPARE(host.values.value(p + "daily.currentStreak").toLongLong(), 2);
        QCOMPARE(host.values.value(p + "daily.bestStreak").toLongLong(), 2);
        // The date is stored as year, month and day only, without time or zone.
        QCOMPARE(host.values.value(p + "daily.lastPracticeDate").toString(), QStringLiteral("2026-03-07"));
        QCOMPARE(host.values.value(p + "daily.history").toString(),
                 QStringLiteral(R"({"2026-03-06":{"correct":1,"wrong":0},"2026-03-07":{"correct":1,"wrong":1}})"));
        QCOMPARE(host.values.value(p + "selectedMode").toString(), QStringLiteral("numbers"));
        QCOMPARE(host.values.value(p + "nextQuestionHintShown").toBool(), true);
    }

    void recordsReadBack_data() { addPrefixColumn(); }

    void recordsReadBack()
    {
        QFETCH(QString, prefix);
        FakePreferencesChannel host;
        PracticeDailyProgress daily = sampleDaily();
        // Set first so that the answer recorded next falls on the day already held as the last
        // practice. The year 987 checks that dates are padded to four digits, as the stored text
        // below shows.
        daily.lastPracticeDate = QDateTime(QDate(987, 1, 5), QTime(0, 0), Qt::UTC);
        daily = daily.recordPractice(QDateTime(QDate(987, 1, 5), QTime(8, 0)), true);
        // A symbol outside ASCII has to survive the trip through the stored text too.
        PracticeProgress progress = sampleProgress().recordAnswer(false, QStringLiteral("Ж"));
        {
            // This store lives only inside the block, so it is gone before the client is reset and
            // the records are loaded anew.
            const auto store = loadStore(prefix);
            QVERIFY(run(store->write(PracticeMode::all, progress)));
            QVERIFY(run(store->writeDaily(daily)));
        }
        QCOMPARE(host.values.value(prefix + ".daily.lastPracticeDate").toString(), QStringLiteral("0987-01-05"));

        // Without this the second load could be given the same client again, and the test would
        // then show what that client remembers and not what was stored.
        PreferencesClient::resetInstance();
        const auto reloaded = loadStore(prefix);
        QCOMPARE(reloaded->read(PracticeMode::all), progress);
        QCOMPARE(reloaded->readDaily(), daily);
        // Writing one mode must not show up in another.
        QCOMPARE(reloaded->read(PracticeMode::letters), PracticeProgress{});
    }

    // Values as the app has always stored them (the keys, text and numbers writesEveryKeyAndText
    // expects) read back as the records they were written from, in either kind of practice.
    void readsStoredRecords_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("storedUnder");
        QTest::newRow("listening") << PracticeProgressStore::listeningPrefix << "practice";
        QTest::newRow("tap") << PracticeProgressStore::tapPrefix << "typingPractice";
    }

    void readsStoredRecords()
    {
        QFETCH(QString, prefix);
        // The stored prefixes are spelled out here and not taken from the constants. Changing a
        // constant then fails this test, where otherwise users would quietly lose sight of their
        // existing records.
        QFETCH(QString, storedUnder);
        const QString p = storedUnder + u'.';
        FakePreferencesChannel host({
            {p + "selectedMode", "letters"},
            {p + "nextQuestionHintShown", true},
            {p + "progress.letters.correct", qint64(3)},
            {p + "progress.letters.wrong", qint64(1)},
            {p + "progress.letters.currentStreak", qint64(2)},
            {p + "progress.letters.bestStreak", qint64(2)},
            {p + "progress.letters.symbolStats",
             R"({"T":{"correct":2,"wrong":0},"E":{"correct":0,"wrong":1},"A":{"correct":1,"wrong":0}})"},
            {p + "daily.currentStreak", qint64(2)},
            {p + "daily.bestStreak", qint64(2)},
            {p + "daily.lastPracticeDate", "2026-03-07"},
            {p + "daily.history", R"({"2026-03-06":{"correct":1,"wrong":0},"2026-03-07":{"correct":1,"wrong":1}})"},
        });
        const auto store = loadStore(prefix);
        QCOMPARE(store->readMode(), PracticeMode::letters);
        QCOMPARE(store->readNextQuestionHintShown(), true);
        QCOMPARE(store->read(PracticeMode::letters), sampleProgress());
        QCOMPARE(store->readDaily(), sampleDaily());
    }

    void emptyStoreReadsEmptyRecords()
    {
        FakePreferencesChannel host;
        const auto store = loadStore(PracticeProgressStore::listeningPrefix);
        // A missing mode means all, the same fallback as for a name that is not known.
        QCOMPARE(store->readMode(), PracticeMode::all);
        QCOMPARE(store->read(PracticeMode::numbers), PracticeProgress{});
        QCOMPARE(store->readDaily(), PracticeDailyProgress{});
        QCOMPARE(store->readNextQuestionHintShown(), false);
    }

    // The mode travels as an int, a type QTest can already carry and print. Names are matched
    // exactly, so "Letters" falls back to all.
    void readMode_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("mode");
        QTest::newRow("letters") << QVariant(QStringLiteral("letters")) << int(PracticeMode::letters);
        QTest::newRow("capital-letters") << QVariant(QStringLiteral("Letters")) << int(PracticeMode::all);
        QTest::newRow("unknown") << QVariant(QStringLiteral("symbols")) << int(PracticeMode::all);
        QTest::newRow("missing") << QVariant() << int(PracticeMode::all);
    }

    void readMode()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, mode);
        QVariantMap values;
        // An invalid QVariant stands for a missing key, so nothing is put into the host for that
        // row.
        if (stored.isValid())
            values.insert(QStringLiteral("practice.selectedMode"), stored);
        FakePreferencesChannel host(values);
        QCOMPARE(int(loadStore(PracticeProgressStore::listeningPrefix)->readMode()), mode);
    }

    // Damage is contained field by field: values of the expected type but with unusable content
    // become zero, empty or no date, and the good values beside them are kept.
    void badStoredDataReadsAsDefaults()
    {
        FakePreferencesChannel host({
            {"practice.progress.letters.correct", -5},
            {"practice.progress.letters.wrong", 4},
            {"practice.progress.letters.bestStreak", qint64(-1)},
            {"practice.progress.letters.symbolStats",
             R"({"B":{"correct":2,"wrong":1},"A":{"correct":"3","wrong":-1},"C":7})"},
            {"practice.progress.numbers.symbolStats", "{not json"},
            {"practice.progress.all.symbolStats", R"([{"correct":1,"wrong":1}])"},
            {"practice.daily.currentStreak", -2},
            {"practice.daily.lastPracticeDate", "the day before yesterday"},
            {"practice.daily.history", R"({"2026-03-07":{"correct":1.5,"wrong":2}})"},
        });
        const auto store = loadStore(PracticeProgressStore::listeningPrefix);
        const PracticeProgress letters = store->read(PracticeMode::letters);
        // The stored -5 is read as 0, while the 4 next to it stays.
        QCOMPARE(letters.correctCount, 0);
        QCOMPARE(letters.wrongCount, 4);
        QCOMPARE(letters.bestStreak, 0);
        // Entries keep their place even when their content is unusable. For A, the text "3" and
        // the -1 both become 0, and C, which is a number and not an object, becomes an entry of
        // two zeros.
        QCOMPARE(letters.symbolStats, (InsertionOrderedMap<PracticeSymbolProgress>{
                                          {"B", {2, 1}}, {"A", {0, 0}}, {"C", {0, 0}}}));
        // Text that is not JSON and JSON that is an array and not an object both give empty
        // statistics.
        QVERIFY(store->read(PracticeMode::numbers).symbolStats.isEmpty());
        QVERIFY(store->read(PracticeMode::all).symbolStats.isEmpty());
        const PracticeDailyProgress daily = store->readDaily();
        QCOMPARE(daily.currentStreak, 0);
        QCOMPARE(daily.lastPracticeDate, std::nullopt);
        // 1.5 is not a whole number and reads as 0, not rounded or cut to 1. The valid 2 of the
        // same day is kept.
        QCOMPARE(daily.history, (InsertionOrderedMap<PracticeDayProgress>{{"2026-03-07", {0, 2}}}));
    }

    // The time of day is dropped, not converted: 23:15 on 7 March stays 7 March in any time zone.
    void storedDateTimeReadsAsItsDay()
    {
        FakePreferencesChannel host({{"typingPractice.daily.lastPracticeDate", "2026-03-07T23:15:00"}});
        const auto store = loadStore(PracticeProgressStore::tapPrefix);
        QCOMPARE(store->readDaily().lastPracticeDate, std::optional(QDateTime(QDate(2026, 3, 7), QTime(0, 0), Qt::UTC)));
    }

    // A value of the wrong type is treated more strictly than bad content: the read throws instead
    // of giving a default. The last column names the one read that should fail for that key.
    void valueOfAnotherTypeFailsTheRead_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("read");
        QTest::newRow("text-as-count") << "practice.progress.letters.correct" << QVariant(QStringLiteral("3")) << "letters";
        QTest::newRow("number-as-mode") << "practice.selectedMode" << QVariant(2) << "mode";
        QTest::newRow("number-as-stats") << "practice.progress.letters.symbolStats" << QVariant(1) << "letters";
        QTest::newRow("text-as-daily-count") << "practice.daily.bestStreak" << QVariant(QStringLiteral("x")) << "daily";
        QTest::newRow("number-as-date") << "practice.daily.lastPracticeDate" << QVariant(20260307) << "daily";
        QTest::newRow("text-as-hint") << "practice.nextQuestionHintShown" << QVariant(QStringLiteral("true")) << "hint";
    }

    void valueOfAnotherTypeFailsTheRead()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, read);
        FakePreferencesChannel host({{key, value}});
        const auto store = loadStore(PracticeProgressStore::listeningPrefix);
        // Maps a name from the data table to the matching read. A name it does not know runs the
        // hint read, so a misspelt row would go there.
        const auto readOne = [&](const QString &what) {
            if (what == QStringLiteral("mode"))
                store->readMode();
            else if (what == QStringLiteral("letters"))
                store->read(PracticeMode::letters);
            else if (what == QStringLiteral("daily"))
                store->readDaily();
            else
                store->readNextQuestionHintShown();
        };
        // Each row tries all four reads, since one damaged value must not keep the others from
        // working. An exception in any read but the named one fails the test.
        for (const QString &what : {u"mode"_qs, u"letters"_qs, u"daily"_qs, u"hint"_qs}) {
            if (what == read)
                QVERIFY_THROWS_EXCEPTION(PreferenceTypeError, readOne(what));
            else
                readOne(what); // the other reads are unaffected
        }
        // Another mode's keys are not read at all.
        QCOMPARE(store->read(PracticeMode::numbers), PracticeProgress{});
    }

    // One row for each of the five keys of a progress record, so that a failure is noticed whether
    // it comes first, last or in between.
    void writeIsFalseWhenAnyKeyFails_data()
    {
        QTest::addColumn<QString>("failingKey");
        for (const char *field : {"correct", "wrong", "currentStreak", "bestStreak", "symbolStats"}) {
            const QString key = QStringLiteral("practice.progress.numbers.") + QLatin1String(field);
            QTest::newRow(field) << key;
        }
    }

    void writeIsFalseWhenAnyKeyFails()
    {
        QFETCH(QString, failingKey);
        OneKeyFailsChannel host(failingKey);
        // Built by hand because load(), as loadStore() calls it, takes only a prefix, while this
        // client has to talk to the failing host's own channel.
        const PracticeProgressStore store(run(PreferencesClient::load(OneKeyFailsChannel::name)),
                                    PracticeProgressStore::listeningPrefix);
        // One failure makes the whole result false, but must not stop the remaining writes; a
        // chain of && with early exit would leave fewer than five keys here.
        QVERIFY(!run(store.write(PracticeMode::numbers, sampleProgress())));
        QCOMPARE(host.keys.size(), 5); // the others were still written
        host.keys.clear();
        // Resetting follows the same rule: all five removals are tried and the result is false if
        // one fails.
        QVERIFY(!run(store.reset(PracticeMode::numbers)));
        QCOMPARE(host.keys.size(), 5);
    }

    void writeDailyIsFalseWhenAnyKeyFails_data()
    {
        QTest::addColumn<QString>("failingKey");
        for (const char *field : {"currentStreak", "bestStreak", "lastPracticeDate", "history"})
            QTest::newRow(field) << QStringLiteral("practice.daily.") + QLatin1String(field);
    }

    void writeDailyIsFalseWhenAnyKeyFails()
    {
        QFETCH(QString, failingKey);
        OneKeyFailsChannel host(failingKey);
        const PracticeProgressStore store(run(PreferencesClient::load(OneKeyFailsChannel::name)),
                                    PracticeProgressStore::listeningPrefix);
        QVERIFY(!run(store.writeDaily(sampleDaily())));
        QCOMPARE(host.keys.size(), 4);
        // An empty daily record has no date, so writing it removes that key instead of storing a
        // value. That is a different call to the host, and its failure has to count as well.
        if (failingKey.endsWith(QStringLiteral("lastPracticeDate"))) {
            host.keys.clear();
            QVERIFY(!run(store.writeDaily(PracticeDailyProgress{}))); // the removal fails too
            QVERIFY(host.keys.contains(failingKey));
        }
    }

    void failedChannelCallsReadAsNotStored_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::newRow("not-stored") << int(FakePreferencesChannel::WriteOutcome::notStored);
        QTest::newRow("platform-error") << int(FakePreferencesChannel::WriteOutcome::platformError);
    }

    void failedChannelCallsReadAsNotStored()
    {
        QFETCH(int, outcome);
        FakePreferencesChannel host;
        const auto store = loadStore(PracticeProgressStore::listeningPrefix);
        // Set only after loading, so the load itself succeeds and just the writes fail.
        host.writeOutcome = FakePreferencesChannel::WriteOutcome(outcome);
        // An error raised by the platform must arrive as false too. run() rethrows exceptions, so
        // one that escaped the store would fail the test here.
        QVERIFY(!run(store->write(PracticeMode::letters, sampleProgress())));
        QVERIFY(!run(store->writeDaily(sampleDaily())));
        QVERIFY(!run(store->reset(PracticeMode::letters)));
        QVERIFY(!run(store->writeMode(PracticeMode::letters)));
        QVERIFY(!run(store->writeNextQuestionHintShown()));
    }

    void writeDailyWithoutDateRemovesIt()
    {
        FakePreferencesChannel host({{"practice.daily.lastPracticeDate", "2026-03-07"}});
        const auto store = loadStore(PracticeProgressStore::listeningPrefix);
        QVERIFY(run(store->writeDaily(PracticeDailyProgress{})));
        // Without a date the key is removed, so the earlier date cannot come back on the next
        // read. The history is still written, as an empty object.
        QVERIFY(!host.values.contains(QStringLiteral("practice.daily.lastPracticeDate")));
        QCOMPARE(host.values.value(QStringLiteral("practice.daily.history")).toString(), QStringLiteral("{}"));
    }

    void resetRemovesOnlyThatMode()
    {
        FakePreferencesChannel host;
        const auto store = loadStore(PracticeProgressStore::listeningPrefix);
        QVERIFY(run(store->write(PracticeMode::all, sampleProgress())));
        QVERIFY(run(store->write(PracticeMode::letters, sampleProgress())));
        QVERIFY(run(store->writeDaily(sampleDaily())));
        QVERIFY(run(store->writeMode(PracticeMode::letters)));
        QVERIFY(run(store->writeNextQuestionHintShown()));
        // A copy with its own value: the reset below changes the host's map but not this one.
        const QVariantMap before = host.values;

        QVERIFY(run(store->reset(PracticeMode::all)));
        // Taking exactly five keys out of the earlier state and comparing whole maps shows that
        // the other mode, the daily record, the chosen mode and the hint are all untouched.
        QVariantMap expected = before;
        for (const char *field : {"correct", "wrong", "currentStreak", "bestStreak", "symbolStats"})
            expected.remove(QStringLiteral("practice.progress.all.") + QLatin1String(field));
        QCOMPARE(host.values, expected);
        QCOMPARE(store->read(PracticeMode::all), PracticeProgress{});
        QCOMPARE(store->read(PracticeMode::letters), sampleProgress());
        QCOMPARE(store->readDaily(), sampleDaily());
        QCOMPARE(store->readMode(), PracticeMode::letters);
    }

    void tapAndListeningRecordsAreIndependent()
    {
        FakePreferencesChannel host;
        // Both stores are open on the same host at once, and only their prefixes keep them apart.
        const auto listening = loadStore(PracticeProgressStore::listeningPrefix);
        const auto tap = loadStore(PracticeProgressStore::tapPrefix);
        QVERIFY(run(listening->write(PracticeMode::letters, sampleProgress())));
        QVERIFY(run(listening->writeMode(PracticeMode::numbers)));
        // The additional answer makes the tap record differ from the listening one, so a mix-up
        // between the two would show.
        QVERIFY(run(tap->write(PracticeMode::letters, sampleProgress().recordAnswer(true, QStringLiteral("Z")))));
        QVERIFY(run(tap->writeDaily(PracticeDailyProgress{}.recordPractice(QDateTime::currentDateTime(), true))));
        QVERIFY(run(tap->writeMode(PracticeMode::letters)));

        // Resetting is tried in both directions, first tap and further down listening. Each time
        // the other store's record must remain, and so must the tap store's own mode and daily
        // record.
        QVERIFY(run(tap->reset(PracticeMode::letters)));
        QCOMPARE(listening->read(PracticeMode::letters), sampleProgress());
        QCOMPARE(listening->readDaily(), PracticeDailyProgress{});
        QCOMPARE(listening->readMode(), PracticeMode::numbers);
        QCOMPARE(tap->readMode(), PracticeMode::letters);
        QCOMPARE(tap->readDaily().currentStreak, 1);

        QVERIFY(run(tap->write(PracticeMode::letters, sampleProgress())));
        QVERIFY(run(listening->reset(PracticeMode::letters)));
        QCOMPARE(tap->read(PracticeMode::letters), sampleProgress());
        QCOMPARE(listening->read(PracticeMode::letters), PracticeProgress{});
    }

    void loadFailsWhenPreferencesCannotOpen()
    {
        FakePreferencesChannel host;
        host.failLoad = true;
        QVERIFY_THROWS_EXCEPTION(PlatformException, loadStore(PracticeProgressStore::listeningPrefix));
        // The second load has to fail as well: the first failure must not leave behind a client
        // that passes for an opened one.
        QVERIFY_THROWS_EXCEPTION(PlatformException, loadStore(PracticeProgressStore::tapPrefix));
    }
};

// Provides a QCoreApplication without a GUI; QCoro::waitFor() in run() needs one for its event
// loop.
QTEST_GUILESS_MAIN(TestPracticeProgressStore)
#include "tst_practice_progress_store.moc"
