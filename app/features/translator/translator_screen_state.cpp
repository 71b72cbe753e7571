/*
 * Turns the input, text or a Morse pattern, into the other form, and drives what can be done with
 * the result: sound, flash, vibration, copying and saving. A change of input, code set or
 * direction goes through _invalidate(), which drops the cached conversion and schedules
 * _convertAndShow(); that converts on this thread when the work is short and on the background
 * runner otherwise, and _show() publishes the result. Two views of the result exist side by side:
 * _shown is what the output card displays and may lag, while _derived() converts the current input
 * at once for the actions. The actions are coroutines that check after a wait that this object
 * still exists and is not disposed. Code-set, pinning and focus changes are requested by signal,
 * and code-set choices take effect when the owner calls the setters.
 */
#include "translator_screen_state.h"

#include "core/device/phone_torch_controller.h"
#include "core/keyer/morse_pattern_editing.h"
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_tone_generator.h"
#include "core/morse/morse_vibration_player.h"
#include "core/morse/native_code_set_suggestion.h"
#include "core/text/unicode_text.h"
#include "engine/platform_dispatcher.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineF>
#include <QCoreApplication>
#include <QThreadPool>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace zavrin {

namespace {

// A long text's conversion and drawing free a lot at once, which the allocator would keep;
// handing it back takes a moment, away from this thread.
void releaseFreedMemory()
{
#ifdef __GLIBC__
    // The task captures nothing, so it may still run after the state that asked for it is gone.
    // Without glibc the function does nothing.
    QThreadPool::globalInstance()->start([] { malloc_trim(0); });
#endif
}

} // namespace

TranslatorScreenState::TranslatorScreenState(QObject *parent)
    : QObject(parent)
    , _time(&TimeSource::system())
    , _torch(&CrashReportingPhoneTorchController::shared())
    , _runner(&BackgroundRunner::threadPool())
{
    // Needs _time and _torch, which the initializer list has set by now. _flash is still null
    // here, so the delete inside has no effect this first time.
    _replaceFlashPlayer();
}

TranslatorScreenState::~TranslatorScreenState()
{
    // The flash player is a child of this object and is deleted later, by QObject's destructor, so
    // it is still there for dispose() to end. An earlier explicit dispose() makes this call return
    // at once.
    dispose();
}

void TranslatorScreenState::setTimeSource(TimeSource &time)
{
    _time = &time;
    // The flash player gets its clock when it is constructed, so a new clock needs a new player.
    // Timers already started stay with the clock that started them.
    _replaceFlashPlayer();
}

void TranslatorScreenState::setPhoneTorchController(const PhoneTorchController &torch)
{
    _torch = &torch;
    _replaceFlashPlayer();
}

void TranslatorScreenState::_replaceFlashPlayer()
{
    // Deleting the old player also removes its signal connections, so the two connects below do
    // not add up over repeated calls.
    delete _flash;
    _flash = new MorseFlashPlayer(*_torch, *_time, this);
    connect(_flash, &MorseFlashPlayer::isPlayingChanged, this, &TranslatorScreenState::flashActiveChanged);
    connect(_flash, &MorseFlashPlayer::torchOnChanged, this, &TranslatorScreenState::flashLampLitChanged);
    // The switch has to be given the new player, since the one it was told about before has just
    // been deleted.
    _outputs.setFlashPlayer(_flash);
}

void TranslatorScreenState::setPlayer(MorseAudioPlayer *player)
{
    if (_outputs.audioPlayer() == player)
        return;
    // The old player may live on with its owner; left connected, it would go on announcing changes
    // of a sound this screen no longer follows.
    if (auto *old = _outputs.audioPlayer())
        disconnect(old, nullptr, this, nullptr);
    _outputs.setAudioPlayer(player);
    if (player)
        connect(player, &MorseAudioPlayer::isPlayingChanged, this, &TranslatorScreenState::audioPlayingChanged);
    emit playerChanged();
    // audioPlaying is read through the switch, so changing the player can change its value without
    // either player having started or stopped.
    emit audioPlayingChanged();
}

