#pragma once

#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_audio_settings.h"
#include "core/morse/morse_code_set.h"
#include "core/morse/morse_vibration_player.h"
#include "l10n/app_localizations.h"
#include "shell/home/feedback_links.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

#include <memory>
#include <optional>

namespace zavrin {

// The home page's state: the selected destination, the code-set choices and pinned sets
// (persisted), the audio settings (memory only) and the playback objects every destination
// shares. It also runs the More menu's actions and the one-time welcome prompt; the view
// shows the sheets and dialogs these ask for.
class MorseHomePageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(int destinationSelectionCount READ destinationSelectionCount NOTIFY selectedIndexChanged)
    Q_PROPERTY(int translateReselectionCount READ translateReselectionCount NOTIFY translateReselectionCountChanged)
    Q_PROPERTY(int keyerReselectionCount READ keyerReselectionCount NOTIFY keyerReselectionCountChanged)
    Q_PROPERTY(bool translatorTextToMorse READ translatorTextToMorse NOTIFY translatorTextToMorseChanged)
    Q_PROPERTY(bool manualKeyDualOutput READ manualKeyDualOutput NOTIFY manualKeyDualOutputChanged)
    Q_PROPERTY(QString translatorMorseCodeSet READ translatorMorseCodeSetName NOTIFY translatorMorseCodeSetChanged)
    Q_PROPERTY(QString codeTableMorseCodeSet READ codeTableMorseCodeSetName NOTIFY codeTableMorseCodeSetChanged)
    Q_PROPERTY(QStringList pinnedMorseCodeSets READ pinnedMorseCodeSetNames NOTIFY pinnedMorseCodeSetsChanged)
    Q_PROPERTY(int wpm READ wpm WRITE setWpm NOTIFY audioSettingsChanged)
    Q_PROPERTY(int frequencyHz READ frequencyHz WRITE setFrequencyHz NOTIFY audioSettingsChanged)
    Q_PROPERTY(zavrin::MorseAudioPlayer *audioPlayer READ audioPlayer CONSTANT)
    Q_PROPERTY(zavrin::MorseVibrationPlayer *vibrationPlayer READ vibrationPlayer CONSTANT)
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
    MorseCodeSetId translatorMorseCodeSet() const { return _translatorMorseCodeSet; }
    MorseCodeSetId codeTableMorseCodeSet() const { return _codeTableMorseCodeSet; }
    QString translatorMorseCodeSetName() const { return morseCodeSetName(_translatorMorseCodeSet); }
    QString codeTableMorseCodeSetName() const { return morseCodeSetName(_codeTableMorseCodeSet); }
    // In pinning order; the translator reads it, never changes it.
    const QList<MorseCodeSetId> &pinnedMorseCodeSets() const { return _pinnedMorseCodeSets; }
    QStringList pinnedMorseCodeSetNames() const;
    MorseAudioSettings audioSettings() const { return _audioSettings; }
    int wpm() const { return _audioSettings.wpm(); }
    void setWpm(int wpm);
    int frequencyHz() const { return _audioSettings.frequencyHz(); }
    void setFrequencyHz(int frequencyHz);
    MorseAudioPlayer *audioPlayer() const { return _audioPlayer; }
    MorseVibrationPlayer *vibrationPlayer() const { return _vibrationPlayer; }
    AppLocalizations *localizations() const { return _localizations; }
    void setLocalizations(AppLocalizations *texts);
    QString languageCode() const { return _languageCode; }
    void setLanguageCode(const QString &code);
    QString currentScreenLabel() const;
    QString feedbackEmail() const { return _feedback.email; }

    // Publishes the initial state and starts the five preference loads; emits
    // startupLoadsFinished when all are done.
    Q_INVOKABLE void start();
    Q_INVOKABLE void selectDestination(int index);
    Q_INVOKABLE void handleTranslatorDirectionChanged(bool textToMorse);
    Q_INVOKABLE void changeTranslatorMorseCodeSet(const QString &name);
    Q_INVOKABLE void changeCodeTableMorseCodeSet(const QString &name);
    Q_INVOKABLE void pinMorseCodeSet(const QString &name);
    // Code sets by position in the fixed order of the sets, for screens that list them.
    Q_INVOKABLE static int morseCodeSetIndex(const QString &name);
    Q_INVOKABLE static QString morseCodeSetNameAt(int index);
    Q_INVOKABLE void unpinMorseCodeSet(const QString &name);
    void changeTranslatorMorseCodeSet(MorseCodeSetId id);
    void changeCodeTableMorseCodeSet(MorseCodeSetId id);
    void pinMorseCodeSet(MorseCodeSetId id);
    void unpinMorseCodeSet(MorseCodeSetId id);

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

    // A short snack bar.
    void message(const QString &text);
    void mailUnavailableDialogRequested();
    void aboutDialogRequested(const QString &versionLine);
    void welcomeFeedbackDialogRequested();
    void feedbackSheetRequested();
    // The feedback URI about to be opened; the last one tried when none opened.
    void feedbackUriTried(const QString &uri);

private:
    QCoro::Task<> _loadSelectedIndex();
    QCoro::Task<> _loadManualKeyDualOutput();
    QCoro::Task<> _loadTranslatorMorseCodeSet();
    QCoro::Task<> _loadCodeTableMorseCodeSet();
    QCoro::Task<> _loadPinnedMorseCodeSets();
    QCoro::Task<> _runStartupLoad(QCoro::Task<> load);
    QCoro::Task<std::optional<QString>> _loadCurrentVersionStamp();
    QCoro::Task<std::optional<PackageInfo>> _loadPackageInfo();
    QCoro::Task<> _saveSelectedIndex(int index);
    QCoro::Task<> _saveMorseCodeSet(QString key, MorseCodeSetId id, QString contextKey, QString reason);
    QCoro::Task<> _savePinnedMorseCodeSets(QList<MorseCodeSetId> pinned);
    QCoro::Task<bool> _tryLaunchFeedbackUri(QString uri);
    QCoro::Task<> _playPreview();

    void _setSelectedIndexContext(int index) const;
    void _publishTranslatorMorseCodeSet() const;
    void _publishCodeTableMorseCodeSet() const;
    void _publishManualKeyDualOutput() const;
    void _setPinned(QList<MorseCodeSetId> pinned);
    void _setAudioSettings(const MorseAudioSettings &settings);
    void _showMessage(const QString &text);
    const AppLocalizations &_texts() const;

    FeedbackSettings _feedback;
    int _selectedIndex = 0;
    bool _userSelected = false;
    int _destinationSelectionCount = 0;
    int _translateReselectionCount = 0;
    int _keyerReselectionCount = 0;
    bool _translatorTextToMorse = true;
    bool _manualKeyDualOutput = false;
    MorseCodeSetId _translatorMorseCodeSet = MorseCodeSetId::international;
    MorseCodeSetId _codeTableMorseCodeSet = MorseCodeSetId::international;
    QList<MorseCodeSetId> _pinnedMorseCodeSets;
    MorseAudioSettings _audioSettings;
    int _pendingStartupLoads = 0;
    QPointer<AppLocalizations> _localizations;
    // English until the root hands in the display language's texts.
    std::unique_ptr<AppLocalizations> _fallbackTexts;
    QString _languageCode = QStringLiteral("en");
    bool _disposed = false;

    // Owned for the whole run and released in this order by dispose(): the audio player,
    // then the keyer's two key tone controllers (they join with the keyer), then the
    // vibration player.
    MorseAudioPlayer *_audioPlayer = nullptr;
    MorseVibrationPlayer *_vibrationPlayer = nullptr;
};

} // namespace zavrin
