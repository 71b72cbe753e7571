/*
 * Joins a screen prefix and an element name in camel case; the functions differ in what an empty
 * prefix yields: the bare name, an empty text or a fixed name.
 */
#include "practice_element_keys.h"

namespace zavrin {

QString detail::prefixedKey(const QString &prefix, const QString &name)
{
    // first(1) and sliced(1) below need at least one character.
    if (prefix.isEmpty() || name.isEmpty())
        return prefix + name;
    return prefix + name.first(1).toUpper() + name.sliced(1);
}

QString detail::optionalPrefixedKey(const QString &prefix, const QString &name)
{
    return prefix.isEmpty() ? QString() : prefixedKey(prefix, name);
}

QString detail::resetProgressButtonKey(const QString &prefix)
{
    return prefix.isEmpty() ? QStringLiteral("practiceResetProgressButton")
                            : prefixedKey(prefix, QStringLiteral("resetProgressButton"));
}

} // namespace zavrin
