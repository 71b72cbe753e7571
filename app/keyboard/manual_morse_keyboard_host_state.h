#pragma once

#include "core/device/morse_vibration_controller.h"
#include "core/keyer/adaptive_keying_reader.h"
#include "core/keyer/dot_dash_tone_feedback_controller.h"
#include "core/keyer/iambic_keyer.h"
#include "core/keyer/input_event_clock.h"
#include "core/keyer/keyed_element.h"
#include "core/keyer/manual_key_timing.h"
#include "core/keyer/manual_key_tone_controller.h"
#include "core/keyer/shared_future.h"
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_audio_settings.h"
#include "core/morse/morse_flash_player.h"
#include "core/morse/morse_vibration_player.h"
#include "core/time/time_source.h"
#include "keyboard/morse_keyboard_settings.h"
#include "keyboard/morse_keyboard_settings_store.h"
#include "keyboard/outside_tap.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace zavrin {

class HapticFeedback;
class KeyboardClipboard;
class PhoneTorchController;

namespace detail {

// The four choices of the feedback control: the feedback mode, or off (muted, the mode
// kept underneath).
enum class MorseKeyFeedbackSelection { audio, flash, vibration, off };

// The keyboard settings, for writing the one that changed.
enum class MorseKeyboardSettingKey {
    inputMode,
    feedbackMode,
    feedbackMuted,
    textSize,
    manualKeyGuideDismissed,
    paddleMode
};

// A hardware key event as the keyboard sees it: the first press, an auto-repeat (of the
// press or, on some window systems, of the release) or the release.
enum class KeyPhase { down, repeat, up };

// Which of a pair of keys (left or right Ctrl) an event came from, where the window system
// tells.
enum class KeySide { unknown, left, right };

// The side of a Ctrl key event by its native codes: on X the virtual key is the keysym
// (Control_L, Control_R), and the scan codes are the keycodes 37 and 105.
KeySide controlKeySide(quint32 nativeScanCode, quint32 nativeVirtualKey);

} // namespace detail

