#pragma once

#include "core/audio/audio_file_saver.h"
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_audio_settings.h"
#include "core/morse/morse_code_set.h"
#include "core/morse/morse_codec.h"
#include "core/morse/morse_flash_player.h"
#include "core/morse/morse_output_switch.h"
#include "core/morse/morse_vibration_player.h"
#include "core/time/time_source.h"
#include "background_runner.h"
#include "keyboard/outside_tap.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace zavrin {

class PhoneTorchController;

// The Translate destination's state: the input, its conversion to Morse, the code-set
// recommendation and picker, keyboard focus rules and the output actions (sound, flash,
// vibration, copy). The view binds to it and forwards every user action here.
//
// The home page owns the players, the audio settings and the code-set choices; it sets them
// here and takes changes back through the *Requested signals. The screen owns its flash
// player; the output switch keeps sound, flash and vibration apart.
class TranslatorScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Given by the home page.
    Q_PROPERTY(zavrin::MorseAudioPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(zavrin::MorseVibrationPlayer *vibrationPlayer READ vibrationPlayer WRITE setVibrationPlayer NOTIFY
                   vibrationPlayerChanged)
    Q_PROPERTY(int wpm READ wpm WRITE setWpm NOTIFY wpmChanged)
    // The gaps' effective speed, at most wpm, and the extra units of every word gap.
    Q_PROPERTY(int effectiveWpm READ effectiveWpm WRITE setEffectiveWpm NOTIFY effectiveWpmChanged)
    Q_PROPERTY(int extraWordSpace READ extraWordSpace WRITE setExtraWordSpace NOTIFY extraWordSpaceChanged)
    Q_PROPERTY(int frequencyHz READ frequencyHz WRITE setFrequencyHz NOTIFY frequencyHzChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
    Q_PROPERTY(int focusRequest READ focusRequest WRITE setFocusRequest NOTIFY focusRequestChanged)
    Q_PROPERTY(zavrin::MorseCodeSetId morseCodeSet READ morseCodeSetId WRITE setMorseCodeSet NOTIFY
                   morseCodeSetChanged)
    // MorseCodeSetId values, in pinning order.
    Q_PROPERTY(QVariantList pinnedMorseCodeSets READ pinnedMorseCodeSetValues WRITE setPinnedMorseCodeSetValues
                   NOTIFY pinnedMorseCodeSetsChanged)

    // The screen's own state.
    Q_PROPERTY(bool textToMorse READ textToMorse NOTIFY textToMorseChanged)
    Q_PROPERTY(QString input READ input WRITE setInput NOTIFY inputChanged)
    // In Morse-to-text, the pattern without trailing gaps: what the keyboard copies and plays.
    Q_PROPERTY(QString trimmedInput READ trimmedInput NOTIFY inputChanged)
    Q_PROPERTY(bool textFieldFocused READ textFieldFocused WRITE setTextFieldFocused NOTIFY textFieldFocusedChanged)
    Q_PROPERTY(bool flashActive READ flashActive NOTIFY flashActiveChanged)
    // The flash's light is on: the lamp beside the output shows it.
    Q_PROPERTY(bool flashLampLit READ flashLampLit NOTIFY flashLampLitChanged)
    Q_PROPERTY(bool audioPlaying READ audioPlaying NOTIFY audioPlayingChanged)
    Q_PROPERTY(bool vibrationPlaying READ vibrationPlaying NOTIFY vibrationPlayingChanged)
    // Saves the output's sound as a file: its progress, cancel and outcome.
    Q_PROPERTY(zavrin::AudioFileSaver *audioSaver READ audioSaver CONSTANT)

    // What the output card shows: derived from the input at most once per event-loop turn
    // while typing, and away from this thread when that could take longer than a frame, so
    // these may lag the input by a conversion.
    Q_PROPERTY(QString output READ shownOutput NOTIFY outputChanged)
    Q_PROPERTY(QString morseSourceText READ shownMorseSourceText NOTIFY outputChanged)
    Q_PROPERTY(bool hasOutput READ shownHasOutput NOTIFY outputChanged)
    // The recommended set (a MorseCodeSetId), or undefined for none.
    Q_PROPERTY(QVariant recommendation READ shownRecommendation NOTIFY outputChanged)

    // The code-set picker while it is open.
    Q_PROPERTY(bool pickerAddMode READ pickerAddMode WRITE setPickerAddMode NOTIFY pickerChanged)
    Q_PROPERTY(QVariantList pickerRows READ pickerRows NOTIFY pickerChanged)
    Q_PROPERTY(QVariantList hiddenPickerSets READ hiddenPickerSets NOTIFY pickerChanged)

public:
    // Logical pixels a pressed pointer may travel and still count as a tap.
    static constexpr double outsideTapSlop = OutsideTap::slop;
    // Inputs up to this many characters update the output card at the next event-loop
    // turn; longer ones once typing has paused for longTextSettleDelay.
    static constexpr qsizetype immediateOutputLength = 5000;
    static constexpr Microseconds longTextSettleDelay{150'000};
    // After a long text is cleared, the drawing of its output is let go first; then the
    // window's scene graph gives back the buffers it grew for it, and trimFreedMemoryDelay
    // later, once the render thread has freed them, the allocator hands the pages back.
    static constexpr Microseconds releaseMemoryDelay{2'000'000};
    static constexpr Microseconds trimFreedMemoryDelay{500'000};

    explicit TranslatorScreenState(QObject *parent = nullptr);
    ~TranslatorScreenState() override;

    // For tests: the clock of the flash loop and the torch (default: the system clock and
    // the shared crash-reporting torch), and where long conversions run (default: the global
    // thread pool). Set before any action runs.
    void setTimeSource(TimeSource &time);
    void setPhoneTorchController(const PhoneTorchController &torch);
    void setBackgroundRunner(BackgroundRunner &runner) { _runner = &runner; }

    MorseAudioPlayer *player() const { return _outputs.audioPlayer(); }
    void setPlayer(MorseAudioPlayer *player);
    MorseVibrationPlayer *vibrationPlayer() const { return _outputs.vibrationPlayer(); }
    void setVibrationPlayer(MorseVibrationPlayer *player);
    MorseFlashPlayer *flashPlayer() const { return _flash; }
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
    int focusRequest() const { return _focusRequest.value_or(0); }
    void setFocusRequest(int request);
    MorseCodeSetId morseCodeSetId() const { return _morseCodeSet; }
    void setMorseCodeSet(MorseCodeSetId id);
    const QList<MorseCodeSetId> &pinnedMorseCodeSets() const { return _pinned; }
    void setPinnedMorseCodeSets(const QList<MorseCodeSetId> &pinned);
    QVariantList pinnedMorseCodeSetValues() const;
    void setPinnedMorseCodeSetValues(const QVariantList &values);

    bool textToMorse() const { return _textToMorse; }
    QString input() const { return _input; }
    // A user edit: every edit also stops a running vibration.
    void setInput(const QString &input);
    QString trimmedInput() const;
    bool textFieldFocused() const { return _textFieldFocused; }
    void setTextFieldFocused(bool focused);
    bool textKeyboardWanted() const { return _textKeyboardWanted; }
    bool flashActive() const { return _flash->isPlaying(); }
    bool flashLampLit() const { return _flash->torchOn(); }
    bool audioPlaying() const;
    bool vibrationPlaying() const;
    AudioFileSaver *audioSaver() { return &_saver; }

    // The conversion of the current input, made here and now if it is not at hand yet: what
    // the actions use.
    QString output() const;
    QString morseSourceText() const;
    bool hasOutput() const;
    QVariant recommendation() const;
    std::optional<MorseCodeSetId> nativeMorseRecommendation() const;
    // What the output actions play: the Morse output, or the typed pattern in Morse-to-text.
    QString morseForPlayback() const;

    // What the output card shows now (the properties above).
    QString shownOutput() const { return _shown.output; }
    QString shownMorseSourceText() const { return _shown.morseSourceText.value_or(QString()); }
    bool shownHasOutput() const;
    QVariant shownRecommendation() const;
    // Whether a conversion is running away from this thread.
    bool converting() const { return _conversionRunning; }

    bool pickerAddMode() const { return _pickerAddMode; }
    void setPickerAddMode(bool addMode);
    // One map per row: set (a MorseCodeSetId), recommended, current, removable. The picker
    // recommends what the output card shows.
    QVariantList pickerRows() const;
    QVariantList hiddenPickerSets() const;
    QList<MorseCodeSetId> morseSetPickerOrder() const;
    QList<MorseCodeSetId> hiddenMorseSetPickerOrder() const;

    // Awaitable forms of the actions, for tests and for chaining.
    QCoro::Task<> playMorseTask();
    QCoro::Task<> vibrateMorseTask();
    QCoro::Task<> flashMorseTask();
    QCoro::Task<> stopTorchFlashTask();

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
    // The output's sound, at the audio settings, saved to file (its extension names the
    // format; the dialog's filter adds one when it names none). False when a save is running
    // or there is nothing to sound.
    bool saveAudio(const QUrl &file, int filterIndex);
    // The name the save dialog suggests: the typed text's first words.
    QString audioFileName() const;

    // Direction of conversion.
    void setDirection(bool textToMorse);

    // The Morse keyboard's edits of the pattern, in Morse-to-text. The gaps return false and
    // change nothing where a gap cannot go (at the start, after a gap).
    void addMorseMark(const QString &mark);
    bool addMorseLetterGap();
    bool addMorseWordGap();
    void backspaceMorse();
    void pasteMorsePattern(const QString &pattern);

    // The picker: opening makes a working copy of the pinned sets that the sheet edits.
    void openPicker();
    void chooseMorseSet(zavrin::MorseCodeSetId id);
    void removeFromPicker(zavrin::MorseCodeSetId id);
    void addFromPicker(zavrin::MorseCodeSetId id);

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
    void effectiveWpmChanged();
    void extraWordSpaceChanged();
    void frequencyHzChanged();
    void isActiveChanged();
    void focusRequestChanged();
    void morseCodeSetChanged();
    void pinnedMorseCodeSetsChanged();
    void textToMorseChanged();
    void inputChanged();
    void textFieldFocusedChanged();
    void flashActiveChanged();
    void flashLampLitChanged();
    void audioPlayingChanged();
    void vibrationPlayingChanged();
    void outputChanged();
    void pickerChanged();

    // To the home page.
    void morseCodeSetChangeRequested(zavrin::MorseCodeSetId id);
    void pinMorseCodeSetRequested(zavrin::MorseCodeSetId id);
    void unpinMorseCodeSetRequested(zavrin::MorseCodeSetId id);
    void directionChangeRequested(bool textToMorse);

    // To the view: a snack bar with the localized text of this key.
    void snackBar(const QString &textKey);
    // Give the text field focus after the next frame, or take it away now.
    void focusTextFieldRequested();
    void releaseTextFieldFocusRequested();
    // A long text is gone: the window may release the drawing resources it kept for it.
    void drawingResourcesReleaseRequested();

private:
    struct Derived {
        QString output;
        std::optional<QString> morseSourceText;
        std::optional<MorseCodeSetId> detectedNativeSet;
    };

    static Derived _convert(const QString &input, MorseCodeSetId codeSet, bool textToMorse);
    const Derived &_derived() const;
    std::optional<MorseCodeSetId> _recommendationAmong(const Derived &derived) const;
    bool _fitsInAFrame() const;
    void _invalidate();
    void _releaseMemory();
    void _convertAndShow();
    void _startConversion();
    void _conversionFinished(quint64 generation, Derived derived);
    void _show(const Derived &derived);
    QString _inputForDirectionChange();
    void _replaceInput(const QString &input);
    void _dismissKeyboard();
    bool _isMounted() const { return !_disposed; }

    void _replaceFlashPlayer();

    TimeSource *_time;
    const PhoneTorchController *_torch;
    MorseFlashPlayer *_flash = nullptr;
    MorseOutputSwitch _outputs{MorseOutputSwitch::Rules{.soundStopsFlash = false}};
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

    OutsideTap _pendingOutsideTap;

    bool _pickerAddMode = false;
    QList<MorseCodeSetId> _pickerPinned;

    // The conversion of the current input once made (here, or by a finished background
    // conversion of the same generation); the generation counts input and code-set changes.
    mutable std::optional<Derived> _cache;
    quint64 _generation = 0;
    Derived _shown;
    bool _showQueued = false;
    std::unique_ptr<TimerHandle> _showTimer;
    // Gives memory back to the system a moment after a long text has gone.
    std::unique_ptr<TimerHandle> _releaseTimer;
    // Then trims the allocator, once the render thread has freed the window's buffers.
    std::unique_ptr<TimerHandle> _trimTimer;
    // One background conversion at a time; a newer input waits for it, and only the newest
    // waiting input is converted next.
    BackgroundRunner *_runner;
    bool _conversionRunning = false;
    bool _conversionWanted = false;
    bool _disposed = false;
    AudioFileSaver _saver;
};

} // namespace zavrin
