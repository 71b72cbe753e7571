/*
 * Holds the state of one Morse keyboard: presses, taps, parameters and settings come in, and
 * marks, gaps, edits and visibility changes go out as signals. It does not edit the pattern
 * itself; it asks for an edit by signal and takes the result back through setPattern. Settings are
 * shared between hosts through a notifier and written to a store by detached coroutines.
 * Parameters may be set before start(), which subscribes to the notifier and begins loading the
 * stored settings. Work that finishes late is checked against a QPointer or a generation counter,
 * and dispose() raises those counters and stops the outputs this host began.
 */
#include "keyboard/manual_morse_keyboard_host_state.h"

#include "core/device/haptic_feedback.h"
#include "core/device/phone_torch_controller.h"
#include "core/keyer/morse_pattern_editing.h"
#include "core/text/unicode_text.h"
#include "engine/platform_dispatcher.h"
#include "keyboard/keyboard_clipboard.h"
#include "keyboard/morse_keyboard_shortcut.h"

#include <QLineF>

namespace zavrin {

using detail::KeyPhase;
using detail::ManualKeyAutoGap;
using detail::ManualMorseInputMode;
using detail::MorseFeedbackMode;
using detail::MorseKeyboardSettingKey;
using detail::MorseKeyboardSettings;
using detail::MorseKeyboardSettingsStore;
using detail::MorseKeyFeedbackSelection;
using detail::PaddleKeyerMode;
using detail::allManualMorseInputModes;
using detail::SharedFuture;

namespace {

const QString copiedKey = QStringLiteral("copied");

// The constructor takes its values by position, so each of these helpers must list them in the
// same order: input mode, feedback mode, muted, text size, guide dismissed, paddle mode. A new
// settings field has to be carried through in all four helpers or it is lost on the next change.
MorseKeyboardSettings withInputMode(const MorseKeyboardSettings &s, ManualMorseInputMode mode)
{
    return {mode, s.feedbackMode(), s.feedbackMuted(), s.textSize(), s.manualKeyGuideDismissed(), s.paddleMode()};
}

MorseKeyboardSettings withPaddleMode(const MorseKeyboardSettings &s, PaddleKeyerMode mode)
{
    return {s.inputMode(), s.feedbackMode(), s.feedbackMuted(), s.textSize(), s.manualKeyGuideDismissed(), mode};
}

MorseKeyboardSettings withTextSize(const MorseKeyboardSettings &s, MorseKeyboardTextSize size)
{
    return {s.inputMode(), s.feedbackMode(), s.feedbackMuted(), size, s.manualKeyGuideDismissed(), s.paddleMode()};
}

MorseKeyboardSettings withGuideDismissed(const MorseKeyboardSettings &s)
{
    return {s.inputMode(), s.feedbackMode(), s.feedbackMuted(), s.textSize(), true, s.paddleMode()};
}

// Steps through the sizes in a ring: normal, large, extraLarge, then normal again. The return
// after the switch covers a value outside the enum and falls back to normal.
MorseKeyboardTextSize nextTextSize(MorseKeyboardTextSize size)
{
    switch (size) {
    case MorseKeyboardTextSize::normal:
        return MorseKeyboardTextSize::large;
    case MorseKeyboardTextSize::large:
        return MorseKeyboardTextSize::extraLarge;
    case MorseKeyboardTextSize::extraLarge:
        return MorseKeyboardTextSize::normal;
    }
    return MorseKeyboardTextSize::normal;
}

} // namespace

// Starts on the shared platform services, so a host works without any setter being called. The
// setters replace these pointers without taking ownership, so whatever is passed in must outlive
// its use here.
ManualMorseKeyboardHostState::ManualMorseKeyboardHostState(QObject *parent)
    : QObject(parent)
    , _time(&TimeSource::system())
    , _torch(&CrashReportingPhoneTorchController::shared())
    , _haptics(&HapticFeedback::platform())
    , _clipboard(&KeyboardClipboard::system())
    , _notifier(&MorseKeyboardSettingsStore::sharedSettings())
    , _timing(std::make_unique<ManualKeyTiming>(*_time))
    , _eventClock(*_time)
{
    _replaceFlashPlayer();
    _createPaddleKeyer();
    // The reader takes its starting speed from the audio settings; setWpm starts it afresh as long
    // as nothing has been keyed.
    _keyingReader = AdaptiveKeyingReader(_audioSettings.wpm());
}

ManualMorseKeyboardHostState::~ManualMorseKeyboardHostState()
{
    dispose();
}

// Set-up ----------------------------------------------------------------------------------

void ManualMorseKeyboardHostState::setTimeSource(TimeSource &time)
{
    _time = &time;
    // The timing, the flash player and the paddle keyer are built around a clock, so a new time
    // source means building each of them again. Any press in progress is forgotten with the old
    // timing object.
    _timing = std::make_unique<ManualKeyTiming>(time);
    _eventClock = InputEventClock(time);
    // A fresh timing object knows nothing of the pattern already on screen, so it is told here;
    // otherwise it would learn of it only at the next change in setPattern.
    _timing->setHasPattern(hasPattern());
    _replaceFlashPlayer();
    _createPaddleKeyer();
}

void ManualMorseKeyboardHostState::setPhoneTorchController(const PhoneTorchController &torch)
{
    _torch = &torch;
    _replaceFlashPlayer();
}

void ManualMorseKeyboardHostState::setVibrationController(PlatformMorseVibrationController controller)
{
    _vibration = controller;
}

void ManualMorseKeyboardHostState::setHaptics(HapticFeedback &haptics)
{
    _haptics = &haptics;
}

void ManualMorseKeyboardHostState::setClipboard(KeyboardClipboard &clipboard)
{
    _clipboard = &clipboard;
}

void ManualMorseKeyboardHostState::setSettingsNotifier(detail::MorseKeyboardSettingsNotifier &notifier)
{
    // Before start() there is no connection to move, because start() makes the first one. After
    // it, the old notifier must be dropped first, or its changes would go on reaching this host.
    if (_started && _notifier)
        disconnect(_notifier, nullptr, this, nullptr);
    _notifier = &notifier;
    if (_started)
        _listenToSettings();
}

void ManualMorseKeyboardHostState::_listenToSettings()
{
    // The value is read from _notifier when the signal arrives. With this host as context object,
    // Qt drops the connection when the host is destroyed.
    connect(_notifier, &detail::MorseKeyboardSettingsNotifier::valueChanged, this,
            [this] { _applyKeyboardSettings(_notifier->value()); });
}

// Builds a player from the current torch and clock. The old one is disposed and disconnected
// before deleteLater, since it lives on until the event loop deletes it and could otherwise still
// report lamp changes.
void ManualMorseKeyboardHostState::_replaceFlashPlayer()
{
    if (_flash) {
        _flash->dispose();
        _flash->disconnect(this);
        _flash->deleteLater();
    }
    _flash = new MorseFlashPlayer(*_torch, *_time, this);
    connect(_flash, &MorseFlashPlayer::torchOnChanged, this, &ManualMorseKeyboardHostState::flashLampLitChanged);
    // The new player's lamp state may differ from the old one's, and no signal of its own tells of
    // the swap, so bindings are made to read it again.
    emit flashLampLitChanged();
}

void ManualMorseKeyboardHostState::start()
{
    // Runs once at most: a second call, or one after dispose(), does nothing.
    if (_started || _disposed)
        return;
    _started = true;
    _keyboardVisible = _initiallyVisible;
    // A host that starts hidden counts as hidden by choice, so becoming active does not open its
    // keyboard. One that starts visible leaves the flag false, and setIsActive may show it again.
    _userSetVisibility = !_initiallyVisible;
    emit keyboardVisibleChanged();
    _listenToSettings();
    // The load runs in the background, and the shared future lets settingsLoaded() wait for this
    // same load instead of beginning another.
    _settingsLoad = SharedFuture::of(_loadSettings());
    _scheduleToneSync();
}

// May be called early by the owner and again by the destructor; the _disposed flag makes the
// second call do nothing.
void ManualMorseKeyboardHostState::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _stopPaddles();
    // A coroutine that took its number before this point finds a different one when it resumes and
    // gives up, as _readPasteMorse does with _pasteGeneration.
    ++_flashGeneration;
    ++_directFeedbackGeneration;
    ++_feedbackStateGeneration;
    ++_patternPlaybackGeneration;
    ++_pasteGeneration;
    _clearManualKeyFlashQueue();
    _toneSyncTimer.reset();
    _feedbackChangeTimer.reset();
    _stopBackspaceRepeat();
    _outsideTap.reset();
    _spaceRelease.reset();
    if (_notifier)
        disconnect(_notifier, nullptr, this, nullptr);
    if (_player)
        disconnect(_player, nullptr, this, nullptr);
    _patternPlaybackActive = false;

