// The keyboard host's keying record and paddles: every mark and gap keyed goes into the
// record and the adaptive reader, timed by the input events (or, for the paddles, by the
// keyer's own clock); the paddles drive an iambic keyer whose elements key the pattern as the
// manual key does.

#include "keyboard/manual_morse_keyboard_host_state.h"


namespace zavrin {

using detail::KeySide;
using detail::ManualMorseInputMode;
using detail::PaddleKeyerMode;

namespace {

Microseconds fromMs(double ms)
{
    return Microseconds(qint64(ms * 1000.0));
}

// The keyer's own space between elements is one unit: a pause of another unit is a letter
// gap, of four more a word gap.
constexpr int paddleLetterGapUnits = 2;
constexpr int paddleWordGapUnits = 5;

} // namespace

detail::KeySide detail::controlKeySide(quint32 nativeScanCode, quint32 nativeVirtualKey)
{
    // X keysyms Control_L and Control_R.
    if (nativeVirtualKey == 0xffe3)
        return KeySide::left;
    if (nativeVirtualKey == 0xffe4)
        return KeySide::right;
    // X keycodes of the two keys on a PC keyboard.
    if (nativeScanCode == 37)
        return KeySide::left;
    if (nativeScanCode == 105)
        return KeySide::right;
    return KeySide::unknown;
}

void ManualMorseKeyboardHostState::setAdaptiveReading(bool adaptive)
{
    if (_adaptiveReading == adaptive)
        return;
    _adaptiveReading = adaptive;
    emit adaptiveReadingChanged();
}

AdaptiveKeyingReader ManualMorseKeyboardHostState::keyingReading() const
{
    AdaptiveKeyingReader reading = _keyingReader;
    reading.finish();
    return reading;
}

void ManualMorseKeyboardHostState::resetKeying()
{
    _keyingRecord.clear();
    _keyingReader = AdaptiveKeyingReader(_audioSettings.wpm());
    _keyedMarkCount = 0;
    _keyingPress.reset();
    _keyingLastUp.reset();
    emit keyingChanged();
}

ManualKeyThresholds ManualMorseKeyboardHostState::_keyLines() const
{
    const Microseconds unit = _audioSettings.timing().unit;
    if (paddleMode())
        return {2 * unit, paddleLetterGapUnits * unit, paddleWordGapUnits * unit};
    if (!_adaptiveReading)
        return ManualKeyThresholds::ofUnit(unit);
    const double dot = _keyingReader.dotMs();
    return {fromMs(_keyingReader.dashThresholdMs()), fromMs(AdaptiveKeyingReader::elementLetterLine * dot),
            fromMs(AdaptiveKeyingReader::letterWordLine * dot)};
}

// Keying record ---------------------------------------------------------------------------

void ManualMorseKeyboardHostState::_addKeyed(KeyedElement element)
{
    _keyingRecord.append(element);
    _keyingReader.add(element);
    if (element.isMark())
        ++_keyedMarkCount;
    emit keyingChanged();
}

void ManualMorseKeyboardHostState::_recordKeyDown(Microseconds at)
{
    // The pause before and the mark go in together once the key is up: a press given up
    // leaves no trace.
    if (!_keyingPress)
        _keyingPress = at;
}

void ManualMorseKeyboardHostState::_recordKeyUp(Microseconds at)
{
    const std::optional<Microseconds> pressed = std::exchange(_keyingPress, std::nullopt);
    if (!pressed)
        return;
    if (_keyingLastUp)
        _addKeyed({KeyedElement::Kind::gap, std::max(Microseconds(0), *pressed - *_keyingLastUp)});
    _addKeyed({KeyedElement::Kind::mark, std::max(Microseconds(0), at - *pressed)});
    _keyingLastUp = at;
}

void ManualMorseKeyboardHostState::_recordKeyCancelled()
{
    _keyingPress.reset();
}

void ManualMorseKeyboardHostState::_recordDirectMark(const QString &mark, Microseconds at)
{
    // A button's mark has the length it sounds; the pause before it is the learner's, but at
    // least a unit, since a tap during the last mark's sound still follows it.
    const Microseconds length = _markDuration(mark);
    if (length <= Microseconds(0) || _keyingPress)
        return;
    Microseconds start = at;
    if (_keyingLastUp)
        start = std::max(at, *_keyingLastUp + _unit());
    _recordKeyDown(start);
    _recordKeyUp(start + length);
}

// Paddles ---------------------------------------------------------------------------------

void ManualMorseKeyboardHostState::_createPaddleKeyer()
{
    if (_paddleKeyer)
        _paddleKeyer->stop();
    _paddleKeyer = std::make_unique<IambicKeyer>(*_time);
    connect(_paddleKeyer.get(), &IambicKeyer::elementStarted, this,
            [this](IambicKeyer::Paddle element, Microseconds at) { _paddleElementStarted(element, at); });
    connect(_paddleKeyer.get(), &IambicKeyer::elementFinished, this,
            [this](IambicKeyer::Paddle, Microseconds at) { _finishManualKey(at); });
}

void ManualMorseKeyboardHostState::_stopPaddles()
{
    // The element being sent is cut off without a mark (half a dash is no dot), its tone
    // with it; nothing more follows.
    if (!_paddleKeyer)
        return;
    if (std::exchange(_paddleMarkOn, false))
        _cancelManualKey();
    _paddleKeyer->stop();
}

void ManualMorseKeyboardHostState::_paddleElementStarted(IambicKeyer::Paddle, Microseconds at)
{
    if (_disposed || !paddleMode() || !_canInput || playing() || !_isActive) {
        // Stopped on the next turn: the keyer is in the middle of starting this element.
        QMetaObject::invokeMethod(this, [this] { _stopPaddles(); }, Qt::QueuedConnection);
        return;
    }
    if (!_timing->press(_keyLines(), at))
        return;
    _recordKeyDown(at);
    _paddleMarkOn = true;
    _setKeyboardVisible(true);
    emit keyStateChanged();
    if (_manualKeyUsesAudio() && _sidetone) {
        _sidetoneActive = true;
        _sidetoneHeld = true;
        _runKeyedToneCall(_sidetone->press(_audioSettings));
    }
}

void ManualMorseKeyboardHostState::paddlePressed(int paddle)
{
    if (_started && !_disposed)
        _handlePaddleKey(paddle == 0 ? IambicKeyer::Paddle::dot : IambicKeyer::Paddle::dash, detail::KeyPhase::down,
                         false);
}

void ManualMorseKeyboardHostState::paddleReleased(int paddle)
{
    if (_started && !_disposed)
        _handlePaddleKey(paddle == 0 ? IambicKeyer::Paddle::dot : IambicKeyer::Paddle::dash, detail::KeyPhase::up,
                         false);
}

bool ManualMorseKeyboardHostState::_handlePaddleKey(IambicKeyer::Paddle paddle, detail::KeyPhase phase,
                                                    bool textInputFocused)
{
    const bool held = _paddleKeyer->isHeld(paddle);
    // A paddle pressed is always let go, whatever changed meanwhile.
    if (!held && (!paddleMode() || !_panelTakesKeys(textInputFocused)))
        return false;
    switch (phase) {
    case detail::KeyPhase::down:
        if (held || !_canInput || playing())
            break;
        // The press that opens the guide keys nothing.
        if (_maybeShowManualKeyGuide())
            break;
        _paddleKeyer->setMode(_settings.paddleMode() == PaddleKeyerMode::a ? IambicKeyer::Mode::a
                                                                           : IambicKeyer::Mode::b);
        _paddleKeyer->setUnit(_audioSettings.timing().unit);
        _paddleKeyer->press(paddle);
        break;
    case detail::KeyPhase::repeat:
        break;
    case detail::KeyPhase::up:
        _paddleKeyer->release(paddle);
        break;
    }
    return true;
}

} // namespace zavrin
