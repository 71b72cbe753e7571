// The keyboard host's hardware keys. The first matching key decides; a text field that has
// the focus keeps its own keys, and only the active host with its panel shown takes any.

#include "keyboard/manual_morse_keyboard_host_state.h"

#include "core/device/haptic_feedback.h"

namespace zavrin {

using detail::KeyPhase;
using detail::ManualMorseInputMode;
using detail::MorseKeyFeedbackSelection;

bool ManualMorseKeyboardHostState::handleKeyEvent(int key, Qt::KeyboardModifiers modifiers, KeyPhase phase,
                                                  bool textInputFocused, std::optional<Microseconds> eventTime,
                                                  detail::KeySide side)
{
    if (!_started || _disposed)
        return false;
    // The paddles: left Ctrl or [ the dot, right Ctrl or ] the dash (USB paddle adapters type
    // the two Ctrl keys). Ctrl is taken only with the paddles chosen, and then only its
    // press and release: Ctrl+C and the other shortcuts still come as their own keys.
    if (key == Qt::Key_Control && side != detail::KeySide::unknown) {
        const bool taken = _handlePaddleKey(
            side == detail::KeySide::left ? IambicKeyer::Paddle::dot : IambicKeyer::Paddle::dash, phase,
            textInputFocused);
        if (phase != KeyPhase::repeat)
            _ctrlPaddleDown = taken && phase == KeyPhase::down;
        return taken;
    }
    // Another key with a Ctrl paddle held: the Ctrl was meant for a shortcut. The element it
    // started goes without a mark, and the shortcut works as in any other mode.
    if (_ctrlPaddleDown && key != Qt::Key_Control && (modifiers & Qt::ControlModifier)) {
        _ctrlPaddleDown = false;
        _stopPaddles();
    }
    if ((key == Qt::Key_BracketLeft || key == Qt::Key_BracketRight) && !(modifiers & Qt::ControlModifier))
        return _handlePaddleKey(key == Qt::Key_BracketLeft ? IambicKeyer::Paddle::dot : IambicKeyer::Paddle::dash,
                                phase, textInputFocused);
    // Cmd and Ctrl both count everywhere (Qt reports Cmd as Ctrl on macOS).
    const bool command = modifiers & (Qt::ControlModifier | Qt::MetaModifier);
    const bool alt = modifiers & Qt::AltModifier;
    const bool shift = modifiers & Qt::ShiftModifier;

    switch (key) {
    case Qt::Key_Space:
        // Space is the manual key when that is the chosen input, and a gap otherwise (Shift:
        // a word gap); with the manual key, Shift+Space is the letter gap that typed marks need.
        if (holdsKey(key) || (_settings.inputMode() == ManualMorseInputMode::manualKey && !shift))
            return _handleSpaceManualKey(phase, textInputFocused, eventTime);
        return _handleGapShortcut(shift && _settings.inputMode() != ManualMorseInputMode::manualKey, phase,
                                  textInputFocused);
    case Qt::Key_Period:
        return _handleMarkShortcut(QStringLiteral("."), phase, textInputFocused);
    case Qt::Key_Minus:
        return _handleMarkShortcut(QStringLiteral("-"), phase, textInputFocused);
    case Qt::Key_Slash:
        return _handleGapShortcut(true, phase, textInputFocused);
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return _handleEditingKey(command, phase, textInputFocused);
    default:
        break;
    }

    const bool panel = _panelTakesKeys(textInputFocused);
    const bool idle = !playing() && !_timing->isKeyDown();
    if (command && (key == Qt::Key_C || key == Qt::Key_V)) {
        if (!panel)
            return false;
        if (phase == KeyPhase::down) {
            if (key == Qt::Key_C && hasPattern() && idle) {
                _haptics->selectionClick();
                copyCurrentPattern();
            } else if (key == Qt::Key_V && _canInput && idle) {
                _haptics->selectionClick();
                pasteCurrentPattern();
            }
        }
        return true;
    }
    if (command && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // A screen that answers with the pattern takes Ctrl+Enter for its own, whether the
        // panel is up or not, so the answer needs no pointer.
        if (_commandEnterSubmits) {
            if (!_isActive || textInputFocused || _timing->isKeyDown())
                return false;
            if (phase == KeyPhase::down)
                emit submitRequested();
            return true;
        }
        if (!panel)
            return false;
        if (phase == KeyPhase::down) {
            if (playing()) {
                _haptics->selectionClick();
                stopAudio();
            } else if (hasPattern() && !_timing->isKeyDown()) {
                _haptics->selectionClick();
                playCurrentPattern();
            }
        }
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (!panel || _timing->isKeyDown())
            return false;
        if (phase == KeyPhase::down) {
            _haptics->selectionClick();
            hideKeyboard();
        }
        return true;
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_4 && !command && !alt && !shift) {
        if (!panel)
            return false;
        if (phase == KeyPhase::down && idle) {
            const auto selection = MorseKeyFeedbackSelection(key - Qt::Key_1);
            // Flash cannot be chosen while it is known to be missing or still being checked.
            if (selection == MorseKeyFeedbackSelection::flash && (!flashUsable() || _flashCheckRunning))
                return true;
            _haptics->selectionClick();
            selectKeyFeedback(int(selection));
        }
        return true;
    }
    if (key == Qt::Key_M && !command && !alt) {
        if (!panel)
            return false;
        if (phase == KeyPhase::down && _canInput && idle) {
            _haptics->selectionClick();
            toggleInputMode();
        }
        return true;
    }
    if (key == Qt::Key_T && !command && !alt) {
        if (!panel)
            return false;
        if (phase == KeyPhase::down && idle) {
            _haptics->selectionClick();
            cycleTextSize();
        }
        return true;
    }
    return false;
}

bool ManualMorseKeyboardHostState::holdsKey(int key) const
{
    if (key == Qt::Key_Control)
        return _paddleKeyer->isHeld(IambicKeyer::Paddle::dot) || _paddleKeyer->isHeld(IambicKeyer::Paddle::dash);
    if (key == Qt::Key_BracketLeft)
        return _paddleKeyer->isHeld(IambicKeyer::Paddle::dot);
    if (key == Qt::Key_BracketRight)
        return _paddleKeyer->isHeld(IambicKeyer::Paddle::dash);
    return key == Qt::Key_Space && (_spaceHeld || _spaceRelease);
}

bool ManualMorseKeyboardHostState::_panelTakesKeys(bool textInputFocused) const
{
    return _isActive && _keyboardVisible && !textInputFocused;
}

bool ManualMorseKeyboardHostState::_handleSpaceManualKey(KeyPhase phase, bool textInputFocused,
                                                         std::optional<Microseconds> eventTime)
{
    const bool takes = _panelTakesKeys(textInputFocused) && !dotDashMode();
    // A press Space started is always finished by Space, whatever changed meanwhile.
    if (!takes && !holdsKey(Qt::Key_Space))
        return false;
    switch (phase) {
    case KeyPhase::down:
        if (_spaceRelease) {
            // Released and pressed again at one instant: the window system repeating the
            // held key without saying so. The key stays down, and so does its tone.
            if (eventTime && *eventTime - _spaceRelease->at <= autoRepeatStampWindow) {
                _spaceRelease.reset();
                _spaceHeld = true;
                if (_manualKeyUsesAudio() && _sidetone) {
                    _sidetoneActive = true;
                    _sidetoneHeld = true;
                    _runKeyedToneCall(_sidetone->press(_audioSettings));
                }
                break;
            }
            _finishSpaceRelease();
        }
        if (!_spaceHeld && takes && _canStartKey() && _startManualKey(eventTime))
            _spaceHeld = true;
        break;
    case KeyPhase::repeat:
        // Holding Space repeats its events; the key stays down.
        break;
    case KeyPhase::up:
        if (!_spaceHeld)
            break;
        _spaceHeld = false;
        if (!eventTime) {
            _finishManualKey(std::nullopt);
            break;
        }
        // The tone ends with the key; the mark waits a moment for a press that would make
        // this release half of an auto-repeat. Its time is the release's own all the same.
        _releaseSidetone();
        _spaceRelease = SpaceRelease{*eventTime, _time->startTimer(spaceReleaseSettleDelay, [this] {
                                         _finishSpaceRelease();
                                     })};
        break;
    }
    return true;
}

bool ManualMorseKeyboardHostState::_handleMarkShortcut(const QString &mark, KeyPhase phase, bool textInputFocused)
{
    // Typed marks work whichever input is chosen: a keyboard user types what they read.
    if (!_panelTakesKeys(textInputFocused))
        return false;
    if (phase == KeyPhase::down && _canStartKey())
        addDirectMark(mark);
    return true;
}

bool ManualMorseKeyboardHostState::_handleGapShortcut(bool word, KeyPhase phase, bool textInputFocused)
{
    if (!_panelTakesKeys(textInputFocused))
        return false;
    if (phase == KeyPhase::down && _canStartKey()) {
        _haptics->selectionClick();
        if (word)
            emit wordGap();
        else
            emit letterGap();
    }
    return true;
}

bool ManualMorseKeyboardHostState::_handleEditingKey(bool command, KeyPhase phase, bool textInputFocused)
{
    if (!_panelTakesKeys(textInputFocused))
        return false;
    if (phase == KeyPhase::up || !_canInput || !hasPattern() || playing() || _timing->isKeyDown())
        return true;
    if (command) {
        // Clearing never repeats.
        if (phase == KeyPhase::down) {
            _haptics->selectionClick();
            emit clear();
        }
        return true;
    }
    if (phase == KeyPhase::down)
        _haptics->selectionClick();
    emit backspace();
    return true;
}

} // namespace zavrin