void TranslatorScreenState::setVibrationPlayer(MorseVibrationPlayer *player)
{
    if (_outputs.vibrationPlayer() == player)
        return;
    if (auto *old = _outputs.vibrationPlayer())
        disconnect(old, nullptr, this, nullptr);
    // Null is allowed and leaves the screen without vibration: vibrateMorseTask() then returns
    // before doing anything.
    _outputs.setVibrationPlayer(player);
    if (player) {
        connect(player, &MorseVibrationPlayer::isPlayingChanged, this,
                &TranslatorScreenState::vibrationPlayingChanged);
    }
    emit vibrationPlayerChanged();
    emit vibrationPlayingChanged();
}

void TranslatorScreenState::setWpm(int wpm)
{
    if (wpm == _audioSettings.wpm())
        return;
    _audioSettings = _audioSettings.copyWith({.wpm = wpm});
    emit wpmChanged();
    // The effective speed is at most wpm, so a new wpm can change it although its own setting
    // stays the same.
    emit effectiveWpmChanged();
}

void TranslatorScreenState::setEffectiveWpm(int effectiveWpm)
{
    // Compares with the stored setting, not with effectiveWpm(), which wpm limits. With wpm 15 and
    // a stored 20, a request for 15 must still be stored, or raising wpm to 25 later would bring
    // back gaps at 20.
    if (_audioSettings.effectiveWpmSetting() == effectiveWpm)
        return;
    _audioSettings = _audioSettings.copyWith({.effectiveWpm = effectiveWpm});
    emit effectiveWpmChanged();
}

void TranslatorScreenState::setExtraWordSpace(int extraWordSpace)
{
    if (extraWordSpace == _audioSettings.extraWordSpace())
        return;
    _audioSettings = _audioSettings.copyWith({.extraWordSpace = extraWordSpace});
    emit extraWordSpaceChanged();
}

void TranslatorScreenState::setFrequencyHz(int frequencyHz)
{
    if (frequencyHz == _audioSettings.frequencyHz())
        return;
    _audioSettings = _audioSettings.copyWith({.frequencyHz = frequencyHz});
    emit frequencyHzChanged();
}

bool TranslatorScreenState::audioPlaying() const
{
    return _outputs.isRunning(MorseOutput::sound);
}

bool TranslatorScreenState::vibrationPlaying() const
{
    return _outputs.isRunning(MorseOutput::vibration);
}

void TranslatorScreenState::setIsActive(bool active)
{
    if (active == _isActive)
        return;
    _isActive = active;
    emit isActiveChanged();
    if (!active) {
        if (_textToMorse) {
            // Recorded before the release is requested, because the view may answer that signal at
            // once with setTextFieldFocused(false), and the wish for the keyboard would be lost.
            // In Morse-to-text the earlier wish is left untouched.
            _textKeyboardWanted = _textFieldFocused;
            emit releaseTextFieldFocusRequested();
        }
        stopTorchFlash();
        // Flash and vibration end when the screen is left; a running sound is not stopped here.
        stopVibration();
    } else if (_textToMorse && _textKeyboardWanted) {
        emit focusTextFieldRequested();
    }
}

void TranslatorScreenState::setFocusRequest(int request)
{
    // The first value is the home page's count at build time, not a re-selection.
    if (!_focusRequest) {
        _focusRequest = request;
        emit focusRequestChanged();
        return;
    }
    if (*_focusRequest == request)
        return;
    // Stored even when the screen is inactive or in Morse-to-text, so a request that comes then is
    // used up and does not raise the keyboard later.
    _focusRequest = request;
    emit focusRequestChanged();
    if (_isActive && _textToMorse)
        emit focusTextFieldRequested();
}

void TranslatorScreenState::setMorseCodeSet(MorseCodeSetId id)
{
    if (id == _morseCodeSet)
        return;
    // The shown recommendation depends on the code set as well as on _shown, so it can change here
    // before a new conversion arrives. Leaving International for a recommended set, for example,
    // makes it undefined immediately, and the view must hear of that now.
    const QVariant recommended = shownRecommendation();
    _morseCodeSet = id;
    emit morseCodeSetChanged();
    _invalidate();
    if (shownRecommendation() != recommended)
        emit outputChanged();
    emit pickerChanged();
}

