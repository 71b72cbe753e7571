#include "shell/home/morse_home_page_state.h"

#include "core/diagnostics/crash_reporting.h"
#include "core/storage/preferences_client.h"
#include "engine/platform_dispatcher.h"
#include "l10n/app_localizations.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace zavrin {

namespace {

const QString selectedTabKey = QStringLiteral("settings.selectedTab");
const QString translatorSetKey = QStringLiteral("settings.translatorMorseCodeSet");
const QString codeTableSetKey = QStringLiteral("settings.codeTableMorseCodeSet");
const QString legacySetKey = QStringLiteral("settings.morseCodeSet");
const QString pinnedSetsKey = QStringLiteral("settings.pinnedMorseCodeSets");
const QString lastRunVersionKey = QStringLiteral("settings.lastRunVersion");
const QString dualOutputKey = QStringLiteral("settings.manualKeyDualOutput");
const QString welcomeShownKey = QStringLiteral("onboarding.welcomeFeedbackPromptShown");

// Crash-reporting custom keys of the home page's state.
const QString selectedIndexContextKey = QStringLiteral("selected_tab_index");
const QString selectedNameContextKey = QStringLiteral("selected_tab");
const QString translatorSetContextKey = QStringLiteral("translator_morse_code_set");
const QString translatorSetLegacyContextKey = QStringLiteral("morse_code_set");
const QString codeTableSetContextKey = QStringLiteral("code_table_morse_code_set");
const QString dualOutputContextKey = QStringLiteral("manual_key_dual_output");

const QString previewPattern = QStringLiteral("... --- ...");

// The stored choice under the key, else under the older single key; nullopt when neither
// names a code set.
std::optional<MorseCodeSetId> preferredMorseCodeSet(const PreferencesClient &preferences, const QString &key)
{
    if (auto id = morseCodeSetIdByName(preferences.getString(key)))
        return id;
    return morseCodeSetIdByName(preferences.getString(legacySetKey));
}

QList<MorseCodeSetId> morseCodeSetIdsByNameList(const std::optional<QStringList> &names)
{
    QList<MorseCodeSetId> out;
    if (!names)
        return out;
    for (const QString &name : *names) {
        const auto id = morseCodeSetIdByName(name);
        if (id && *id != MorseCodeSetId::international && !out.contains(*id))
            out.append(*id);
    }
    return out;
}

// Stored in the code sets' own order, whatever order they were pinned in.
QStringList morseCodeSetNameList(const QList<MorseCodeSetId> &pinned)
{
    QStringList out;
    for (MorseCodeSetId id : allMorseCodeSets) {
        if (id != MorseCodeSetId::international && pinned.contains(id))
            out.append(morseCodeSetName(id));
    }
    return out;
}

bool sameSet(const QList<MorseCodeSetId> &a, const QList<MorseCodeSetId> &b)
{
    if (a.size() != b.size())
        return false;
    for (MorseCodeSetId id : a) {
        if (!b.contains(id))
            return false;
    }
    return true;
}

QString notStoredError()
{
    return QStringLiteral("The preferences store did not keep the value");
}

} // namespace

const QStringList MorseHomePageState::destinationContextNames = {
    QStringLiteral("translate"), QStringLiteral("table"), QStringLiteral("learn"), QStringLiteral("key")};

MorseHomePageState::MorseHomePageState(QObject *parent)
    : MorseHomePageState(TimeSource::system(), FeedbackSettings::fromBuild(), parent)
{
}

MorseHomePageState::MorseHomePageState(TimeSource &time, FeedbackSettings feedback, QObject *parent)
    : QObject(parent)
    , _feedback(std::move(feedback))
    , _fallbackTexts(AppLocalizations::load(AppLocale{QStringLiteral("en"), {}, {}}))
    , _audioPlayer(new MorseAudioPlayer(time, this))
    , _vibrationPlayer(new MorseVibrationPlayer({}, time, this))
{
}

