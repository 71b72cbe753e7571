/*
 * Holds the Morse pattern being keyed and applies the pad's edits to it. Changes pass through
 * _setPattern(), which signals only when the text really differs, so an edit without effect causes
 * no update in the view.
 */
#include "keyer_screen_state.h"

#include "core/keyer/morse_pattern_editing.h"
#include "core/text/unicode_text.h"

namespace zavrin {

bool KeyerScreenState::hasPattern() const
{
    return !text::withoutTrailingWhitespace(_pattern).isEmpty();
}

void KeyerScreenState::_setPattern(const QString &pattern)
{
    if (pattern == _pattern)
        return;
    _pattern = pattern;
    emit patternChanged();
}

// Anything but a single dot or dash is ignored without a signal.
void KeyerScreenState::addMark(const QString &mark)
{
    if (mark == u"." || mark == u"-")
        _setPattern(_pattern + mark);
}

// The gap function works on a copy; getting the same text back means no gap was added, which the
// caller learns from false.
bool KeyerScreenState::addLetterGap()
{
    const QString next = _appendMorseLetterGap(_pattern);
    if (next == _pattern)
        return false;
    _setPattern(next);
    return true;
}

bool KeyerScreenState::addWordGap()
{
    const QString next = _appendMorseWordGap(_pattern);
    if (next == _pattern)
        return false;
    _setPattern(next);
    return true;
}

void KeyerScreenState::backspace()
{
    if (!_pattern.isEmpty())
        _setPattern(_backspaceMorsePattern(_pattern));
}

void KeyerScreenState::pastePattern(const QString &pattern)
{
    _setPattern(pattern);
}

void KeyerScreenState::clear()
{
    _setPattern(QString());
}

} // namespace zavrin
