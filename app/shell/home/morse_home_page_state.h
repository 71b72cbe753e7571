#pragma once

#include "core/keyer/dot_dash_tone_feedback_controller.h"
#include "core/keyer/manual_key_tone_controller.h"
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_audio_settings.h"
#include "core/morse/morse_code_set.h"
#include "core/morse/morse_vibration_player.h"
#include "l10n/app_localizations.h"
#include "shell/home/feedback_links.h"
#include "shell/home/more_menu_actions.h"
#include "shell/home/morse_audio_settings_preferences.h"
#include "shell/home/morse_code_set_preferences.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

#include <memory>
#include <optional>

namespace zavrin {

// The home page's state: the selected destination, the audio settings and the playback
// objects every destination shares. The code-set choices (MorseCodeSetPreferences)
// and the More menu's actions (MoreMenuActions) are parts of their own that it presents to
// the view; the view shows the sheets and dialogs those ask for.
class MorseHomePageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(int destinationSelectionCount READ destinationSelectionCount NOTIFY selectedIndexChanged)
    Q_PROPERTY(int translateReselectionCount READ translateReselectionCount NOTIFY translateReselectionCountChanged)
    Q_PROPERTY(int keyerReselectionCount READ keyerReselectionCount NOTIFY keyerReselectionCountChanged)
    Q_PROPERTY(bool translatorTextToMorse READ translatorTextToMorse NOTIFY translatorTextToMorseChanged)
    Q_PROPERTY(bool manualKeyDualOutput READ manualKeyDualOutput NOTIFY manualKeyDualOutputChanged)
    Q_PROPERTY(zavrin::MorseCodeSetId translatorMorseCodeSet READ translatorMorseCodeSet NOTIFY
                   translatorMorseCodeSetChanged)
    Q_PROPERTY(zavrin::MorseCodeSetId codeTableMorseCodeSet READ codeTableMorseCodeSet NOTIFY
                   codeTableMorseCodeSetChanged)
    // MorseCodeSetId values, in pinning order.
    Q_PROPERTY(QVariantList pinnedMorseCodeSets READ pinnedMorseCodeSetValues NOTIFY pinnedMorseCodeSetsChanged)
    // The audio settings, kept across runs. Each setter keeps its value within the ranges the
    // app offers; the effective speed is at most the character speed, and follows it while
    // it stretches nothing.
    Q_PROPERTY(int wpm READ wpm WRITE setWpm NOTIFY audioSettingsChanged)
    Q_PROPERTY(int effectiveWpm READ effectiveWpm WRITE setEffectiveWpm NOTIFY audioSettingsChanged)
    Q_PROPERTY(int extraWordSpace READ extraWordSpace WRITE setExtraWordSpace NOTIFY audioSettingsChanged)
    Q_PROPERTY(int frequencyHz READ frequencyHz WRITE setFrequencyHz NOTIFY audioSettingsChanged)
    Q_PROPERTY(int minWpm READ minWpm CONSTANT)
    Q_PROPERTY(int maxWpm READ maxWpm CONSTANT)
    Q_PROPERTY(int maxExtraWordSpace READ maxExtraWordSpace CONSTANT)
    Q_PROPERTY(zavrin::MorseAudioPlayer *audioPlayer READ audioPlayer CONSTANT)
    Q_PROPERTY(zavrin::MorseVibrationPlayer *vibrationPlayer READ vibrationPlayer CONSTANT)
    Q_PROPERTY(zavrin::ManualKeyToneController *manualKeyTone READ manualKeyTone CONSTANT)
    Q_PROPERTY(zavrin::DotDashToneFeedbackController *dotDashTone READ dotDashTone CONSTANT)
    Q_PROPERTY(zavrin::AppLocalizations *localizations READ localizations WRITE setLocalizations NOTIFY localizationsChanged)
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY languageCodeChanged)
    Q_PROPERTY(QString currentScreenLabel READ currentScreenLabel NOTIFY currentScreenLabelChanged)
    Q_PROPERTY(QString feedbackEmail READ feedbackEmail CONSTANT)

