// The manual keyboard's pattern editing over any clipboard text and any sequence of key
// presses: never crashes, and the pattern it builds always keeps the keyboard's spacing
// (marks and spaces only, no gap at the start, gaps of one or three spaces).
#include "fuzz_input.h"

#include "core/keyer/morse_pattern_editing.h"

#include <QList>

using namespace zavrin;
using zavrin::fuzz::FuzzInput;

namespace {

bool onlyMarks(QStringView morse)
{
    for (const QChar c : morse) {
        if (c != u'.' && c != u'-')
            return false;
    }
    return true;
}

// What the keyboard's own edits and pastes may leave: marks, then gaps of one or three
// spaces between them; a gap at the end is allowed (the user just typed one).
bool keepsSpacing(QStringView pattern)
{
    if (pattern.startsWith(u' '))
        return false;
    qsizetype run = 0;
    for (const QChar c : pattern) {
        if (c == u' ') {
            ++run;
            continue;
        }
        if (c != u'.' && c != u'-')
            return false;
        if (run != 0 && run != 1 && run != 3)
            return false;
        run = 0;
    }
    return run == 0 || run == 1 || run == 3;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const QByteArrayView keys = input.field();
    const QString clipboard = input.restAsText();

    // A paste: Morse as it was given, or the text's International Morse, or nothing.
    const std::optional<QString> pasted = _morseFromClipboardText(clipboard);
    if (pasted) {
        FUZZ_CHECK(!pasted->isEmpty(), clipboard);
        FUZZ_CHECK(keepsSpacing(*pasted) && !pasted->endsWith(u' '), clipboard);
        FUZZ_CHECK(_normalizeClipboardMorse(*pasted) == pasted, clipboard);
    }
    if (const std::optional<QString> morse = _normalizeClipboardMorse(clipboard)) {
        for (QStringView piece : QStringView(*morse).split(u' ', Qt::SkipEmptyParts))
            FUZZ_CHECK(onlyMarks(piece), clipboard);
    }

    // Key presses, one byte each, with the paste among them.
    QString pattern;
    for (const char key : keys) {
        switch (std::uint8_t(key) % 6) {
        case 0: pattern += u'.'; break;
        case 1: pattern += u'-'; break;
        case 2: pattern = _appendMorseLetterGap(pattern); break;
        case 3: pattern = _appendMorseWordGap(pattern); break;
        case 4:
            if (!pattern.isEmpty())
                pattern = _backspaceMorsePattern(pattern);
            break;
        default:
            if (pasted)
                pattern = _appendMorsePattern(pattern, *pasted);
            break;
        }
        FUZZ_CHECK(keepsSpacing(pattern), clipboard + QStringLiteral(" after keys ") + QString::fromLatin1(keys.toByteArray().toHex()));
    }
    return 0;
}