MorseHomePageState::~MorseHomePageState()
{
    dispose();
}

void MorseHomePageState::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _audioPlayer->dispose();
    // The keyer's manual key tone and dot/dash tone controllers are released here, between
    // the two players, once the keyer brings them.
    PlatformDispatcher::runDetached(
        [](QPointer<MorseVibrationPlayer> player) -> QCoro::Task<> {
            if (player)
                co_await player->dispose();
        }(_vibrationPlayer));
}

const AppLocalizations &MorseHomePageState::_texts() const
{
    return _localizations ? *_localizations : *_fallbackTexts;
}

QStringList MorseHomePageState::pinnedMorseCodeSetNames() const
{
    QStringList out;
    for (MorseCodeSetId id : _pinnedMorseCodeSets)
        out.append(morseCodeSetName(id));
    return out;
}

void MorseHomePageState::setLocalizations(AppLocalizations *texts)
{
    if (texts == _localizations)
        return;
    _localizations = texts;
    emit localizationsChanged();
    emit currentScreenLabelChanged();
}

void MorseHomePageState::setLanguageCode(const QString &code)
{
    if (code == _languageCode)
        return;
    _languageCode = code;
    emit languageCodeChanged();
}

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

void MorseHomePageState::setWpm(int wpm)
{
    _setAudioSettings(_audioSettings.copyWith({.wpm = wpm}));
}

void MorseHomePageState::setFrequencyHz(int frequencyHz)
{
    _setAudioSettings(_audioSettings.copyWith({.frequencyHz = frequencyHz}));
}

void MorseHomePageState::_setAudioSettings(const MorseAudioSettings &settings)
{
    if (settings == _audioSettings)
        return;
    _audioSettings = settings;
    emit audioSettingsChanged();
}

// Start-up ------------------------------------------------------------------------------

void MorseHomePageState::start()
{
    _setSelectedIndexContext(_selectedIndex);
    _publishManualKeyDualOutput();
    _publishTranslatorMorseCodeSet();
    _publishCodeTableMorseCodeSet();
    _pendingStartupLoads = 5;
    PlatformDispatcher::runDetached(_runStartupLoad(_loadSelectedIndex()));
    PlatformDispatcher::runDetached(_runStartupLoad(_loadManualKeyDualOutput()));
    PlatformDispatcher::runDetached(_runStartupLoad(_loadTranslatorMorseCodeSet()));
    PlatformDispatcher::runDetached(_runStartupLoad(_loadCodeTableMorseCodeSet()));
    PlatformDispatcher::runDetached(_runStartupLoad(_loadPinnedMorseCodeSets()));
}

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
    try {
        const auto preferences = co_await PreferencesClient::getInstance();
        const std::optional<qint64> stored = preferences->getInt(selectedTabKey);
        if (!self || !stored || *stored < 0 || *stored > 3 || self->_userSelected)
            co_return;
        const int index = static_cast<int>(*stored);
        if (index == self->_selectedIndex)
            co_return;
        self->_selectedIndex = index;
        emit self->selectedIndexChanged();
        emit self->currentScreenLabelChanged();
        self->_setSelectedIndexContext(index);
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(),
                                            QStringLiteral("Failed to load selected tab preference"));
    }
}

QCoro::Task<> MorseHomePageState::_loadManualKeyDualOutput()
{
    QPointer<MorseHomePageState> self(this);
    try {
        const auto preferences = co_await PreferencesClient::getInstance();
        const bool value = preferences->getBool(dualOutputKey).value_or(false);
        if (!self || value == self->_manualKeyDualOutput)
            co_return;
        self->_manualKeyDualOutput = value;
        emit self->manualKeyDualOutputChanged();
        self->_publishManualKeyDualOutput();
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(),
                                            QStringLiteral("Failed to load manual key dual output preference"));
    }
}

