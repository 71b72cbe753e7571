/*
 * Answers boundary questions from an ICU character iterator that is set up once and reused, or
 * from surrogate pairs alone when ICU gives none. The iterator works on the caller's text in
 * place, so no copy is made. extendsGraphemeCluster stands apart: it looks up a property of one
 * code point and needs no text.
 */
#include "grapheme_boundaries.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

namespace zavrin::text {

// Once this exists, setup has been tried; a null iterator inside records that it failed, so it is
// not tried again.
struct GraphemeBoundaries::Breaks {
    std::unique_ptr<icu::BreakIterator> iterator;
};

GraphemeBoundaries::GraphemeBoundaries(QStringView text) : _text(text) {}

GraphemeBoundaries::~GraphemeBoundaries() = default;

bool GraphemeBoundaries::isBoundary(qsizetype i)
{
    // Answered before ICU is touched; it also keeps _text[i] and _text[i - 1] below in range, and
    // makes an empty text answer true.
    if (i <= 0 || i >= _text.size())
        return true;
    if (!_breaks) {
        _breaks = std::make_unique<Breaks>();
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> iterator(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_SUCCESS(status)) {
            // The iterator keeps a shallow copy of the UText, which reads the text in place.
            UText text = UTEXT_INITIALIZER;
            utext_openUChars(&text, reinterpret_cast<const UChar *>(_text.utf16()), int64_t(_text.size()), &status);
            if (U_SUCCESS(status))
                iterator->setText(&text, status);
            utext_close(&text);
            if (U_SUCCESS(status))
                _breaks->iterator = std::move(iterator);
        }
    }
    // Without the break rules, every code point stands alone.
    if (!_breaks->iterator)
        return !(QChar::isLowSurrogate(_text[i].unicode()) && QChar::isHighSurrogate(_text[i - 1].unicode()));
    return _breaks->iterator->isBoundary(int32_t(i));
}

bool extendsGraphemeCluster(char32_t c)
{
    switch (u_getIntPropertyValue(UChar32(c), UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_EXTEND:
    case U_GCB_ZWJ:
    case U_GCB_SPACING_MARK:
        return true;
    default:
        return false;
    }
}

} // namespace zavrin::text
