#include "translator_screen_state.h"

#include "core/device/phone_torch_controller.h"
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_romanizer.h"
#include "core/morse/morse_tone_generator.h"
#include "core/morse/morse_vibration_player.h"
#include "core/morse/native_code_set_suggestion.h"
#include "engine/platform_dispatcher.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineF>
#include <QThreadPool>

#include <mutex>

namespace zavrin {

namespace {

QString withoutTrailingWhitespace(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// The romanizer builds its ICU and MeCab objects on first use, which would stall the first
// keystroke; build them on a worker thread as soon as a translator exists.
void warmUpRomanizerInBackground()
{
    static std::once_flag started;
    std::call_once(started, [] { QThreadPool::globalInstance()->start([] { MorseRomanizer::warmUp(); }); });
}

// Switches the torch off without touching the screen, which may already be gone.
QCoro::Task<> switchTorchOff(const PhoneTorchController *torch)
{
    try {
        co_await torch->disable();
    } catch (...) {
        // The torch controller has reported it; nothing else can be done.
    }
}

QCoro::Task<> stopVibrationPlayer(QPointer<MorseVibrationPlayer> player)
{
    if (player)
        co_await player->stop();
}

} // namespace

TranslatorScreenState::TranslatorScreenState(QObject *parent)
    : QObject(parent), _time(&TimeSource::system()), _torch(&CrashReportingPhoneTorchController::shared())
{
    warmUpRomanizerInBackground();
}

TranslatorScreenState::~TranslatorScreenState()
{
    dispose();
}

MorseAudioPlayer *TranslatorScreenState::_player() const
{
    return qobject_cast<MorseAudioPlayer *>(_playerObject.data());
}

MorseVibrationPlayer *TranslatorScreenState::_vibration() const
{
    return qobject_cast<MorseVibrationPlayer *>(_vibrationObject.data());
}

QObject *TranslatorScreenState::player() const
{
    return _playerObject.data();
}

void TranslatorScreenState::setPlayer(QObject *player)
{
    if (_playerObject == player)
        return;
    if (auto *old = _player())
        disconnect(old, nullptr, this, nullptr);
    _playerObject = player;
    if (auto *audio = _player())
        connect(audio, &MorseAudioPlayer::isPlayingChanged, this, &TranslatorScreenState::audioPlayingChanged);
    emit playerChanged();
    emit audioPlayingChanged();
}

QObject *TranslatorScreenState::vibrationPlayer() const
{
    return _vibrationObject.data();
}

void TranslatorScreenState::setVibrationPlayer(QObject *player)
{
    if (_vibrationObject == player)
        return;
    if (auto *old = _vibration())
        disconnect(old, nullptr, this, nullptr);
    _vibrationObject = player;
    if (auto *vibration = _vibration()) {
        connect(vibration, &MorseVibrationPlayer::isPlayingChanged, this,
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
    const auto *audio = _player();
    return audio && audio->isPlaying();
}

bool TranslatorScreenState::vibrationPlaying() const
{
    const auto *vibration = _vibration();
    return vibration && vibration->isPlaying();
}

void TranslatorScreenState::setIsActive(bool active)
{
    if (active == _isActive)
        return;
    _isActive = active;
    emit isActiveChanged();
    if (!active) {
        if (_textToMorse) {
            _textKeyboardWanted = _textFieldFocused;
            emit releaseTextFieldFocusRequested();
        }
        stopTorchFlash();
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
    _focusRequest = request;
    emit focusRequestChanged();
    if (_isActive && _textToMorse)
        emit focusTextFieldRequested();
}

void TranslatorScreenState::setMorseCodeSet(const QString &name)
{
    const MorseCodeSetId id = morseCodeSetIdByName(name).value_or(MorseCodeSetId::international);
    if (id == _morseCodeSet)
        return;
    _morseCodeSet = id;
    emit morseCodeSetChanged();
    _invalidate();
    emit pickerChanged();
}

QStringList TranslatorScreenState::pinnedMorseCodeSets() const
{
    QStringList names;
    for (MorseCodeSetId id : _pinned)
        names << morseCodeSetName(id);
    return names;
}

void TranslatorScreenState::setPinnedMorseCodeSets(const QStringList &names)
{
    QList<MorseCodeSetId> pinned;
    for (const QString &name : names) {
        if (const auto id = morseCodeSetIdByName(name); id && !pinned.contains(*id))
            pinned << *id;
    }
    if (pinned == _pinned)
        return;
    _pinned = pinned;
    emit pinnedMorseCodeSetsChanged();
}

void TranslatorScreenState::setInput(const QString &input)
{
    if (input == _input)
        return;
    _input = input;
    if (_textToMorse)
        _keptText = _input;
    else {
        _keptPattern = _input;
        if (!_programmaticChange)
            _patternEdited = true;
    }
    _invalidate();
    emit inputChanged();
    if (!_programmaticChange)
        stopVibration();
}

void TranslatorScreenState::_replaceInput(const QString &input)
{
    _programmaticChange = true;
    setInput(input);
    _programmaticChange = false;
}

void TranslatorScreenState::setTextFieldFocused(bool focused)
{
    if (focused == _textFieldFocused)
        return;
    _textFieldFocused = focused;
    if (!focused)
        _pendingOutsideTap.reset();
    emit textFieldFocusedChanged();
}

// Derived values ------------------------------------------------------------------------

const TranslatorScreenState::Derived &TranslatorScreenState::_derived() const
{
    if (!_cache) {
        Derived derived;
        if (_textToMorse) {
            const MorseTextEncoding encoding = MorseCodec().encodeText(_input, _morseCodeSet);
            derived.output = encoding.morse;
            if (encoding.sourceChanged && !encoding.sourceText.isEmpty())
                derived.morseSourceText = encoding.displaySourceText;
            if (_morseCodeSet == MorseCodeSetId::international)
                derived.detectedNativeSet = suggestNativeMorseCodeSet(_input);
        } else {
            derived.output = MorseCodec().morseToText(_input, _morseCodeSet);
        }
        _cache = std::move(derived);
    }
    return *_cache;
}

void TranslatorScreenState::_invalidate()
{
    _cache.reset();
    // Laying out the Morse of a long text takes longer than a frame, so while the user
    // types into one the output card follows once typing pauses.
    if (_input.size() > immediateOutputLength) {
        _publishTimer = _time->startTimer(longTextSettleDelay, [this] { _publishDerived(); });
        return;
    }
    // Typing fires one change per key; converting and announcing once per event-loop turn
    // keeps a burst of keys (or a paste followed by edits) from converting the text several
    // times before the next frame.
    if (_publishQueued)
        return;
    _publishQueued = true;
    QMetaObject::invokeMethod(this, &TranslatorScreenState::_publishDerived, Qt::QueuedConnection);
}

void TranslatorScreenState::_publishDerived()
{
    _publishQueued = false;
    _publishTimer.reset();
    if (_disposed)
        return;
    const Derived &derived = _derived();
    if (derived.output == _published.output && derived.morseSourceText == _published.morseSourceText
        && derived.detectedNativeSet == _published.detectedNativeSet) {
        return;
    }
    const bool recommendationChanged = derived.detectedNativeSet != _published.detectedNativeSet;
    _published = derived;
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
    return _textToMorse ? output() : _input;
}

bool TranslatorScreenState::hasOutput() const
{
    return !morseForPlayback().trimmed().isEmpty();
}

std::optional<MorseCodeSetId> TranslatorScreenState::nativeMorseRecommendation() const
{
    const auto detected = _derived().detectedNativeSet;
    if (detected && _dismissedRecommendations.contains(*detected))
        return std::nullopt;
    return detected;
}

QString TranslatorScreenState::recommendation() const
{
    const auto recommended = nativeMorseRecommendation();
    return recommended ? morseCodeSetName(*recommended) : QString();
}

QString TranslatorScreenState::codeSetNameKey(const QString &name)
{
    switch (morseCodeSetIdByName(name).value_or(MorseCodeSetId::international)) {
    case MorseCodeSetId::international:
        return QStringLiteral("internationalMorseSet");
    case MorseCodeSetId::japaneseWabun:
        return QStringLiteral("japaneseWabunSet");
    case MorseCodeSetId::cyrillic:
        return QStringLiteral("cyrillicMorseSet");
    case MorseCodeSetId::greek:
        return QStringLiteral("greekMorseSet");
    case MorseCodeSetId::hebrew:
        return QStringLiteral("hebrewMorseSet");
    case MorseCodeSetId::arabic:
        return QStringLiteral("arabicMorseSet");
    case MorseCodeSetId::vietnameseTelex:
        return QStringLiteral("vietnameseTelexMorseSet");
    case MorseCodeSetId::koreanSkats:
        return QStringLiteral("koreanSkatsSet");
    }
    return QStringLiteral("internationalMorseSet");
}

// Direction ------------------------------------------------------------------------------

QString TranslatorScreenState::_inputForDirectionChange()
{
    if (!_textToMorse) {
        // The text is never re-derived from the pattern: the user gets back what they typed.
        _keptPattern = _input;
        return _keptText;
    }
    _keptText = _input;
    if (_patternEdited && _memoText == _input && _memoCodeSet == _morseCodeSet)
        return _keptPattern; // the user's edits of the pattern survive a round trip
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
    const QString input = _inputForDirectionChange();
    if (_textToMorse) {
        _textKeyboardWanted = _textFieldFocused;
        emit releaseTextFieldFocusRequested();
    }
    stopTorchFlash();
    stopVibration();
    _textToMorse = textToMorse;
    _pendingOutsideTap.reset();
    emit textToMorseChanged();
    _replaceInput(input);
    _invalidate();
    emit directionChangeRequested(textToMorse);
    if (textToMorse && _textKeyboardWanted)
        emit focusTextFieldRequested();
}

// Keyboard and focus ---------------------------------------------------------------------

void TranslatorScreenState::_dismissKeyboard()
{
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
    if (_textToMorse && _textFieldFocused && !insideKeptArea)
        _pendingOutsideTap = PendingTap{pointId, position};
    else
        _pendingOutsideTap.reset();
}

void TranslatorScreenState::pointerMoved(int pointId, QPointF position)
{
    if (_pendingOutsideTap && _pendingOutsideTap->pointId == pointId
        && QLineF(_pendingOutsideTap->start, position).length() > outsideTapSlop) {
        _pendingOutsideTap.reset(); // the user is scrolling
    }
}

void TranslatorScreenState::pointerReleased(int pointId)
{
    if (!_pendingOutsideTap || _pendingOutsideTap->pointId != pointId)
        return;
    _pendingOutsideTap.reset();
    _dismissKeyboard();
}

void TranslatorScreenState::pointerCancelled(int pointId)
{
    if (_pendingOutsideTap && _pendingOutsideTap->pointId == pointId)
        _pendingOutsideTap.reset();
}

// Code-set picker ------------------------------------------------------------------------

void TranslatorScreenState::openPicker()
{
    _dismissKeyboard();
    _pickerPinned.clear();
    for (MorseCodeSetId id : _pinned) {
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
    if (const auto recommended = nativeMorseRecommendation())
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
    for (MorseCodeSetId id : allMorseCodeSets) {
        if (id != MorseCodeSetId::international && !shown.contains(id))
            hidden << id;
    }
    return hidden;
}

QVariantList TranslatorScreenState::pickerRows() const
{
    const auto recommended = nativeMorseRecommendation();
    QVariantList rows;
    for (MorseCodeSetId id : morseSetPickerOrder()) {
        const bool current = id == _morseCodeSet;
        rows << QVariantMap{
            {QStringLiteral("set"), morseCodeSetName(id)},
            {QStringLiteral("recommended"), recommended == id},
            {QStringLiteral("current"), current},
            {QStringLiteral("removable"),
             !current && id != MorseCodeSetId::international && _pickerPinned.contains(id)},
        };
    }
    return rows;
}

QStringList TranslatorScreenState::hiddenPickerSets() const
{
    QStringList names;
    for (MorseCodeSetId id : hiddenMorseSetPickerOrder())
        names << morseCodeSetName(id);
    return names;
}

void TranslatorScreenState::setPickerAddMode(bool addMode)
{
    if (addMode == _pickerAddMode)
        return;
    _pickerAddMode = addMode;
    emit pickerChanged();
}

void TranslatorScreenState::chooseMorseSet(const QString &name)
{
    const auto id = morseCodeSetIdByName(name);
    if (!_isMounted() || !id || *id == _morseCodeSet)
        return;
    if (*id == MorseCodeSetId::international) {
        // Going back from a recommended set means "no thanks" for this screen's lifetime.
        _dismissedRecommendations.insert(_morseCodeSet);
        emit outputChanged();
        emit pickerChanged();
    }
    emit morseCodeSetChangeRequested(morseCodeSetName(*id));
}

void TranslatorScreenState::removeFromPicker(const QString &name)
{
    const auto id = morseCodeSetIdByName(name);
    if (!id)
        return;
    emit unpinMorseCodeSetRequested(name);
    _pickerPinned.removeAll(*id);
    emit pickerChanged();
}

void TranslatorScreenState::addFromPicker(const QString &name)
{
    const auto id = morseCodeSetIdByName(name);
    if (!id)
        return;
    emit pinMorseCodeSetRequested(name);
    if (!_pickerPinned.contains(*id))
        _pickerPinned << *id;
    _pickerAddMode = false;
    emit pickerChanged();
}

// Output actions -------------------------------------------------------------------------

void TranslatorScreenState::clearInput()
{
    setInput(QString());
}

void TranslatorScreenState::copyOutput()
{
    const QString morse = output();
    if (morse.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(morse);
    emit snackBar(QStringLiteral("copied"));
}

void TranslatorScreenState::playMorse()
{
    PlatformDispatcher::runDetached(playMorseTask());
}

void TranslatorScreenState::stopAudio()
{
    if (auto *audio = _player())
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
        PlatformDispatcher::runDetached(stopVibrationPlayer(_vibration()));
}

QCoro::Task<> TranslatorScreenState::stopVibrationIfPlaying()
{
    QPointer<MorseVibrationPlayer> vibration = _vibration();
    if (vibration && vibration->isPlaying())
        co_await vibration->stop();
}

QCoro::Task<> TranslatorScreenState::playMorseTask()
{
    QPointer<TranslatorScreenState> self(this);
    co_await stopVibrationIfPlaying();
    if (!self || !_isMounted())
        co_return;
    QPointer<MorseAudioPlayer> audio = _player();
    if (!audio)
        co_return;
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
    const QString pattern = withoutTrailingWhitespace(morseForPlayback());
    QPointer<MorseVibrationPlayer> vibration = _vibration();
    if (pattern.isEmpty() || !vibration || vibration->isPlaying())
        co_return;
    QPointer<MorseAudioPlayer> audio = _player();
    if (audio && audio->isPlaying()) {
        co_await audio->stop();
        if (!self)
            co_return;
    }
    co_await stopTorchFlashTask();
    if (!self || !_isMounted() || !vibration)
        co_return;
    const MorseAudioSettings settings = _audioSettings;
    co_await vibration->playMorse(pattern, settings);
}

void TranslatorScreenState::_setTorchFlashActive(bool value)
{
    if (value == _flashActive)
        return;
    _flashActive = value;
    emit flashActiveChanged();
}

QCoro::Task<> TranslatorScreenState::stopTorchFlashTask()
{
    ++_flashRun;
    _setTorchFlashActive(false);
    co_await _disablePhoneTorch(true);
}

QCoro::Task<> TranslatorScreenState::_disablePhoneTorch(bool force)
{
    if (!_torchOn && !force)
        co_return;
    _torchOn = false;
    // A torch this screen never switched on is not ours to switch off; asking anyway would
    // report a failure on every deactivation where there is no torch plugin (the desktop).
    if (_torchEverEnabled)
        co_await switchTorchOff(_torch);
}

QCoro::Task<> TranslatorScreenState::_enablePhoneTorch(int run)
{
    QPointer<TranslatorScreenState> self(this);
    const auto runIsCurrent = [this, &self, run] { return self && _isMounted() && run == _flashRun && _flashActive; };
    if (!runIsCurrent())
        co_return;
    bool failed = false;
    _torchEverEnabled = true;
    try {
        co_await _torch->enable();
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        if (runIsCurrent()) {
            _setTorchFlashActive(false);
            emit snackBar(QStringLiteral("phoneFlashUnavailable"));
        }
        co_return;
    }
    if (!runIsCurrent()) {
        // Stopped while the torch was coming on: it must not stay on.
        co_await _disablePhoneTorch(true);
        co_return;
    }
    _torchOn = true;
}

QCoro::Task<> TranslatorScreenState::_flashSegments(int run, QString pattern)
{
    QPointer<TranslatorScreenState> self(this);
    const auto segments = MorseToneGenerator::buildSegments(pattern, _audioSettings);
    for (const MorsePlaybackSegment &segment : segments) {
        if (!self || !_isMounted() || run != _flashRun || !_flashActive)
            co_return;
        if (segment.isTone()) {
            co_await _enablePhoneTorch(run);
            if (!self || run != _flashRun || !_flashActive)
                co_return;
        } else if (_torchOn) {
            co_await _disablePhoneTorch(false);
            if (!self)
                co_return;
        }
        co_await _time->delay(segment.duration());
    }
}

QCoro::Task<> TranslatorScreenState::flashMorseTask()
{
    QPointer<TranslatorScreenState> self(this);
    const QString pattern = withoutTrailingWhitespace(morseForPlayback());
    if (pattern.isEmpty() || _flashActive)
        co_return;
    if (MorseToneGenerator::buildSegments(pattern, _audioSettings).isEmpty())
        co_return;

    // The platform is asked once per screen: a torch does not come and go.
    if (!_flashAvailable) {
        bool failed = false;
        bool available = false;
        try {
            available = co_await _torch->isAvailable();
        } catch (...) {
            failed = true;
        }
        if (!self || !_isMounted())
            co_return;
        if (failed) {
            emit snackBar(QStringLiteral("phoneFlashUnavailable"));
            co_return;
        }
        _flashAvailable = available;
    }
    if (!*_flashAvailable) {
        emit snackBar(QStringLiteral("noPhoneFlash"));
        co_return;
    }

    QPointer<MorseAudioPlayer> audio = _player();
    if (audio && audio->isPlaying()) {
        co_await audio->stop();
        if (!self || !_isMounted())
            co_return;
    }
    co_await stopVibrationIfPlaying();
    // A second press while the first was still waiting above must not start a second loop.
    if (!self || !_isMounted() || _flashActive)
        co_return;

    const int run = ++_flashRun;
    _setTorchFlashActive(true);
    std::exception_ptr error;
    try {
        co_await _flashSegments(run, pattern);
    } catch (...) {
        error = std::current_exception();
    }
    if (self && run == _flashRun) {
        _setTorchFlashActive(false);
        co_await _disablePhoneTorch(true);
    }
    if (error)
        std::rethrow_exception(error);
}

void TranslatorScreenState::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _publishTimer.reset();
    ++_flashRun;
    _flashActive = false;
    _torchOn = false;
    if (auto *vibration = _vibration())
        PlatformDispatcher::runDetached(stopVibrationPlayer(vibration));
    if (_torchEverEnabled)
        PlatformDispatcher::runDetached(switchTorchOff(_torch));
}

} // namespace zavrin
