#include "latin_accent_stripper.h"

#include "core/text/unicode_text.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace zavrin {
namespace {

struct PlainForm {
    char32_t letter;
    const char *plain; // ASCII letters
};

// Every letter that has a plain ASCII form, sorted by code point. Computed with ICU when the
// app is built (see latin_accent_stripper_table_gen.cpp), so nothing is built at run time.
constexpr PlainForm plainForms[] = {
#include "latin_accent_stripper_table.inc"
};

static_assert(std::is_sorted(std::begin(plainForms), std::end(plainForms),
                             [](const PlainForm &a, const PlainForm &b) { return a.letter < b.letter; }));

const char *plainFormOf(char32_t c)
{
    const auto it = std::lower_bound(std::begin(plainForms), std::end(plainForms), c,
                                     [](const PlainForm &form, char32_t key) { return form.letter < key; });
    return it != std::end(plainForms) && it->letter == c ? it->plain : nullptr;
}

} // namespace

QString stripLatinAccents(char32_t c)
{
    if (c < 0x80)
        return QString(QChar(char16_t(c)));
    if (const char *plain = plainFormOf(c))
        return QString::fromLatin1(plain);
    return text::fromCodePoint(c);
}

QString stripLatinAccents(QStringView text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype start = i;
        const char32_t c = text::nextCodePoint(text, i);
        if (c < 0x80) {
            out += QChar(char16_t(c));
            continue;
        }
        if (const char *plain = plainFormOf(c))
            out += QLatin1String(plain);
        else
            out += text.sliced(start, i - start);
    }
    return out;
}

void warmUpLatinAccentStripper()
{
    // The table is constant data; nothing is left to build.
}

} // namespace zavrin