// The Morse input surface a screen embeds (translator, tap practice, keyer): the state
// behind ManualMorseKeyboardHost.qml. The screen owns the pattern; the keyboard only asks
// for changes through its signals (mark, letterGap, wordGap, backspace, paste, clear) and is
// told the result through `pattern`. It turns the manual key's timing into marks and gaps,
// gives each mark its feedback (sound, flash, vibration or none, with haptics), plays the
// whole pattern, copies and pastes it, keeps the keyboard settings that all hosts share,
// shows the manual key's first-use guide, and answers the hardware keys.
//
// The players and the two key tone controllers belong to the home page and are shared by
// every host; the host owns only its flash player. Only the active host (the screen shown)
// drives them: an inactive host keeps its hands off what another host may be using.
class ManualMorseKeyboardHostState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Given by the embedding screen.
    Q_PROPERTY(zavrin::MorseAudioPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(zavrin::MorseVibrationPlayer *vibrationPlayer READ vibrationPlayer WRITE setVibrationPlayer NOTIFY
                   vibrationPlayerChanged)
    Q_PROPERTY(zavrin::ManualKeyToneController *manualKeyToneController READ manualKeyToneController WRITE
                   setManualKeyToneController NOTIFY manualKeyToneControllerChanged)
    Q_PROPERTY(zavrin::DotDashToneFeedbackController *feedbackToneController READ feedbackToneController WRITE
                   setFeedbackToneController NOTIFY feedbackToneControllerChanged)
    Q_PROPERTY(int wpm READ wpm WRITE setWpm NOTIFY audioSettingsChanged)
    // The gaps' effective speed, at most wpm, and the extra units of every word gap.
    Q_PROPERTY(int effectiveWpm READ effectiveWpm WRITE setEffectiveWpm NOTIFY audioSettingsChanged)
    Q_PROPERTY(int extraWordSpace READ extraWordSpace WRITE setExtraWordSpace NOTIFY audioSettingsChanged)
    Q_PROPERTY(int frequencyHz READ frequencyHz WRITE setFrequencyHz NOTIFY audioSettingsChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
    // The screen's pattern; trailing spaces do not count.
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern NOTIFY patternChanged)
    Q_PROPERTY(bool canInput READ canInput WRITE setCanInput NOTIFY canInputChanged)
    // Read once, by start().
    Q_PROPERTY(bool initiallyVisible READ initiallyVisible WRITE setInitiallyVisible NOTIFY initiallyVisibleChanged)
    // Each change while the host is active shows the keyboard.
    Q_PROPERTY(int keyboardRequest READ keyboardRequest WRITE setKeyboardRequest NOTIFY keyboardRequestChanged)
    // Ctrl+Enter asks the screen to submit (submitRequested) instead of playing the pattern.
    Q_PROPERTY(bool commandEnterSubmits READ commandEnterSubmits WRITE setCommandEnterSubmits NOTIFY
                   commandEnterSubmitsChanged)

    // The keyboard's own state, for the panel.
    Q_PROPERTY(bool hasPattern READ hasPattern NOTIFY patternChanged)
    Q_PROPERTY(bool keyboardVisible READ keyboardVisible NOTIFY keyboardVisibleChanged)
    Q_PROPERTY(bool dotDashMode READ dotDashMode NOTIFY settingsChanged)
    // 0 manual key, 1 dot and dash buttons, 2 paddles (detail::ManualMorseInputMode)
    Q_PROPERTY(int inputMode READ inputModeIndex NOTIFY settingsChanged)
    Q_PROPERTY(bool paddleMode READ paddleMode NOTIFY settingsChanged)
    // The paddles' keyer: 0 mode A, 1 mode B.
    Q_PROPERTY(int paddleKeyerMode READ paddleKeyerModeIndex NOTIFY settingsChanged)
    // Marks keyed with the manual key are read against the sender's own unit, measured from
    // what they key, instead of the set speed.
    Q_PROPERTY(bool adaptiveReading READ adaptiveReading WRITE setAdaptiveReading NOTIFY adaptiveReadingChanged)
    // The speed the keying so far stands for (the reader's estimate), and how many marks
    // were keyed since the record began.
    Q_PROPERTY(double keyingWpm READ keyingWpm NOTIFY keyingChanged)
    Q_PROPERTY(int keyedMarkCount READ keyedMarkCount NOTIFY keyingChanged)
    // 0 normal, 1 large, 2 extra large (MorseKeyboardTextSize)
    Q_PROPERTY(int textSize READ textSizeIndex NOTIFY settingsChanged)
    // 0 sound, 1 flash, 2 vibration, 3 off (detail::MorseKeyFeedbackSelection)
    Q_PROPERTY(int feedbackSelection READ feedbackSelectionIndex NOTIFY settingsChanged)
    Q_PROPERTY(bool manualGapButtonsShown READ manualGapButtonsShown NOTIFY keyStateChanged)
    Q_PROPERTY(bool keyDown READ keyDown NOTIFY keyStateChanged)
    Q_PROPERTY(bool flashUsable READ flashUsable NOTIFY flashStateChanged)
    Q_PROPERTY(bool flashCheckRunning READ flashCheckRunning NOTIFY flashStateChanged)
    // The flash feedback's light is on: the lamp on the panel shows it.
    Q_PROPERTY(bool flashLampLit READ flashLampLit NOTIFY flashLampLitChanged)
    // False where nothing can vibrate: the vibration choice is shown but cannot be taken.
    Q_PROPERTY(bool vibrationUsable READ vibrationUsable CONSTANT)
    // The audio player plays or the host's own flash or vibration playback runs.
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool guideShowing READ guideShowing NOTIFY guideShowingChanged)
    // Shortcut labels by shortcut name ("copy" -> "Ctrl+C"), for tooltips and accessible names.
    Q_PROPERTY(QVariantMap shortcutLabels READ shortcutLabels CONSTANT)
    Q_PROPERTY(double tapSlop READ tapSlopValue CONSTANT)

