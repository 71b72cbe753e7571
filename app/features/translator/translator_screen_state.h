#pragma once

#include "core/morse/morse_audio_settings.h"
#include "core/morse/morse_code_set.h"
#include "core/morse/morse_codec.h"
#include "core/time/time_source.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace zavrin {

class MorseAudioPlayer;
class MorseVibrationPlayer;
class PhoneTorchController;

// The Translate destination's state: the input, its conversion to Morse, the code-set
// recommendation and picker, keyboard focus rules and the output actions (sound, flash,
// vibration, copy). The view binds to it and forwards every user action here.
//
// The home page owns the players, the audio settings and the code-set choices; it sets them
// here and takes changes back through the *Requested signals. Code sets are passed by their
// persisted names ("international", "greek", ...).
class TranslatorScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Given by the home page.
    Q_PROPERTY(QObject *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(QObject *vibrationPlayer READ vibrationPlayer WRITE setVibrationPlayer NOTIFY vibrationPlayerChanged)
    Q_PROPERTY(int wpm READ wpm WRITE setWpm NOTIFY wpmChanged)
    Q_PROPERTY(int frequencyHz READ frequencyHz WRITE setFrequencyHz NOTIFY frequencyHzChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
    Q_PROPERTY(int focusRequest READ focusRequest WRITE setFocusRequest NOTIFY focusRequestChanged)
    Q_PROPERTY(QString morseCodeSet READ morseCodeSet WRITE setMorseCodeSet NOTIFY morseCodeSetChanged)
    Q_PROPERTY(QStringList pinnedMorseCodeSets READ pinnedMorseCodeSets WRITE setPinnedMorseCodeSets NOTIFY
                   pinnedMorseCodeSetsChanged)

    // The screen's own state.
    Q_PROPERTY(bool textToMorse READ textToMorse NOTIFY textToMorseChanged)
    Q_PROPERTY(QString input READ input WRITE setInput NOTIFY inputChanged)
    Q_PROPERTY(bool textFieldFocused READ textFieldFocused WRITE setTextFieldFocused NOTIFY textFieldFocusedChanged)
    Q_PROPERTY(bool flashActive READ flashActive NOTIFY flashActiveChanged)
    Q_PROPERTY(bool audioPlaying READ audioPlaying NOTIFY audioPlayingChanged)
    Q_PROPERTY(bool vibrationPlaying READ vibrationPlaying NOTIFY vibrationPlayingChanged)

    // Derived from the input, refreshed at most once per event-loop turn while typing.
    Q_PROPERTY(QString output READ output NOTIFY outputChanged)
    Q_PROPERTY(QString morseSourceText READ morseSourceText NOTIFY outputChanged)
    Q_PROPERTY(bool hasOutput READ hasOutput NOTIFY outputChanged)
    Q_PROPERTY(QString recommendation READ recommendation NOTIFY outputChanged)

    // The code-set picker while it is open.
    Q_PROPERTY(bool pickerAddMode READ pickerAddMode WRITE setPickerAddMode NOTIFY pickerChanged)
    Q_PROPERTY(QVariantList pickerRows READ pickerRows NOTIFY pickerChanged)
    Q_PROPERTY(QStringList hiddenPickerSets READ hiddenPickerSets NOTIFY pickerChanged)

public:
    // Logical pixels a pressed pointer may travel and still count as a tap.
    static constexpr double outsideTapSlop = 12.0;
    // Inputs up to this many characters update the output card at the next event-loop
    // turn; longer ones once typing has paused for longTextSettleDelay.
    static constexpr qsizetype immediateOutputLength = 5000;
    static constexpr Microseconds longTextSettleDelay{150'000};

    explicit TranslatorScreenState(QObject *parent = nullptr);
    ~TranslatorScreenState() override;

    // For tests: the clock of the flash loop and the torch (default: the system clock and
    // the shared crash-reporting torch). Set before any action runs.
    void setTimeSource(TimeSource &time) { _time = &time; }
    void setPhoneTorchController(const PhoneTorchController &torch) { _torch = &torch; }

    QObject *player() const;
    void setPlayer(QObject *player);
    QObject *vibrationPlayer() const;
    void setVibrationPlayer(QObject *player);
    int wpm() const { return _audioSettings.wpm(); }
    void setWpm(int wpm);
    int frequencyHz() const { return _audioSettings.frequencyHz(); }
    void setFrequencyHz(int frequencyHz);
    MorseAudioSettings audioSettings() const { return _audioSettings; }
    bool isActive() const { return _isActive; }
    void setIsActive(bool active);
    int focusRequest() const { return _focusRequest.value_or(0); }
    void setFocusRequest(int request);
    QString morseCodeSet() const { return morseCodeSetName(_morseCodeSet); }
    void setMorseCodeSet(const QString &name);
    MorseCodeSetId morseCodeSetId() const { return _morseCodeSet; }
    QStringList pinnedMorseCodeSets() const;
    void setPinnedMorseCodeSets(const QStringList &names);

    bool textToMorse() const { return _textToMorse; }
    QString input() const { return _input; }
    // A user edit: every edit also stops a running vibration.
    void setInput(const QString &input);
    bool textFieldFocused() const { return _textFieldFocused; }
    void setTextFieldFocused(bool focused);
    bool textKeyboardWanted() const { return _textKeyboardWanted; }
    bool flashActive() const { return _flashActive; }
    bool audioPlaying() const;
    bool vibrationPlaying() const;

    QString output() const;
    QString morseSourceText() const;
    bool hasOutput() const;
    QString recommendation() const;
    std::optional<MorseCodeSetId> nativeMorseRecommendation() const;
    // What the output actions play: the Morse output, or the typed pattern in Morse-to-text.
    QString morseForPlayback() const;

    bool pickerAddMode() const { return _pickerAddMode; }
    void setPickerAddMode(bool addMode);
    // One map per row: set (name), recommended, current, removable (all booleans but set).
    QVariantList pickerRows() const;
    QStringList hiddenPickerSets() const;
    QList<MorseCodeSetId> morseSetPickerOrder() const;
    QList<MorseCodeSetId> hiddenMorseSetPickerOrder() const;

    // The localized-text key of a set's display name ("greekMorseSet").
    Q_INVOKABLE static QString codeSetNameKey(const QString &name);

    // Awaitable forms of the actions, for tests and for chaining.
    QCoro::Task<> playMorseTask();
    QCoro::Task<> vibrateMorseTask();
    QCoro::Task<> flashMorseTask();
    QCoro::Task<> stopTorchFlashTask();
    QCoro::Task<> stopVibrationIfPlaying();

    // Ends the flash, stops the vibration and switches the torch off; nothing runs after.
    void dispose();

public slots:
    void clearInput();
    void playMorse();
    void stopAudio();
    void flashMorse();
    void stopTorchFlash();
    void vibrateMorse();
    void stopVibration();
    void copyOutput();
    void toggleTextInputKeyboard();

    // Direction of conversion; the Morse-to-text direction's view comes with the keyboard.
    void setDirection(bool textToMorse);

    // The picker: opening makes a working copy of the pinned sets that the sheet edits.
    void openPicker();
    void chooseMorseSet(const QString &name);
    void removeFromPicker(const QString &name);
    void addFromPicker(const QString &name);

    // Pointer events of the whole screen, in scene coordinates, for the outside-tap rule.
    // insideKeptArea: the press is inside the text field or the action bar.
    void pointerPressed(int pointId, QPointF position, bool insideKeptArea);
    void pointerMoved(int pointId, QPointF position);
    void pointerReleased(int pointId);
    void pointerCancelled(int pointId);

signals:
    void playerChanged();
    void vibrationPlayerChanged();
    void wpmChanged();
    void frequencyHzChanged();
    void isActiveChanged();
    void focusRequestChanged();
    void morseCodeSetChanged();
    void pinnedMorseCodeSetsChanged();
    void textToMorseChanged();
    void inputChanged();
    void textFieldFocusedChanged();
    void flashActiveChanged();
    void audioPlayingChanged();
    void vibrationPlayingChanged();
    void outputChanged();
    void pickerChanged();

    // To the home page.
    void morseCodeSetChangeRequested(const QString &name);
    void pinMorseCodeSetRequested(const QString &name);
    void unpinMorseCodeSetRequested(const QString &name);
    void directionChangeRequested(bool textToMorse);

    // To the view: a snack bar with the localized text of this key.
    void snackBar(const QString &textKey);
    // Give the text field focus after the next frame, or take it away now.
    void focusTextFieldRequested();
    void releaseTextFieldFocusRequested();

private:
    struct Derived {
        QString output;
        std::optional<QString> morseSourceText;
        std::optional<MorseCodeSetId> detectedNativeSet;
    };

    const Derived &_derived() const;
    void _invalidate();
    void _publishDerived();
    QString _inputForDirectionChange();
    void _replaceInput(const QString &input);
    void _dismissKeyboard();
    bool _isMounted() const { return !_disposed; }

    void _setTorchFlashActive(bool value);
    QCoro::Task<> _enablePhoneTorch(int run);
    QCoro::Task<> _disablePhoneTorch(bool force);
    QCoro::Task<> _flashSegments(int run, QString pattern);

    MorseAudioPlayer *_player() const;
    MorseVibrationPlayer *_vibration() const;

    TimeSource *_time;
    const PhoneTorchController *_torch;
    QPointer<QObject> _playerObject;
    QPointer<QObject> _vibrationObject;
    MorseAudioSettings _audioSettings;
    bool _isActive = true;
    std::optional<int> _focusRequest;
    MorseCodeSetId _morseCodeSet = MorseCodeSetId::international;
    QList<MorseCodeSetId> _pinned;

    bool _textToMorse = true;
    QString _input;
    QString _keptText;
    QString _keptPattern;
    std::optional<QString> _memoText;
    std::optional<MorseCodeSetId> _memoCodeSet;
    bool _patternEdited = false;
    bool _programmaticChange = false;
    bool _textKeyboardWanted = false;
    bool _textFieldFocused = false;
    QSet<MorseCodeSetId> _dismissedRecommendations;

    struct PendingTap {
        int pointId;
        QPointF start;
    };
    std::optional<PendingTap> _pendingOutsideTap;

    bool _flashActive = false;
    bool _torchOn = false;
    bool _torchEverEnabled = false; // enable was asked at least once
    std::optional<bool> _flashAvailable;
    int _flashRun = 0;

    bool _pickerAddMode = false;
    QList<MorseCodeSetId> _pickerPinned;

    // Recomputed lazily; a change is announced once per event-loop turn.
    mutable std::optional<Derived> _cache;
    Derived _published;
    bool _publishQueued = false;
    std::unique_ptr<TimerHandle> _publishTimer;
    bool _disposed = false;
};

} // namespace zavrin