QCoro::Task<> MorseHomePageState::_loadTranslatorMorseCodeSet()
{
    QPointer<MorseHomePageState> self(this);
    try {
        const auto preferences = co_await PreferencesClient::getInstance();
        std::optional<MorseCodeSetId> loaded = preferredMorseCodeSet(*preferences, translatorSetKey);

        // After every install, upgrade or downgrade the translator starts once with
        // International Morse.
        const std::optional<QString> stamp = co_await _loadCurrentVersionStamp();
        if (stamp && preferences->getString(lastRunVersionKey) != stamp) {
            const bool stampStored = co_await preferences->setString(lastRunVersionKey, *stamp);
            if (!stampStored)
                throw std::runtime_error(notStoredError().toStdString());
            if (loaded && *loaded != MorseCodeSetId::international) {
                const QString international = morseCodeSetName(MorseCodeSetId::international);
                const bool setStored = co_await preferences->setString(translatorSetKey, international);
                if (!setStored)
                    throw std::runtime_error(notStoredError().toStdString());
                loaded = MorseCodeSetId::international;
            }
        }
        if (!self || !loaded || *loaded == self->_translatorMorseCodeSet)
            co_return;
        self->_translatorMorseCodeSet = *loaded;
        emit self->translatorMorseCodeSetChanged();
        self->_publishTranslatorMorseCodeSet();
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(),
                                            QStringLiteral("Failed to load Translator Morse code set preference"));
    }
}

QCoro::Task<> MorseHomePageState::_loadCodeTableMorseCodeSet()
{
    QPointer<MorseHomePageState> self(this);
    try {
        const auto preferences = co_await PreferencesClient::getInstance();
        const std::optional<MorseCodeSetId> loaded = preferredMorseCodeSet(*preferences, codeTableSetKey);
        if (!self || !loaded || *loaded == self->_codeTableMorseCodeSet)
            co_return;
        self->_codeTableMorseCodeSet = *loaded;
        emit self->codeTableMorseCodeSetChanged();
        self->_publishCodeTableMorseCodeSet();
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(),
                                            QStringLiteral("Failed to load Code Table Morse code set preference"));
    }
}

QCoro::Task<> MorseHomePageState::_loadPinnedMorseCodeSets()
{
    QPointer<MorseHomePageState> self(this);
    try {
        const auto preferences = co_await PreferencesClient::getInstance();
        QList<MorseCodeSetId> loaded = morseCodeSetIdsByNameList(preferences->getStringList(pinnedSetsKey));
        if (!self || sameSet(loaded, self->_pinnedMorseCodeSets))
            co_return;
        self->_pinnedMorseCodeSets = std::move(loaded);
        emit self->pinnedMorseCodeSetsChanged();
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(),
                                            QStringLiteral("Failed to load pinned Morse code set preferences"));
    }
}

QCoro::Task<std::optional<PackageInfo>> MorseHomePageState::_loadPackageInfo()
{
    try {
        PackageInfo info = co_await PlatformServices::packageInfo();
        co_return std::optional<PackageInfo>(std::move(info));
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(), QStringLiteral("Failed to load package info"));
    }
    co_return std::optional<PackageInfo>();
}

QCoro::Task<std::optional<QString>> MorseHomePageState::_loadCurrentVersionStamp()
{
    const std::optional<PackageInfo> info = co_await _loadPackageInfo();
    if (!info)
        co_return std::optional<QString>();
    const QString version = info->version.trimmed();
    if (version.isEmpty())
        co_return std::optional<QString>();
    const QString build = info->buildNumber.trimmed();
    co_return std::optional<QString>(build.isEmpty() ? version : version + u'+' + build);
}

// Destinations and code sets -------------------------------------------------------------

