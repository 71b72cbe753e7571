/*
 * Exercises the home page's state object without any interface: tab selection, Morse code sets,
 * audio settings, the welcome prompt, feedback mail, the about dialog and rating. Platform calls
 * end in fakes that a test sets up before it creates the page, and results are observed through
 * getters, signals, the fakes' recorded calls and the recorded crash reports. Tests about stored
 * values usually go through startedPage, which waits for the startup loads, while the others use
 * an unstarted page and trigger one action. Most effects are asynchronous, hence the QTRY macros,
 * and stored keys and report reasons are compared as literal text, so renaming one breaks a test.
 */
#include "shell/home/morse_home_page_state.h"

#include "core/storage/fake_preferences_channel.h"
#include "fake_channel.h"
#include "fake_time_source.h"
#include "recording_crash_reporter.h"
#include "engine/task_wait.h"
#include "core/platform/platform_services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

using namespace zavrin;
using testing::FakeChannel;
using testing::FakePreferencesChannel;
using testing::RecordingCrashReporter;

namespace {

// The address, web mail host and path reappear in the expected URIs and clipboard text below, so
// change them together.
const FeedbackSettings feedback{QStringLiteral("hello@example.org"), QStringLiteral("mail.example.com"),
                                QStringLiteral("/mail/")};

// Answers any method with the same data. The page turns it into the stamp "1.4.0+27" and the line
// "Version 1.4.0 (Build 27)", both of which tests compare literally.
QVariant appInfo(const QString &, const QVariant &)
{
    return QVariantMap{{"version", "1.4.0"}, {"buildNumber", "27"}};
}

// Has the same signature as appInfo, so either can serve as a channel's answer. Throwing imitates
// a platform error, which is a different case from an answer of false.
QVariant failingCall(const QString &method, const QVariant &)
{
    throw PlatformException(QStringLiteral("unavailable"), method);
}

// Keeps the order of the input, because the pin tests depend on it, and gives readable text when a
// comparison fails.
QStringList names(const QList<MorseCodeSetId> &sets)
{
    QStringList result;
    for (MorseCodeSetId set : sets)
        result << morseCodeSetName(set);
    return result;
}

} // namespace

// Qt Test calls the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. The helper stays outside that section so that it isn't run as a test.
class TestMorseHomePageState : public QObject {
    Q_OBJECT

    testing::FakeTimeSource _time;

    std::unique_ptr<MorseHomePageState> startedPage()
    {
        auto page = std::make_unique<MorseHomePageState>(_time, feedback);
        // The spy is connected before start() so that the signal can't be missed, however early it
        // comes.
        QSignalSpy loaded(page.get(), &MorseHomePageState::startupLoadsFinished);
        page->start();
        (void)QTest::qWaitFor([&] { return !loaded.isEmpty(); });
        return page;
    }

private slots:
    void publishesInitialStateOnStart()
    {
        FakePreferencesChannel preferences;
        FakeChannel info(PlatformServices::appInfoChannel);
        info.answer = appInfo;
        const auto crashes = RecordingCrashReporter::install();
        const auto page = startedPage();
        QStringList published;
        for (const auto &[key, value] : crashes->contexts)
            published.append(value.toString());
        // The order of publication matters here. Taking the first six values leaves out whatever
        // is published after the initial state.
        QCOMPARE(published.mid(0, 6),
                 (QStringList{"0", "translate", "false", "international", "international", "international"}));
    }