    // The shared objects stay with the home page; only what this host started stops. Their
    // failures at this point are no one's to hear of.
    if (_sidetone && std::exchange(_sidetoneHeld, false))
        _runToneCall(_sidetone->stop());
    // The exchange stands first so that the prepared flag is cleared even when _isActive alone
    // would be enough to stop the tone.
    if (_feedbackTone && (std::exchange(_feedbackTonePrepared, false) || _isActive))
        _runToneCall(_feedbackTone->stop());
    // The player and the vibration are shared, so an inactive host leaves them alone: another host
    // may be using them.
    if (_isActive && _started) {
        if (_player && _player->isPlaying())
            _runToneCall(_player->stop());
        _stopVibration();
    }
    // No null check is needed, as the constructor creates a player and _replaceFlashPlayer always
    // puts a new one in place.
    _flash->dispose();
}

// Parameters ------------------------------------------------------------------------------

void ManualMorseKeyboardHostState::setPlayer(MorseAudioPlayer *player)
{
    if (_player == player)
        return;
    // Without this the old player would still call _onPlayerPlayingChanged and cancel keys because
    // of playback that no longer concerns this host.
    if (_player)
        disconnect(_player, nullptr, this, nullptr);
    _player = player;
    if (_player)
        connect(_player, &MorseAudioPlayer::isPlayingChanged, this,
                &ManualMorseKeyboardHostState::_onPlayerPlayingChanged);
    emit playerChanged();
    emit playingChanged();
    _scheduleToneSync();
}

