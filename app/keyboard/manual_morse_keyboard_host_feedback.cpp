// The keyboard host's feedback outputs: the feedback choice and the flash check, the key
// tones kept prepared exactly while they may be needed, each mark's sound, flash, vibration
// and haptic, and playback of the whole pattern.

#include "keyboard/manual_morse_keyboard_host_state.h"

#include "core/device/haptic_feedback.h"
#include "core/morse/morse_tone_generator.h"
#include "engine/platform_dispatcher.h"

#include <algorithm>

namespace zavrin {

using detail::ManualMorseInputMode;
using detail::MorseFeedbackMode;
using detail::MorseKeyboardSettingKey;
using detail::MorseKeyboardSettings;
using detail::MorseKeyFeedbackSelection;
using detail::SharedFuture;

namespace {

const QString couldNotPlayAudioKey = QStringLiteral("couldNotPlayAudio");
const QString noPhoneFlashKey = QStringLiteral("noPhoneFlash");
const QString phoneFlashUnavailableKey = QStringLiteral("phoneFlashUnavailable");
const QString vibrationUnavailableKey = QStringLiteral("vibrationUnavailable");

// Without a sound device every key would fail alike: the user hears of it once per run.
bool audioFailureReported = false;

MorseKeyboardSettings withFeedback(const MorseKeyboardSettings &s, bool muted, MorseFeedbackMode mode)
{
    return {s.inputMode(), mode, muted, s.textSize(), s.manualKeyGuideDismissed(), s.paddleMode()};
}

std::optional<MorseVibrationMark> vibrationMarkOf(const QString &mark)
{
    if (mark == u".")
        return MorseVibrationMark::dot;
    if (mark == u"-")
        return MorseVibrationMark::dash;
    return std::nullopt;
}

} // namespace

// Rules -----------------------------------------------------------------------------------

bool ManualMorseKeyboardHostState::_feedbackUsesAudio() const
{
    return !_settings.feedbackMuted() && _settings.feedbackMode() == MorseFeedbackMode::audio;
}

bool ManualMorseKeyboardHostState::_feedbackUsesFlash() const
{
    // Availability has three states: unset means not asked yet and still counts as possible; an
    // answer of false rules the flash out.
    return _phoneFlashAvailable != false && !_settings.feedbackMuted()
           && _settings.feedbackMode() == MorseFeedbackMode::flash;
}

bool ManualMorseKeyboardHostState::_feedbackUsesVibration() const
{
    return !_settings.feedbackMuted() && _settings.feedbackMode() == MorseFeedbackMode::vibration
           && vibrationUsable();
}

bool ManualMorseKeyboardHostState::_manualKeyUsesAudio() const
{
    // In dot/dash mode the marks sound through _feedbackTone instead, so the sidetone is not
    // needed there.
    return _settings.inputMode() != ManualMorseInputMode::dotDash && _feedbackUsesAudio();
}

bool ManualMorseKeyboardHostState::_manualKeyUsesFlash() const
{
    return _settings.inputMode() != ManualMorseInputMode::dotDash && _feedbackUsesFlash();
}

// Off still plays the pattern: as flashes when the mode underneath is flash.
bool ManualMorseKeyboardHostState::_playbackUsesFlash() const
{
    return _phoneFlashAvailable != false && _settings.feedbackMode() == MorseFeedbackMode::flash;
}

bool ManualMorseKeyboardHostState::_playbackUsesVibration() const
{
    // Unlike flash, vibration does not outlast muting: a muted host in vibration mode plays the
    // pattern through the audio player.
    return _feedbackUsesVibration();
}

Microseconds ManualMorseKeyboardHostState::_unit() const
{
    return _audioSettings.timing().unit;
}

// With an 80 ms unit a dot lasts 80 ms and a dash 240 ms. Any other text gives 0, which the flash
// and vibration queues take as nothing to do.
Microseconds ManualMorseKeyboardHostState::_markDuration(const QString &mark) const
{
    if (mark == u".")
        return _unit();
    if (mark == u"-")
        return 3 * _unit();
    return Microseconds(0);
}

// Feedback choice -------------------------------------------------------------------------

void ManualMorseKeyboardHostState::selectKeyFeedback(int selection)
{
    // The number is checked before the cast, so values outside the enum's range are ignored.
    if (selection < 0 || selection > int(MorseKeyFeedbackSelection::off))
        return;
    PlatformDispatcher::runDetached(selectKeyFeedbackTask(MorseKeyFeedbackSelection(selection)));
}

QCoro::Task<> ManualMorseKeyboardHostState::selectKeyFeedbackTask(MorseKeyFeedbackSelection selection)
{
    // A choice made during playback or while the key is down is dropped, not postponed.
    if (_disposed || playing() || _timing->isKeyDown())
        co_return;
    switch (selection) {
    case MorseKeyFeedbackSelection::audio:
        _setFeedbackState(false, MorseFeedbackMode::audio);
        break;
    case MorseKeyFeedbackSelection::flash:
        co_await _selectFlashFeedback();
        break;
    case MorseKeyFeedbackSelection::vibration:
        if (!vibrationUsable()) {
            _showMessage(vibrationUnavailableKey);
            break;
        }
        _setFeedbackState(false, MorseFeedbackMode::vibration);
        break;
    case MorseKeyFeedbackSelection::off:
        // Off sets the muted flag and leaves the mode alone, because _playbackUsesFlash() still
        // goes by it.
        _setFeedbackState(true, _settings.feedbackMode());
        break;
    }
}

QCoro::Task<> ManualMorseKeyboardHostState::_selectFlashFeedback()
{
    // A second choice of flash during the check is ignored; the running one finishes the
    // selection.
    if (_flashCheckRunning)
        co_return;
    QPointer<ManualMorseKeyboardHostState> self(this);
    _setFlashCheckRunning(true);
    // An answer from earlier is reused, so the flash player is asked only while availability is
    // unknown.
    std::optional<bool> available = _phoneFlashAvailable;
    bool checkFailed = false;
    if (!available) {
        QPointer<MorseFlashPlayer> flash = _flash;
        const MorseFlashAvailability answer = co_await flash->checkAvailability();
        if (!self || _disposed)
            co_return;
        if (answer == MorseFlashAvailability::checkFailed)
            checkFailed = true;
        else
            available = answer == MorseFlashAvailability::available;
    }
    // This case comes first because available is still empty here, and the next branch
    // dereferences it.
    if (checkFailed) {
        // Nothing is remembered: the next choice of flash asks again.
        _showMessage(phoneFlashUnavailableKey);
    } else if (!*available) {
        _phoneFlashAvailable = false;
        emit flashStateChanged();
        _showMessage(noPhoneFlashKey);
    } else {
        _phoneFlashAvailable = true;
        _setFeedbackState(false, MorseFeedbackMode::flash);
    }
    _setFlashCheckRunning(false);
}

void ManualMorseKeyboardHostState::_setFlashCheckRunning(bool running)
{
    if (_flashCheckRunning == running)
        return;
    _flashCheckRunning = running;
    emit flashStateChanged();
}

// Applies the choice in two steps. Settings and signals change at once, while stopping outputs,
// saving and preparing tones wait for a zero-length timer, so several changes in one turn lead to
// one round of that work.
void ManualMorseKeyboardHostState::_setFeedbackState(bool muted, MorseFeedbackMode mode)
{
    const bool modeChanged = mode != _settings.feedbackMode();
    const bool mutedChanged = muted != _settings.feedbackMuted();
    if (!modeChanged && !mutedChanged)
        return;
    // Raising the counters makes marks already queued out of date: _flashMark() and _vibrateMark()
    // compare the number they were queued with and give up.
    ++_flashGeneration;
    ++_directFeedbackGeneration;
    const int generation = ++_feedbackStateGeneration;
    const bool mutesHeldKey = muted && mutedChanged && _timing->isKeyDown();
    _clearManualKeyFlashQueue();
    _settings = withFeedback(_settings, muted, mode);
    if (muted)
        _dropKeyPress();
    // A settings load finishing meanwhile must not undo the choice.
    _settingsChangedHere = true;
    // The flags add up over several calls because only the newest timer does the work. If the mode
    // changes and then the muting in the same turn, the second call sees only the muting change,
    // yet both settings are saved.
    _feedbackModeWritePending = _feedbackModeWritePending || modeChanged;
    _feedbackMutedWritePending = _feedbackMutedWritePending || mutedChanged;
    emit settingsChanged();
    emit keyStateChanged();

    // The outputs follow after this turn, unless a newer change came first.
    _feedbackChangeTimer = _time->startTimer(Microseconds(0), [this, generation, mutesHeldKey] {
        if (_disposed || generation != _feedbackStateGeneration)
            return;
        // The forced stop also cuts marks still sounding; _syncTones() at the end prepares the
        // tone again if the new settings need it.
        _stopFeedbackAudio(true);
        if (mutesHeldKey) {
            _sidetoneActive = false;
            _releaseSidetone();
        }
        if (std::exchange(_feedbackModeWritePending, false))
            _persistKeyboardSettings(MorseKeyboardSettingKey::feedbackMode);
        if (std::exchange(_feedbackMutedWritePending, false))
            _persistKeyboardSettings(MorseKeyboardSettingKey::feedbackMuted);
        // This looks at the new settings, so the torch is left alone when flash is still the
        // active feedback.
        if (!_feedbackUsesFlash())
            _disablePhoneTorch(false);
        if (!_feedbackUsesVibration())
            _stopVibration();
        _syncTones();
    });
}

void ManualMorseKeyboardHostState::_handlePhoneFlashUnavailable(const QString &textKey)
{
    _phoneFlashAvailable = false;
    emit flashStateChanged();
    // Falling back to audio is saved like a choice by the user. With availability now false, flash
    // marks still waiting in the chain end without another try.
    if (_settings.feedbackMode() == MorseFeedbackMode::flash) {
        _settings = _settings.copyWith(MorseFeedbackMode::audio);
        emit settingsChanged();
        _persistKeyboardSettings(MorseKeyboardSettingKey::feedbackMode);
    }
    // The fallback may need tones that were not prepared while flash was selected.
    _scheduleToneSync();
    _showMessage(textKey);
}

// Key tones -------------------------------------------------------------------------------

void ManualMorseKeyboardHostState::_runToneCall(QCoro::Task<> call)
{
    // The task is moved into a parameter, which lives in the coroutine's frame until it ends. A
    // capture would vanish with the temporary lambda at the end of this statement. Failures are
    // dropped, as these calls are not tied to a keyed mark.
    [](QCoro::Task<> call) -> QCoro::Task<> {
        try {
            co_await std::move(call);
        } catch (...) {
        }
    }(std::move(call));
}

void ManualMorseKeyboardHostState::_runKeyedToneCall(QCoro::Task<> call)
{
    // For calls that should be heard at once: here a failure reaches the user, provided the host
    // still exists when it arrives.
    [](QPointer<ManualMorseKeyboardHostState> self, QCoro::Task<> call) -> QCoro::Task<> {
        try {
            co_await std::move(call);
        } catch (...) {
            if (self)
                self->_reportAudioFailure();
        }
    }(this, std::move(call));
}

void ManualMorseKeyboardHostState::_reportAudioFailure()
{
    // The flag is shared by all hosts and set on the first failure, so later ones show nothing.
    if (!std::exchange(audioFailureReported, true))
        _showMessage(couldNotPlayAudioKey);
}

void ManualMorseKeyboardHostState::resetAudioFailureReportForTesting()
{
    audioFailureReported = false;
}

void ManualMorseKeyboardHostState::_scheduleToneSync()
{
    if (!_started || _disposed || _toneSyncTimer)
        return;
    // Coalesced: one synchronisation per turn, however many changes asked for it.
    _toneSyncTimer = _time->startTimer(Microseconds(0), [this] {
        // Cleared before the work, so a change made during the synchronisation can schedule
        // another one.
        _toneSyncTimer.reset();
        _syncTones();
    });
}

void ManualMorseKeyboardHostState::_syncTones()
{
    if (_disposed)
        return;
    // Both tones are derived afresh from the current state, so calling this more often than needed
    // gives the same result.
    _syncManualKeyAudio();
    _syncFeedbackAudio();
}

void ManualMorseKeyboardHostState::_syncManualKeyAudio()
{
    if (!_sidetone)
        return;
    if (_isActive && _keyboardVisible && _canInput && _manualKeyUsesAudio()) {
        // Remembers that this host asked for the sidetone; _releaseSidetone() and the stop below
        // act only when it is set.
        _sidetoneHeld = true;
        // The tone should sound for a key that is down, unless _spaceRelease is set, or for a
        // paddle mark in progress. Otherwise it is only prepared.
        _sidetoneActive = (_timing->isKeyDown() && !_spaceRelease) || _paddleMarkOn;
        // A held key goes on sounding; with a new frequency, at the new pitch.
        if (_sidetoneActive)
            _runKeyedToneCall(_sidetone->press(_audioSettings));
        else
            _runToneCall(_sidetone->prepare(_audioSettings));
        return;
    }
    _sidetoneActive = false;
    // Only the loop this host asked for: another host may be keying on the shared controller.
    if (std::exchange(_sidetoneHeld, false))
        _runToneCall(_sidetone->stop());
}

void ManualMorseKeyboardHostState::_syncFeedbackAudio()
{
    if (!_feedbackTone)
        return;
    // All conditions must hold for the dot/dash tone to stay loaded. Since playing() is one of
    // them, the end of playback has to trigger a new synchronisation, which
    // _setPatternPlaybackActive() does.
    if (_isActive && _keyboardVisible && _canInput && dotDashMode() && _feedbackUsesAudio() && !playing()) {
        _feedbackTonePrepared = true;
        _runToneCall(_feedbackTone->prepare(_audioSettings));
        return;
    }
    _stopFeedbackAudio(false);
}

void ManualMorseKeyboardHostState::_stopFeedbackAudio(bool force)
{
    if (!_feedbackTone)
        return;
    // Forced stops cut queued marks; an inactive host has none and leaves the shared
    // controller to the active one.
    if (!_feedbackTonePrepared && !(force && _isActive))
        return;
    // Cleared before the call, so a second unforced stop does nothing.
    _feedbackTonePrepared = false;
    _runToneCall(_feedbackTone->stop());
}

void ManualMorseKeyboardHostState::_releaseSidetone()
{
    // _sidetoneHeld stays set after the release, so _syncManualKeyAudio() can still stop the loop
    // when it is no longer wanted.
    _sidetoneActive = false;
    if (_sidetone && _sidetoneHeld)
        _runToneCall(_sidetone->release());
}

// Per-mark feedback -----------------------------------------------------------------------

void ManualMorseKeyboardHostState::_playMarkHaptic(const QString &mark)
{
    // Vibration feedback replaces the haptic, so a mark is not felt twice. Without it, a dash
    // gives the stronger impact and anything else the selection click.
    if (_feedbackUsesVibration())
        _queueVibration(_directFeedbackGeneration, mark);
    else if (mark == u"-")
        _haptics->mediumImpact();
    else
        _haptics->selectionClick();
}

void ManualMorseKeyboardHostState::_playDirectMarkFeedback(const QString &mark)
{
    _playQueuedMarkFeedback(mark, _feedbackUsesAudio(), _feedbackUsesFlash(), true);
}

// Starts the outputs for one mark without waiting for them. A direct mark with audio off also cuts
// tones still running; the torch burst passes false and leaves audio alone.
void ManualMorseKeyboardHostState::_playQueuedMarkFeedback(const QString &mark, bool audio, bool flash,
                                                           bool stopAudioWhenMuted)
{
    const int generation = _directFeedbackGeneration;
    if (audio && _feedbackTone) {
        _feedbackTonePrepared = true;
        _runKeyedToneCall(_feedbackTone->playMark(mark, _audioSettings));
    } else if (stopAudioWhenMuted) {
        _stopFeedbackAudio(true);
    }
    if (flash)
        _queueFlash(generation, mark);
}

void ManualMorseKeyboardHostState::_playManualKeyPhoneFlashFeedback(const QString &mark)
{
    // The sidetone sounded while the key was held; the torch replays the marks in one burst
    // once the user pauses.
    if (!_manualKeyUsesFlash())
        return;
    // Marks collect here, and each new one starts the wait over, so the burst begins after the
    // last mark of a run.
    _manualKeyFlashQueue.append(mark);
    // Two units apply when they exceed the fixed minimum: with a 300 ms unit that is 600 ms
    // against manualKeyFlashMinimumDelayMs.
    const Microseconds delay = std::max<Microseconds>(std::chrono::milliseconds(manualKeyFlashMinimumDelayMs),
                                                      2 * _unit());
    _manualKeyFlashTimer = _time->startTimer(delay, [this] { _flashManualKeyBurst(); });
}

void ManualMorseKeyboardHostState::_flashManualKeyBurst()
{
    if (_disposed)
        return;
    // Mode or feedback may have changed since the marks were collected; they are then discarded.
    if (_settings.inputMode() != ManualMorseInputMode::manualKey || !_feedbackUsesFlash()) {
        _clearManualKeyFlashQueue();
        return;
    }
    if (_timing->isKeyDown()) {
        // Still keying: wait for the next pause.
        const Microseconds delay = std::max<Microseconds>(
            std::chrono::milliseconds(manualKeyFlashMinimumDelayMs), 2 * _unit());
        _manualKeyFlashTimer = _time->startTimer(delay, [this] { _flashManualKeyBurst(); });
        return;
    }
    // The queue is emptied before the marks are handed on; _queueFlash() then chains them, so they
    // light one after another.
    const QStringList marks = std::exchange(_manualKeyFlashQueue, {});
    _manualKeyFlashTimer.reset();
    for (const QString &mark : marks)
        _playQueuedMarkFeedback(mark, false, true, false);
}

void ManualMorseKeyboardHostState::_clearManualKeyFlashQueue()
{
    _manualKeyFlashQueue.clear();
    _manualKeyFlashTimer.reset();
}

void ManualMorseKeyboardHostState::_queueFlash(int generation, QString mark)
{
    // Checked again in _flashMark(), because the settings can change while the mark waits its
    // turn.
    if (!_feedbackUsesFlash() || _markDuration(mark) <= Microseconds(0))
        return;
    // Each link waits for the one before it, then flashes its own mark. The old chain is passed in
    // as an argument before the member is replaced, and a link catches its own errors, so a failed
    // mark does not hold up the next.
    _flashChain = SharedFuture::of([](SharedFuture previous, QPointer<ManualMorseKeyboardHostState> self,
                                      int generation, QString mark) -> QCoro::Task<> {
        co_await previous.settled();
        if (!self)
            co_return;
        try {
            co_await self->_flashMark(generation, mark);
        } catch (...) {
        }
    }(_flashChain, this, generation, mark));
}

QCoro::Task<> ManualMorseKeyboardHostState::_flashMark(int generation, QString mark)
{
    const Microseconds duration = _markDuration(mark);
    if (_disposed || !_feedbackUsesFlash() || duration <= Microseconds(0))
        co_return;
    // Two numbers are watched: generation tells whether the queued marks still count,
    // flashGeneration whether another flash or a stop came after this one began.
    const int flashGeneration = ++_flashGeneration;
    if (generation != _directFeedbackGeneration)
        co_return;
    QPointer<ManualMorseKeyboardHostState> self(this);
    QPointer<MorseFlashPlayer> flash = _flash;
    const MorseAudioSettings settings = _audioSettings;
    // Torch on for the mark's length, then off.
    const MorseFlashOutcome outcome = co_await flash->playMorse(mark, settings);
    if (!self || _disposed)
        co_return;
    // A failure is reported only for marks that still count, so a stop or a new choice of feedback
    // does not bring up a message.
    if (outcome == MorseFlashOutcome::torchFailed) {
        if (generation == _directFeedbackGeneration)
            _handlePhoneFlashUnavailable(phoneFlashUnavailableKey);
        co_return;
    }
    if (generation != _directFeedbackGeneration || flashGeneration != _flashGeneration)
        co_return;
    // A unit of darkness before the next queued flash.
    TimeSource *time = _time;
    co_await time->delay(_unit());
}

void ManualMorseKeyboardHostState::_queueVibration(int generation, QString mark)
{
    if (!_feedbackUsesVibration() || _markDuration(mark) <= Microseconds(0))
        return;
    // Vibrations have a chain of their own, built like the flash chain, so neither waits for the
    // other.
    _vibrationChain = SharedFuture::of([](SharedFuture previous, QPointer<ManualMorseKeyboardHostState> self,
                                          int generation, QString mark) -> QCoro::Task<> {
        co_await previous.settled();
        if (!self)
            co_return;
        try {
            co_await self->_vibrateMark(generation, mark);
        } catch (...) {
        }
    }(_vibrationChain, this, generation, mark));
}

QCoro::Task<> ManualMorseKeyboardHostState::_vibrateMark(int generation, QString mark)
{
    const Microseconds duration = _markDuration(mark);
    // The mark may have waited behind others, so its number and the settings are checked now and
    // once more after the vibration call.
    if (_disposed || generation != _directFeedbackGeneration || !_feedbackUsesVibration())
        co_return;
    QPointer<ManualMorseKeyboardHostState> self(this);
    const PlatformMorseVibrationController vibration = _vibration;
    const std::optional<MorseVibrationMark> vibrationMark = vibrationMarkOf(mark);
    co_await vibration.vibrate(duration, vibrationMark);
    if (!self || _disposed || generation != _directFeedbackGeneration || !_feedbackUsesVibration())
        co_return;
    // Each vibration and a unit of rest before the next, so quick marks stay apart.
    TimeSource *time = _time;
    // With an 80 ms unit a dot holds the chain for 160 ms and a dash for 320 ms, counted from the
    // end of the vibrate() call.
    const Microseconds rest = duration + _unit();
    co_await time->delay(rest);
}

// Playback --------------------------------------------------------------------------------

void ManualMorseKeyboardHostState::playCurrentPattern()
{
    PlatformDispatcher::runDetached(playCurrentPatternTask());
}

QCoro::Task<> ManualMorseKeyboardHostState::playCurrentPatternTask()
{
    return _playCurrentPattern();
}

QCoro::Task<> ManualMorseKeyboardHostState::_playCurrentPattern()
{
    // One start at a time: a second Play while the first is still getting ready (the
    // keyer's history write) would play and store twice.
    if (_disposed || _pattern.isEmpty() || _playStarting)
        co_return;
    // Several waits follow, and the host may be destroyed in any of them.
    QPointer<ManualMorseKeyboardHostState> self(this);
    _playStarting = true;
    // When the pattern itself will vibrate, the stop is awaited, so that it cannot cut into the
    // new vibration.
    const bool vibrationFeedback = _feedbackUsesVibration();
    co_await _stopDirectFeedbackOutputs(vibrationFeedback, true);
    if (self && !_disposed && _onPlay) {
        // A copy is called, so the function stays alive if the member is replaced or the host goes
        // away during the wait. An error in it does not prevent playback.
        const std::function<QCoro::Task<>()> onPlay = _onPlay;
        try {
            co_await onPlay();
        } catch (...) {
        }
    }
    if (!self)
        co_return;
    // Cleared before the checks below, so an empty pattern does not block the next Play.
    _playStarting = false;
    // What is shown now, marks keyed while getting ready included.
    const QString pattern = _pattern;
    if (_disposed || pattern.isEmpty())
        co_return;
    // Decided after the waits, so a change of feedback made meanwhile counts. Either of these
    // outputs takes the place of the audio player.
    const bool flash = _playbackUsesFlash();
    const bool vibration = _playbackUsesVibration();
    if (flash || vibration) {
        co_await _playMorseWithSyncedOutputs(pattern, flash, vibration);
        co_return;
    }
    QPointer<MorseAudioPlayer> player = _player;
    if (!player)
        co_return;
    const MorseAudioSettings settings = _audioSettings;
    try {
        co_await player->playMorse(pattern, settings);
    } catch (...) {
        if (self)
            self->_reportAudioFailure();
    }
}

QCoro::Task<> ManualMorseKeyboardHostState::_playMorseWithSyncedOutputs(QString pattern, bool flash, bool vibration)
{
    const MorseAudioSettings settings = _audioSettings;
    // A pattern without segments ends here, before the host is marked as playing.
    if (MorseToneGenerator::buildSegments(pattern, settings).isEmpty())
        co_return;
    QPointer<ManualMorseKeyboardHostState> self(this);
    const int generation = ++_patternPlaybackGeneration;
    const int flashGeneration = ++_flashGeneration;
    // Playing also unloads the dot/dash tone.
    _setPatternPlaybackActive(true);
    // True while this run is the newest and has not been stopped. It reads members through this,
    // so after each wait self has to be tested first.
    const auto current = [this, generation] {
        return !_disposed && generation == _patternPlaybackGeneration && _patternPlaybackActive;
    };

    bool failed = false;
    try {
        // Audio from an earlier playback is stopped first, so it does not run on beside the
        // flashes or vibration.
        QPointer<MorseAudioPlayer> player = _player;
        if (player && player->isPlaying())
            co_await player->stop();
        if (self && current()) {
            if (flash) {
                QPointer<MorseFlashPlayer> flashPlayer = _flash;
                const MorseFlashOutcome outcome = co_await flashPlayer->playMorse(pattern, settings);
                // The failure counts only if nothing has raised either counter since; stopAudio()
                // raises both, so a stopped run stays silent.
                if (self && outcome == MorseFlashOutcome::torchFailed && flashGeneration == _flashGeneration
                    && current())
                    _handlePhoneFlashUnavailable(phoneFlashUnavailableKey);
            } else if (vibration && _vibrationPlayer) {
                QPointer<MorseVibrationPlayer> vibrationPlayer = _vibrationPlayer;
                co_await vibrationPlayer->playMorse(pattern, settings);
            }
        }
    } catch (...) {
        failed = true;
    }
    if (!self || _disposed)
        co_return;
    if (failed && current())
        _reportAudioFailure();
    // A newer run or stopAudio() has raised the number and taken charge of the state; clearing it
    // from here would end the newer run.
    if (generation == _patternPlaybackGeneration) {
        _setPatternPlaybackActive(false);
        if (flash)
            _disablePhoneTorch(false);
        if (vibration)
            _stopVibration();
    }
}

void ManualMorseKeyboardHostState::_setPatternPlaybackActive(bool active)
{
    if (_patternPlaybackActive == active)
        return;
    _patternPlaybackActive = active;
    emit playingChanged();
    // playing() may now give another answer, and the dot/dash tone depends on it.
    _scheduleToneSync();
}

void ManualMorseKeyboardHostState::stopAudio()
{
    if (_disposed)
        return;
    // Raised first, so work suspended in any of the three kinds of run finds itself out of date
    // when it resumes.
    ++_flashGeneration;
    ++_directFeedbackGeneration;
    ++_patternPlaybackGeneration;
    _clearManualKeyFlashQueue();
    const bool vibrationPlaying = _vibrationPlayer && _vibrationPlayer->isPlaying();
    _setPatternPlaybackActive(false);
    _stopVibration();
    if (vibrationPlaying)
        PlatformDispatcher::runDetached(_vibrationPlayer->stop());
    // Timing and key press are cleared before the sidetone is released, so the synchronisation
    // below does not find a key still down and sound it again.
    _timing->reset();
    _dropKeyPress();
    _releaseSidetone();
    _stopFeedbackAudio(true);
    if (_player && _player->isPlaying())
        PlatformDispatcher::runDetached(_player->stop());
    // Forced, so the flash player is told to stop even when it reports neither a lit torch nor a
    // run.
    _disablePhoneTorch(true);
    // The stops above may have unloaded a tone that is still needed for the next key; this
    // prepares it again.
    _scheduleToneSync();
}

QCoro::Task<> ManualMorseKeyboardHostState::_stopDirectFeedbackOutputs(bool awaitVibration, bool stopVibration)
{
    // Out-of-date marks may still sit in the chains; with the new numbers they pass through
    // without output.
    ++_flashGeneration;
    ++_directFeedbackGeneration;
    _clearManualKeyFlashQueue();
    _stopFeedbackAudio(true);
    _disablePhoneTorch(false);
    if (!stopVibration)
        co_return;
    const PlatformMorseVibrationController vibration = _vibration;
    // Without waiting, the stop is merely started; otherwise the caller resumes once it has
    // finished or failed.
    if (!awaitVibration) {
        _stopVibration();
        co_return;
    }
    try {
        co_await vibration.stop();
    } catch (...) {
    }
}

void ManualMorseKeyboardHostState::_stopVibration()
{
    // Failures are not the user's to act on.
    [](PlatformMorseVibrationController vibration) -> QCoro::Task<> {
        try {
            co_await vibration.stop();
        } catch (...) {
        }
    }(_vibration);
}

void ManualMorseKeyboardHostState::_disablePhoneTorch(bool force)
{
    // The flash player switches the torch off only if it ever lit it, and ends a run that is
    // between two flashes.
    if (force || _flash->torchOn() || _flash->isPlaying())
        PlatformDispatcher::runDetached(_flash->stop());
}

} // namespace zavrin
