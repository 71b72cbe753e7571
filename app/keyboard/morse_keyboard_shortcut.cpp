/*
 * Gives each keyboard shortcut a name for the views and a label for people, and works out which
 * letter key a press stands for. The tooltips and the label map are both built on
 * morseKeyboardShortcutLabel, which takes the modifier as text, so a caller can ask for another
 * platform's wording. morseKeyboardShortcutKey stands apart from the enumeration: it takes the raw
 * data of a press, and the window watcher calls it before passing the key to the host's state.
 */
#include "keyboard/morse_keyboard_shortcut.h"

namespace zavrin::detail {

QString morseKeyboardShortcutName(MorseKeyboardShortcut shortcut)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new shortcut. A new one also has to be added to allMorseKeyboardShortcuts, or it stays out
    // of the label map.
    switch (shortcut) {
    case MorseKeyboardShortcut::feedbackSound:
        return QStringLiteral("feedbackSound");
    case MorseKeyboardShortcut::feedbackFlash:
        return QStringLiteral("feedbackFlash");
    case MorseKeyboardShortcut::feedbackVibration:
        return QStringLiteral("feedbackVibration");
    case MorseKeyboardShortcut::feedbackOff:
        return QStringLiteral("feedbackOff");
    case MorseKeyboardShortcut::inputMode:
        return QStringLiteral("inputMode");
    case MorseKeyboardShortcut::textSize:
        return QStringLiteral("textSize");
    case MorseKeyboardShortcut::manualKey:
        return QStringLiteral("manualKey");
    case MorseKeyboardShortcut::dot:
        return QStringLiteral("dot");
    case MorseKeyboardShortcut::dash:
        return QStringLiteral("dash");
    case MorseKeyboardShortcut::letterGap:
        return QStringLiteral("letterGap");
    case MorseKeyboardShortcut::wordGap:
        return QStringLiteral("wordGap");
    case MorseKeyboardShortcut::manualLetterGap:
        return QStringLiteral("manualLetterGap");
    case MorseKeyboardShortcut::manualWordGap:
        return QStringLiteral("manualWordGap");
    case MorseKeyboardShortcut::backspace:
        return QStringLiteral("backspace");
    case MorseKeyboardShortcut::clearAll:
        return QStringLiteral("clearAll");
    case MorseKeyboardShortcut::copy:
        return QStringLiteral("copy");
    case MorseKeyboardShortcut::paste:
        return QStringLiteral("paste");
    case MorseKeyboardShortcut::playStop:
        return QStringLiteral("playStop");
    case MorseKeyboardShortcut::done:
        return QStringLiteral("done");
    }
    return {};
}

QString commandModifierLabel()
{
#if defined(Q_OS_MACOS) || defined(Q_OS_IOS)
    return QStringLiteral("Cmd");
#else
    return QStringLiteral("Ctrl");
#endif
}

QString morseKeyboardShortcutLabel(MorseKeyboardShortcut shortcut, QStringView modifier)
{
    switch (shortcut) {
    case MorseKeyboardShortcut::feedbackSound:
        return QStringLiteral("1");
    case MorseKeyboardShortcut::feedbackFlash:
        return QStringLiteral("2");
    case MorseKeyboardShortcut::feedbackVibration:
        return QStringLiteral("3");
    case MorseKeyboardShortcut::feedbackOff:
        return QStringLiteral("4");
    case MorseKeyboardShortcut::inputMode:
        return QStringLiteral("M");
    case MorseKeyboardShortcut::textSize:
        return QStringLiteral("T");
    // Both answer to Space because they belong to different input modes. Labels are therefore not
    // unique and cannot serve to find a shortcut.
    case MorseKeyboardShortcut::manualKey:
    case MorseKeyboardShortcut::letterGap:
        return QStringLiteral("Space");
    case MorseKeyboardShortcut::dot:
        return QStringLiteral(".");
    case MorseKeyboardShortcut::dash:
        return QStringLiteral("-");
    // In dot/dash mode both keys make a word gap. In manual key mode they part: Shift+Space is the
    // letter gap and the slash the word gap, as the next two cases show.
    case MorseKeyboardShortcut::wordGap:
        return QStringLiteral("Shift+Space, /");
    case MorseKeyboardShortcut::manualLetterGap:
        return QStringLiteral("Shift+Space");
    case MorseKeyboardShortcut::manualWordGap:
        return QStringLiteral("/");
    case MorseKeyboardShortcut::backspace:
        return QStringLiteral("Backspace/Delete");
    // The modifier matters from here to playStop and is ignored by the other labels. With "Cmd"
    // this gives "Cmd+Backspace/Delete".
    case MorseKeyboardShortcut::clearAll:
        return modifier.toString() + QStringLiteral("+Backspace/Delete");
    case MorseKeyboardShortcut::copy:
        return modifier.toString() + QStringLiteral("+C");
    case MorseKeyboardShortcut::paste:
        return modifier.toString() + QStringLiteral("+V");
    case MorseKeyboardShortcut::playStop:
        return modifier.toString() + QStringLiteral("+Enter");
    case MorseKeyboardShortcut::done:
        return QStringLiteral("Esc");
    }
    return {};
}

QString tooltipWithShortcut(QStringView label, MorseKeyboardShortcut shortcut, QStringView modifier)
{
    return label.toString() + QStringLiteral(" (") + morseKeyboardShortcutLabel(shortcut, modifier) + u')';
}

QVariantMap morseKeyboardShortcutLabels(QStringView modifier)
{
    QVariantMap labels;
    // The names are distinct, so no entry replaces another. The map sorts by name and does not
    // keep the enumeration's order.
    for (MorseKeyboardShortcut shortcut : allMorseKeyboardShortcuts)
        labels.insert(morseKeyboardShortcutName(shortcut), morseKeyboardShortcutLabel(shortcut, modifier));
    return labels;
}

// The key comes back unchanged for Latin A to Z, for text that is not exactly one UTF-16 unit
// (none at all, for instance) and for a character that is no letter. What remains is looked up by
// place or by letter: a Cyrillic ь with keycode 58 becomes Qt::Key_M, and so does the same letter
// with scan code 0.
int morseKeyboardShortcutKey(int key, QStringView text, quint32 nativeScanCode)
{
    // A Latin letter is what it says, wherever the layout puts it; only letters of other
    // scripts stand in for M and T (an AZERTY comma sits where QWERTY has M).
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || text.size() != 1 || !text.front().isLetter())
        return key;
    struct LetterKey {
        int key;
        quint32 scanCode;  // XKB keycode: the evdev code plus 8
        QStringView texts; // what the Cyrillic, Greek, Hebrew and Arabic layouts type there
    };
    // Cyrillic and Greek letters are listed in both cases because the text of a press follows
    // Shift and Caps Lock.
    static constexpr std::array<LetterKey, 2> letterKeys = {{
        {Qt::Key_M, 58, u"ьЬμΜצة"},
        {Qt::Key_T, 28, u"еЕτΤאف"},
    }};
    // The key's place decides; the letter only where no place is known (the same letter sits
    // elsewhere in other layouts of a script: Serbian has е where QWERTY has E).
    for (const LetterKey &letter : letterKeys) {
        // A known scan code settles the matter alone. A Serbian е typed where QWERTY has E arrives
        // as keycode 26 (evdev 18 plus 8), which is neither 58 nor 28, so it is not taken for T
        // although the letter is in T's list.
        if (nativeScanCode != 0 ? nativeScanCode == letter.scanCode : letter.texts.contains(text.front()))
            return letter.key;
    }
    return key;
}

} // namespace zavrin::detail
