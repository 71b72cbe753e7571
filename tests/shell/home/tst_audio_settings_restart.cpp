// The audio settings survive a restart: the home page changes them over the real desktop
// preferences plugin and its file, then a new plugin and page read them back. A stored value
// the app cannot use costs only itself.
#include "shell/home/morse_home_page_state.h"

#include "core/storage/preferences_client.h"
#include "preferences_plugin.h"

#include "fake_time_source.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zavrin;
using zavrin::host::PreferencesPlugin;
using zavrin::testing::FakeTimeSource;

// Each test drives the home page through a full start over a real JSON file and compares the audio
// settings it ends up with. A helper object stands for one app run: building it starts the plugin
// and page and waits for loading, destroying it tears both down, so two runs in a row act as a
// restart. One test writes through the page and reads back in a second run; the other writes the
// JSON itself, one table row at a time, and starts a single run over it. All tests share one
// temporary directory and one fake clock, so they use different file names.
Q_DECLARE_METATYPE(zavrin::MorseAudioSettings)

namespace {

// One run of the app as far as the home page goes: the plugin over the file, the page.
struct Run {
    std::unique_ptr<PreferencesPlugin> plugin;
    std::unique_ptr<MorseHomePageState> page;

    Run(const QString &file, FakeTimeSource &time)
    {
        // Drops the shared client first, so nothing kept from an earlier run can answer in place
        // of the file.
        PreferencesClient::resetInstance();
        plugin = std::make_unique<PreferencesPlugin>(file);
        page = std::make_unique<MorseHomePageState>(time, FeedbackSettings{});
        // The spy must exist before start(), or a signal emitted during that call would go
        // uncounted.
        QSignalSpy loaded(page.get(), &MorseHomePageState::startupLoadsFinished);
        page->start();
        QTRY_COMPARE(loaded.size(), 1);
    }
    ~Run()
    {
        // The page goes before the plugin it works over, and the shared client is reset only once
        // both are gone.
        page.reset();
        plugin.reset();
        PreferencesClient::resetInstance();
    }
};

// The value the file holds under the key, as JSON; empty when none.
QString storedInFile(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto values = PreferencesPlugin::readValues(file.readAll());
    const std::string name = key.toStdString();
    // The contains check must come first, as a const JSON lookup cannot add a missing key. dump()
    // gives JSON text: a number reads 25, while a string would keep its quotes.
    return values && values->contains(name) ? QString::fromStdString((*values)[name].dump()) : QString();
}

} // namespace

class TestAudioSettingsRestart : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    FakeTimeSource _time;

private slots:
    void settingsSurviveARestart()
    {
        QVERIFY(_dir.isValid());
        const QString file = _dir.filePath(QStringLiteral("preferences.json"));
        {
            Run first(file, _time);
            // No file exists yet, so these are the defaults: speed 15, frequency 700.
            QCOMPARE(first.page->audioSettings(), MorseAudioSettings(15, 700));
            first.page->setWpm(25);
            first.page->setEffectiveWpm(10);
            first.page->setExtraWordSpace(2);
            first.page->setFrequencyHz(550);
            // Polls the file until each value shows up, because the end of this block destroys the
            // run.
            QTRY_COMPARE(storedInFile(file, MorseAudioSettingsPreferences::wpmKey), QStringLiteral("25"));
            QTRY_COMPARE(storedInFile(file, MorseAudioSettingsPreferences::effectiveWpmKey), QStringLiteral("10"));
            QTRY_COMPARE(storedInFile(file, MorseAudioSettingsPreferences::extraWordSpaceKey), QStringLiteral("2"));
            QTRY_COMPARE(storedInFile(file, MorseAudioSettingsPreferences::frequencyHzKey), QStringLiteral("550"));
        }
        Run second(file, _time);
        QCOMPARE(second.page->audioSettings(), MorseAudioSettings(25, 550, 10, 2));
    }

    // A file with one value the app cannot use, among good ones: written by hand, by an older
    // or newer version, or damaged.
    void badValueCostsOnlyItself_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<MorseAudioSettings>("expected");
        // Arguments go in as raw JSON, so a text value brings its own quotes. The keys are spelled
        // out here, which ties the test to the names on disk.
        const auto file = [](const char *wpm, const char *effective, const char *extra, const char *frequency) {
            return QByteArray("{\"settings.audio.wpm\": ") + wpm + ", \"settings.audio.effectiveWpm\": " + effective
                + ", \"settings.audio.extraWordSpace\": " + extra + ", \"settings.audio.frequencyHz\": " + frequency
                + "}";
        };
        QTest::newRow("all-good") << file("25", "10", "2", "550") << MorseAudioSettings(25, 550, 10, 2);
        // Speed falls back to 15, and the stored effective speed of 10 still fits below it, so it
        // stays.
        QTest::newRow("speed-as-text") << file("\"fast\"", "10", "2", "550") << MorseAudioSettings(15, 550, 10, 2);
        QTest::newRow("speed-real-number") << file("17.5", "10", "2", "550") << MorseAudioSettings(15, 550, 10, 2);
        // An out-of-range speed is replaced by the default 15, not clamped to the nearest limit.
        QTest::newRow("speed-too-high") << file("61", "10", "2", "550") << MorseAudioSettings(15, 550, 10, 2);
        // A rejected effective speed takes the speed in use, here 25, rather than a fixed default.
        QTest::newRow("effective-too-low") << file("25", "4", "2", "550") << MorseAudioSettings(25, 550, 25, 2);
        QTest::newRow("effective-above-speed") << file("25", "30", "2", "550") << MorseAudioSettings(25, 550, 25, 2);
        QTest::newRow("effective-bool") << file("25", "true", "2", "550") << MorseAudioSettings(25, 550, 25, 2);
        QTest::newRow("extra-null") << file("25", "10", "null", "550") << MorseAudioSettings(25, 550, 10, 0);
        QTest::newRow("extra-negative") << file("25", "10", "-1", "550") << MorseAudioSettings(25, 550, 10, 0);
        QTest::newRow("frequency-too-high") << file("25", "10", "2", "1200") << MorseAudioSettings(25, 700, 10, 2);
        QTest::newRow("frequency-list") << file("25", "10", "2", "[\"700\"]") << MorseAudioSettings(25, 700, 10, 2);
    }
    void badValueCostsOnlyItself()
    {
        QFETCH(QByteArray, json);
        QFETCH(MorseAudioSettings, expected);
        QVERIFY(_dir.isValid());
        // The row's tag names the file, so no row reads what another left behind.
        const QString path = _dir.filePath(QStringLiteral("%1.json").arg(QTest::currentDataTag()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
        // Closing flushes the bytes to disk before the plugin reads them.
        file.close();
        Run run(path, _time);
        QCOMPARE(run.page->audioSettings(), expected);
    }
};

QTEST_MAIN(TestAudioSettingsRestart)
#include "tst_audio_settings_restart.moc"