void TranslatorScreenState::setPinnedMorseCodeSets(const QList<MorseCodeSetId> &pinned)
{
    QList<MorseCodeSetId> unique;
    for (MorseCodeSetId id : pinned) {
        // Keeps the first occurrence and so the pinning order: A, B, A becomes A, B. An open
        // picker is not affected, as it edits its own copy.
        if (!unique.contains(id))
            unique << id;
    }
    if (unique == _pinned)
        return;
    _pinned = unique;
    emit pinnedMorseCodeSetsChanged();
}

QVariantList TranslatorScreenState::pinnedMorseCodeSetValues() const
{
    return morseCodeSetValues(_pinned);
}

void TranslatorScreenState::setPinnedMorseCodeSetValues(const QVariantList &values)
{
    setPinnedMorseCodeSets(morseCodeSetsFromValues(values));
}

void TranslatorScreenState::setInput(const QString &input)
{
    if (input == _input)
        return;
    // Starts the release when the text drops from above the limit to the limit or below: 6000
    // characters to 0 does, 6000 to 5500 does not, since the output is still long.
    if (_input.size() > immediateOutputLength && input.size() <= immediateOutputLength)
        _releaseTimer = _time->startTimer(releaseMemoryDelay, [this] { _releaseMemory(); });
    _input = input;
    if (_textToMorse)
        _keptText = _input;
    else {
        _keptPattern = _input;
        // Marks the pattern as the user's own, which _inputForDirectionChange() uses to decide
        // whether it must survive a change of direction. A pattern put in by _replaceInput() is
        // just the encoding of the text and does not count.
        if (!_programmaticChange)
            _patternEdited = true;
    }
    // Has to come before inputChanged: a slot that reads output() would otherwise get the cached
    // conversion of the previous input.
    _invalidate();
    emit inputChanged();
    if (!_programmaticChange)
        stopVibration();
}

QString TranslatorScreenState::trimmedInput() const
{
    return text::withoutTrailingWhitespace(_input).toString();
}

void TranslatorScreenState::_replaceInput(const QString &input)
{
    // The flag covers the whole of setInput(), including slots that inputChanged runs directly, so
    // a change they make is not taken for a user's edit either.
    _programmaticChange = true;
    setInput(input);
    _programmaticChange = false;
}

void TranslatorScreenState::setTextFieldFocused(bool focused)
{
    if (focused == _textFieldFocused)
        return;
    _textFieldFocused = focused;
    // A tap begun while the field had focus must not complete after focus has gone: its release
    // would call _dismissKeyboard() and clear a wish for the keyboard that was just recorded.
    if (!focused)
        _pendingOutsideTap.reset();
    emit textFieldFocusedChanged();
}

// Derived values ------------------------------------------------------------------------

TranslatorScreenState::Derived TranslatorScreenState::_convert(const QString &input, MorseCodeSetId codeSet,
                                                               bool textToMorse)
{
    // Static and fed by parameters alone because it also runs on a background thread, where this
    // object's members must not be touched.
    Derived derived;
    if (textToMorse) {
        const MorseTextEncoding encoding = MorseCodec().encodeText(input, codeSet);
        derived.output = encoding.morse;
        // Left unset when the codec encoded the text as typed; the getters then return an empty
        // string, so the view has no differing source text to show.
        if (encoding.sourceChanged && !encoding.sourceText.isEmpty())
            derived.morseSourceText = encoding.displaySourceText;
        if (codeSet == MorseCodeSetId::international)
            derived.detectedNativeSet = suggestNativeMorseCodeSet(input);
    } else {
        derived.output = MorseCodec().morseToText(input, codeSet);
    }
    return derived;
}

const TranslatorScreenState::Derived &TranslatorScreenState::_derived() const
{
    // Converts on the calling thread, however long the input is, and keeps the result, so a later
    // _convertAndShow() can show it without a background run. The returned reference is good until
    // the next _invalidate().
    if (!_cache)
        _cache = _convert(_input, _morseCodeSet, _textToMorse);
    return *_cache;
}

bool TranslatorScreenState::_fitsInAFrame() const
{
    // 5000 characters pass this test and 5001 do not. For shorter text, a single character from
    // U+0370 on, such as a Greek or Cyrillic letter, is enough to send the conversion to the
    // background.
    if (_input.size() > immediateOutputLength)
        return false;
    if (!_textToMorse)
        return true; // reading a pattern is a table walk
    // Text beyond Latin goes through the romanizer, whose engines load on first use.
    return std::all_of(_input.cbegin(), _input.cend(), [](QChar c) { return c.unicode() < 0x0370; });
}

