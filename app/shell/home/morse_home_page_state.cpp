/*
 * Holds the home page's own state and joins the parts that do the work: it passes calls from the
 * view down to them and their signals back up. start() publishes the initial values to crash
 * reporting, then runs six preference loads side by side and signals once the last has ended.
 * Methods called from the view start coroutines detached, so they return without waiting for the
 * store, the player or the menu. Coroutines that use the page after an await hold it through a
 * QPointer, since it can be destroyed meanwhile. dispose() releases the playback objects, at the
 * latest from the destructor.
 */
#include "shell/home/morse_home_page_state.h"

#include "core/diagnostics/crash_reporting.h"
#include "core/storage/preferences_client.h"
#include "shell/home/preference_tasks.h"
#include "engine/platform_dispatcher.h"
#include "l10n/app_localizations.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace zavrin {

namespace {

const QString selectedTabKey = QStringLiteral("settings.selectedTab");
const QString dualOutputKey = QStringLiteral("settings.manualKeyDualOutput");

// Crash-reporting custom keys of the home page's state.
const QString selectedIndexContextKey = QStringLiteral("selected_tab_index");
const QString selectedNameContextKey = QStringLiteral("selected_tab");
const QString dualOutputContextKey = QStringLiteral("manual_key_dual_output");

// Already Morse, not text to encode: it goes to playMorse() as it stands.
const QString previewPattern = QStringLiteral("... --- ...");

} // namespace

// The order must follow the destination indices used by currentScreenLabel() and
// selectDestination(). _setSelectedIndexContext() looks up indices 0 to 3 with at(), so all four
// entries are needed.
const QStringList MorseHomePageState::destinationContextNames = {
    QStringLiteral("translate"), QStringLiteral("table"), QStringLiteral("learn"), QStringLiteral("key")};

MorseHomePageState::MorseHomePageState(QObject *parent)
    : MorseHomePageState(TimeSource::system(), FeedbackSettings::fromBuild(), parent)
{
}

// The parts are created with this page as parent, so QObject deletes them after the destructor
// body has run; dispose() can therefore still use their pointers.
MorseHomePageState::MorseHomePageState(TimeSource &time, FeedbackSettings feedback, QObject *parent)
    : QObject(parent)
    , _fallbackTexts(AppLocalizations::load(AppLocale{QStringLiteral("en"), {}, {}}))
    , _codeSets(new MorseCodeSetPreferences(this))
    , _audio(new MorseAudioSettingsPreferences(this))
    , _menu(new MoreMenuActions(std::move(feedback), this))
    , _audioPlayer(new MorseAudioPlayer(time, this))
    , _manualKeyTone(new ManualKeyToneController(KeyToneWorker::background(), this))
    , _dotDashTone(new DotDashToneFeedbackController(time, KeyToneWorker::background(), this))
    , _vibrationPlayer(new MorseVibrationPlayer({}, time, this))
{
    // The parts' signals are passed on as the page's own, because the view's properties name the
    // page's signals as their notifiers.
    connect(_codeSets, &MorseCodeSetPreferences::translatorChanged, this,
            &MorseHomePageState::translatorMorseCodeSetChanged);
    connect(_codeSets, &MorseCodeSetPreferences::codeTableChanged, this,
            &MorseHomePageState::codeTableMorseCodeSetChanged);
    connect(_codeSets, &MorseCodeSetPreferences::pinnedChanged, this, &MorseHomePageState::pinnedMorseCodeSetsChanged);
    // One signal covers all four audio properties, since changing one can move another, such as
    // the effective speed following the character speed.
    connect(_audio, &MorseAudioSettingsPreferences::changed, this, &MorseHomePageState::audioSettingsChanged);

    // The facts are read when the menu asks, not when it is set up, so a later change of language,
    // tab or translator direction is included.
    _menu->setAppFacts([this] { return MoreMenuActions::AppFacts{_languageCode, currentScreenLabel()}; });
    connect(_menu, &MoreMenuActions::message, this, &MorseHomePageState::message);
    connect(_menu, &MoreMenuActions::mailUnavailableDialogRequested, this,
            &MorseHomePageState::mailUnavailableDialogRequested);
    connect(_menu, &MoreMenuActions::aboutDialogRequested, this, &MorseHomePageState::aboutDialogRequested);
    connect(_menu, &MoreMenuActions::welcomeFeedbackDialogRequested, this,
            &MorseHomePageState::welcomeFeedbackDialogRequested);
    connect(_menu, &MoreMenuActions::feedbackSheetRequested, this, &MorseHomePageState::feedbackSheetRequested);
    connect(_menu, &MoreMenuActions::feedbackUriTried, this, &MorseHomePageState::feedbackUriTried);
}