void ManualMorseKeyboardHostState::setVibrationPlayer(MorseVibrationPlayer *player)
{
    if (_vibrationPlayer == player)
        return;
    _vibrationPlayer = player;
    emit vibrationPlayerChanged();
}

void ManualMorseKeyboardHostState::setManualKeyToneController(ManualKeyToneController *controller)
{
    if (_sidetone == controller)
        return;
    _sidetone = controller;
    // The flag records that this host pressed the controller. It has not pressed the new one, so a
    // true value carried over would stop a tone it never started.
    _sidetoneHeld = false;
    emit manualKeyToneControllerChanged();
    _scheduleToneSync();
}

void ManualMorseKeyboardHostState::setFeedbackToneController(DotDashToneFeedbackController *controller)
{
    if (_feedbackTone == controller)
        return;
    _feedbackTone = controller;
    _feedbackTonePrepared = false;
    emit feedbackToneControllerChanged();
    _scheduleToneSync();
}

void ManualMorseKeyboardHostState::setWpm(int wpm)
{
    if (wpm == _audioSettings.wpm())
        return;
    // Settings are replaced as a whole by a changed copy; the equality test above keeps bindings
    // from being told of a change that did not happen.
    _audioSettings = _audioSettings.copyWith({.wpm = wpm});
    emit audioSettingsChanged();
    // Nothing keyed yet: the reader starts from the new speed.
    if (_keyingRecord.elements().isEmpty())
        resetKeying();
}

void ManualMorseKeyboardHostState::setEffectiveWpm(int effectiveWpm)
{
    if (_audioSettings.effectiveWpmSetting() == effectiveWpm)
        return;
    _audioSettings = _audioSettings.copyWith({.effectiveWpm = effectiveWpm});
    emit audioSettingsChanged();
}

void ManualMorseKeyboardHostState::setExtraWordSpace(int extraWordSpace)
{
    if (extraWordSpace == _audioSettings.extraWordSpace())
        return;
    _audioSettings = _audioSettings.copyWith({.extraWordSpace = extraWordSpace});
    emit audioSettingsChanged();
}

void ManualMorseKeyboardHostState::setFrequencyHz(int frequencyHz)
{
    if (frequencyHz == _audioSettings.frequencyHz())
        return;
    _audioSettings = _audioSettings.copyWith({.frequencyHz = frequencyHz});
    emit audioSettingsChanged();
    // A held key goes on sounding, at the new pitch.
    _scheduleToneSync();
}

void ManualMorseKeyboardHostState::setIsActive(bool active)
{
    if (_isActive == active)
        return;
    _isActive = active;
    emit isActiveChanged();
    // Before start() and after dispose() only the flag is kept and announced; no output or
    // visibility follows from it.
    if (!_started || _disposed)
        return;
    if (active) {
        // Becoming active opens the keyboard by itself only while nobody has shown or hidden it.
        // After hideKeyboard() it stays closed across switches until it is asked for or a manual
        // key press reopens it.
        if (!_userSetVisibility && !_keyboardVisible)
            _setKeyboardVisible(true);
    } else {
        _stopOutputsForInactivity();
    }
    // The tones follow on the next turn: the host going inactive has then let go of the
    // shared controllers, whatever order the hosts hear of the switch in.
    _scheduleToneSync();
}

void ManualMorseKeyboardHostState::setPattern(const QString &pattern)
{
    // Trailing whitespace does not count as a change: with \".-\" stored, \".- \" trims to \".-\"
    // and returns without a signal. A pattern of spaces alone becomes empty.
    const QString trimmed = text::withoutTrailingWhitespace(pattern).toString();
    if (trimmed == _pattern)
        return;
    _pattern = trimmed;
    // Emptying the pattern forgets the key timing: the next mark gets no gap.
    _timing->setHasPattern(!_pattern.isEmpty());
    // Backspace repeats by timer, so reaching the empty pattern has to end the repeat here.
    // backspacePressed relies on this when its first delete empties the pattern.
    if (_pattern.isEmpty())
        _stopBackspaceRepeat();
    emit patternChanged();
}

