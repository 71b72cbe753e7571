#pragma once

#include <QString>
#include <QStringView>

namespace zavrin {

// Turns Arabic-script, Cyrillic, Hangul-syllable, Hebrew and Han text into Latin letters, and
// Japanese kana and kanji into their Japanese readings. Latin letters, digits, whitespace and
// scripts it does not handle come back unchanged; accents in the result are allowed.
class PlatformTransliterator {
public:
    // How Han characters are read: as Japanese when the text holds kana, otherwise as Chinese;
    // or as Japanese whatever the text holds, for a text whose kana the caller has already
    // replaced (the romanizer's whole-phrase readings).
    enum class HanReading { byKanaInText, japanese };

    virtual ~PlatformTransliterator() = default;
    // May throw; the romanizer then keeps the text it passed in.
    virtual QString transliterate(QStringView text, HanReading hanReading) const = 0;
    QString transliterate(QStringView text) const { return transliterate(text, HanReading::byKanaInText); }

    // The one shared ICU and MeCab transliterator. Its engines are created on first use (or by
    // warmUp), once, behind a thread-safe guard; it may be used from any thread.
    static const PlatformTransliterator &system();
    // Creates the engines now, so that the first keystroke does not pay for it.
    static void warmUp();
    // Whether the engines exist yet: text with nothing for them never creates them.
    static bool enginesCreated();
};

} // namespace zavrin