void MorseHomePageState::selectDestination(int index)
{
    if (index < 0 || index > 3)
        return;
    _userSelected = true;
    ++_destinationSelectionCount;
    if (index == _selectedIndex && index == 0) {
        ++_translateReselectionCount;
        emit translateReselectionCountChanged();
    } else if (index == _selectedIndex && index == 3) {
        ++_keyerReselectionCount;
        emit keyerReselectionCountChanged();
    }
    _selectedIndex = index;
    emit selectedIndexChanged();
    emit currentScreenLabelChanged();
    _setSelectedIndexContext(index);
    PlatformDispatcher::runDetached(_saveSelectedIndex(index));
}

void MorseHomePageState::handleTranslatorDirectionChanged(bool textToMorse)
{
    if (textToMorse == _translatorTextToMorse)
        return;
    _translatorTextToMorse = textToMorse;
    emit translatorTextToMorseChanged();
    emit currentScreenLabelChanged();
}

void MorseHomePageState::changeTranslatorMorseCodeSet(const QString &name)
{
    if (const auto id = morseCodeSetIdByName(name))
        changeTranslatorMorseCodeSet(*id);
}

void MorseHomePageState::changeCodeTableMorseCodeSet(const QString &name)
{
    if (const auto id = morseCodeSetIdByName(name))
        changeCodeTableMorseCodeSet(*id);
}

void MorseHomePageState::pinMorseCodeSet(const QString &name)
{
    if (const auto id = morseCodeSetIdByName(name))
        pinMorseCodeSet(*id);
}

void MorseHomePageState::unpinMorseCodeSet(const QString &name)
{
    if (const auto id = morseCodeSetIdByName(name))
        unpinMorseCodeSet(*id);
}

void MorseHomePageState::changeTranslatorMorseCodeSet(MorseCodeSetId id)
{
    if (id == _translatorMorseCodeSet)
        return;
    _translatorMorseCodeSet = id;
    emit translatorMorseCodeSetChanged();
    _publishTranslatorMorseCodeSet();
    PlatformDispatcher::runDetached(_saveMorseCodeSet(translatorSetKey, id, translatorSetContextKey,
                                                      QStringLiteral("Failed to save Translator Morse code set preference")));
}

void MorseHomePageState::changeCodeTableMorseCodeSet(MorseCodeSetId id)
{
    if (id == _codeTableMorseCodeSet)
        return;
    _codeTableMorseCodeSet = id;
    emit codeTableMorseCodeSetChanged();
    _publishCodeTableMorseCodeSet();
    PlatformDispatcher::runDetached(_saveMorseCodeSet(codeTableSetKey, id, codeTableSetContextKey,
                                                      QStringLiteral("Failed to save Code Table Morse code set preference")));
}

void MorseHomePageState::pinMorseCodeSet(MorseCodeSetId id)
{
    if (id == MorseCodeSetId::international || _pinnedMorseCodeSets.contains(id))
        return;
    QList<MorseCodeSetId> pinned = _pinnedMorseCodeSets;
    pinned.append(id);
    _setPinned(std::move(pinned));
}

void MorseHomePageState::unpinMorseCodeSet(MorseCodeSetId id)
{
    if (id == MorseCodeSetId::international || !_pinnedMorseCodeSets.contains(id))
        return;
    QList<MorseCodeSetId> pinned = _pinnedMorseCodeSets;
    pinned.removeAll(id);
    _setPinned(std::move(pinned));
}

void MorseHomePageState::_setPinned(QList<MorseCodeSetId> pinned)
{
    _pinnedMorseCodeSets = std::move(pinned);
    emit pinnedMorseCodeSetsChanged();
    PlatformDispatcher::runDetached(_savePinnedMorseCodeSets(_pinnedMorseCodeSets));
}

void MorseHomePageState::_setSelectedIndexContext(int index) const
{
    if (index < 0 || index > 3)
        return;
    CrashReporting::setContext(selectedIndexContextKey, index);
    CrashReporting::setContext(selectedNameContextKey, destinationContextNames.at(index));
}