void ManualMorseKeyboardHostState::setCanInput(bool canInput)
{
    if (_canInput == canInput)
        return;
    _canInput = canInput;
    emit canInputChanged();
    // Losing input drops a half-made press without a mark, because _cancelManualKey emits none.
    // The timing is reset too, so no gap is measured across the pause.
    if (!canInput) {
        _stopPaddles();
        _cancelManualKey();
        _spaceHeld = false;
        _timing->reset();
        _stopBackspaceRepeat();
    }
    _scheduleToneSync();
}

void ManualMorseKeyboardHostState::setInitiallyVisible(bool visible)
{
    if (_initiallyVisible == visible)
        return;
    _initiallyVisible = visible;
    emit initiallyVisibleChanged();
}

// The number carries no meaning beyond being different from the last one: going from 3 to 4 shows
// the keyboard, a second 4 does nothing. A request arriving before start() or while inactive is
// stored but not replayed later.
void ManualMorseKeyboardHostState::setKeyboardRequest(int request)
{
    if (_keyboardRequest == request)
        return;
    _keyboardRequest = request;
    emit keyboardRequestChanged();
    if (_started && _isActive)
        showKeyboard();
}

// True for the shared player as well as for this host's own pattern playback. Keying, gaps,
// deleting and changes of input mode are refused meanwhile.
bool ManualMorseKeyboardHostState::playing() const
{
    return (_player && _player->isPlaying()) || _patternPlaybackActive;
}

// Muting wins over the stored mode. The mode itself is kept, so unmuting brings back the earlier
// choice.
MorseKeyFeedbackSelection ManualMorseKeyboardHostState::feedbackSelection() const
{
    if (_settings.feedbackMuted())
        return MorseKeyFeedbackSelection::off;
    switch (_settings.feedbackMode()) {
    case MorseFeedbackMode::audio:
        return MorseKeyFeedbackSelection::audio;
    case MorseFeedbackMode::flash:
        return MorseKeyFeedbackSelection::flash;
    case MorseFeedbackMode::vibration:
        return MorseKeyFeedbackSelection::vibration;
    }
    return MorseKeyFeedbackSelection::audio;
}

QVariantMap ManualMorseKeyboardHostState::shortcutLabels() const
{
    static const QVariantMap labels = detail::morseKeyboardShortcutLabels();
    return labels;
}

void ManualMorseKeyboardHostState::_onPlayerPlayingChanged()
{
    emit playingChanged();
    // A key held when playback begins is cancelled, not finished, so it leaves no mark in the
    // pattern.
    if (playing()) {
        _stopPaddles();
        _cancelManualKey();
    }
    _scheduleToneSync();
}

// Visibility ------------------------------------------------------------------------------

void ManualMorseKeyboardHostState::_setKeyboardVisible(bool visible)
{
    // Announces only the state. The separate keyboardVisibilityChanged signal comes from
    // showKeyboard and hideKeyboard, so opening through a key press or through activation does not
    // send it.
    if (_keyboardVisible == visible)
        return;
    _keyboardVisible = visible;
    emit keyboardVisibleChanged();
}

void ManualMorseKeyboardHostState::showKeyboard()
{
    if (_disposed)
        return;
    _userSetVisibility = true;
    _setKeyboardVisible(true);
    emit keyboardVisibilityChanged(true);
    _scheduleToneSync();
}

void ManualMorseKeyboardHostState::hideKeyboard()
{
    // A held key blocks hiding, so the keyboard cannot vanish under a press whose release is still
    // to come.
    if (_disposed || !_isActive || !_keyboardVisible || _timing->isKeyDown())
        return;
    _userSetVisibility = true;
    _setKeyboardVisible(false);
    _stopBackspaceRepeat();
    emit keyboardVisibilityChanged(false);
    _scheduleToneSync();
}

// Cancels keying and silences every output at the moment the host goes inactive, because the next
// active host may take over the same shared controllers.
void ManualMorseKeyboardHostState::_stopOutputsForInactivity()
{
    _stopPaddles();
    _cancelManualKey();
    _spaceHeld = false;
    // Raised before the outputs are stopped, so feedback still under way sees itself as outdated
    // and does not switch something on again.
    ++_flashGeneration;
    ++_directFeedbackGeneration;
    ++_patternPlaybackGeneration;
    // Must be read before _setPatternPlaybackActive(false): the test includes
    // _patternPlaybackActive and would always come out false afterwards, leaving the vibration
    // player running.
    const bool vibrationPlaying = _patternPlaybackActive && _vibrationPlayer && _vibrationPlayer->isPlaying();
    _setPatternPlaybackActive(false);
    _clearManualKeyFlashQueue();
    _stopFeedbackAudio(true);
    _sidetoneActive = false;
    _timing->reset();
    _releaseSidetone();
    // At once, not with the next synchronisation: the host becoming active may prepare the
    // shared loop before this host would let go of it.
    if (_sidetone && std::exchange(_sidetoneHeld, false))
        _runToneCall(_sidetone->stop());
    _stopVibration();
    if (vibrationPlaying)
        PlatformDispatcher::runDetached(_vibrationPlayer->stop());
    _disablePhoneTorch(true);
    _stopBackspaceRepeat();
    _outsideTap.reset();
}