MorseHomePageState::~MorseHomePageState()
{
    // Has to happen here: once the base class destructor runs, the playback objects are deleted as
    // children.
    dispose();
}

void MorseHomePageState::dispose()
{
    if (_disposed)
        return;
    // Set before the releases, so a second call, such as the destructor's after an explicit
    // dispose(), does nothing.
    _disposed = true;
    _audioPlayer->dispose();
    PlatformDispatcher::runDetached(_manualKeyTone->dispose());
    PlatformDispatcher::runDetached(_dotDashTone->dispose());
    // The player is passed as a parameter, not captured: a coroutine copies its parameters into
    // its frame, while captures live in the lambda object, which is gone at the end of this
    // statement. The QPointer turns null if the player is deleted first.
    PlatformDispatcher::runDetached(
        [](QPointer<MorseVibrationPlayer> player) -> QCoro::Task<> {
            if (player)
                co_await player->dispose();
        }(_vibrationPlayer));
}

// _localizations is a QPointer, so the English texts come back into use if the texts handed in are
// deleted, as well as before any were set.
const AppLocalizations &MorseHomePageState::_texts() const
{
    return _localizations ? *_localizations : *_fallbackTexts;
}

void MorseHomePageState::setLocalizations(AppLocalizations *texts)
{
    if (texts == _localizations)
        return;
    _localizations = texts;
    // The menu gets the new texts before the signals go out, so slots that react to them find page
    // and menu in step.
    _menu->setTexts(texts);
    emit localizationsChanged();
    // The label is built from these texts, so it changes with the language even though the tab
    // does not.
    emit currentScreenLabelChanged();
}

void MorseHomePageState::setLanguageCode(const QString &code)
{
    if (code == _languageCode)
        return;
    _languageCode = code;
    emit languageCodeChanged();
}

// The result depends on the tab, the translator direction and the texts, so code that changes one
// of these must also emit currentScreenLabelChanged. The default case is index 3: both places that
// set _selectedIndex keep it within 0 to 3.
QString MorseHomePageState::currentScreenLabel() const
{
    const AppLocalizations &texts = _texts();
    switch (_selectedIndex) {
    case 0:
        return _translatorTextToMorse ? texts.translatorTitleTextToMorse() : texts.translatorTitleMorseToText();
    case 1:
        return texts.navTable();
    case 2:
        return texts.navLearn();
    default:
        return texts.navTap();
    }
}

// Like the three setters below, replaces one field in a copy of the current settings and hands
// over the whole set, so change() can weigh the character speed and the effective speed against
// each other.
void MorseHomePageState::setWpm(int wpm)
{
    _audio->change(audioSettings().copyWith({.wpm = wpm}));
}

void MorseHomePageState::setEffectiveWpm(int effectiveWpm)
{
    _audio->change(audioSettings().copyWith({.effectiveWpm = effectiveWpm}));
}

void MorseHomePageState::setExtraWordSpace(int extraWordSpace)
{
    _audio->change(audioSettings().copyWith({.extraWordSpace = extraWordSpace}));
}

void MorseHomePageState::setFrequencyHz(int frequencyHz)
{
    _audio->change(audioSettings().copyWith({.frequencyHz = frequencyHz}));
}

// Start-up ------------------------------------------------------------------------------

void MorseHomePageState::start()
{
    // The current values are published before any load begins, so a crash report made during
    // start-up already has them.
    _setSelectedIndexContext(_selectedIndex);
    _publishManualKeyDualOutput();
    _codeSets->publish();
    // Set in full before the first load starts. A load can finish before the next one begins;
    // counting up one by one could then reach zero early and signal too soon. The number must
    // match the calls below.
    _pendingStartupLoads = 6;
    PlatformDispatcher::runDetached(_runStartupLoad(_loadSelectedIndex()));
    PlatformDispatcher::runDetached(_runStartupLoad(_audio->load()));
    PlatformDispatcher::runDetached(_runStartupLoad(_loadManualKeyDualOutput()));
    PlatformDispatcher::runDetached(_runStartupLoad(_codeSets->loadTranslator()));
    PlatformDispatcher::runDetached(_runStartupLoad(_codeSets->loadCodeTable()));
    PlatformDispatcher::runDetached(_runStartupLoad(_codeSets->loadPinned()));
}

