#pragma once

#include <QString>
#include <QtGlobal>
#include <QStringView>
#include <QVariantMap>

#include <array>

namespace zavrin::detail {

// The hardware keys of the Morse keyboard, in the order their tooltips name them.
enum class MorseKeyboardShortcut {
    feedbackSound,     // 1 or keypad 1
    feedbackFlash,     // 2
    feedbackVibration, // 3
    feedbackOff,       // 4
    inputMode,         // M
    textSize,          // T
    manualKey,         // Space, manual key mode
    dot,               // period or keypad decimal point
    dash,              // minus or keypad minus
    letterGap,         // Space, dot/dash mode
    wordGap,           // Shift+Space (dot/dash mode), slash or keypad divide
    manualLetterGap,   // Shift+Space, manual key mode
    manualWordGap,     // slash or keypad divide, manual key mode
    backspace,         // Backspace or Delete
    clearAll,          // Ctrl (Cmd) with Backspace or Delete
    copy,              // Ctrl (Cmd) with C
    paste,             // Ctrl (Cmd) with V
    playStop,          // Ctrl (Cmd) with Enter or keypad Enter
    done,              // Escape
};

inline constexpr std::array<MorseKeyboardShortcut, 19> allMorseKeyboardShortcuts = {
    MorseKeyboardShortcut::feedbackSound, MorseKeyboardShortcut::feedbackFlash,
    MorseKeyboardShortcut::feedbackVibration, MorseKeyboardShortcut::feedbackOff,
    MorseKeyboardShortcut::inputMode, MorseKeyboardShortcut::textSize,
    MorseKeyboardShortcut::manualKey, MorseKeyboardShortcut::dot,
    MorseKeyboardShortcut::dash, MorseKeyboardShortcut::letterGap,
    MorseKeyboardShortcut::wordGap, MorseKeyboardShortcut::manualLetterGap,
    MorseKeyboardShortcut::manualWordGap, MorseKeyboardShortcut::backspace,
    MorseKeyboardShortcut::clearAll, MorseKeyboardShortcut::copy,
    MorseKeyboardShortcut::paste, MorseKeyboardShortcut::playStop,
    MorseKeyboardShortcut::done};

// The identifier as written ("playStop"), the key of shortcutLabels().
QString morseKeyboardShortcutName(MorseKeyboardShortcut shortcut);

// The label of the command modifier: "Cmd" on Apple platforms, "Ctrl" elsewhere.
QString commandModifierLabel();

// How a tooltip names the shortcut ("Ctrl+C", "Space", "Backspace/Delete").
QString morseKeyboardShortcutLabel(MorseKeyboardShortcut shortcut, QStringView modifier = commandModifierLabel());

// "Copy (Ctrl+C)".
QString tooltipWithShortcut(QStringView label, MorseKeyboardShortcut shortcut,
                            QStringView modifier = commandModifierLabel());

// Every shortcut's label by name, for the views.
QVariantMap morseKeyboardShortcutLabels(QStringView modifier = commandModifierLabel());

// The key a press means to the Morse keyboard's letter shortcuts (M and T). A Latin letter is
// itself; a letter of another script counts as M or T when it comes from that key's place on
// the keyboard (its XKB keycode, which X11 and Wayland report as the native scan code) or,
// where no scan code is known, when it is the letter the usual Cyrillic (ЙЦУКЕН), Greek,
// Hebrew or Arabic layout puts there. So the shortcuts work whichever layout is on. Every
// other key is passed through.
int morseKeyboardShortcutKey(int key, QStringView text, quint32 nativeScanCode);

} // namespace zavrin::detail