void ManualMorseKeyboardHostState::setAppResumed(bool resumed)
{
    if (!_started || _disposed)
        return;
    if (resumed) {
        // Coming back restores nothing that was held; the tones are only synchronised again, and
        // only if the keyboard is active and visible.
        if (_isActive && _keyboardVisible)
            _scheduleToneSync();
        return;
    }
    // A key held while the app loses the keyboard would never hear its release.
    _stopPaddles();
    _cancelManualKey();
    _spaceHeld = false;
    _stopBackspaceRepeat();
    if (_feedbackTonePrepared)
        _stopFeedbackAudio(false);
}

// Settings --------------------------------------------------------------------------------

QCoro::Task<> ManualMorseKeyboardHostState::settingsLoaded() const
{
    return _settingsLoad.settled();
}

// Returns the store, loading it at the first request. Requests made while a load is running wait
// for that same load. The result is empty when the host is gone or the load gave no store.
QCoro::Task<std::optional<MorseKeyboardSettingsStore>> ManualMorseKeyboardHostState::_settingsStore()
{
    // Copies: QCoro moves from an lvalue it is given.
    if (_store)
        co_return std::optional<MorseKeyboardSettingsStore>(_store);
    QPointer<ManualMorseKeyboardHostState> self(this);
    if (!_storeLoad) {
        // The lambda captures nothing and takes the pointer as a parameter, because parameters are
        // kept in the coroutine frame while captures would die with the temporary lambda at the
        // first suspension.
        _storeLoad = SharedFuture::of([](QPointer<ManualMorseKeyboardHostState> self) -> QCoro::Task<> {
            MorseKeyboardSettingsStore store = co_await MorseKeyboardSettingsStore::load();
            if (self)
                self->_store = store;
        }(this));
    }
    // A copy of its own keeps the future usable if _storeLoad is reset or replaced while this
    // coroutine is suspended.
    const SharedFuture load = *_storeLoad;
    co_await load.settled();
    if (!self)
        co_return std::nullopt;
    // A failed load is tried again by the next request.
    if (!_store && _storeLoad == load)
        _storeLoad.reset();
    co_return std::optional<MorseKeyboardSettingsStore>(_store);
}

QCoro::Task<> ManualMorseKeyboardHostState::_loadSettings()
{
    QPointer<ManualMorseKeyboardHostState> self(this);
    const std::optional<MorseKeyboardSettingsStore> store = co_await _settingsStore();
    // A change made here meanwhile is newer than what was stored.
    if (!self || _disposed || _settingsChangedHere || !store)
        co_return;
    _applyKeyboardSettings(store->read());
}

// Takes in settings from the store or from another host. A value equal to the current one returns
// at once, which also ends the echo when this host's own change comes back from the notifier.
void ManualMorseKeyboardHostState::_applyKeyboardSettings(const MorseKeyboardSettings &settings)
{
    if (_disposed || settings == _settings)
        return;
    const bool inputModeChanged = settings.inputMode() != _settings.inputMode();
    const bool feedbackChanged =
        settings.feedbackMode() != _settings.feedbackMode() || settings.feedbackMuted() != _settings.feedbackMuted();
    // The press is cancelled while the old mode is still in force, since a key begun in one mode
    // must not be finished in another.
    if (inputModeChanged) {
        _stopPaddles();
        _cancelManualKey();
        _spaceHeld = false;
        _timing->reset();
    }
    if (feedbackChanged) {
        ++_flashGeneration;
        ++_directFeedbackGeneration;
        _clearManualKeyFlashQueue();
        _stopFeedbackAudio(true);
        if (_isActive)
            _stopVibration();
        // Asked before _dropKeyPress below, which cancels the press: afterwards isKeyDown() would
        // be false and the sidetone would not be released here. _dropKeyPress itself does not
        // touch the sound.
        if (settings.feedbackMuted() && _timing->isKeyDown()) {
            _sidetoneActive = false;
            _releaseSidetone();
        }
    }
    _settings = settings;
    if (inputModeChanged)
        _timing->hideManualGapButtons();
    if (settings.feedbackMuted())
        _dropKeyPress();
    if (inputModeChanged || feedbackChanged) {
        if (!_feedbackUsesFlash())
            _disablePhoneTorch(false);
        _scheduleToneSync();
    }
    emit settingsChanged();
    emit keyStateChanged();
}

// Callers update _settings first and name the one field they changed. Setting _settingsChangedHere
// before anything asynchronous keeps a load still running from putting the old stored values back.
void ManualMorseKeyboardHostState::_persistKeyboardSettings(MorseKeyboardSettingKey changed)
{
    _settingsChangedHere = true;
    // Every other host takes the change at once; only this one writes it.
    if (_notifier)
        _notifier->setValue(_settings);
    PlatformDispatcher::runDetached(_writeSetting(changed, _settings));
}

