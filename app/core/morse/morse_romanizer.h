#pragma once

#include "platform_transliterator.h"
#include "romanizer_scanner_result.h"

#include <QString>
#include <QStringView>

namespace zavrin {

// Turns text in any script the app knows into Latin-script text that International Morse can
// send. Output is not capitalised and may keep accents; the codec folds both. Text in a
// script no step knows comes back unchanged.
class MorseRomanizer {
public:
    // Text in any script -> Latin-script text, through the shared platform transliterator.
    // Plain Latin text is returned as it is, and only the parts of a text that need it go
    // through the pipeline; the result is what the whole pipeline gives.
    static QString romanize(QStringView text);
    // The same pipeline with another transliterator in the platform step (tests use this).
    static QString romanize(QStringView text, const PlatformTransliterator &transliterator);
    // Creates the ICU and MeCab objects and the tables; safe to call from any thread. Call it
    // off the user-interface thread at start-up so that no keystroke pays for it.
    static void warmUp();

private:
    static QString _applyPhraseOverrides(QString text);
    static QString _romanizeArabicScriptRuns(QStringView text);
    static QString _safePackageRomanize(const QString &text, const PlatformTransliterator &transliterator,
                                        PlatformTransliterator::HanReading hanReading);
    static QString _romanizeAdditionalScripts(QStringView text);

    static detail::ScanResult _romanizeArabicScriptAt(detail::CodePoints cps, qsizetype i);
    static detail::ScanResult _romanizeKoreanJamoRunAt(detail::CodePoints cps, qsizetype i);
    static detail::ScanResult _romanizeArmenianAt(detail::CodePoints cps, qsizetype i);
};

namespace detail {
// romanize(text) with another transliterator, which must leave text below Greek unchanged as
// the platform's does (tests compare it with the whole pipeline).
QString romanizeBySegments(QStringView text, const PlatformTransliterator &transliterator);
} // namespace detail

} // namespace zavrin