void TranslatorScreenState::_invalidate()
{
    _cache.reset();
    // Makes the result of a conversion already running stale: it carries the number it started
    // with, and _conversionFinished() compares the two.
    ++_generation;
    // Laying out and converting a long text again at every key would keep the user waiting,
    // so while the user types into one the output card follows once typing pauses.
    if (_input.size() > immediateOutputLength) {
        _showTimer = _time->startTimer(longTextSettleDelay, [this] { _convertAndShow(); });
        return;
    }
    // A text just cut down to the limit or below is shown at the next turn and no longer needs the
    // timer from when it was long.
    _showTimer.reset();
    // Typing fires one change per key; converting and announcing once per event-loop turn
    // keeps a burst of keys (or a paste followed by edits) from converting the text several
    // times before the next frame.
    if (_showQueued)
        return;
    _showQueued = true;
    QMetaObject::invokeMethod(this, &TranslatorScreenState::_convertAndShow, Qt::QueuedConnection);
}

void TranslatorScreenState::_convertAndShow()
{
    // Cleared before anything is shown, so an edit made by a slot of outputChanged can queue the
    // next turn.
    _showQueued = false;
    _showTimer.reset();
    if (_disposed)
        return;
    // An action may have called output() since the change and filled the cache; showing that costs
    // nothing, even for a long text.
    if (_cache || _fitsInAFrame()) {
        _show(_derived());
        return;
    }
    _startConversion();
}

void TranslatorScreenState::_startConversion()
{
    if (_conversionRunning) {
        _conversionWanted = true; // the newest input goes next; those in between never do
        return;
    }
    _conversionRunning = true;
    _conversionWanted = false;
    // This object can be destroyed while the conversion runs. The worker therefore just carries
    // the guarded pointer along and posts the result to the application object, which delivers it
    // on the main thread, where the pointer can be tested.
    QPointer<TranslatorScreenState> self(this);
    _runner->start([self, generation = _generation, input = _input, codeSet = _morseCodeSet,
                    textToMorse = _textToMorse]() mutable {
        Derived derived = _convert(input, codeSet, textToMorse);
        input.clear(); // a pasted text should not outlive its conversion on this thread
        // The pointer is read on the user-interface thread only.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self = std::move(self), generation, derived = std::move(derived)]() mutable {
                if (self)
                    self->_conversionFinished(generation, std::move(derived));
            },
            Qt::QueuedConnection);
    });
}

void TranslatorScreenState::_conversionFinished(quint64 generation, Derived derived)
{
    _conversionRunning = false;
    if (_disposed)
        return;
    // Equal numbers mean that nothing changed since the start. If conversion 7 was running when an
    // edit raised the generation to 8, the result of 7 ends up below and is not shown.
    if (generation == _generation) {
        // An action may have converted the same input itself while the worker ran; its result is
        // kept.
        if (!_cache)
            _cache = std::move(derived);
        _show(*_cache);
        return;
    }
    // The input changed meanwhile: that result is dropped, and the newest input is converted
    // now unless its pause has not ended yet.
    if (_conversionWanted)
        _convertAndShow();
}

void TranslatorScreenState::_show(const Derived &derived)
{
    if (derived.output == _shown.output && derived.morseSourceText == _shown.morseSourceText
        && derived.detectedNativeSet == _shown.detectedNativeSet) {
        return;
    }
    // Worked out before _shown is overwritten and before the signal. The argument may refer to
    // _cache, which a slot of outputChanged can reset, so it is not read again after the emit.
    const bool recommendationChanged = derived.detectedNativeSet != _shown.detectedNativeSet;
    _shown = derived;
    emit outputChanged();
    if (recommendationChanged)
        emit pickerChanged();
}

QString TranslatorScreenState::output() const
{
    return _derived().output;
}

QString TranslatorScreenState::morseSourceText() const
{
    return _derived().morseSourceText.value_or(QString());
}

QString TranslatorScreenState::morseForPlayback() const
{
    // Uses output(), not _shown, so that playing and saving follow the current input even when the
    // output card still lags behind it.
    return _textToMorse ? output() : _input;
}

bool TranslatorScreenState::hasOutput() const
{
    return !morseForPlayback().trimmed().isEmpty();
}

