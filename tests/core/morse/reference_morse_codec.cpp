// The codec as it was before its single-pass rewrite, for the differential test: every input
// must give the same results through both. It has changed since only where the codec's results
// have (one "?" per user-perceived character, decoded text composed). Romanization goes through
// the whole pipeline, without the split into plain and romanized pieces.
#include "reference_morse_codec.h"

#include "core/morse/latin_accent_stripper.h"
#include "core/morse/morse_code_tables.h"
#include "core/morse/morse_romanizer.h"
#include "core/morse/native_script_folding.h"
#include "core/morse/platform_transliterator.h"
#include "core/text/grapheme_boundaries.h"
#include "core/text/unicode_text.h"

#include <optional>

namespace zavrin::reference {


namespace {

using text::isWhitespace;

// The walk shared by every normalization: applies fold to each non-whitespace code point
// and collapses whitespace. Leading and trailing whitespace disappear and each inner run
// becomes one space; a character that folds to nothing still ends a run.
template <typename Fold>
QString collapsingWalk(QStringView input, Fold &&fold)
{
    QString result;
    result.reserve(input.size());
    // The space is written only when another character follows, which drops trailing whitespace.
    // Leading whitespace is dropped because the flag stays false while the result is empty. " a \t
    // b " gives "a b".
    bool pendingSpace = false;
    text::forEachCodePoint(input, [&](char32_t c) {
        if (isWhitespace(c)) {
            pendingSpace = !result.isEmpty();
            return;
        }
        // The space goes out before the fold runs. If a character between two spaces folds to
        // nothing, both spaces remain in the result; sourceTextToMorse() treats such a run as one
        // word break.
        if (pendingSpace)
            result.append(u' ');
        fold(c, result);
        pendingSpace = false;
    });
    return result;
}

void appendUpper(QString &out, char32_t c)
{
    // ASCII is converted directly, since 'a' to 'z' lie 32 above their capitals. Only other
    // characters need the Unicode conversion.
    if (c < 0x80) {
        out.append(QChar(char16_t(c >= 'a' && c <= 'z' ? c - 32 : c)));
        return;
    }
    out.append(text::toUpper(c));
}

// The codec's own overrides are looked up first and win over the general accent stripping. The
// result keeps its case; callers that need capitals convert it themselves.
QString latinFold(char32_t c)
{
    const auto &overrides = MorseCodec::latinFoldOverrides();
    if (const auto it = overrides.constFind(c); it != overrides.constEnd())
        return *it;
    return stripLatinAccents(c);
}

void appendInternationalFold(char32_t c, QString &out)
{
    if (c < 0x80) {
        appendUpper(out, c);
        return;
    }
    // Folds first and converts to upper case afterwards, so that whatever letters the fold yields
    // become capitals too.
    out.append(latinFold(c).toUpper());
}

using CharacterFold = QString (*)(QStringView);

// Returns null for the two sets that use the Latin fold. normalizeText() calls the result without
// a null check, so it has to deal with those two sets before it gets here.
CharacterFold nativeFoldFor(MorseCodeSetId set)
{
    switch (set) {
    case MorseCodeSetId::japaneseWabun: return foldWabunMorseCharacter;
    case MorseCodeSetId::cyrillic: return foldCyrillicMorseCharacter;
    case MorseCodeSetId::greek: return foldGreekMorseCharacter;
    case MorseCodeSetId::hebrew: return foldHebrewMorseCharacter;
    case MorseCodeSetId::arabic: return foldArabicMorseCharacter;
    case MorseCodeSetId::koreanSkats: return foldKoreanSkatsMorseCharacter;
    case MorseCodeSetId::international:
    case MorseCodeSetId::vietnameseTelex: return nullptr;
    }
    return nullptr;
}

QString normalizeText(QStringView text, MorseCodeSetId set)
{
    // Both Latin-based sets first rewrite the text as a whole, by romanizing or by Telex spelling,
    // and then share one fold. The rewriting cannot be done inside the walk, which sees one code
    // point at a time.
    if (set == MorseCodeSetId::international || set == MorseCodeSetId::vietnameseTelex) {
        const QString rewritten = set == MorseCodeSetId::international ? MorseRomanizer::romanize(text, PlatformTransliterator::system())
                                                                       : vietnameseTelexMorseSource(text);
        return collapsingWalk(rewritten, appendInternationalFold);
    }
    const CharacterFold fold = nativeFoldFor(set);
    return collapsingWalk(text, [fold](char32_t c, QString &out) { out.append(fold(text::fromCodePoint(c))); });
}

// Writes one space between symbols and three between words: with the usual codes, "SOS E" gives
// "... --- ...   .". The separator is written before a symbol, not after it, so the result never
// ends in a gap.
QString sourceTextToMorse(QStringView sourceText, MorseCodeSetId set)
{
    const MorseTable &table = forwardTableForCodeSet(set);
    QString morse;
    morse.reserve(sourceText.size() * 4);
    text::GraphemeBoundaries characters(sourceText);
    bool wordHasSymbols = false;
    bool lastWasUnknown = false;
    qsizetype i = 0;
    while (i < sourceText.size()) {
        // nextCodePoint() moves i forward, so the start of this character has to be remembered for
        // the boundary check below.
        const qsizetype at = i;
        const char32_t c = text::nextCodePoint(sourceText, i);
        if (isWhitespace(c)) {
            // Whitespace only ends the word; the three spaces are added when the next symbol
            // comes. Clearing the second flag lets an unknown character in the next word have its
            // own "?".
            wordHasSymbols = false;
            lastWasUnknown = false;
            continue;
        }
        const QString *pattern = table.patternFor(c);
        // One "?" for each character the user sees, however many code points make it.
        if (!pattern && lastWasUnknown && !characters.isBoundary(at))
            continue;
        if (wordHasSymbols)
            morse.append(u' ');
        else if (!morse.isEmpty())
            morse.append(QStringLiteral("   "));
        if (pattern)
            morse.append(*pattern);
        else
            morse.append(u'?');
        wordHasSymbols = true;
        lastWasUnknown = !pattern;
    }
    return morse;
}

// Changes only case and spacing. encodeText() compares the source text with this form, so
// "sourceChanged" is not set by capital letters or extra spaces alone.
QString normalizeInputForSourceComparison(QStringView text)
{
    return collapsingWalk(text, [](char32_t c, QString &out) { appendUpper(out, c); });
}

// The same fold as for encoding but without the upper case, so the user's own capitals can be
// shown.
QString normalizeInternationalDisplayText(QStringView text)
{
    return collapsingWalk(text, [](char32_t c, QString &out) {
        if (c < 0x80)
            text::appendCodePoint(out, c);
        else
            out.append(latinFold(c));
    });
}

// Digits, punctuation and letters of scripts without case have equal upper and lower forms and so
// count as having no case.
bool hasCase(char32_t c)
{
    return text::toUpper(c) != text::toLower(c);
}

bool isLatinSourceInput(QStringView input)
{
    bool hasLatinLetter = false;
    qsizetype i = 0;
    while (i < input.size()) {
        const char32_t c = text::nextCodePoint(input, i);
        if (text::isLatinLetter(c)) {
            hasLatinLetter = true;
            continue;
        }
        // Besides Latin letters this admits the ASCII characters around the letter ranges,
        // combining diacritical marks (U+0300 to U+036F) and general punctuation (U+2000 to
        // U+206F). Any other code point rejects the whole input. Input without a letter, such as
        // "123", is rejected at the end.
        const bool allowed = c <= 0x40 || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E)
            || (c >= 0x300 && c <= 0x36F) || (c >= 0x2000 && c <= 0x206F);
        if (!allowed)
            return false;
    }
    return hasLatinLetter;
}

QString capitalizeSourceWord(QStringView word)
{
    if (word.isEmpty())
        return {};
    return word.left(1).toString().toUpper() + word.mid(1).toString().toLower();
}

// Carries the casing of an input word over to the source word, judged by cased characters alone.
// "ABC" gives all capitals, "abc" all small letters and "Abc" one leading capital. Mixed forms
// such as "aBc", and words without cased characters, leave the source word as it is.
QString applyWordCasing(QStringView sourceWord, QStringView inputWord)
{
    int cased = 0;
    int upper = 0;
    bool firstIsUpper = false;
    text::forEachCodePoint(inputWord, [&](char32_t c) {
        if (!hasCase(c))
            return;
        const bool isUpper = text::fromCodePoint(c) == text::toUpper(c);
        if (cased == 0)
            firstIsUpper = isUpper;
        ++cased;
        upper += isUpper ? 1 : 0;
    });
    if (cased == 0)
        return sourceWord.toString();
    // Must come before the check for a single leading capital. A one-letter word such as "A" meets
    // both conditions, and this order turns a longer source word for it into all capitals.
    if (upper == cased)
        return sourceWord.toString().toUpper();
    if (upper == 0)
        return sourceWord.toString().toLower();
    if (firstIsUpper && upper == 1)
        return capitalizeSourceWord(sourceWord);
    return sourceWord.toString();
}

std::optional<QString> caseSourceTextLikeLatinInput(QStringView input, QStringView sourceText)
{
    if (!isLatinSourceInput(input))
        return std::nullopt;
    const QList<QStringView> inputWords = text::splitWords(text::trimmed(input));
    const QList<QStringView> sourceWords = text::splitWords(text::trimmed(sourceText));
    // Words are paired by position, so the casing can only be carried over when both texts have
    // the same number of words. Otherwise the callers fall back to the unchanged source text.
    if (inputWords.size() != sourceWords.size())
        return std::nullopt;
    QString out;
    out.reserve(sourceText.size());
    for (qsizetype i = 0; i < sourceWords.size(); ++i) {
        if (i > 0)
            out.append(u' ');
        out.append(applyWordCasing(sourceWords[i], inputWords[i]));
    }
    return out;
}

QString displaySourceText(QStringView input, const QString &sourceText, MorseCodeSetId set)
{
    if (set == MorseCodeSetId::vietnameseTelex)
        return caseSourceTextLikeLatinInput(input, sourceText).value_or(sourceText);
    if (set != MorseCodeSetId::international)
        return sourceText;
    const QString display = normalizeInternationalDisplayText(input);
    // If the folded input differs from the source text only in case, it is shown with the user's
    // casing: "Hello  World" is shown as "Hello World" when the source text is "HELLO WORLD". If
    // the rewriting changed the letters, only the casing is carried over, word by word.
    if (display.toUpper() == sourceText)
        return display;
    return caseSourceTextLikeLatinInput(input, sourceText).value_or(sourceText);
}

// Walks an input pattern text and calls onToken(value, isWordGap) for each token, with the
// values as views into the look-alike-normalized text that the caller keeps alive.
template <typename Emit>
void tokenize(const QString &normalized, Emit &&onToken)
{
    // The flags let a gap through only between two tokens. `empty` blocks gaps before the first
    // token, and `endsWithGap` blocks a second gap after one already noted.
    bool empty = true;
    bool endsWithGap = false;
    bool pendingGap = false; // a gap is only emitted once a symbol follows it
    qsizetype bufferStart = -1;

    // Without an open token this does nothing, so it may be called at every separator. A waiting
    // gap is passed on just before the token that follows it.
    const auto flushToken = [&](qsizetype end) {
        if (bufferStart < 0)
            return;
        if (pendingGap) {
            onToken(QStringView(), true);
            pendingGap = false;
        }
        onToken(QStringView(normalized).mid(bufferStart, end - bufferStart), false);
        bufferStart = -1;
        empty = false;
        endsWithGap = false;
    };
    const auto appendWordGap = [&] {
        if (empty || endsWithGap)
            return;
        pendingGap = true;
        endsWithGap = true;
    };

    const qsizetype n = normalized.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t u = normalized[i].unicode();
        if (u == u'/') {
            flushToken(i);
            appendWordGap();
            ++i;
        } else if (isWhitespace(u)) {
            flushToken(i);
            qsizetype run = 0;
            while (i < n && isWhitespace(normalized[i].unicode())) {
                ++run;
                ++i;
            }
            // One or two whitespace characters only separate letters; three or more, or a slash,
            // make a word gap. In ".- / -" the slash alone sets the gap, and the single spaces
            // around it add nothing.
            if (run >= 3)
                appendWordGap();
        } else {
            if (bufferStart < 0)
                bufferStart = i;
            ++i;
        }
    }
    // The last token has no separator after it and would be lost without this call.
    flushToken(n);
    // A gap still pending here would be a trailing gap: dropped.
}

