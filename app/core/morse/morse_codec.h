#pragma once

#include "morse_code_set.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

namespace zavrin {

// The result of encoding a text: the pattern text and the normalized source it came from.
struct MorseTextEncoding {
    QString morse;             // symbols joined by one space, words by three
    QString sourceText;        // what was encoded, one symbol per non-space character
    QString displaySourceText; // sourceText as shown, in the user's letter case where it can be
    bool sourceChanged = false; // romanization, Telex rewriting or folding changed the input

    friend bool operator==(const MorseTextEncoding &, const MorseTextEncoding &) = default;
};

namespace detail {
// One token of an input pattern text: a symbol as typed, or a word gap (empty value).
struct MorseToken {
    QString value;
    bool isWordGap = false;
};
} // namespace detail

// Stateless, pure conversion between text and Morse pattern texts. Never fails: what a code
// set cannot encode becomes "?", what it cannot decode becomes "?".
class MorseCodec {
public:
    MorseTextEncoding encodeText(QStringView text, MorseCodeSetId codeSet) const;
    // The morse of encodeText alone, without the source texts.
    QString encodeMorse(QStringView text, MorseCodeSetId codeSet) const;
    // The same morse handed to sink piece by piece as it is made, so that the morse of a
    // large text never sits in memory whole. The pieces joined are encodeMorse's result.
    void encodeMorse(QStringView text, MorseCodeSetId codeSet, const std::function<void(QStringView)> &sink) const;
    QString textToMorse(QStringView text) const;
    QString morseToText(QStringView morse, MorseCodeSetId codeSet) const;
    static QString normalizeMorseSpacing(QStringView morse);
    // What one unit of a pattern text is to normalizeMorseSpacing: a dot or a dash (look-alikes
    // such as "·" and "–" included), another unit of a symbol, a word gap ("/" or "|"), or
    // whitespace. Lets a long pattern be walked as normalized without making the copy.
    enum class PatternUnit : quint8 { dot, dash, other, wordGap, space };
    static PatternUnit patternUnit(char16_t unit);

    // Consulted before accent stripping for letters the stripper would get wrong.
    static const QHash<char32_t, QString> &latinFoldOverrides();
    static const QHash<QString, QString> &prosignByMorse();

private:
    static QList<detail::MorseToken> _tokenizeMorse(QStringView morse);
    friend class TestMorseCodec;
};

} // namespace zavrin