void MorseHomePageState::_publishTranslatorMorseCodeSet() const
{
    const QString name = morseCodeSetName(_translatorMorseCodeSet);
    CrashReporting::setContext(translatorSetContextKey, name);
    CrashReporting::setContext(translatorSetLegacyContextKey, name);
}

void MorseHomePageState::_publishCodeTableMorseCodeSet() const
{
    CrashReporting::setContext(codeTableSetContextKey, morseCodeSetName(_codeTableMorseCodeSet));
}

void MorseHomePageState::_publishManualKeyDualOutput() const
{
    CrashReporting::setContext(dualOutputContextKey, _manualKeyDualOutput);
}

QCoro::Task<> MorseHomePageState::_saveSelectedIndex(int index)
{
    const QString reason = QStringLiteral("Failed to save selected tab preference");
    const ErrorContext context{{QStringLiteral("selected_tab"), index}};
    try {
        const auto preferences = co_await PreferencesClient::getInstance();
        if (!co_await preferences->setInt(selectedTabKey, index))
            CrashReporting::recordNonFatalError(notStoredError(), {}, reason, context);
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(), reason, context);
    }
}

QCoro::Task<> MorseHomePageState::_saveMorseCodeSet(QString key, MorseCodeSetId id, QString contextKey, QString reason)
{
    const QString name = morseCodeSetName(id);
    const ErrorContext context{{contextKey, name}};
    try {
        const auto preferences = co_await PreferencesClient::getInstance();
        if (!co_await preferences->setString(key, name))
            CrashReporting::recordNonFatalError(notStoredError(), {}, reason, context);
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(), reason, context);
    }
}

QCoro::Task<> MorseHomePageState::_savePinnedMorseCodeSets(QList<MorseCodeSetId> pinned)
{
    const QStringList names = morseCodeSetNameList(pinned);
    const QString reason = QStringLiteral("Failed to save pinned Morse code set preferences");
    const ErrorContext context{{QStringLiteral("morse_code_sets"), names.join(u',')}};
    try {
        const auto preferences = co_await PreferencesClient::getInstance();
        if (!co_await preferences->setStringList(pinnedSetsKey, names))
            CrashReporting::recordNonFatalError(notStoredError(), {}, reason, context);
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(), reason, context);
    }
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
        co_await _audioPlayer->playMorse(previewPattern, _audioSettings);
    } catch (...) {
        // The player has reported it already.
        failed = true;
    }
    if (failed && self)
        self->_showMessage(self->_texts().couldNotPlayAudio());
}

// Menus, sheets and dialogs --------------------------------------------------------------

void MorseHomePageState::_showMessage(const QString &text)
{
    emit message(text);
}

void MorseHomePageState::launchFeedbackEmail(int action)
{
    if (action < 0 || action > 2)
        return;
    PlatformDispatcher::runDetached(launchFeedbackEmailTask(static_cast<FeedbackAction>(action)));
}

QCoro::Task<> MorseHomePageState::launchFeedbackEmailTask(FeedbackAction action)
{
    QPointer<MorseHomePageState> self(this);
    const std::optional<PackageInfo> info = co_await _loadPackageInfo();
    if (!self)
        co_return;
    const AppLocalizations &texts = self->_texts();
    const QString subject = feedbackSubject(action, texts);
    const FeedbackBodyFacts facts{info, operatingSystemName(), self->_languageCode, self->currentScreenLabel(),
                                  QDateTime::currentDateTime()};
    const QString body = feedbackBody(action, facts, texts);
    const FeedbackSettings feedback = self->_feedback;

    const QString mailUri = feedbackMailUri(feedback.email, subject, body);
    const QString webMailUri = feedbackWebMailUri(feedback, subject, body);
    const bool mailOpened = co_await self->_tryLaunchFeedbackUri(mailUri);
    if (mailOpened || !self)
        co_return;
    const bool webMailOpened = co_await self->_tryLaunchFeedbackUri(webMailUri);
    if (webMailOpened)
        co_return;
    if (self)
        emit self->mailUnavailableDialogRequested();
}

