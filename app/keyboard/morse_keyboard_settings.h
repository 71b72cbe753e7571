#pragma once

#include <QString>

#include <array>
#include <cstddef>

namespace zavrin {

// How large the embedding screen shows the pattern; cycled in this order.
enum class MorseKeyboardTextSize { normal, large, extraLarge };

namespace detail {

// One large key whose press length decides the mark, separate dot and dash buttons, or two
// paddles driving an iambic keyer.
enum class ManualMorseInputMode { manualKey, dotDash, paddles };

// How the paddles' keyer ends a squeeze: mode A stops after the element in progress, mode B
// adds one more of the other element.
enum class PaddleKeyerMode { a, b };

// How the keyboard answers each mark.
enum class MorseFeedbackMode { audio, flash, vibration };

inline constexpr std::array<ManualMorseInputMode, 3> allManualMorseInputModes = {
    ManualMorseInputMode::manualKey, ManualMorseInputMode::dotDash, ManualMorseInputMode::paddles};
inline constexpr std::array<PaddleKeyerMode, 2> allPaddleKeyerModes = {PaddleKeyerMode::a, PaddleKeyerMode::b};
inline constexpr std::array<MorseFeedbackMode, 3> allMorseFeedbackModes = {
    MorseFeedbackMode::audio, MorseFeedbackMode::flash, MorseFeedbackMode::vibration};
inline constexpr std::array<MorseKeyboardTextSize, 3> allMorseKeyboardTextSizes = {
    MorseKeyboardTextSize::normal, MorseKeyboardTextSize::large, MorseKeyboardTextSize::extraLarge};

// The persisted names: each value's identifier exactly as written ("dotDash").
QString manualMorseInputModeName(ManualMorseInputMode mode);
QString morseFeedbackModeName(MorseFeedbackMode mode);
QString morseKeyboardTextSizeName(MorseKeyboardTextSize size);
QString paddleKeyerModeName(PaddleKeyerMode mode);

// The keyboard preferences every keyboard host shares. An immutable value.
class MorseKeyboardSettings {
public:
    constexpr MorseKeyboardSettings() = default;
    constexpr MorseKeyboardSettings(ManualMorseInputMode inputMode, MorseFeedbackMode feedbackMode, bool feedbackMuted,
                                    MorseKeyboardTextSize textSize, bool manualKeyGuideDismissed,
                                    PaddleKeyerMode paddleMode = PaddleKeyerMode::b)
        : _inputMode(inputMode)
        , _feedbackMode(feedbackMode)
        , _feedbackMuted(feedbackMuted)
        , _textSize(textSize)
        , _manualKeyGuideDismissed(manualKeyGuideDismissed)
        , _paddleMode(paddleMode)
    {
    }

    constexpr ManualMorseInputMode inputMode() const { return _inputMode; }
    constexpr MorseFeedbackMode feedbackMode() const { return _feedbackMode; }
    constexpr bool feedbackMuted() const { return _feedbackMuted; }
    constexpr MorseKeyboardTextSize textSize() const { return _textSize; }
    constexpr bool manualKeyGuideDismissed() const { return _manualKeyGuideDismissed; }
    constexpr PaddleKeyerMode paddleMode() const { return _paddleMode; }

    // The same settings with another feedback mode.
    constexpr MorseKeyboardSettings copyWith(MorseFeedbackMode feedbackMode) const
    {
        return {_inputMode, feedbackMode, _feedbackMuted, _textSize, _manualKeyGuideDismissed, _paddleMode};
    }

    friend constexpr bool operator==(const MorseKeyboardSettings &, const MorseKeyboardSettings &) = default;

private:
    ManualMorseInputMode _inputMode = ManualMorseInputMode::manualKey;
    MorseFeedbackMode _feedbackMode = MorseFeedbackMode::audio;
    bool _feedbackMuted = false;
    MorseKeyboardTextSize _textSize = MorseKeyboardTextSize::normal;
    bool _manualKeyGuideDismissed = false;
    PaddleKeyerMode _paddleMode = PaddleKeyerMode::b;
};

size_t qHash(const MorseKeyboardSettings &settings, size_t seed = 0) noexcept;

} // namespace detail

} // namespace zavrin