public:
    // Logical pixels a pressed pointer may travel and still count as a tap.
    static constexpr double tapSlop = OutsideTap::slop;
    // The backspace button repeats after this long, then at this interval.
    static constexpr Microseconds backspaceRepeatDelay{420'000};
    static constexpr Microseconds backspaceRepeatInterval{80'000};
    // ms; marks keyed with the manual key flash in one burst once the key has rested this
    // long (at least two units).
    static constexpr int manualKeyFlashMinimumDelayMs = 120;
    // A Space release and press stamped this close together are the window system repeating
    // a held key, even where it does not flag them as auto-repeat.
    static constexpr Microseconds autoRepeatStampWindow{2'000};
    // How long a stamped Space release waits for such a press before it makes its mark.
    static constexpr Microseconds spaceReleaseSettleDelay{10'000};

    explicit ManualMorseKeyboardHostState(QObject *parent = nullptr);
    ~ManualMorseKeyboardHostState() override;

    // A test's next audio failure is reported again, as at the start of a run.
    static void resetAudioFailureReportForTesting();

    // For tests and special embeddings: set before any key is pressed.
    void setTimeSource(TimeSource &time);
    void setPhoneTorchController(const PhoneTorchController &torch);
    void setVibrationController(PlatformMorseVibrationController controller);
    void setHaptics(HapticFeedback &haptics);
    void setClipboard(KeyboardClipboard &clipboard);
    void setSettingsNotifier(detail::MorseKeyboardSettingsNotifier &notifier);
    // Awaited when the user starts playback, before it starts (the keyer keeps its history).
    void setOnPlay(std::function<QCoro::Task<>()> onPlay) { _onPlay = std::move(onPlay); }

    MorseAudioPlayer *player() const { return _player; }
    void setPlayer(MorseAudioPlayer *player);
    MorseVibrationPlayer *vibrationPlayer() const { return _vibrationPlayer; }
    void setVibrationPlayer(MorseVibrationPlayer *player);
    ManualKeyToneController *manualKeyToneController() const { return _sidetone; }
    void setManualKeyToneController(ManualKeyToneController *controller);
    DotDashToneFeedbackController *feedbackToneController() const { return _feedbackTone; }
    void setFeedbackToneController(DotDashToneFeedbackController *controller);
    int wpm() const { return _audioSettings.wpm(); }
    void setWpm(int wpm);
    int effectiveWpm() const { return _audioSettings.effectiveWpm(); }
    void setEffectiveWpm(int effectiveWpm);
    int extraWordSpace() const { return _audioSettings.extraWordSpace(); }
    void setExtraWordSpace(int extraWordSpace);
    int frequencyHz() const { return _audioSettings.frequencyHz(); }
    void setFrequencyHz(int frequencyHz);
    MorseAudioSettings audioSettings() const { return _audioSettings; }
    bool isActive() const { return _isActive; }
    void setIsActive(bool active);
    QString pattern() const { return _pattern; }
    void setPattern(const QString &pattern);
    bool canInput() const { return _canInput; }
    void setCanInput(bool canInput);
    bool initiallyVisible() const { return _initiallyVisible; }
    void setInitiallyVisible(bool visible);
    int keyboardRequest() const { return _keyboardRequest; }
    void setKeyboardRequest(int request);
    bool commandEnterSubmits() const { return _commandEnterSubmits; }
    void setCommandEnterSubmits(bool submits)
    {
        if (_commandEnterSubmits == submits)
            return;
        _commandEnterSubmits = submits;
        emit commandEnterSubmitsChanged();
    }

    bool hasPattern() const { return !_pattern.isEmpty(); }
    bool keyboardVisible() const { return _keyboardVisible; }
    const detail::MorseKeyboardSettings &settings() const { return _settings; }
    bool dotDashMode() const { return _settings.inputMode() == detail::ManualMorseInputMode::dotDash; }
    bool paddleMode() const { return _settings.inputMode() == detail::ManualMorseInputMode::paddles; }
    int inputModeIndex() const { return int(_settings.inputMode()); }
    int paddleKeyerModeIndex() const { return int(_settings.paddleMode()); }
    bool adaptiveReading() const { return _adaptiveReading; }
    void setAdaptiveReading(bool adaptive);
    double keyingWpm() const { return _keyingReader.wpm(); }
    int keyedMarkCount() const { return _keyedMarkCount; }
    // Every mark and gap keyed since the record began (manual key, dot and dash buttons,
    // paddles), as the events timed them.
    const KeyingRecord &keyingRecord() const { return _keyingRecord; }
    // The record read at the sender's speed, the letter in progress included.
    AdaptiveKeyingReader keyingReading() const;
    // The paddles' keyer, for tests.
    IambicKeyer &paddleKeyer() { return *_paddleKeyer; }
    int textSizeIndex() const { return int(_settings.textSize()); }
    detail::MorseKeyFeedbackSelection feedbackSelection() const;
    int feedbackSelectionIndex() const { return int(feedbackSelection()); }
    bool manualGapButtonsShown() const { return _timing->manualGapButtonsShown(); }
    bool keyDown() const { return _timing->isKeyDown(); }
    bool spaceHeld() const { return _spaceHeld; }
    bool flashUsable() const { return _phoneFlashAvailable != false; }
    bool flashCheckRunning() const { return _flashCheckRunning; }
    bool flashLampLit() const { return _flash && _flash->torchOn(); }
    static bool vibrationUsable() { return PlatformMorseVibrationController::isAvailable(); }
    bool playing() const;
    bool patternPlaybackActive() const { return _patternPlaybackActive; }
    bool guideShowing() const { return _guideShowing; }
    QVariantMap shortcutLabels() const;
    double tapSlopValue() const { return tapSlop; }
    MorseFlashPlayer *flashPlayer() const { return _flash; }

    // The hardware keyboard: true when the event is the keyboard's (consumed). Called for
    // every key event of the window while the host lives; textInputFocused: an editable text
    // field has the focus, which then keeps its own keys. eventTime: when the event happened
    // (see inputEventTime()); without it, the time it is handled.
    // side: which Ctrl (the paddles tell them apart).
    bool handleKeyEvent(int key, Qt::KeyboardModifiers modifiers, detail::KeyPhase phase, bool textInputFocused,
                        std::optional<Microseconds> eventTime = {},
                        detail::KeySide side = detail::KeySide::unknown);
    // The keyboard holds a press of this key (or waits to finish its release), so the key's
    // release is the keyboard's wherever the focus went meanwhile.
    bool holdsKey(int key) const;

    // When an input event stamped `timestampMs` by the window system happened, on this
    // host's clock; nothing for an unstamped event.
    std::optional<Microseconds> inputEventTime(quint64 timestampMs) { return _eventClock.eventTime(timestampMs); }
    // The time of the pointer event being delivered, for the on-screen manual key's press and
    // release; cleared once it is delivered.
    void setCurrentInputEventTime(std::optional<Microseconds> time) { _currentInputEventTime = time; }

    // Awaitable forms of the actions, for tests.
    QCoro::Task<> pasteCurrentPatternTask();
    QCoro::Task<> playCurrentPatternTask();
    QCoro::Task<> selectKeyFeedbackTask(detail::MorseKeyFeedbackSelection selection);
    // Completes when the settings load started by start() has finished (or failed).
    QCoro::Task<> settingsLoaded() const;

public slots:
    // Begins the host's life: visibility from initiallyVisible, the settings load, the tones.
    void start();
    // Ends it: everything this host started stops; the shared objects are not disposed.
    void dispose();

    void showKeyboard();
    void hideKeyboard();
    void toggleInputMode();
    // 0 manual key, 1 dot and dash buttons, 2 paddles.
    void selectInputMode(int mode);
    // 0 mode A, 1 mode B.
    void selectPaddleKeyerMode(int mode);
    // The on-screen paddles: 0 dot, 1 dash.
    void paddlePressed(int paddle);
    void paddleReleased(int paddle);
    // Starts the keying record afresh (a new session): the reader from the set speed.
    void resetKeying();
    void cycleTextSize();
    void copyCurrentPattern();
    void pasteCurrentPattern();
    void playCurrentPattern();
    void stopAudio();
    // 0 sound, 1 flash, 2 vibration, 3 off.
    void selectKeyFeedback(int selection);

    // The on-screen manual key: down, up, and a press abandoned (dragged away, cancelled).
    void manualKeyPressed();
    void manualKeyReleased();
    void manualKeyCancelled();
    // The dot and dash buttons: "." or "-".
    void addDirectMark(const QString &value);
    void showManualGapButtons();
    // The gap row's buttons, after a completed tap.
    void tapLetterGap();
    void tapWordGap();
    void tapClearAll();
    // The backspace button: deletes at once, then repeats while held.
    void backspacePressed();
    void backspaceReleased();
    // A selection click for an ordinary button's completed tap.
    void buttonTapped();

    // The guide sheet closed, in any way.
    void guideClosed(bool dontShowAgain);

    // The app went to the background or lost the focus (false), or came back (true).
    void setAppResumed(bool resumed);

    // Pointers pressed outside the content and the panel may dismiss the keyboard: a tap
    // does, a drag or scroll does not. Scene coordinates.
    void outsidePointerPressed(int pointId, QPointF position);
    void pointerMoved(int pointId, QPointF position);
    void pointerReleased(int pointId);
    void pointerCancelled(int pointId);

signals:
    void playerChanged();
    void vibrationPlayerChanged();
    void manualKeyToneControllerChanged();
    void feedbackToneControllerChanged();
    void audioSettingsChanged();
    void isActiveChanged();
    void patternChanged();
    void canInputChanged();
    void initiallyVisibleChanged();
    void keyboardRequestChanged();
    void commandEnterSubmitsChanged();
    // Ctrl+Enter, where the screen takes it (commandEnterSubmits).
    void submitRequested();
    void keyboardVisibleChanged();
    void settingsChanged();
    void keyStateChanged();
    void flashStateChanged();
    void flashLampLitChanged();
    void playingChanged();
    void guideShowingChanged();
    void adaptiveReadingChanged();
    // A mark or gap went into the keying record.
    void keyingChanged();

    // To the embedding screen: edit the pattern.
    void mark(const QString &mark);
    void letterGap();
    void wordGap();
    void backspace();
    // Replace the whole pattern with this one.
    void paste(const QString &pattern);
    void clear();
    // True on every show-keyboard action, false when the user hides the keyboard.
    void keyboardVisibilityChanged(bool visible);

    // To the view: a short message, the key of its text.
    void message(const QString &textKey);

private:
    // Manual key (timing and pattern editing). `at`: when the press or release happened.
    bool _startManualKey(std::optional<Microseconds> at);
    void _finishManualKey(std::optional<Microseconds> at, bool sidetoneReleased = false);
    void _finishSpaceRelease();
    void _cancelManualKey();
    void _applyManualKeyAutoGap(std::optional<detail::ManualKeyAutoGap> gap);
    void _dropKeyPress();
    bool _canStartKey() const { return _canInput && !_timing->isKeyDown() && !playing(); }

    // Visibility, settings, guide.
    void _setKeyboardVisible(bool visible);
    void _applyKeyboardSettings(const detail::MorseKeyboardSettings &settings);
    void _listenToSettings();
    void _persistKeyboardSettings(detail::MorseKeyboardSettingKey changed);
    QCoro::Task<> _loadSettings();
    QCoro::Task<std::optional<detail::MorseKeyboardSettingsStore>> _settingsStore();
    QCoro::Task<> _writeSetting(detail::MorseKeyboardSettingKey changed, detail::MorseKeyboardSettings settings);
    bool _maybeShowManualKeyGuide();
    void _stopOutputsForInactivity();
    void _showMessage(const QString &textKey);

    // Clipboard.
    QCoro::Task<std::optional<QString>> _readPasteMorse();

    // Feedback rules.
    bool _feedbackUsesAudio() const;
    bool _feedbackUsesFlash() const;
    bool _feedbackUsesVibration() const;
    bool _manualKeyUsesAudio() const;
    bool _manualKeyUsesFlash() const;
    bool _playbackUsesFlash() const;
    bool _playbackUsesVibration() const;
    Microseconds _markDuration(const QString &mark) const;
    Microseconds _unit() const;

    // Feedback outputs.
    QCoro::Task<> _selectFlashFeedback();
    void _setFeedbackState(bool muted, detail::MorseFeedbackMode mode);
    void _scheduleToneSync();
    void _syncTones();
    void _syncManualKeyAudio();
    void _syncFeedbackAudio();
    void _stopFeedbackAudio(bool force);
    void _releaseSidetone();
    void _playMarkHaptic(const QString &mark);
    void _playDirectMarkFeedback(const QString &mark);
    void _playQueuedMarkFeedback(const QString &mark, bool audio, bool flash, bool stopAudioWhenMuted);
    void _playManualKeyPhoneFlashFeedback(const QString &mark);
    void _flashManualKeyBurst();
    void _clearManualKeyFlashQueue();
    void _queueFlash(int generation, QString mark);
    void _queueVibration(int generation, QString mark);
    QCoro::Task<> _flashMark(int generation, QString mark);
    QCoro::Task<> _vibrateMark(int generation, QString mark);
    QCoro::Task<> _playCurrentPattern();
    QCoro::Task<> _playMorseWithSyncedOutputs(QString pattern, bool flash, bool vibration);
    QCoro::Task<> _stopDirectFeedbackOutputs(bool awaitVibration, bool stopVibration);
    void _stopVibration();
    void _disablePhoneTorch(bool force);
    void _handlePhoneFlashUnavailable(const QString &textKey);
    void _setPatternPlaybackActive(bool active);
    void _setFlashCheckRunning(bool running);
    void _onPlayerPlayingChanged();
    // Runs a tone controller call that keeps the tones ready (prepare, stop, release): a
    // failure says nothing, since the screen only showed its keyboard.
    void _runToneCall(QCoro::Task<> call);
    // Runs a tone controller call the user asked for by keying: a failure is reported.
    void _runKeyedToneCall(QCoro::Task<> call);
    // Says "Could not play audio", once per run of the program, whichever host fails first.
    void _reportAudioFailure();

    // Hardware keys.
    bool _handleSpaceManualKey(detail::KeyPhase phase, bool textInputFocused, std::optional<Microseconds> eventTime);
    bool _handleMarkShortcut(const QString &mark, detail::KeyPhase phase, bool textInputFocused);
    bool _handleGapShortcut(bool word, detail::KeyPhase phase, bool textInputFocused);
    bool _handleEditingKey(bool command, detail::KeyPhase phase, bool textInputFocused);
    bool _handlePaddleKey(IambicKeyer::Paddle paddle, detail::KeyPhase phase, bool textInputFocused);

    // Paddles and the keying record.
    void _createPaddleKeyer();
    void _stopPaddles();
    void _paddleElementStarted(IambicKeyer::Paddle element, Microseconds at);
    void _setInputMode(detail::ManualMorseInputMode mode);
    // The lines the pattern's marks and gaps are read against, for the input in use.
    ManualKeyThresholds _keyLines() const;
    void _recordKeyDown(Microseconds at);
    void _recordKeyUp(Microseconds at);
    void _recordKeyCancelled();
    void _recordDirectMark(const QString &mark, Microseconds at);
    void _addKeyed(KeyedElement element);
    bool _panelTakesKeys(bool textInputFocused) const;

    void _repeatBackspace();
    void _stopBackspaceRepeat();

    void _replaceFlashPlayer();

    TimeSource *_time;
    const PhoneTorchController *_torch;
    PlatformMorseVibrationController _vibration;
    HapticFeedback *_haptics;
    KeyboardClipboard *_clipboard;
    QPointer<detail::MorseKeyboardSettingsNotifier> _notifier;
    std::function<QCoro::Task<>()> _onPlay;

    QPointer<MorseAudioPlayer> _player;
    QPointer<MorseVibrationPlayer> _vibrationPlayer;
    QPointer<ManualKeyToneController> _sidetone;
    QPointer<DotDashToneFeedbackController> _feedbackTone;
    MorseFlashPlayer *_flash = nullptr;
    MorseAudioSettings _audioSettings;
    bool _isActive = true;
    QString _pattern;
    bool _canInput = true;
    bool _initiallyVisible = true;
    int _keyboardRequest = 0;
    bool _commandEnterSubmits = false;

    bool _started = false;
    bool _disposed = false;
    bool _keyboardVisible = true;
    bool _userSetVisibility = false;
    detail::MorseKeyboardSettings _settings;
    bool _settingsChangedHere = false;
    std::optional<detail::MorseKeyboardSettingsStore> _store;
    std::optional<detail::SharedFuture> _storeLoad;
    detail::SharedFuture _settingsLoad = detail::SharedFuture::completed();
    bool _guideShowing = false;
    bool _guideShownOnce = false;

    std::unique_ptr<ManualKeyTiming> _timing;
    InputEventClock _eventClock;
    std::optional<Microseconds> _currentInputEventTime;
    bool _spaceHeld = false;
    // A stamped Space release not yet turned into a mark: its time and the wait.
    struct SpaceRelease {
        Microseconds at;
        std::unique_ptr<TimerHandle> settle;
    };
    std::optional<SpaceRelease> _spaceRelease;

    std::optional<bool> _phoneFlashAvailable;
    bool _flashCheckRunning = false;
    bool _sidetoneActive = false;
    // This host asked the shared tone controllers for a loop and has not stopped it since.
    bool _sidetoneHeld = false;
    bool _feedbackTonePrepared = false;
    bool _patternPlaybackActive = false;
    bool _playStarting = false;
    QStringList _manualKeyFlashQueue;
    std::unique_ptr<TimerHandle> _manualKeyFlashTimer;
    detail::SharedFuture _flashChain = detail::SharedFuture::completed();
    detail::SharedFuture _vibrationChain = detail::SharedFuture::completed();
    int _flashGeneration = 0;
    int _directFeedbackGeneration = 0;
    int _feedbackStateGeneration = 0;
    int _patternPlaybackGeneration = 0;
    int _pasteGeneration = 0;
    std::unique_ptr<TimerHandle> _toneSyncTimer;
    std::unique_ptr<TimerHandle> _feedbackChangeTimer;
    // Feedback changes not yet written (a newer change in the same turn supersedes the
    // older one's step, not its write).
    bool _feedbackModeWritePending = false;
    bool _feedbackMutedWritePending = false;

    std::unique_ptr<TimerHandle> _backspaceTimer;
    bool _backspaceRepeating = false;
    OutsideTap _outsideTap;

    bool _adaptiveReading = false;
    std::unique_ptr<IambicKeyer> _paddleKeyer;
    bool _paddleMarkOn = false;
    // A Ctrl key is down as a paddle (a shortcut pressed with it stops the paddles).
    bool _ctrlPaddleDown = false;
    KeyingRecord _keyingRecord;
    AdaptiveKeyingReader _keyingReader;
    int _keyedMarkCount = 0;
    // The press of the mark being keyed, and when the last mark ended.
    std::optional<Microseconds> _keyingPress;
    std::optional<Microseconds> _keyingLastUp;
};

} // namespace zavrin