// Counts down when its load ends, and the one that reaches zero signals. An exception out of the
// await would skip the countdown, so a load passed in here must report its own failures instead of
// throwing.
QCoro::Task<> MorseHomePageState::_runStartupLoad(QCoro::Task<> load)
{
    QPointer<MorseHomePageState> self(this);
    co_await load;
    if (self && --self->_pendingStartupLoads == 0)
        emit self->startupLoadsFinished();
}

QCoro::Task<> MorseHomePageState::_loadSelectedIndex()
{
    QPointer<MorseHomePageState> self(this);
    // The lambda captures nothing and takes self as a parameter, which the coroutine keeps in its
    // own frame; a capture would be lost with the lambda object.
    QCoro::Task<> load = [](QPointer<MorseHomePageState> self) -> QCoro::Task<> {
        const auto preferences = co_await PreferencesClient::getInstance();
        const std::optional<qint64> stored = preferences->getInt(selectedTabKey);
        // A tab the user picked while the store was being read wins: with 2 stored and tab 0
        // tapped first, the page stays on 0. The range is checked on the 64-bit value, before the
        // cast, because 4294967297 would narrow to 1 and pass as a tab.
        if (!self || !stored || *stored < 0 || *stored > 3 || self->_userSelected)
            co_return;
        const int index = static_cast<int>(*stored);
        if (index == self->_selectedIndex)
            co_return;
        self->_selectedIndex = index;
        emit self->selectedIndexChanged();
        emit self->currentScreenLabelChanged();
        self->_setSelectedIndexContext(index);
    }(self);
    const QString reason = QStringLiteral("Failed to load selected tab preference");
    const ErrorContext context;
    co_await reportingFailures(std::move(load), reason, context);
}

QCoro::Task<> MorseHomePageState::_loadManualKeyDualOutput()
{
    QPointer<MorseHomePageState> self(this);
    QCoro::Task<> load = [](QPointer<MorseHomePageState> self) -> QCoro::Task<> {
        const auto preferences = co_await PreferencesClient::getInstance();
        // A missing value reads as false, which is also the initial state, so nothing is signalled
        // and the value published by start() stands.
        const bool value = preferences->getBool(dualOutputKey).value_or(false);
        if (!self || value == self->_manualKeyDualOutput)
            co_return;
        self->_manualKeyDualOutput = value;
        emit self->manualKeyDualOutputChanged();
        self->_publishManualKeyDualOutput();
    }(self);
    const QString reason = QStringLiteral("Failed to load manual key dual output preference");
    const ErrorContext context;
    co_await reportingFailures(std::move(load), reason, context);
}

// Destinations and code sets -------------------------------------------------------------

void MorseHomePageState::selectDestination(int index)
{
    if (index < 0 || index > 3)
        return;
    // Set even when the tapped tab is already selected: that too is a choice the stored tab must
    // not override.
    _userSelected = true;
    ++_destinationSelectionCount;
    // Compared before _selectedIndex is overwritten, or each selection would look like a repeat.
    // Tapping tab 3 while on tab 3 raises the keyer count; tabs 1 and 2 have no such count.
    if (index == _selectedIndex && index == 0) {
        ++_translateReselectionCount;
        emit translateReselectionCountChanged();
    } else if (index == _selectedIndex && index == 3) {
        ++_keyerReselectionCount;
        emit keyerReselectionCountChanged();
    }
    _selectedIndex = index;
    // Emitted even when the index is the same, because destinationSelectionCount shares this
    // signal and has just gone up.
    emit selectedIndexChanged();
    emit currentScreenLabelChanged();
    _setSelectedIndexContext(index);
    PlatformDispatcher::runDetached(storePreference(
        [index](PreferencesClient &preferences) { return preferences.setInt(selectedTabKey, index); },
        QStringLiteral("Failed to save selected tab preference"), {{QStringLiteral("selected_tab"), index}}));
}

void MorseHomePageState::handleTranslatorDirectionChanged(bool textToMorse)
{
    if (textToMorse == _translatorTextToMorse)
        return;
    _translatorTextToMorse = textToMorse;
    emit translatorTextToMorseChanged();
    emit currentScreenLabelChanged();
}

// This and the three methods below only pass the call on. The page's own signal follows through
// the connections made in the constructor, and a call that changes nothing sends none.
void MorseHomePageState::changeTranslatorMorseCodeSet(MorseCodeSetId id)
{
    _codeSets->changeTranslator(id);
}