// The settings come by value because the coroutine outlives its caller. Once the store has arrived
// no member is used, so the write can finish even if the host is destroyed meanwhile.
QCoro::Task<> ManualMorseKeyboardHostState::_writeSetting(MorseKeyboardSettingKey changed,
                                                          MorseKeyboardSettings settings)
{
    const std::optional<MorseKeyboardSettingsStore> store = co_await _settingsStore();
    if (!store)
        co_return;
    // A write that fails leaves the setting in force for this run.
    try {
        // Writes just the field that changed, leaving the other stored values as they are.
        switch (changed) {
        case MorseKeyboardSettingKey::inputMode:
            co_await store->writeInputMode(settings.inputMode());
            break;
        case MorseKeyboardSettingKey::feedbackMode:
            co_await store->writeFeedbackMode(settings.feedbackMode());
            break;
        case MorseKeyboardSettingKey::feedbackMuted:
            co_await store->writeFeedbackMuted(settings.feedbackMuted());
            break;
        case MorseKeyboardSettingKey::textSize:
            co_await store->writeTextSize(settings.textSize());
            break;
        case MorseKeyboardSettingKey::manualKeyGuideDismissed:
            co_await store->writeManualKeyGuideDismissed();
            break;
        case MorseKeyboardSettingKey::paddleMode:
            co_await store->writePaddleMode(settings.paddleMode());
            break;
        }
    } catch (...) {
    }
}

void ManualMorseKeyboardHostState::toggleInputMode()
{
    // Manual key, dot and dash buttons, paddles, and round again.
    selectInputMode((int(_settings.inputMode()) + 1) % int(allManualMorseInputModes.size()));
}

void ManualMorseKeyboardHostState::selectInputMode(int mode)
{
    // The range is checked before the cast to the enum, and choosing the current mode again does
    // nothing, so a held key is not cancelled for it.
    if (mode < 0 || mode >= int(allManualMorseInputModes.size()) || mode == int(_settings.inputMode()))
        return;
    _setInputMode(ManualMorseInputMode(mode));
}

void ManualMorseKeyboardHostState::selectPaddleKeyerMode(int mode)
{
    // Accepts 0 and 1 only, so the cast below cannot produce a value outside those two.
    if (_disposed || (mode != 0 && mode != 1) || mode == int(_settings.paddleMode()))
        return;
    _settings = withPaddleMode(_settings, PaddleKeyerMode(mode));
    emit settingsChanged();
    _persistKeyboardSettings(MorseKeyboardSettingKey::paddleMode);
}

void ManualMorseKeyboardHostState::_setInputMode(ManualMorseInputMode mode)
{
    // Refused while input is off or something plays; the mode then stays as it was and nothing is
    // stored.
    if (_disposed || !_canInput || playing())
        return;
    // Presses and sounds of the old mode end before _settings changes. The new mode is in place
    // before _persistKeyboardSettings, which hands _settings to the other hosts.
    _stopPaddles();
    _cancelManualKey();
    _spaceHeld = false;
    PlatformDispatcher::runDetached(_stopDirectFeedbackOutputs(false, true));
    _timing->reset();
    _settings = withInputMode(_settings, mode);
    _timing->hideManualGapButtons();
    emit settingsChanged();
    emit keyStateChanged();
    _persistKeyboardSettings(MorseKeyboardSettingKey::inputMode);
    _scheduleToneSync();
    if (mode != ManualMorseInputMode::dotDash)
        _maybeShowManualKeyGuide();
}

void ManualMorseKeyboardHostState::cycleTextSize()
{
    if (_disposed)
        return;
    _settings = withTextSize(_settings, nextTextSize(_settings.textSize()));
    emit settingsChanged();
    _persistKeyboardSettings(MorseKeyboardSettingKey::textSize);
}

// Guide -----------------------------------------------------------------------------------

bool ManualMorseKeyboardHostState::_maybeShowManualKeyGuide()
{
    // Opens the guide at most once in the life of this host, even if it is closed without asking
    // for it not to return. The return value tells _startManualKey to swallow the press.
    if (_settings.manualKeyGuideDismissed() || _guideShowing || _guideShownOnce || !_isActive)
        return false;
    _guideShowing = true;
    _guideShownOnce = true;
    emit guideShowingChanged();
    return true;
}

void ManualMorseKeyboardHostState::guideClosed(bool dontShowAgain)
{
    if (!_guideShowing)
        return;
    _guideShowing = false;
    emit guideShowingChanged();
    // Closing is still announced after dispose(), but the choice is neither applied nor stored
    // then.
    if (!dontShowAgain || _disposed)
        return;
    _settings = withGuideDismissed(_settings);
    emit settingsChanged();
    _persistKeyboardSettings(MorseKeyboardSettingKey::manualKeyGuideDismissed);
}

// Copy and paste --------------------------------------------------------------------------

