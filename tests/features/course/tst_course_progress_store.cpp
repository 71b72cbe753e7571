// Course records over the real desktop preferences plugin and its file: they survive a
// restart, and a stored value that is corrupt or of the wrong type costs only itself.
#include "features/course/course_progress_store.h"
#include "features/course/course_scoring.h"

#include "core/storage/preferences_client.h"
#include "engine/task_wait.h"
#include "preferences_plugin.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zavrin;
using zavrin::host::PreferencesPlugin;

namespace {

// One run of the app as far as the course records go: the plugin over the file, the store.
struct Run {
    // The store is optional because it can be filled only once the plugin exists, in the
    // constructor body.
    std::unique_ptr<PreferencesPlugin> plugin;
    std::optional<CourseProgressStore> store;

    explicit Run(const QString &file)
    {
        // The client is shared by the whole process, so it is dropped first; otherwise a second
        // Run could go on with the first one's client instead of reading the file. The plugin has
        // to stand before load() asks for the values.
        PreferencesClient::resetInstance();
        plugin = std::make_unique<PreferencesPlugin>(file);
        store.emplace(waitForTask(CourseProgressStore::load()));
    }
    ~Run()
    {
        // Torn down from the user to the used: the store goes before the plugin, and the client is
        // cleared for the next Run.
        store.reset();
        plugin.reset();
        PreferencesClient::resetInstance();
    }
};

} // namespace

class TestCourseProgressStore : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