bool TranslatorScreenState::shownHasOutput() const
{
    return !(_textToMorse ? _shown.output : _input).trimmed().isEmpty();
}

std::optional<MorseCodeSetId> TranslatorScreenState::_recommendationAmong(const Derived &derived) const
{
    // Only International Morse recommends, the moment it is left included.
    if (!_textToMorse || _morseCodeSet != MorseCodeSetId::international)
        return std::nullopt;
    const auto detected = derived.detectedNativeSet;
    // A set the user has turned down stays hidden although the conversion still detects it; the
    // dismissal is applied here and not stored in Derived, so it takes effect without converting
    // again.
    if (detected && _dismissedRecommendations.contains(*detected))
        return std::nullopt;
    return detected;
}

std::optional<MorseCodeSetId> TranslatorScreenState::nativeMorseRecommendation() const
{
    return _recommendationAmong(_derived());
}

QVariant TranslatorScreenState::recommendation() const
{
    const auto recommended = nativeMorseRecommendation();
    return recommended ? QVariant::fromValue(*recommended) : QVariant();
}

QVariant TranslatorScreenState::shownRecommendation() const
{
    const auto recommended = _recommendationAmong(_shown);
    return recommended ? QVariant::fromValue(*recommended) : QVariant();
}

// Direction ------------------------------------------------------------------------------

QString TranslatorScreenState::_inputForDirectionChange()
{
    // Must run before _textToMorse flips, since _input and output() are read here as belonging to
    // the old direction. Take "E", which gives ".". Going back without an edit returns "E". If the
    // user changes the pattern to "-", the text becomes "T", and switching to Morse again returns
    // "-" as keyed, as long as text and code set stay the same.
    if (!_textToMorse) {
        _keptPattern = _input;
        // The user gets back the text they typed, unless they changed the pattern: then the
        // text says what they keyed, and their pattern comes back as keyed while that text
        // stays as it is (a pattern that decodes to "?" would not survive a re-encoding).
        if (_patternEdited) {
            _keptText = output();
            _memoText = _keptText;
            _memoCodeSet = _morseCodeSet;
        }
        return _keptText;
    }
    _keptText = _input;
    if (_patternEdited && _memoText == _input && _memoCodeSet == _morseCodeSet)
        return _keptPattern; // the user's edits of the pattern survive a round trip
    // The text or the code set differs from what the kept pattern stood for, or the pattern was
    // not edited, so it is encoded afresh and counts as unedited from here on.
    _keptPattern = output();
    _memoText = _input;
    _memoCodeSet = _morseCodeSet;
    _patternEdited = false;
    return _keptPattern;
}

void TranslatorScreenState::setDirection(bool textToMorse)
{
    if (textToMorse == _textToMorse)
        return;
    // Fetched first: once the direction has flipped, output() would convert the other way.
    const QString input = _inputForDirectionChange();
    if (_textToMorse) {
        _textKeyboardWanted = _textFieldFocused;
        emit releaseTextFieldFocusRequested();
    }
    stopTorchFlash();
    stopVibration();
    // Flipped before _replaceInput(), because setInput() files the new input under _keptText or
    // _keptPattern according to this flag.
    _textToMorse = textToMorse;
    _pendingOutsideTap.reset();
    emit textToMorseChanged();
    _replaceInput(input);
    // Needed besides _replaceInput(), which returns early when both directions hold the same
    // input, for instance when both are empty. The direction alone changes what the input converts
    // to.
    _invalidate();
    emit directionChangeRequested(textToMorse);
    if (textToMorse && _textKeyboardWanted)
        emit focusTextFieldRequested();
}

// Pattern editing (Morse to text) --------------------------------------------------------
// Each is the user's edit: the pattern counts as edited and a vibration stops.

void TranslatorScreenState::addMorseMark(const QString &mark)
{
    // A string other than a single dot or dash is ignored, so gaps enter the pattern through the
    // two methods below, which check whether one fits.
    if (mark == u"." || mark == u"-")
        setInput(_input + mark);
}

bool TranslatorScreenState::addMorseLetterGap()
{
    const QString next = _appendMorseLetterGap(_input);
    if (next == _input)
        return false;
    setInput(next);
    return true;
}

