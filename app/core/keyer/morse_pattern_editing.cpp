/*
 * Edits a Morse pattern held as text: appends gaps, deletes backwards and takes in pasted content.
 * Gaps are runs of spaces, one between letters and three between words, so the functions look at
 * the end of the pattern to avoid piling gaps up. Clipboard text is first tried as Morse and only
 * then encoded from plain text.
 */
#include "morse_pattern_editing.h"

#include "core/morse/morse_codec.h"
#include "core/text/unicode_text.h"

namespace zavrin {

namespace {

const QString kLetterGap = QStringLiteral(" ");
const QString kWordGap = QStringLiteral("   ");

// Without the trailing U+0020 spaces; other whitespace stays.
QStringView withoutTrailingSpaces(QStringView s)
{
    qsizetype end = s.size();
    while (end > 0 && s[end - 1] == u' ')
        --end;
    return s.first(end);
}

// Without the trailing whitespace of any kind.
QStringView withoutTrailingWhitespace(QStringView s)
{
    qsizetype end = s.size();
    while (end > 0) {
        qsizetype start = end - 1;
        // Steps back over a whole surrogate pair, so that the whitespace test sees a full code
        // point and the cut never splits one.
        if (start > 0 && s[start].isLowSurrogate() && s[start - 1].isHighSurrogate())
            --start;
        qsizetype i = start;
        if (!text::isWhitespace(text::nextCodePoint(s, i)))
            break;
        end = start;
    }
    return s.first(end);
}

bool isOnlyMarks(QStringView piece)
{
    if (piece.isEmpty())
        return false;
    for (QChar c : piece) {
        if (c != u'.' && c != u'-')
            return false;
    }
    return true;
}

} // namespace

QString _appendMorseLetterGap(const QString &pattern)
{
    // A pattern that already ends in a space is left as it is, so repeated letter gaps cannot grow
    // into a word gap; nor does a gap start an empty pattern.
    if (withoutTrailingSpaces(pattern).isEmpty() || pattern.endsWith(u' '))
        return pattern;
    return pattern + kLetterGap;
}

QString _appendMorseWordGap(const QString &pattern)
{
    // An existing gap is removed first: \".- \" ends up with three spaces, not four, and a second
    // word gap changes nothing.
    const QStringView letters = withoutTrailingWhitespace(pattern);
    if (letters.isEmpty())
        return pattern;
    return letters.toString() + kWordGap;
}

QString _backspaceMorsePattern(const QString &pattern)
{
    // A word gap goes in one step; a letter gap is a single space and falls to the one-character
    // case below.
    if (pattern.endsWith(kWordGap))
        return pattern.chopped(kWordGap.size());
    if (pattern.isEmpty())
        return pattern;
    // One code point, so that a stray character outside the basic plane goes whole.
    const qsizetype last = pattern.size() - 1;
    const bool pair = last > 0 && pattern[last].isLowSurrogate() && pattern[last - 1].isHighSurrogate();
    return pattern.chopped(pair ? 2 : 1);
}

std::optional<QString> _morseFromClipboardText(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QStringView trimmed = text::trimmed(*text);
    if (trimmed.isEmpty())
        return std::nullopt;
    // Morse comes first, so a clipboard holding just \"...\" or \"-\" is taken as marks, not
    // encoded as punctuation.
    if (std::optional<QString> morse = _normalizeClipboardMorse(trimmed))
        return morse;
    // Plain text pastes as International Morse, whatever set the screen shows, and only
    // when every symbol has a code.
    QString encoded = MorseCodec().textToMorse(trimmed);
    if (!encoded.isEmpty() && !encoded.contains(u'?'))
        return encoded;
    return std::nullopt;
}

std::optional<QString> _normalizeClipboardMorse(QStringView text)
{
    QString normalized = MorseCodec::normalizeMorseSpacing(text);
    if (normalized.isEmpty())
        return std::nullopt;
    // The three spaces of a word gap would split into empty pieces, which isOnlyMarks() rejects,
    // so they are skipped.
    for (QStringView piece : QStringView(normalized).split(u' ', Qt::SkipEmptyParts)) {
        if (!isOnlyMarks(piece))
            return std::nullopt;
    }
    return normalized;
}

QString _appendMorsePattern(const QString &current, QStringView pasted)
{
    // Any gap at the end of the current pattern is replaced by one letter gap: \".-\" with three
    // spaces after it, joined with \"-...\", gives \".- -...\".
    const QStringView kept = withoutTrailingSpaces(current);
    const QString added = MorseCodec::normalizeMorseSpacing(pasted);
    // With no marks before it, the pasted part gets no leading gap.
    if (kept.isEmpty())
        return added;
    if (added.isEmpty())
        return kept.toString();
    return kept.toString() + kLetterGap + added;
}

} // namespace zavrin
