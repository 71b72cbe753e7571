/*
 * Splits a locale tag into language, script and region, and replaces withdrawn codes by current
 * ones. fromTag parses and normalises case but keeps the codes as given, so "iw" stays "iw" until
 * one of the canonical methods is asked. canonicalName joins the replaced codes into the form by
 * which app_localizations.cpp looks up its texts.
 */
#include "l10n/app_locale.h"

#include <QList>

#include <array>
#include <utility>

namespace zavrin {

namespace {

using Alias = std::pair<QStringView, QStringView>;

// Language subtags withdrawn from the registry that still arrive from older platforms and
// stored settings, with the codes that replaced them.
constexpr std::array<Alias, 5> languageAliases = {{
    {u"in", u"id"},
    {u"iw", u"he"},
    {u"ji", u"yi"},
    {u"jw", u"jv"},
    {u"mo", u"ro"},
}};

// Region subtags of countries that were renamed, split or merged.
constexpr std::array<Alias, 6> regionAliases = {{
    {u"BU", u"MM"},
    {u"DD", u"DE"},
    {u"FX", u"FR"},
    {u"TP", u"TL"},
    {u"YD", u"YE"},
    {u"ZR", u"CD"},
}};

template <std::size_t N>
QString replaceAlias(QStringView code, const std::array<Alias, N> &aliases)
{
    // The match is exact, so codes must already have the case fromTag gives them: "IW" would come
    // back unchanged. One pass is enough, since no replacement is itself a withdrawn code.
    for (const auto &[old, current] : aliases) {
        if (code == old)
            return current.toString();
    }
    return code.toString();
}

bool isAsciiLetters(QStringView s)
{
    for (QChar c : s) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return !s.isEmpty();
}

bool isAsciiDigits(QStringView s)
{
    for (QChar c : s) {
        if (!(c >= u'0' && c <= u'9'))
            return false;
    }
    return !s.isEmpty();
}

} // namespace

QString canonicalLanguageCode(QStringView language)
{
    return replaceAlias(language, languageAliases);
}

QString canonicalCountryCode(QStringView region)
{
    return replaceAlias(region, regionAliases);
}

AppLocale AppLocale::fromTag(QStringView tag)
{
    AppLocale locale;
    QList<QStringView> parts;
    qsizetype start = 0;
    // The loop runs one step past the end so that the last part is cut like the others:
    // "zh-Hant-HK" is cut at 2, 7 and 10. An empty tag yields one empty part and so an empty
    // language.
    for (qsizetype i = 0; i <= tag.size(); ++i) {
        if (i == tag.size() || tag[i] == u'-' || tag[i] == u'_') {
            parts.append(tag.sliced(start, i - start));
            start = i + 1;
        }
    }
    if (parts.isEmpty())
        return locale;
    locale.languageCode = parts.front().toString().toLower();
    qsizetype next = 1;
    if (next < parts.size() && parts[next].size() == 4 && isAsciiLetters(parts[next])) {
        locale.scriptCode = parts[next].left(1).toString().toUpper() + parts[next].sliced(1).toString().toLower();
        ++next;
    }
    // When the second part was no script, next still points at it, so "pt-BR" finds its region
    // there. A part that is neither stops the search: "en-foo-US" ends up without a region.
    if (next < parts.size()
        && ((parts[next].size() == 2 && isAsciiLetters(parts[next]))
            || (parts[next].size() == 3 && isAsciiDigits(parts[next])))) {
        locale.countryCode = parts[next].toString().toUpper();
    }
    return locale;
}

QString AppLocale::canonicalLanguageCode() const
{
    return zavrin::canonicalLanguageCode(languageCode);
}

QString AppLocale::canonicalCountryCode() const
{
    return zavrin::canonicalCountryCode(countryCode);
}

QString AppLocale::canonicalName() const
{
    QString name = canonicalLanguageCode();
    if (!scriptCode.isEmpty())
        name += u'_' + scriptCode;
    if (!countryCode.isEmpty())
        name += u'_' + canonicalCountryCode();
    return name;
}

} // namespace zavrin