    void storedSelectedTab_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("in-range") << 2 << 2;
        // An index outside the four tabs falls back to the first one and is not clamped to the
        // nearest, so 7 gives 0 and not 3.
        QTest::newRow("too-large") << 7 << 0;
        QTest::newRow("negative") << -1 << 0;
    }
    void storedSelectedTab()
    {
        QFETCH(int, stored);
        QFETCH(int, expected);
        FakePreferencesChannel preferences({{"settings.selectedTab", stored}});
        const auto page = startedPage();
        QCOMPARE(page->selectedIndex(), expected);
    }

    void tapBeforeLoadWins()
    {
        FakePreferencesChannel preferences({{"settings.selectedTab", 2}});
        MorseHomePageState page(_time, feedback);
        QSignalSpy loaded(&page, &MorseHomePageState::startupLoadsFinished);
        // The tap comes before the load has even begun. The stored 2 arriving later must not move
        // the user away from tab 1.
        page.selectDestination(1);
        page.start();
        QTRY_COMPARE(loaded.size(), 1);
        QCOMPARE(page.selectedIndex(), 1);
    }

    void reselectingTranslate()
    {
        FakePreferencesChannel preferences;
        const auto page = startedPage();
        // Tab 0 is already selected at startup, so this first call counts both as a selection and
        // as a reselection of the translator.
        page->selectDestination(0);
        QCOMPARE(page->translateReselectionCount(), 1);
        QCOMPARE(page->keyerReselectionCount(), 0);
        QCOMPARE(page->destinationSelectionCount(), 1);
        // The recorded call is what proves that a write took place: a missing value would also
        // read as 0 in the next check.
        QTRY_VERIFY(preferences.calls.contains("setInt settings.selectedTab"));
        QCOMPARE(preferences.values.value("settings.selectedTab").toInt(), 0);
    }

    void reselectingTheKeyer()
    {
        FakePreferencesChannel preferences;
        const auto page = startedPage();
        // The first call moves from tab 0 to tab 3 and is a plain selection; the second finds tab
        // 3 current and raises the keyer's reselection count. The selection count covers both.
        page->selectDestination(3);
        page->selectDestination(3);
        QCOMPARE(page->keyerReselectionCount(), 1);
        QCOMPARE(page->translateReselectionCount(), 0);
        QCOMPARE(page->destinationSelectionCount(), 2);
        QCOMPARE(page->currentScreenLabel(), QStringLiteral("Tap"));
    }

    void ignoresIndexOutOfRange()
    {
        FakePreferencesChannel preferences;
        MorseHomePageState page(_time, feedback);
        // Valid indexes run from 0 to 3, so 4 is the first one past the end. It must neither be
        // counted nor touch the preferences.
        page.selectDestination(4);
        QCOMPARE(page.destinationSelectionCount(), 0);
        QVERIFY(preferences.calls.isEmpty());
    }

    void titleFollowsTranslatorDirection()
    {
        MorseHomePageState page(_time, feedback);
        QCOMPARE(page.currentScreenLabel(), QStringLiteral("Text → Morse"));
        // The argument is true for text to Morse, which is also the direction a new page starts
        // with.
        page.handleTranslatorDirectionChanged(false);
        QCOMPARE(page.currentScreenLabel(), QStringLiteral("Morse → Text"));
    }

    void legacyCodeSetOnFirstRunOfNewVersion()
    {
        // This older single key still supplies the code table's set when the newer key is absent.
        // The translator doesn't inherit it: with no stamp from an earlier run it is set to
        // international, and that is written back.
        FakePreferencesChannel preferences({{"settings.morseCodeSet", "greek"}});
        FakeChannel info(PlatformServices::appInfoChannel);
        info.answer = appInfo;
        const auto page = startedPage();
        QCOMPARE(page->codeTableMorseCodeSet(), MorseCodeSetId::greek);
        QCOMPARE(page->translatorMorseCodeSet(), MorseCodeSetId::international);
        QCOMPARE(preferences.values.value("settings.translatorMorseCodeSet").toString(), QStringLiteral("international"));
        // The stamp joins version and build number with a plus sign, so a new build of the same
        // version also counts as different.
        QCOMPARE(preferences.values.value("settings.lastRunVersion").toString(), QStringLiteral("1.4.0+27"));
    }

    void sameVersionKeepsTranslatorSet()
    {
        // The stored stamp equals the one built from appInfo, so this isn't a first run of a new
        // version. The translator's set must survive, and no write of it may be made.
        FakePreferencesChannel preferences(
            {{"settings.translatorMorseCodeSet", "cyrillic"}, {"settings.lastRunVersion", "1.4.0+27"}});
        FakeChannel info(PlatformServices::appInfoChannel);
        info.answer = appInfo;
        const auto page = startedPage();
        QCOMPARE(page->translatorMorseCodeSet(), MorseCodeSetId::cyrillic);
        QVERIFY(!preferences.calls.contains("setString settings.translatorMorseCodeSet"));
    }

    void noVersionStampKeepsTranslatorSet()
    {
        FakePreferencesChannel preferences({{"settings.translatorMorseCodeSet", "hebrew"}});
        const auto crashes = RecordingCrashReporter::install();
        const auto page = startedPage(); // no app information plugin
        // Without app information there is no stamp to compare, and the page must not treat that
        // as a new version. It keeps the stored set and leaves the stamp unwritten.
        QCOMPARE(page->translatorMorseCodeSet(), MorseCodeSetId::hebrew);
        QVERIFY(crashes->reasons().contains("Failed to load package info"));
        QVERIFY(!preferences.values.contains("settings.lastRunVersion"));
    }

    void pinsSaveInCodeSetOrder()
    {
        FakePreferencesChannel preferences;
        const auto page = startedPage();
        page->pinMorseCodeSet(MorseCodeSetId::hebrew);
        page->pinMorseCodeSet(MorseCodeSetId::greek);
        // Two orders are in play: the page lists pins in the order they were made, while the
        // stored list follows the order of the code sets. Hebrew then greek in memory is therefore
        // saved as greek, hebrew.
        QCOMPARE(names(page->pinnedMorseCodeSets()), (QStringList{"hebrew", "greek"}));
        QTRY_COMPARE(preferences.values.value("settings.pinnedMorseCodeSets").toStringList(),
                     (QStringList{"greek", "hebrew"}));
        page->unpinMorseCodeSet(MorseCodeSetId::greek);
        QTRY_COMPARE(preferences.values.value("settings.pinnedMorseCodeSets").toStringList(), QStringList{"hebrew"});
    }

    void pinningInternationalDoesNothing()
    {
        FakePreferencesChannel preferences;
        MorseHomePageState page(_time, feedback);
        QSignalSpy changed(&page, &MorseHomePageState::pinnedMorseCodeSetsChanged);
        // All three calls leave the pins as they are: international can't be pinned, so there is
        // nothing to unpin, and arabic was not pinned in the first place. No signal and no
        // preference access may follow.
        page.pinMorseCodeSet(MorseCodeSetId::international);
        page.unpinMorseCodeSet(MorseCodeSetId::international);
        page.unpinMorseCodeSet(MorseCodeSetId::arabic);
        QCOMPARE(changed.size(), 0);
        QVERIFY(preferences.calls.isEmpty());
    }

    void storedPinnedListIsCleaned()
    {
        FakePreferencesChannel preferences(
            {{"settings.pinnedMorseCodeSets", QStringList{"international", "klingon", "arabic", "arabic"}}});
        const auto page = startedPage();
        QCOMPARE(names(page->pinnedMorseCodeSets()), QStringList{"arabic"});
    }

    void changingCodeSetsSavesAndPublishes()
    {
        FakePreferencesChannel preferences;
        const auto crashes = RecordingCrashReporter::install();
        MorseHomePageState page(_time, feedback);
        page.changeCodeTableMorseCodeSet(MorseCodeSetId::koreanSkats);
        page.changeTranslatorMorseCodeSet(MorseCodeSetId::arabic);
        // Picking the set that is already current is part of the test, and the exact count of
        // contexts at the end covers this call too.
        page.changeTranslatorMorseCodeSet(MorseCodeSetId::arabic);
        QTRY_COMPARE(preferences.values.value("settings.translatorMorseCodeSet").toString(), QStringLiteral("arabic"));
        // Read without a wait of its own: the code table was changed first, so its write must have
        // landed by the time the translator's has.
        QCOMPARE(preferences.values.value("settings.codeTableMorseCodeSet").toString(), QStringLiteral("koreanSkats"));
        QCOMPARE(page.translatorMorseCodeSet(), MorseCodeSetId::arabic);
        QCOMPARE(crashes->contexts.size(), 3);
    }

    void saveFailureIsReported()
    {
        FakePreferencesChannel preferences;
        preferences.writeOutcome = FakePreferencesChannel::WriteOutcome::platformError;
        const auto crashes = RecordingCrashReporter::install();
        MorseHomePageState page(_time, feedback);
        page.changeCodeTableMorseCodeSet(MorseCodeSetId::greek);
        QTRY_COMPARE(crashes->nonFatal.size(), 1);
        QCOMPARE(crashes->nonFatal.first().reason, QStringLiteral("Failed to save Code Table Morse code set preference"));
        // The report carries the value that could not be saved. The page keeps greek for this run
        // even though the store refused it.
        QCOMPARE(crashes->nonFatal.first().context,
                 (ErrorContext{{QStringLiteral("code_table_morse_code_set"), QStringLiteral("greek")}}));
        QCOMPARE(page.codeTableMorseCodeSet(), MorseCodeSetId::greek);
    }

    void loadFailuresAreReported()
    {
        FakePreferencesChannel preferences;
        preferences.failLoad = true;
        const auto crashes = RecordingCrashReporter::install();
        const auto page = startedPage();
        // One failing load must not stop the others, so a separate report is expected for each
        // preference. The reason is passed as the message to show which one is missing.
        for (const char *reason : {"Failed to load selected tab preference", "Failed to load manual key dual output preference",
                                   "Failed to load Translator Morse code set preference",
                                   "Failed to load Code Table Morse code set preference",
                                   "Failed to load pinned Morse code set preferences",
                                   "Failed to load audio settings preferences"})
            QVERIFY2(crashes->reasons().contains(QString::fromLatin1(reason)), reason);
        QCOMPARE(page->selectedIndex(), 0);
    }

    // Every change is kept within the ranges the sheet offers and stored; the effective speed
    // stays at most the character speed, and follows it while it stretches nothing.
    void audioSettingsAreKeptInRangeAndStored()
    {
        FakePreferencesChannel preferences;
        const auto page = startedPage();
        // These are the defaults for an empty store: 15 words per minute at 700 Hz. The
        // constructor takes speed, frequency, effective speed and extra word space, in that order.
        QCOMPARE(page->audioSettings(), MorseAudioSettings(15, 700));
        const auto stored = [&](const QString &key) { return preferences.values.value(key).toInt(); };

        page->setWpm(25);
        QCOMPARE(page->audioSettings(), MorseAudioSettings(25, 700));
        // From here the effective speed is below the character speed of 25, so it no longer
        // follows changes of that speed.
        page->setEffectiveWpm(10);
        page->setExtraWordSpace(3);
        page->setFrequencyHz(550);
        QCOMPARE(page->audioSettings(), MorseAudioSettings(25, 550, 10, 3));
        QTRY_COMPARE(stored(MorseAudioSettingsPreferences::wpmKey), 25);
        QTRY_COMPARE(stored(MorseAudioSettingsPreferences::effectiveWpmKey), 10);
        QTRY_COMPARE(stored(MorseAudioSettingsPreferences::extraWordSpaceKey), 3);
        QTRY_COMPARE(stored(MorseAudioSettingsPreferences::frequencyHzKey), 550);

        page->setWpm(30); // stretched: the effective speed stays
        QCOMPARE(page->effectiveWpm(), 10);
        page->setWpm(8); // below it: the effective speed comes down too, and follows from then on
        QCOMPARE(page->effectiveWpm(), 8);
        // At 8 the two speeds had become equal, which ends the stretching, so the effective speed
        // rises to 40 along with the character speed.
        page->setWpm(40);
        QCOMPARE(page->audioSettings(), MorseAudioSettings(40, 550, 40, 3));
        // The effective speed is capped by the character speed, so 50 becomes 40.
        page->setEffectiveWpm(50);
        QCOMPARE(page->effectiveWpm(), 40);
        // Each value lies just outside its range and is clamped: 61 to 60, -1 to 0 and 1050 to
        // 1000. The effective speed equals the character speed here and follows it to 60.
        page->setWpm(61);
        page->setExtraWordSpace(-1);
        page->setFrequencyHz(1050);
        QCOMPARE(page->audioSettings(), MorseAudioSettings(60, 1000, 60, 0));
        // The same at the other ends: 4 becomes 5, 11 becomes 10 and 350 becomes 400, with the
        // effective speed following down to 5.
        page->setWpm(4);
        page->setExtraWordSpace(11);
        page->setFrequencyHz(350);
        QCOMPARE(page->audioSettings(), MorseAudioSettings(5, 400, 5, 10));
        // The clamped values are what must reach the store, not the ones passed in. Several writes
        // per key may be under way, so the last one is awaited.
        QTRY_COMPARE(stored(MorseAudioSettingsPreferences::wpmKey), 5);
        QTRY_COMPARE(stored(MorseAudioSettingsPreferences::effectiveWpmKey), 5);
        QTRY_COMPARE(stored(MorseAudioSettingsPreferences::extraWordSpaceKey), 10);
        QTRY_COMPARE(stored(MorseAudioSettingsPreferences::frequencyHzKey), 400);
    }

    // A slider swept through many values while the store is slow stores where it stopped,
    // not every value on the way.
    void sweptSliderStoresWhereItStopped()
    {
        FakePreferencesChannel preferences;
        const auto page = startedPage();
        // Set after startup, so that the sweep is what meets the slow store.
        preferences.holdWrites = true;
        for (int wpm = 16; wpm <= 40; ++wpm)
            page->setWpm(wpm);
        // Each poll lets a held write through before looking, so the store advances as QTRY_VERIFY
        // repeats the call. Both speeds must arrive, because the effective speed follows the
        // slider.
        const auto storedAt40 = [&] {
            preferences.releaseWrite();
            return preferences.values.value(MorseAudioSettingsPreferences::wpmKey).toInt() == 40
                && preferences.values.value(MorseAudioSettingsPreferences::effectiveWpmKey).toInt() == 40;
        };
        QTRY_VERIFY(storedAt40());
        const qsizetype wpmWrites =
            preferences.calls.count(QStringLiteral("setInt ") + MorseAudioSettingsPreferences::wpmKey);
        // The sweep sets 25 values, from 16 to 40. Two writes are allowed: one already under way
        // when later values came in, and one for the final value.
        QVERIFY2(wpmWrites <= 2, qPrintable(QString::number(wpmWrites)));
    }

    // The user's choice made while the store is still loading is not overwritten by it.
    void choiceBeforeLoadWins()
    {
        FakePreferencesChannel preferences({{MorseAudioSettingsPreferences::wpmKey, 10}});
        // Holding the load opens the gap being tested: setWpm(25) runs after start() but before
        // the stored 10 arrives.
        preferences.holdLoad = true;
        auto page = std::make_unique<MorseHomePageState>(_time, feedback);
        QSignalSpy loaded(page.get(), &MorseHomePageState::startupLoadsFinished);
        page->start();
        page->setWpm(25);
        preferences.releaseLoad();
        QTRY_COMPARE(loaded.size(), 1);
        QCOMPARE(page->wpm(), 25);
        // The choice must win in the store as well as in the page, replacing the old 10.
        QTRY_COMPARE(preferences.values.value(MorseAudioSettingsPreferences::wpmKey).toInt(), 25);
    }

    void previewFailureShowsMessage()
    {
        const auto crashes = RecordingCrashReporter::install();
        MorseHomePageState page(_time, feedback); // no audio plugin answers
        QSignalSpy messages(&page, &MorseHomePageState::message);
        page.playPreview();
        QTRY_COMPARE(messages.size(), 1);
        // The signal carries a message key, not display text.
        QCOMPARE(messages.first().first().toString(), QStringLiteral("couldNotPlayAudio"));
    }

    void welcomePromptShowsOnce_data()
    {
        QTest::addColumn<bool>("sendFeedback");
        QTest::newRow("later") << false;
        QTest::newRow("send-feedback") << true;
    }
    void welcomePromptShowsOnce()
    {
        QFETCH(bool, sendFeedback);
        FakePreferencesChannel preferences;
        MorseHomePageState page(_time, feedback);
        QSignalSpy prompt(&page, &MorseHomePageState::welcomeFeedbackDialogRequested);
        QSignalSpy sheet(&page, &MorseHomePageState::feedbackSheetRequested);
        page.maybeShowWelcomeFeedbackDialog();
        // The prompt is requested after an asynchronous look at the stored flag, so the test waits
        // for it before answering as the user would.
        QTRY_COMPARE(prompt.size(), 1);
        page.welcomeFeedbackDialogClosed(sendFeedback);
        // Both answers set the flag, so declining also ends the prompt for good; agreeing
        // additionally asks for the feedback sheet.
        QTRY_VERIFY(preferences.values.value("onboarding.welcomeFeedbackPromptShown").toBool());
        QCOMPARE(sheet.size(), sendFeedback ? 1 : 0);

        MorseHomePageState nextRun(_time, feedback);
        QSignalSpy nextPrompt(&nextRun, &MorseHomePageState::welcomeFeedbackDialogRequested);
        // Waiting for the whole task makes the zero below meaningful: without it, the prompt might
        // merely not have been requested yet.
        waitForTask(nextRun.maybeShowWelcomeFeedbackDialogTask());
        QCOMPARE(nextPrompt.size(), 0);
    }

    // A flag that could not be written ends the prompt as a failure: one report, no sheet.
    void welcomePromptFlagNotWritten_data()
    {
        QTest::addColumn<FakePreferencesChannel::WriteOutcome>("outcome");
        QTest::newRow("not-stored") << FakePreferencesChannel::WriteOutcome::notStored;
        QTest::newRow("platform-error") << FakePreferencesChannel::WriteOutcome::platformError;
    }
    void welcomePromptFlagNotWritten()
    {
        QFETCH(FakePreferencesChannel::WriteOutcome, outcome);
        FakePreferencesChannel preferences;
        preferences.writeOutcome = outcome;
        const auto crashes = RecordingCrashReporter::install();
        MorseHomePageState page(_time, feedback);
        QSignalSpy sheet(&page, &MorseHomePageState::feedbackSheetRequested);
        // Calls the closing step directly, with no prompt shown first. The user agreed to send
        // feedback, so the absent sheet is due to the failed write alone.
        waitForTask(page.welcomeFeedbackDialogClosedTask(true));
        QCOMPARE(crashes->reasons(), QStringList{QStringLiteral("Failed to show welcome feedback prompt")});
        QCOMPARE(sheet.size(), 0);
    }

    void feedbackFallsBackToWebMailThenDialog()
    {
        FakePreferencesChannel preferences;
        FakeChannel info(PlatformServices::appInfoChannel);
        info.answer = appInfo;
        FakeChannel launcher(PlatformServices::urlLauncherChannel);
        // An answer of false means that nothing opened the URI, so the page moves on: first
        // mailto, then web mail, and after two refusals the dialog.
        launcher.answer = [](const QString &, const QVariant &) { return QVariant(false); };
        MorseHomePageState page(_time, feedback);
        QSignalSpy unavailable(&page, &MorseHomePageState::mailUnavailableDialogRequested);
        page.launchFeedbackEmail(0);
        QTRY_COMPARE(unavailable.size(), 1);
        QCOMPARE(launcher.calls.size(), 2);
        const QString mail = launcher.calls.at(0).arguments.toMap().value("url").toString();
        const QString web = launcher.calls.at(1).arguments.toMap().value("url").toString();
        // Decoded, the subject is "[Report a bug] Zavrin", and the body starts with the topic, a
        // blank line and a rule. Spaces must be %20 and not plus signs, which mail programs would
        // show as they are.
        QVERIFY2(mail.startsWith("mailto:hello@example.org?subject=%5BReport%20a%20bug%5D%20Zavrin&body=Report%20a%20bug%3A%0A%0A---%0A"),
                 qPrintable(mail));
        QVERIFY(mail.contains("Version%3A%201.4.0%20%28Build%2027%29%0A"));
        // In the web address the recipient is a query value, so its @ is encoded as %40, whereas
        // the mailto form keeps it bare.
        QVERIFY(web.startsWith("https://mail.example.com/mail/?view=cm&fs=1&to=hello%40example.org&su="));
    }

    void feedbackStopsAtTheFirstUriThatOpens()
    {
        FakeChannel launcher(PlatformServices::urlLauncherChannel);
        launcher.answer = [](const QString &, const QVariant &) { return QVariant(true); };
        const auto crashes = RecordingCrashReporter::install();
        MorseHomePageState page(_time, feedback);
        QSignalSpy unavailable(&page, &MorseHomePageState::mailUnavailableDialogRequested);
        page.launchFeedbackEmail(2);
        // A mailto link that opens ends the sequence: web mail isn't tried and no dialog is
        // requested.
        QTRY_COMPARE(launcher.calls.size(), 1);
        QCOMPARE(unavailable.size(), 0);
    }

    void launchFailureIsReportedWithSchemeAndHost()
    {
        FakeChannel launcher(PlatformServices::urlLauncherChannel);
        // A launcher that throws is handled like one that answers false, so both URIs are still
        // tried, but each failure is also reported.
        launcher.answer = failingCall;
        const auto crashes = RecordingCrashReporter::install();
        MorseHomePageState page(_time, feedback);
        QSignalSpy unavailable(&page, &MorseHomePageState::mailUnavailableDialogRequested);
        page.launchFeedbackEmail(1);
        QTRY_COMPARE(unavailable.size(), 1);
        QStringList contexts;
        for (const auto &report : crashes->nonFatal) {
            // Other reports can be recorded along the way, such as one about app information, so
            // the list is narrowed to launch failures.
            if (report.reason == u"Failed to launch feedback URI")
                contexts.append(errorContextLines(report.context).join(u';'));
        }
        // The context is limited to scheme and host, which keeps the address and the message text
        // out of crash reports. A mailto URI has no host, hence the empty value.
        QCOMPARE(contexts, (QStringList{"scheme: mailto;host: ", "scheme: https;host: mail.example.com"}));
    }

    void copyEmailConfirms()
    {
        MorseHomePageState page(_time, feedback);
        QSignalSpy messages(&page, &MorseHomePageState::message);
        page.copyFeedbackEmail(true);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello@example.org"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(), QStringLiteral("feedbackEmailCopied"));
        // The flag decides whether a confirmation is shown. The message count staying at 1 proves
        // that this call was silent.
        page.copyFeedbackEmail(false);
        QCOMPARE(messages.size(), 1);
    }

    void aboutShowsVersionLine_data()
    {
        QTest::addColumn<bool>("infoAvailable");
        QTest::addColumn<QString>("line");
        QTest::newRow("with-info") << true << "Version 1.4.0 (Build 27)";
        // Failing to get the information must not block the dialog; it opens with a substitute
        // line.
        QTest::newRow("info-fails") << false << "Version Unknown";
    }
    void aboutShowsVersionLine()
    {
        QFETCH(bool, infoAvailable);
        QFETCH(QString, line);
        FakeChannel info(PlatformServices::appInfoChannel);
        info.answer = infoAvailable ? appInfo : failingCall;
        const auto crashes = RecordingCrashReporter::install();
        MorseHomePageState page(_time, feedback);
        QSignalSpy about(&page, &MorseHomePageState::aboutDialogRequested);
        page.showAboutDialog();
        QTRY_COMPARE(about.size(), 1);
        QCOMPARE(about.first().first().toString(), line);
        // Checks both directions: a report has to exist when the lookup fails and must be absent
        // when it succeeds.
        QCOMPARE(crashes->reasons().contains("Failed to load package info"), !infoAvailable);
    }

    void rateOpensStoreListingWithoutInAppReview()
    {
        FakeChannel review(PlatformServices::storeReviewChannel);
        review.answer = [](const QString &method, const QVariant &) {
            // In-app review is declared unavailable while other methods succeed, so the page has
            // to go on to the store listing. The exact method list rules out a review request in
            // between.
            return method == u"isAvailable" ? QVariant(false) : QVariant(true);
        };
        MorseHomePageState page(_time, feedback);
        page.rateThisApp();
        QTRY_COMPARE(review.methods(), (QStringList{"isAvailable", "openStoreListing"}));
    }

    void rateFailureShowsMessage()
    {
        FakeChannel review(PlatformServices::storeReviewChannel);
        // Here even the availability check throws. The user sees one message, and exactly one
        // report is made for the whole attempt.
        review.answer = failingCall;
        const auto crashes = RecordingCrashReporter::install();
        MorseHomePageState page(_time, feedback);
        QSignalSpy messages(&page, &MorseHomePageState::message);
        page.rateThisApp();
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(), QStringLiteral("couldNotOpenAppRating"));
        QCOMPARE(crashes->reasons(), QStringList{"Failed to open app rating"});
    }
};

// Unlike the guiless main, this one creates a QGuiApplication, which the clipboard test needs.
QTEST_MAIN(TestMorseHomePageState)
#include "tst_morse_home_page_state.moc"