void MorseHomePageState::changeCodeTableMorseCodeSet(MorseCodeSetId id)
{
    _codeSets->changeCodeTable(id);
}

void MorseHomePageState::pinMorseCodeSet(MorseCodeSetId id)
{
    _codeSets->pin(id);
}

void MorseHomePageState::unpinMorseCodeSet(MorseCodeSetId id)
{
    _codeSets->unpin(id);
}

void MorseHomePageState::_setSelectedIndexContext(int index) const
{
    // Keeps at() within the list, which has one name for each index from 0 to 3.
    if (index < 0 || index > 3)
        return;
    CrashReporting::setContext(selectedIndexContextKey, index);
    CrashReporting::setContext(selectedNameContextKey, destinationContextNames.at(index));
}

void MorseHomePageState::_publishManualKeyDualOutput() const
{
    CrashReporting::setContext(dualOutputContextKey, _manualKeyDualOutput);
}

// Audio sheet ----------------------------------------------------------------------------

void MorseHomePageState::playPreview()
{
    PlatformDispatcher::runDetached(_playPreview());
}

void MorseHomePageState::stopPreview()
{
    PlatformDispatcher::runDetached(_audioPlayer->stop());
}

QCoro::Task<> MorseHomePageState::_playPreview()
{
    QPointer<MorseHomePageState> self(this);
    bool failed = false;
    try {
        // The settings are read once, when the preview starts.
        co_await _audioPlayer->playMorse(previewPattern, audioSettings());
    } catch (...) {
        // The player has reported it already.
        failed = true;
    }
    // The page may have been destroyed while the pattern played, so self is checked before
    // signalling. The message carries a text key, not the text to show.
    if (failed && self)
        emit self->message(QStringLiteral("couldNotPlayAudio"));
}

// Menus, sheets and dialogs --------------------------------------------------------------

void MorseHomePageState::launchFeedbackEmail(int action)
{
    // Checked before the cast, so that no number outside the three actions becomes a
    // FeedbackAction. The cast relies on the enum's values matching the numbers the view passes.
    if (action < 0 || action > 2)
        return;
    PlatformDispatcher::runDetached(launchFeedbackEmailTask(static_cast<FeedbackAction>(action)));
}

// The awaitable form, for callers that need to know when the action has ended; the method above
// starts it detached. Here, as in the task methods below, _menu is read before the await and the
// page is not touched afterwards.
QCoro::Task<> MorseHomePageState::launchFeedbackEmailTask(FeedbackAction action)
{
    QPointer<MoreMenuActions> menu = _menu;
    co_await menu->launchFeedbackEmail(action);
}

void MorseHomePageState::copyFeedbackEmail(bool showMessageAfterCopy)
{
    _menu->copyFeedbackEmail(showMessageAfterCopy);
}

void MorseHomePageState::rateThisApp()
{
    PlatformDispatcher::runDetached(rateThisAppTask());
}

QCoro::Task<> MorseHomePageState::rateThisAppTask()
{
    QPointer<MoreMenuActions> menu = _menu;
    co_await menu->rateThisApp();
}

void MorseHomePageState::showAboutDialog()
{
    PlatformDispatcher::runDetached(showAboutDialogTask());
}

QCoro::Task<> MorseHomePageState::showAboutDialogTask()
{
    QPointer<MoreMenuActions> menu = _menu;
    co_await menu->showAboutDialog();
}

// If the menu asks for the dialog, the request reaches the view as welcomeFeedbackDialogRequested;
// the view reports back through welcomeFeedbackDialogClosed().
void MorseHomePageState::maybeShowWelcomeFeedbackDialog()
{
    PlatformDispatcher::runDetached(maybeShowWelcomeFeedbackDialogTask());
}

QCoro::Task<> MorseHomePageState::maybeShowWelcomeFeedbackDialogTask()
{
    QPointer<MoreMenuActions> menu = _menu;
    co_await menu->maybeShowWelcomeFeedbackDialog();
}

void MorseHomePageState::welcomeFeedbackDialogClosed(bool sendFeedback)
{
    PlatformDispatcher::runDetached(welcomeFeedbackDialogClosedTask(sendFeedback));
}

QCoro::Task<> MorseHomePageState::welcomeFeedbackDialogClosedTask(bool sendFeedback)
{
    QPointer<MoreMenuActions> menu = _menu;
    co_await menu->welcomeFeedbackDialogClosed(sendFeedback);
}

} // namespace zavrin