QCoro::Task<bool> MorseHomePageState::_tryLaunchFeedbackUri(QString uri)
{
    emit feedbackUriTried(uri);
    try {
        co_return co_await PlatformServices::launchUrl(uri);
    } catch (...) {
        const QUrl url(uri);
        CrashReporting::recordNonFatalError(std::current_exception(), QStringLiteral("Failed to launch feedback URI"),
                                            {{QStringLiteral("scheme"), url.scheme()},
                                             {QStringLiteral("host"), url.host()}});
    }
    co_return false;
}

void MorseHomePageState::copyFeedbackEmail(bool showMessageAfterCopy)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(_feedback.email);
    if (showMessageAfterCopy)
        _showMessage(_texts().feedbackEmailCopied());
}

void MorseHomePageState::rateThisApp()
{
    PlatformDispatcher::runDetached(rateThisAppTask());
}

QCoro::Task<> MorseHomePageState::rateThisAppTask()
{
    QPointer<MorseHomePageState> self(this);
    try {
        if (co_await PlatformServices::isReviewAvailable())
            co_await PlatformServices::requestReview();
        else
            co_await PlatformServices::openStoreListing();
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(), QStringLiteral("Failed to open app rating"));
        if (self)
            self->_showMessage(self->_texts().couldNotOpenAppRating());
    }
}

void MorseHomePageState::showAboutDialog()
{
    PlatformDispatcher::runDetached(showAboutDialogTask());
}

QCoro::Task<> MorseHomePageState::showAboutDialogTask()
{
    QPointer<MorseHomePageState> self(this);
    const std::optional<PackageInfo> info = co_await _loadPackageInfo();
    if (self)
        emit self->aboutDialogRequested(appVersionLine(info, self->_texts()));
}

void MorseHomePageState::maybeShowWelcomeFeedbackDialog()
{
    PlatformDispatcher::runDetached(maybeShowWelcomeFeedbackDialogTask());
}

QCoro::Task<> MorseHomePageState::maybeShowWelcomeFeedbackDialogTask()
{
    QPointer<MorseHomePageState> self(this);
    try {
        const auto preferences = co_await PreferencesClient::getInstance();
        if (!self || preferences->getBool(welcomeShownKey).value_or(false))
            co_return;
        emit self->welcomeFeedbackDialogRequested();
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(),
                                            QStringLiteral("Failed to show welcome feedback prompt"));
    }
}

void MorseHomePageState::welcomeFeedbackDialogClosed(bool sendFeedback)
{
    PlatformDispatcher::runDetached(welcomeFeedbackDialogClosedTask(sendFeedback));
}

QCoro::Task<> MorseHomePageState::welcomeFeedbackDialogClosedTask(bool sendFeedback)
{
    QPointer<MorseHomePageState> self(this);
    const QString reason = QStringLiteral("Failed to show welcome feedback prompt");
    try {
        const auto preferences = co_await PreferencesClient::getInstance();
        if (!co_await preferences->setBool(welcomeShownKey, true))
            CrashReporting::recordNonFatalError(notStoredError(), {}, reason);
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(), reason);
    }
    if (sendFeedback && self)
        emit self->feedbackSheetRequested();
}

int MorseHomePageState::morseCodeSetIndex(const QString &name)
{
    const auto set = morseCodeSetIdByName(name);
    return set ? int(*set) : int(MorseCodeSetId::international);
}

QString MorseHomePageState::morseCodeSetNameAt(int index)
{
    if (index < 0 || index >= int(allMorseCodeSets.size()))
        return morseCodeSetName(MorseCodeSetId::international);
    return morseCodeSetName(allMorseCodeSets[size_t(index)]);
}

} // namespace zavrin