void ManualMorseKeyboardHostState::copyCurrentPattern()
{
    if (_disposed || _pattern.isEmpty())
        return;
    _clipboard->setText(_pattern);
    _showMessage(copiedKey);
}

void ManualMorseKeyboardHostState::pasteCurrentPattern()
{
    PlatformDispatcher::runDetached(pasteCurrentPatternTask());
}

// Conditions are checked again after the wait, as input may have been switched off during the
// clipboard read. _pattern is read only then, so marks keyed meanwhile are kept in front of the
// pasted text.
QCoro::Task<> ManualMorseKeyboardHostState::pasteCurrentPatternTask()
{
    if (_disposed || !_canInput)
        co_return;
    QPointer<ManualMorseKeyboardHostState> self(this);
    const std::optional<QString> pasted = co_await _readPasteMorse();
    if (!self || _disposed || !pasted || !_canInput)
        co_return;
    emit paste(_appendMorsePattern(_pattern, *pasted));
}

// Gives an empty result when the read throws, the host is gone or a newer read has begun. With two
// quick pastes numbered 1 and 2, the first finds 1 != 2 on return and drops its text.
QCoro::Task<std::optional<QString>> ManualMorseKeyboardHostState::_readPasteMorse()
{
    QPointer<ManualMorseKeyboardHostState> self(this);
    const int generation = ++_pasteGeneration;
    KeyboardClipboard *clipboard = _clipboard;
    std::optional<QString> text;
    try {
        text = co_await clipboard->readText();
    } catch (...) {
        co_return std::nullopt;
    }
    // Only the newest read counts.
    if (!self || _disposed || generation != _pasteGeneration)
        co_return std::nullopt;
    co_return _morseFromClipboardText(text);
}

void ManualMorseKeyboardHostState::_showMessage(const QString &textKey)
{
    if (!_disposed)
        emit message(textKey);
}

// Manual key ------------------------------------------------------------------------------

bool ManualMorseKeyboardHostState::_startManualKey(std::optional<Microseconds> at)
{
    // Besides the manual key mode, a press needs the key to be up, input allowed and nothing
    // playing. False means that no press began.
    if (_disposed || _settings.inputMode() != ManualMorseInputMode::manualKey || _timing->isKeyDown() || !_canInput
        || playing())
        return false;
    // The press that opens the guide adds nothing.
    if (_maybeShowManualKeyGuide())
        return false;
    const bool sidetone = _manualKeyUsesAudio();
    if (!_timing->press(_keyLines(), at))
        return false;
    // An event without a time of its own is recorded at the current clock time.
    _recordKeyDown(at.value_or(_time->now()));
    _setKeyboardVisible(true);
    emit keyStateChanged();
    _haptics->lightImpact();
    if (sidetone && _sidetone) {
        // Both flags are set before the call, so a stop that comes while the tone is still
        // starting knows that this host holds the sidetone.
        _sidetoneActive = true;
        _sidetoneHeld = true;
        _runKeyedToneCall(_sidetone->press(_audioSettings));
    }
    return true;
}

// Turns a press into a mark. The timing decides between dot and dash and whether a gap precedes
// it; without an open press it returns nothing, so a stray or repeated release has no effect.
// Callers that have already let the tone go pass true for sidetoneReleased.
void ManualMorseKeyboardHostState::_finishManualKey(std::optional<Microseconds> at, bool sidetoneReleased)
{
    const std::optional<ManualKeyRelease> release = _timing->release(_keyLines(), at);
    if (!release)
        return;
    _paddleMarkOn = false;
    _recordKeyUp(at.value_or(_time->now()));
    emit keyStateChanged();
    // The gap goes in before the mark.
    _applyManualKeyAutoGap(release->gap);
    emit mark(release->mark);
    _playMarkHaptic(release->mark);
    if (!sidetoneReleased)
        _releaseSidetone();
    _playManualKeyPhoneFlashFeedback(release->mark);
}

void ManualMorseKeyboardHostState::_finishSpaceRelease()
{
    if (!_spaceRelease)
        return;
    // The stored time is used instead of the present one, so the wait for the release to settle
    // does not lengthen the mark. It is copied out because the reset destroys it.
    const Microseconds at = _spaceRelease->at;
    _spaceRelease.reset();
    _finishManualKey(at, true);
}

// Ends a press without a mark or gap. Does nothing when no key is down, so it can be called freely
// on any change of state.
void ManualMorseKeyboardHostState::_cancelManualKey()
{
    if (!_timing->cancel())
        return;
    _paddleMarkOn = false;
    _recordKeyCancelled();
    emit keyStateChanged();
    _releaseSidetone();
}

// Like _cancelManualKey, but it also forgets the Space key and its pending release, and leaves the
// sidetone to the caller.
void ManualMorseKeyboardHostState::_dropKeyPress()
{
    _spaceHeld = false;
    _spaceRelease.reset();
    if (_timing->cancel()) {
        _paddleMarkOn = false;
        _recordKeyCancelled();
        emit keyStateChanged();
    }
}

