#pragma once

#include <QString>

#include <vector>

namespace zavrin::detail {

// A whole phrase whose usual romanization the character rules would not give.
struct PhraseOverride {
    QString phrase;
    QString replacement;
};

// In the order they are applied.
const std::vector<PhraseOverride> &romanizerPhraseOverrides();

// Replaces every occurrence of each phrase, in list order, by its replacement.
QString applyPhraseOverrides(QString text);

} // namespace zavrin::detail