QString replaceLookAlikes(QStringView morse)
{
    QString s = morse.toString();
    // Middle dot and bullet become a dot, en dash and em dash a hyphen, and the bar a slash. Each
    // of them is a single UTF-16 unit, so they can be replaced in place without changing the
    // length.
    for (QChar &ch : s) {
        switch (ch.unicode()) {
        case 0x00B7:
        case 0x2022: ch = u'.'; break;
        case 0x2013:
        case 0x2014: ch = u'-'; break;
        case u'|': ch = u'/'; break;
        default: break;
        }
    }
    return s;
}

} // namespace

MorseTextEncoding encodeText(QStringView text, MorseCodeSetId codeSet)
{
    MorseTextEncoding encoding;
    // The source text comes first because both the Morse and the display text are derived from it.
    encoding.sourceText = normalizeText(text, codeSet);
    encoding.morse = sourceTextToMorse(encoding.sourceText, codeSet);
    encoding.displaySourceText = displaySourceText(text, encoding.sourceText, codeSet);
    encoding.sourceChanged = encoding.sourceText != normalizeInputForSourceComparison(text);
    return encoding;
}

QString morseToText(QStringView morse, MorseCodeSetId codeSet)
{
    const MorseReverseTable &reverse = textByMorseForCodeSet(codeSet);
    const auto &prosigns = MorseCodec::prosignByMorse();
    const QString normalized = replaceLookAlikes(morse);
    QString out;
    // Starts as true so that no space is written before the first character.
    bool spaceWritten = true;
    QString key;
    tokenize(normalized, [&](QStringView value, bool isWordGap) {
        if (isWordGap) {
            if (!spaceWritten && !out.isEmpty()) {
                out.append(u' ');
                spaceWritten = true;
            }
            return;
        }
        // Copies the token into a string that is reused for each lookup, because the tables are
        // searched by QString.
        key.setUnicode(value.data(), value.size());
        // The code set's own characters take precedence over prosigns, so a pattern found in both
        // tables is read as a character. A pattern found in neither becomes "?".
        if (const auto it = reverse.constFind(key); it != reverse.constEnd())
            out.append(*it);
        else if (const auto p = prosigns.constFind(key); p != prosigns.constEnd())
            out.append(*p);
        else
            out.append(u'?');
        spaceWritten = false;
    });
    const QString text = text::trimmed(out).toString();
    // Composing comes after the loop because it works on the complete text and joins what was
    // decoded one symbol at a time.
    if (codeSet == MorseCodeSetId::japaneseWabun)
        return composeWabunText(text);
    if (codeSet == MorseCodeSetId::koreanSkats)
        return composeKoreanSkatsText(text);
    return text;
}

// Rewrites only the spacing and does not check the tokens, so unknown characters pass through. ".-
// -.../-" becomes ".- -...   -": two spaces shrink to one and the slash turns into three.
QString normalizeMorseSpacing(QStringView morse)
{
    const QString normalized = replaceLookAlikes(morse);
    QString out;
    out.reserve(normalized.size());
    bool previousWasSymbol = false;
    tokenize(normalized, [&](QStringView value, bool isWordGap) {
        if (isWordGap) {
            if (!out.isEmpty())
                out.append(QStringLiteral("   "));
            // Without this reset the next symbol would add its own space to the three just
            // written.
            previousWasSymbol = false;
            return;
        }
        if (previousWasSymbol)
            out.append(u' ');
        out.append(value);
        previousWasSymbol = true;
    });
    return out;
}

} // namespace zavrin::reference