private slots:
    void recordsSurviveARestart()
    {
        QVERIFY(_dir.isValid());
        const QString file = _dir.filePath(QStringLiteral("preferences.json"));
        const CourseOrder &cyrillic = CourseOrder::forSet(MorseCodeSetId::cyrillic);
        // The group О А О is copied as О Л О, so the score holds a single error, А taken for Л,
        // which the reloaded record must still have.
        const CourseScore score = scoreCourseSession(cyrillic, {{u"О"_qs, u"А"_qs, u"О"_qs}}, u"ОЛО"_qs);
        const CourseRecord record = CourseRecord{}.afterSession(cyrillic, 1, score);
        const QDateTime now(QDate(2026, 3, 6), QTime(20, 0));
        PracticeDailyProgress daily = recordCourseSessionDay({}, now, score);
        {
            Run first(file);
            // The values differ from the fallbacks that the corrupt file test expects: Cyrillic
            // from International, 2 minutes from 1, group length 0 from 5. A lost write therefore
            // cannot pass as a default, and 0 has to count as a stored value.
            QVERIFY(waitForTask(first.store->writeCodeSet(MorseCodeSetId::cyrillic)));
            QVERIFY(waitForTask(first.store->writeMinutes(2)));
            QVERIFY(waitForTask(first.store->writeGroupLength(0)));
            QVERIFY(waitForTask(first.store->write(MorseCodeSetId::cyrillic, record)));
        }
        // The first Run is destroyed by now, so this one has to get its values from the file.
        Run second(file);
        QCOMPARE(second.store->readCodeSet(), MorseCodeSetId::cyrillic);
        QCOMPARE(second.store->readMinutes(), 2);
        QCOMPARE(second.store->readGroupLength(), 0);
        QCOMPARE(second.store->read(MorseCodeSetId::cyrillic), record);
        QCOMPARE(second.store->read(MorseCodeSetId::cyrillic).confusions.value(std::pair(u"А"_qs, u"Л"_qs)), 1);
        QCOMPARE(second.store->read(MorseCodeSetId::greek), CourseRecord{});
        // The session counted one group, copied with an error, towards the day.
        QCOMPARE(daily.dayProgress(now).wrong, 1);
        QCOMPARE(daily.currentStreak, 1);
    }

    void corruptValuesCostOnlyThemselves()
    {
        const QString file = _dir.filePath(QStringLiteral("corrupt.json"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Wrong types, values out of range and broken JSON texts beside one good value.
        const QJsonObject values{
            {"course.codeSet", 3},
            {"course.minutes", 7},
            {"course.groupLength", "five"},
            {"course.greek.lesson", "two"},
            {"course.greek.unlockedLesson", 4},
            {"course.greek.symbols", 12},
            {"course.greek.confusions", "[{"},
            {"course.greek.history", "{\"4\":[91]}"},
            {"course.band.snr", "loud"},
            {"course.band.filter", 300},
            {"course.band.qsb", 25},
            {"course.band.stations", 2},
            {"course.band.randomPitch", 1},
        };
        out.write(QJsonDocument(values).toJson());
        // Closed before the Run starts, so that the whole text has been written when the plugin
        // reads it.
        out.close();
        Run run(file);
        // An unusable value gives way to the default and is not pulled to the nearest allowed one:
        // 7 minutes become 1, and a filter of 300 becomes 0.
        QCOMPARE(run.store->readCodeSet(), MorseCodeSetId::international);
        QCOMPARE(run.store->readMinutes(), 1);
        QCOMPARE(run.store->readGroupLength(), 5);
        const CourseRecord record = run.store->read(MorseCodeSetId::greek);
        QCOMPARE(record.lesson, 1);
        // Each key is judged alone: the lesson beside it fell back to 1, yet the valid 4 stays.
        QCOMPARE(record.unlockedLesson, 4);
        QVERIFY(record.symbols.isEmpty());
        QVERIFY(record.confusions.isEmpty());
        // The history is JSON text inside a string value, so it needs parsing of its own; lesson 4
        // keeps its one result, 91.
        QCOMPARE(record.history.value(4), QList<int>({91}));
        const MorseBandConditions band = run.store->readBandConditions();
        QVERIFY(!band.snrDb);
        QCOMPARE(band.filterHz, 0);
        QCOMPARE(band.qsbDepthDb, 0.0);
        QCOMPARE(band.interferingStations, 2);
        // The stored number 1 is not accepted for true.
        QVERIFY(!band.randomPitch);
    }

    // Band conditions survive a restart, and noise switched off again is off after it.
    void bandConditionsSurviveARestart_data()
    {
        QTest::addColumn<bool>("noise");
        QTest::addColumn<double>("snr");
        QTest::addColumn<int>("filter");
        QTest::addColumn<double>("qsb");
        QTest::addColumn<int>("stations");
        QTest::addColumn<bool>("randomPitch");
        QTest::newRow("everything") << true << -6.0 << 500 << 10.0 << 3 << true;
        QTest::newRow("noise-only") << true << 20.0 << 0 << 0.0 << 0 << false;
        QTest::newRow("off-again") << false << 0.0 << 2400 << 20.0 << 1 << false;
    }
    void bandConditionsSurviveARestart()
    {
        QFETCH(bool, noise);
        QFETCH(double, snr);
        QFETCH(int, filter);
        QFETCH(double, qsb);
        QFETCH(int, stations);
        QFETCH(bool, randomPitch);
        const QString file = _dir.filePath(QStringLiteral("band.json"));
        MorseBandConditions written;
        if (noise)
            written.snrDb = snr;
        written.filterHz = filter;
        written.qsbDepthDb = qsb;
        written.interferingStations = stations;
        written.randomPitch = randomPitch;
        // Set to a value other than 0 to show that the seed is not stored: it reads back as 0
        // below.
        written.seed = 99;
        {
            Run first(file);
            QCOMPARE(first.store->readBandConditions().snrDb, std::optional<double>());
            // What an earlier run stored is overwritten, noise included.
            MorseBandConditions earlier;
            // In the off-again row the next write has an empty snrDb and must clear this 3.0;
            // merely skipping the empty value would leave the noise on.
            earlier.snrDb = 3.0;
            QVERIFY(waitForTask(first.store->writeBandConditions(earlier)));
            QVERIFY(waitForTask(first.store->writeBandConditions(written)));
        }
        Run second(file);
        const MorseBandConditions read = second.store->readBandConditions();
        QCOMPARE(read.snrDb, written.snrDb);
        QCOMPARE(read.filterHz, filter);
        QCOMPARE(read.qsbDepthDb, qsb);
        QCOMPARE(read.interferingStations, stations);
        QCOMPARE(read.randomPitch, randomPitch);
        QCOMPARE(read.seed, std::uint64_t(0));
        // The rows share one file name, and each begins by expecting no stored noise, so the file
        // must not reach the next row.
        QVERIFY(QFile::remove(file));
    }
};

QTEST_GUILESS_MAIN(TestCourseProgressStore)
#include "tst_course_progress_store.moc"