bool TranslatorScreenState::addMorseWordGap()
{
    const QString next = _appendMorseWordGap(_input);
    if (next == _input)
        return false;
    setInput(next);
    return true;
}

void TranslatorScreenState::backspaceMorse()
{
    if (!_input.isEmpty())
        setInput(_backspaceMorsePattern(_input));
}

void TranslatorScreenState::pasteMorsePattern(const QString &pattern)
{
    // Replaces the whole pattern and does not append to it. As a user's edit, it marks the pattern
    // as edited.
    setInput(pattern);
}

// Keyboard and focus ---------------------------------------------------------------------

void TranslatorScreenState::_dismissKeyboard()
{
    // The user closed the keyboard on purpose, so it must not return with the screen or the
    // direction. setIsActive() and setDirection() emit the release signal themselves instead, to
    // keep the wish.
    _textKeyboardWanted = false;
    emit releaseTextFieldFocusRequested();
}

void TranslatorScreenState::toggleTextInputKeyboard()
{
    if (_textFieldFocused) {
        _dismissKeyboard();
        return;
    }
    _textKeyboardWanted = true;
    emit focusTextFieldRequested();
}

void TranslatorScreenState::pointerPressed(int pointId, QPointF position, bool insideKeptArea)
{
    // The tap is tracked only while there is a keyboard to close. A press that does not qualify
    // also drops a tap in progress, so a second finger on the text field or action bar cancels the
    // first one's.
    if (_textToMorse && _textFieldFocused && !insideKeptArea)
        _pendingOutsideTap.start(pointId, position);
    else
        _pendingOutsideTap.reset();
}

void TranslatorScreenState::pointerMoved(int pointId, QPointF position)
{
    _pendingOutsideTap.moved(pointId, position);
}

void TranslatorScreenState::pointerReleased(int pointId)
{
    // Decided on release and not on press, so that a pointer that travelled too far, as in
    // scrolling the list, can be ruled out first.
    if (_pendingOutsideTap.released(pointId))
        _dismissKeyboard();
}

void TranslatorScreenState::pointerCancelled(int pointId)
{
    _pendingOutsideTap.cancelled(pointId);
}

// Code-set picker ------------------------------------------------------------------------

void TranslatorScreenState::openPicker()
{
    _dismissKeyboard();
    _pickerPinned.clear();
    for (MorseCodeSetId id : _pinned) {
        // International is left out of the copy because morseSetPickerOrder() adds it by itself;
        // it is therefore not removable either.
        if (id != MorseCodeSetId::international)
            _pickerPinned << id;
    }
    _pickerAddMode = false;
    emit pickerChanged();
}

QList<MorseCodeSetId> TranslatorScreenState::morseSetPickerOrder() const
{
    QList<MorseCodeSetId> order;
    const auto add = [&order](MorseCodeSetId id) {
        if (!order.contains(id))
            order << id;
    };
    // The order of the calls is the order of the rows, and add() skips a set already placed. With
    // X and Y pinned and Z current, the rows are International, X, Y, Z; with Y current they are
    // International, X, Y. Pinned sets follow allMorseCodeSets, not the order of pinning.
    if (const auto recommended = _recommendationAmong(_shown))
        add(*recommended);
    add(MorseCodeSetId::international);
    for (MorseCodeSetId id : allMorseCodeSets) {
        if (_pickerPinned.contains(id))
            add(id);
    }
    add(_morseCodeSet);
    return order;
}

QList<MorseCodeSetId> TranslatorScreenState::hiddenMorseSetPickerOrder() const
{
    const QList<MorseCodeSetId> shown = morseSetPickerOrder();
    QList<MorseCodeSetId> hidden;
    // The complement of the rows above, so a set offered for adding does not also have a row.
    for (MorseCodeSetId id : allMorseCodeSets) {
        if (id != MorseCodeSetId::international && !shown.contains(id))
            hidden << id;
    }
    return hidden;
}

QVariantList TranslatorScreenState::pickerRows() const
{
    const auto recommended = _recommendationAmong(_shown);
    QVariantList rows;
    for (MorseCodeSetId id : morseSetPickerOrder()) {
        const bool current = id == _morseCodeSet;
        rows << QVariantMap{
            {QStringLiteral("set"), QVariant::fromValue(id)},
            {QStringLiteral("recommended"), recommended == id},
            {QStringLiteral("current"), current},
            {QStringLiteral("removable"),
             !current && id != MorseCodeSetId::international && _pickerPinned.contains(id)},
        };
    }
    return rows;
}