void ManualMorseKeyboardHostState::_applyManualKeyAutoGap(std::optional<ManualKeyAutoGap> gap)
{
    if (gap == ManualKeyAutoGap::letter)
        emit letterGap();
    else if (gap == ManualKeyAutoGap::word)
        emit wordGap();
}

void ManualMorseKeyboardHostState::manualKeyPressed()
{
    // A Space release still settling has ended its press: its mark goes first.
    _finishSpaceRelease();
    _startManualKey(_currentInputEventTime);
}

void ManualMorseKeyboardHostState::manualKeyReleased()
{
    _finishManualKey(_currentInputEventTime);
}

void ManualMorseKeyboardHostState::manualKeyCancelled()
{
    _cancelManualKey();
}

void ManualMorseKeyboardHostState::addDirectMark(const QString &value)
{
    if (_disposed || !_canInput || playing())
        return;
    // A mark from a button has no key press behind it, so the timing starts over and no gap is
    // worked out from an earlier release.
    _timing->reset();
    _recordDirectMark(value, _currentInputEventTime.value_or(_time->now()));
    emit mark(value);
    _playMarkHaptic(value);
    _playDirectMarkFeedback(value);
}

void ManualMorseKeyboardHostState::showManualGapButtons()
{
    if (_disposed || _settings.inputMode() != ManualMorseInputMode::manualKey || _timing->manualGapButtonsShown())
        return;
    if (_timing->showManualGapButtons())
        _releaseSidetone();
    emit keyStateChanged();
}

void ManualMorseKeyboardHostState::buttonTapped()
{
    _haptics->selectionClick();
}

void ManualMorseKeyboardHostState::tapLetterGap()
{
    // In an empty pattern there is no letter to close, so the tap is ignored without a haptic
    // click. The word gap and clear buttons follow the same rule.
    if (_disposed || !hasPattern() || !_canInput || playing())
        return;
    _haptics->selectionClick();
    emit letterGap();
}

void ManualMorseKeyboardHostState::tapWordGap()
{
    if (_disposed || !hasPattern() || !_canInput || playing())
        return;
    _haptics->selectionClick();
    emit wordGap();
}

void ManualMorseKeyboardHostState::tapClearAll()
{
    if (_disposed || !hasPattern() || !_canInput || playing())
        return;
    _haptics->selectionClick();
    emit clear();
}

// Backspace -------------------------------------------------------------------------------

void ManualMorseKeyboardHostState::backspacePressed()
{
    if (_disposed || _backspaceRepeating || !hasPattern() || !_canInput || playing())
        return;
    _haptics->selectionClick();
    // Set before the signal, because the receiver may call setPattern at once. If \".\" is deleted
    // to an empty pattern, _stopBackspaceRepeat clears the flag, and the check below then starts
    // no timer.
    _backspaceRepeating = true;
    emit backspace();
    if (!_backspaceRepeating)
        return;
    _backspaceTimer = _time->startTimer(backspaceRepeatDelay, [this] { _repeatBackspace(); });
}

// Deletes once and arms the timer for the next round, so the first repeat waits
// backspaceRepeatDelay and later ones backspaceRepeatInterval. The flag is tested after the signal
// for the same reason as in backspacePressed.
void ManualMorseKeyboardHostState::_repeatBackspace()
{
    // The button turns disabled once the pattern is empty or input stops.
    if (!hasPattern() || !_canInput || playing()) {
        _stopBackspaceRepeat();
        return;
    }
    emit backspace();
    if (_backspaceRepeating)
        _backspaceTimer = _time->startTimer(backspaceRepeatInterval, [this] { _repeatBackspace(); });
}

void ManualMorseKeyboardHostState::backspaceReleased()
{
    _stopBackspaceRepeat();
}

void ManualMorseKeyboardHostState::_stopBackspaceRepeat()
{
    _backspaceRepeating = false;
    _backspaceTimer.reset();
}

// Outside taps ----------------------------------------------------------------------------

void ManualMorseKeyboardHostState::outsidePointerPressed(int pointId, QPointF position)
{
    // Only an active host begins to track a tap. Moves, releases and cancellations are passed on
    // by pointer id, and the tracker decides whether they belong to it.
    if (_disposed || !_isActive)
        return;
    _outsideTap.start(pointId, position);
}

void ManualMorseKeyboardHostState::pointerMoved(int pointId, QPointF position)
{
    _outsideTap.moved(pointId, position);
}

void ManualMorseKeyboardHostState::pointerReleased(int pointId)
{
    // The keyboard hides on release, not on press, so a pointer that the tracker no longer counts
    // as a tap leaves it open.
    if (_outsideTap.released(pointId))
        hideKeyboard();
}

void ManualMorseKeyboardHostState::pointerCancelled(int pointId)
{
    _outsideTap.cancelled(pointId);
}

} // namespace zavrin