public:
    // Crash context names of the four destinations, by index.
    static const QStringList destinationContextNames;

    explicit MorseHomePageState(QObject *parent = nullptr);
    MorseHomePageState(TimeSource &time, FeedbackSettings feedback, QObject *parent = nullptr);
    ~MorseHomePageState() override;

    int selectedIndex() const { return _selectedIndex; }
    int destinationSelectionCount() const { return _destinationSelectionCount; }
    int translateReselectionCount() const { return _translateReselectionCount; }
    int keyerReselectionCount() const { return _keyerReselectionCount; }
    bool translatorTextToMorse() const { return _translatorTextToMorse; }
    bool manualKeyDualOutput() const { return _manualKeyDualOutput; }
    MorseCodeSetId translatorMorseCodeSet() const { return _codeSets->translator(); }
    MorseCodeSetId codeTableMorseCodeSet() const { return _codeSets->codeTable(); }
    // In pinning order; the translator reads it, never changes it.
    const QList<MorseCodeSetId> &pinnedMorseCodeSets() const { return _codeSets->pinned(); }
    QVariantList pinnedMorseCodeSetValues() const { return morseCodeSetValues(_codeSets->pinned()); }
    MorseAudioSettings audioSettings() const { return _audio->value(); }
    int wpm() const { return audioSettings().wpm(); }
    void setWpm(int wpm);
    int effectiveWpm() const { return audioSettings().effectiveWpm(); }
    void setEffectiveWpm(int effectiveWpm);
    int extraWordSpace() const { return audioSettings().extraWordSpace(); }
    void setExtraWordSpace(int extraWordSpace);
    int frequencyHz() const { return audioSettings().frequencyHz(); }
    void setFrequencyHz(int frequencyHz);
    static constexpr int minWpm() { return MorseAudioSettings::minWpm; }
    static constexpr int maxWpm() { return MorseAudioSettings::maxWpm; }
    static constexpr int maxExtraWordSpace() { return MorseAudioSettings::maxExtraWordSpace; }
    MorseAudioPlayer *audioPlayer() const { return _audioPlayer; }
    MorseVibrationPlayer *vibrationPlayer() const { return _vibrationPlayer; }
    ManualKeyToneController *manualKeyTone() const { return _manualKeyTone; }
    DotDashToneFeedbackController *dotDashTone() const { return _dotDashTone; }
    AppLocalizations *localizations() const { return _localizations; }
    void setLocalizations(AppLocalizations *texts);
    QString languageCode() const { return _languageCode; }
    void setLanguageCode(const QString &code);
    QString currentScreenLabel() const;
    QString feedbackEmail() const { return _menu->feedback().email; }
    MoreMenuActions *menuActions() const { return _menu; }

    // Publishes the initial state and starts the six preference loads; emits
    // startupLoadsFinished when all are done.
    Q_INVOKABLE void start();
    Q_INVOKABLE void selectDestination(int index);
    Q_INVOKABLE void handleTranslatorDirectionChanged(bool textToMorse);
    Q_INVOKABLE void changeTranslatorMorseCodeSet(zavrin::MorseCodeSetId id);
    Q_INVOKABLE void changeCodeTableMorseCodeSet(zavrin::MorseCodeSetId id);
    Q_INVOKABLE void pinMorseCodeSet(zavrin::MorseCodeSetId id);
    Q_INVOKABLE void unpinMorseCodeSet(zavrin::MorseCodeSetId id);

    // The audio sheet's Test SOS / Stop.
    Q_INVOKABLE void playPreview();
    Q_INVOKABLE void stopPreview();

    // The More menu and its sheets. Feedback actions: 0 report a bug, 1 request a feature,
    // 2 contact.
    Q_INVOKABLE void launchFeedbackEmail(int action);
    Q_INVOKABLE void copyFeedbackEmail(bool showMessageAfterCopy = true);
    Q_INVOKABLE void rateThisApp();
    Q_INVOKABLE void showAboutDialog();
    // Run once after the first frame: asks for the welcome dialog unless it was shown before.
    Q_INVOKABLE void maybeShowWelcomeFeedbackDialog();
    // The welcome dialog closed, by "Send feedback" or any other way.
    Q_INVOKABLE void welcomeFeedbackDialogClosed(bool sendFeedback);

    QCoro::Task<> launchFeedbackEmailTask(FeedbackAction action);
    QCoro::Task<> rateThisAppTask();
    QCoro::Task<> showAboutDialogTask();
    QCoro::Task<> maybeShowWelcomeFeedbackDialogTask();
    QCoro::Task<> welcomeFeedbackDialogClosedTask(bool sendFeedback);

    // Releases the playback objects in their order; also run by the destructor.
    void dispose();

signals:
    void selectedIndexChanged();
    void translateReselectionCountChanged();
    void keyerReselectionCountChanged();
    void translatorTextToMorseChanged();
    void manualKeyDualOutputChanged();
    void translatorMorseCodeSetChanged();
    void codeTableMorseCodeSetChanged();
    void pinnedMorseCodeSetsChanged();
    void audioSettingsChanged();
    void localizationsChanged();
    void languageCodeChanged();
    void currentScreenLabelChanged();
    void startupLoadsFinished();

    // A short snack bar: the key of its text.
    void message(const QString &textKey);
    void mailUnavailableDialogRequested();
    void aboutDialogRequested(const QString &versionLine);
    void welcomeFeedbackDialogRequested();
    void feedbackSheetRequested();
    // The feedback URI about to be opened; the last one tried when none opened.
    void feedbackUriTried(const QString &uri);

private:
    QCoro::Task<> _loadSelectedIndex();
    QCoro::Task<> _loadManualKeyDualOutput();
    QCoro::Task<> _runStartupLoad(QCoro::Task<> load);
    QCoro::Task<> _playPreview();

    void _setSelectedIndexContext(int index) const;
    void _publishManualKeyDualOutput() const;
    const AppLocalizations &_texts() const;

    int _selectedIndex = 0;
    bool _userSelected = false;
    int _destinationSelectionCount = 0;
    int _translateReselectionCount = 0;
    int _keyerReselectionCount = 0;
    bool _translatorTextToMorse = true;
    bool _manualKeyDualOutput = false;
    int _pendingStartupLoads = 0;
    QPointer<AppLocalizations> _localizations;
    // English until the root hands in the display language's texts.
    std::unique_ptr<AppLocalizations> _fallbackTexts;
    QString _languageCode = QStringLiteral("en");
    bool _disposed = false;

    MorseCodeSetPreferences *_codeSets = nullptr;
    MorseAudioSettingsPreferences *_audio = nullptr;
    MoreMenuActions *_menu = nullptr;
    // Owned for the whole run and released in this order by dispose(): the audio player,
    // the keyer's two key tone controllers, then the vibration player.
    MorseAudioPlayer *_audioPlayer = nullptr;
    ManualKeyToneController *_manualKeyTone = nullptr;
    DotDashToneFeedbackController *_dotDashTone = nullptr;
    MorseVibrationPlayer *_vibrationPlayer = nullptr;
};

} // namespace zavrin