QVariantList TranslatorScreenState::hiddenPickerSets() const
{
    return morseCodeSetValues(hiddenMorseSetPickerOrder());
}

void TranslatorScreenState::setPickerAddMode(bool addMode)
{
    if (addMode == _pickerAddMode)
        return;
    _pickerAddMode = addMode;
    emit pickerChanged();
}

void TranslatorScreenState::chooseMorseSet(MorseCodeSetId id)
{
    if (!_isMounted() || id == _morseCodeSet)
        return;
    // _morseCodeSet is still the set being left. It is dismissed before the request below, so that
    // when the owner answers with setMorseCodeSet(), the recommendation is already without it.
    if (id == MorseCodeSetId::international) {
        // Going back from a recommended set means "no thanks" for this screen's lifetime.
        _dismissedRecommendations.insert(_morseCodeSet);
        emit outputChanged();
        emit pickerChanged();
    }
    // The choice is just requested here; the current set changes when setMorseCodeSet() is called.
    emit morseCodeSetChangeRequested(id);
}

void TranslatorScreenState::removeFromPicker(MorseCodeSetId id)
{
    emit unpinMorseCodeSetRequested(id);
    // The picker's copy is edited directly because a change of the pinned sets by the owner does
    // not reach it while the picker is open.
    _pickerPinned.removeAll(id);
    emit pickerChanged();
}

void TranslatorScreenState::addFromPicker(MorseCodeSetId id)
{
    emit pinMorseCodeSetRequested(id);
    if (!_pickerPinned.contains(id))
        _pickerPinned << id;
    _pickerAddMode = false;
    emit pickerChanged();
}

// Output actions -------------------------------------------------------------------------

void TranslatorScreenState::clearInput()
{
    // Goes through setInput(), so clearing also stops a vibration and, after a long text, starts
    // the release of memory.
    setInput(QString());
}

