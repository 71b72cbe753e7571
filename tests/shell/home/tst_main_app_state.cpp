/*
 * Checks which interface language the app state settles on, given the platform's preferred
 * locales, a stored choice and a pick by the user. Each test sets up fake preferences, builds a
 * state through loadedState, which waits for the stored value to be read, and then inspects the
 * resulting tag and whether it counts as the user's own. The platform side is simulated by the
 * shared platformTags list, which is read afresh whenever platformLocales is called. Saving is
 * asynchronous, so stored values and failure reports are polled for.
 */
#include "shell/home/main_app_state.h"

#include "core/storage/fake_preferences_channel.h"
#include "recording_crash_reporter.h"

#include <QSignalSpy>
#include <QTest>

using namespace zavrin;
using testing::FakePreferencesChannel;
using testing::RecordingCrashReporter;

namespace {

// The platform's preferred locales, changeable by the test.
QStringList platformTags;

// Handed to the state as its locale source, so it must stay a plain function; tests alter its
// answer through platformTags.
QList<AppLocale> platformLocales()
{
    QList<AppLocale> out;
    for (const QString &tag : platformTags)
        out.append(AppLocale::fromTag(tag));
    return out;
}

std::unique_ptr<MainAppState> loadedState()
{
    // The preferences fake is not passed in, so a test has to create it before calling this for
    // its values to be the ones loaded.
    auto state = std::make_unique<MainAppState>(&platformLocales);
    (void)QTest::qWaitFor([&] { return state->isLocaleLoaded(); });
    return state;
}

} // namespace

class TestMainAppState : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test and data row, which undoes changes a previous test made
    // to platformTags.
    void init() { platformTags = {QStringLiteral("fr-CA")}; }

    void followsPlatformWithoutStoredChoice()
    {
        FakePreferencesChannel preferences;
        const auto crashes = RecordingCrashReporter::install();
        const auto state = loadedState();
        QCOMPARE(state->localeTag(), QStringLiteral("fr-CA"));
        QVERIFY(!state->userLocale());
        // The localizations use the underscore form of the name, while the state's own tag is
        // hyphenated.
        QCOMPARE(state->localizations()->localeName(), QStringLiteral("fr_CA"));
        QCOMPARE(crashes->contexts.first(), (std::pair<QString, QVariant>{"locale", "fr-CA"}));
    }

    void storedChoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("userLocale");
        // The stored spelling is normalised: separators become hyphens, the script gets a capital
        // and the region upper case.
        QTest::newRow("underscored-lower-case") << "zh_hant_hk" << "zh-Hant-HK" << true;
        QTest::newRow("unknown-is-ignored") << "xx" << "fr-CA" << false;
    }
    void storedChoice()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QFETCH(bool, userLocale);
        FakePreferencesChannel preferences({{"settings.locale", stored}});
        const auto state = loadedState();
        QCOMPARE(state->localeTag(), expected);
        QCOMPARE(state->userLocale(), userLocale);
    }

    void systemChangesFollowedUntilUserPicks()
    {
        FakePreferencesChannel preferences;
        const auto state = loadedState();
        platformTags = {QStringLiteral("de-AT")};
        state->didChangeLocales(platformLocales());
        // Austrian German is not offered as such, so a platform locale falls back to its base
        // language. An explicit pick gets no such fallback, as the de-CH test shows.
        QCOMPARE(state->localeTag(), QStringLiteral("de"));

        state->changeLocale(QStringLiteral("he"));
        QCOMPARE(state->localeTag(), QStringLiteral("he"));
        QVERIFY(state->rightToLeft());
        QTRY_COMPARE(preferences.values.value("settings.locale").toString(), QStringLiteral("he"));

        platformTags = {QStringLiteral("ja")};
        state->didChangeLocales(platformLocales());
        // Once the user has picked Hebrew, the platform's switch to Japanese must not replace it.
        QCOMPARE(state->localeTag(), QStringLiteral("he"));

        // The next start keeps the choice too.
        const auto nextRun = loadedState();
        QCOMPARE(nextRun->localeTag(), QStringLiteral("he"));
        QVERIFY(nextRun->userLocale());
    }

    void unsupportedPickIsIgnored()
    {
        FakePreferencesChannel preferences;
        const auto state = loadedState();
        // The tag must match an offered language exactly. The pick is dropped whole, so the state
        // goes on following the platform.
        state->changeLocale(QStringLiteral("de-CH"));
        QCOMPARE(state->localeTag(), QStringLiteral("fr-CA"));
        QVERIFY(!state->userLocale());
    }

    void loadFailureKeepsLocale()
    {
        FakePreferencesChannel preferences;
        preferences.failLoad = true;
        const auto crashes = RecordingCrashReporter::install();
        const auto state = loadedState();
        QCOMPARE(state->localeTag(), QStringLiteral("fr-CA"));
        QCOMPARE(crashes->reasons(), QStringList{"Failed to load locale preference"});
    }

    void saveFailureKeepsChoiceForTheRun()
    {
        FakePreferencesChannel preferences;
        preferences.writeOutcome = FakePreferencesChannel::WriteOutcome::platformError;
        const auto crashes = RecordingCrashReporter::install();
        const auto state = loadedState();
        state->changeLocale(QStringLiteral("pt-BR"));
        // The write fails some time after changeLocale returns, so the report is awaited. The
        // choice itself is not rolled back.
        QTRY_COMPARE(crashes->nonFatal.size(), 1);
        QCOMPARE(crashes->nonFatal.first().reason, QStringLiteral("Failed to save locale preference"));
        QCOMPARE(crashes->nonFatal.first().context, (ErrorContext{{QStringLiteral("locale"), QStringLiteral("pt-BR")}}));
        QCOMPARE(state->localeTag(), QStringLiteral("pt-BR"));
    }
};

QTEST_GUILESS_MAIN(TestMainAppState)
#include "tst_main_app_state.moc"