void TranslatorScreenState::copyOutput()
{
    // What the output card shows: a long text's newer conversion may not be on it yet.
    const QString morse = _shown.output;
    if (morse.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(morse);
    emit snackBar(QStringLiteral("copied"));
}

bool TranslatorScreenState::saveAudio(const QUrl &file, int filterIndex)
{
    const QString pattern = morseForPlayback();
    // One save at a time, and the pattern needs at least one dot or dash: gaps alone are refused.
    if (_saver.saving() || (!pattern.contains(u'.') && !pattern.contains(u'-')))
        return false;
    return _saver.saveMorseTo(file, filterIndex, pattern, _audioSettings);
}

QString TranslatorScreenState::audioFileName() const
{
    // A typed pattern is not passed on as the source of a file name; just the text of
    // text-to-Morse is.
    return AudioFileSaver::suggestedFileName(_textToMorse ? _input : QString(), QStringLiteral("Morse"));
}

void TranslatorScreenState::playMorse()
{
    PlatformDispatcher::runDetached(playMorseTask());
}

void TranslatorScreenState::stopAudio()
{
    if (QPointer<MorseAudioPlayer> audio = player())
        PlatformDispatcher::runDetached(audio->stop());
}

void TranslatorScreenState::flashMorse()
{
    PlatformDispatcher::runDetached(flashMorseTask());
}

void TranslatorScreenState::stopTorchFlash()
{
    PlatformDispatcher::runDetached(stopTorchFlashTask());
}

void TranslatorScreenState::vibrateMorse()
{
    PlatformDispatcher::runDetached(vibrateMorseTask());
}

void TranslatorScreenState::stopVibration()
{
    if (vibrationPlaying())
        PlatformDispatcher::runDetached(vibrationPlayer()->stop());
}

QCoro::Task<> TranslatorScreenState::playMorseTask()
{
    // The coroutine can resume after this object has been deleted, so after a wait the guarded
    // pointer is tested before a member is used, including the flag behind _isMounted().
    QPointer<TranslatorScreenState> self(this);
    co_await _outputs.stopOthers(MorseOutput::sound);
    if (!self || !_isMounted())
        co_return;
    QPointer<MorseAudioPlayer> audio = player();
    if (!audio)
        co_return;
    // Read after the wait, so the sound follows an edit made meanwhile. The flash and vibration
    // tasks take their pattern before waiting.
    const QString pattern = morseForPlayback();
    const MorseAudioSettings settings = _audioSettings;
    bool failed = false;
    try {
        co_await audio->playMorse(pattern, settings);
    } catch (...) {
        failed = true; // the player has reported it
    }
    if (failed && self && _isMounted())
        emit snackBar(QStringLiteral("couldNotPlayAudio"));
}

QCoro::Task<> TranslatorScreenState::vibrateMorseTask()
{
    QPointer<TranslatorScreenState> self(this);
    const QString pattern = text::withoutTrailingWhitespace(morseForPlayback()).toString();
    QPointer<MorseVibrationPlayer> vibration = vibrationPlayer();
    // A press while the vibration runs is ignored and does not restart it.
    if (pattern.isEmpty() || !vibration || vibration->isPlaying())
        co_return;
    if (!vibration->isAvailable()) {
        emit snackBar(QStringLiteral("vibrationUnavailable"));
        co_return;
    }
    co_await _outputs.stopOthers(MorseOutput::vibration);
    // The home page owns the vibration player and may have deleted it during the wait, so it is
    // tested again along with this object.
    if (!self || !_isMounted() || !vibration)
        co_return;
    const MorseAudioSettings settings = _audioSettings;
    co_await vibration->playMorse(pattern, settings);
}

QCoro::Task<> TranslatorScreenState::stopTorchFlashTask()
{
    // Held locally because _replaceFlashPlayer() can give _flash another player while this task
    // waits.
    QPointer<MorseFlashPlayer> flash = _flash;
    co_await flash->stop();
}

QCoro::Task<> TranslatorScreenState::flashMorseTask()
{
    QPointer<TranslatorScreenState> self(this);
    QPointer<MorseFlashPlayer> flash = _flash;
    const QString pattern = text::withoutTrailingWhitespace(morseForPlayback()).toString();
    if (pattern.isEmpty() || flash->isPlaying())
        co_return;
    const MorseAudioSettings settings = _audioSettings;
    // A pattern that yields no segments has nothing to flash, so the torch is not even queried and
    // no message appears.
    if (MorseToneGenerator::buildSegments(pattern, settings).isEmpty())
        co_return;

    const MorseFlashAvailability availability = co_await flash->checkAvailability();
    if (!self || !_isMounted())
        co_return;
    if (availability != MorseFlashAvailability::available) {
        emit snackBar(availability == MorseFlashAvailability::absent ? QStringLiteral("noPhoneFlash")
                                                                      : QStringLiteral("phoneFlashUnavailable"));
        co_return;
    }
    // Comes after the availability check, so a phone without a usable flash keeps its running
    // output and just shows the message.
    co_await _outputs.stopOthers(MorseOutput::flash);
    // A second press while the first was still waiting above must not start a second loop.
    if (!self || !_isMounted() || flash->isPlaying())
        co_return;
    const MorseFlashOutcome outcome = co_await flash->playMorse(pattern, settings);
    // Other outcomes pass without a message; a failing torch is the one reported.
    if (outcome == MorseFlashOutcome::torchFailed && self && _isMounted())
        emit snackBar(QStringLiteral("phoneFlashUnavailable"));
}

void TranslatorScreenState::_releaseMemory()
{
    // The order matters: the window lets go of its buffers first, and the trim follows half a
    // second later, because memory not yet freed cannot be handed back.
    emit drawingResourcesReleaseRequested();
    _trimTimer = _time->startTimer(trimFreedMemoryDelay, [] { releaseFreedMemory(); });
}

void TranslatorScreenState::dispose()
{
    if (_disposed)
        return;
    // Set before the players are stopped, so that tasks resuming from then on find _isMounted()
    // false. A background conversion still running is not cancelled; its result is dropped in
    // _conversionFinished().
    _disposed = true;
    _showTimer.reset();
    _releaseTimer.reset();
    _trimTimer.reset();
    _flash->dispose();
    // The vibration player belongs to the home page, so it is stopped and not disposed as the
    // screen's own flash player is.
    if (vibrationPlaying())
        PlatformDispatcher::runDetached(vibrationPlayer()->stop());
}

} // namespace zavrin
