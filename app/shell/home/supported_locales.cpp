/*
 * Matches locales from the platform or from storage against one fixed list of tags. Comparisons go
 * through the canonical language and region, so different spellings of one locale meet in the same
 * entry. Startup-style resolution tries ever looser rules over the preferred locales, while
 * reading a stored choice compares whole tags without regard to case. List order decides whenever
 * several entries fit.
 */
#include "shell/home/supported_locales.h"

#include <QLocale>

namespace zavrin {

namespace {

bool hasText(const QString &s) { return !s.isEmpty(); }

} // namespace

const QList<AppLocale> &supportedLocales()
{
    // Built on the first call and kept, so the returned reference stays valid. Each language's
    // bare tag stands before its variants: a match on language alone gives the general entry, as
    // zh-TW gives zh. Keep that order when adding tags.
    static const QList<AppLocale> locales = [] {
        static const char *const tags[] = {
            "ar", "bg", "ca", "cs", "da", "de", "el", "en", "en-AU", "en-GB", "en-US", "es",
            "es-419", "es-ES", "es-MX", "fi", "fr", "fr-CA", "fr-FR", "he", "hi", "hr", "hu", "id",
            "it", "ja", "ko", "ms", "nl", "no", "pl", "pt", "pt-BR", "pt-PT", "ro", "ru", "sk",
            "sr", "sv", "th", "tr", "uk", "vi", "zh", "zh-Hans", "zh-Hant", "zh-Hant-HK",
        };
        QList<AppLocale> out;
        for (const char *tag : tags)
            out.append(AppLocale::fromTag(QString::fromLatin1(tag)));
        return out;
    }();
    return locales;
}

QString localeStorageTag(const AppLocale &locale)
{
    QString tag = locale.canonicalLanguageCode();
    if (hasText(locale.scriptCode))
        tag += u'-' + locale.scriptCode;
    const QString region = locale.canonicalCountryCode();
    if (hasText(region))
        tag += u'-' + region;
    return tag;
}

bool sameLocale(const AppLocale &a, const AppLocale &b)
{
    return a.canonicalLanguageCode() == b.canonicalLanguageCode() && a.scriptCode == b.scriptCode
        && a.canonicalCountryCode() == b.canonicalCountryCode();
}

// Strict, with no fallback to the language: de-CH is not supported although de is.
bool isSupportedLocale(const AppLocale &locale)
{
    for (const AppLocale &entry : supportedLocales()) {
        if (sameLocale(entry, locale))
            return true;
    }
    return false;
}

std::optional<AppLocale> findSupportedLocale(const AppLocale &locale, SupportedLocaleMatch match)
{
    const QString language = locale.canonicalLanguageCode();
    const QString region = locale.canonicalCountryCode();
    for (const AppLocale &entry : supportedLocales()) {
        if (entry.canonicalLanguageCode() != language)
            continue;
        if (match.matchLanguageOnly)
            return entry;
        if (match.matchScript) {
            // A locale without a script must not match here; otherwise its empty script would
            // equal that of the first entry lacking one, and this pass would act like the language
            // pass. The region test below guards the same way.
            if (hasText(locale.scriptCode) && entry.scriptCode == locale.scriptCode)
                return entry;
            continue;
        }
        if (match.matchCountry) {
            if (hasText(region) && entry.canonicalCountryCode() == region)
                return entry;
            continue;
        }
        // A bare language takes the first entry of its language; one with a script or region needs
        // an equal entry.
        if (sameLocale(entry, locale) || (!hasText(locale.scriptCode) && !hasText(region)))
            return entry;
    }
    return std::nullopt;
}

AppLocale resolvePreferredLocale(const QList<AppLocale> &locales)
{
    // The pass is the outer loop, so a strict match on a later preference beats a loose one on an
    // earlier: de-CH then fr-FR gives fr-FR in the first pass, before de-CH could fall back to de.
    // zh-Hant-TW gives zh-Hant in the script pass.
    const SupportedLocaleMatch passes[] = {
        {},
        {.matchScript = true},
        {.matchCountry = true},
        {.matchLanguageOnly = true},
    };
    for (const SupportedLocaleMatch &pass : passes) {
        for (const AppLocale &locale : locales) {
            if (auto found = findSupportedLocale(locale, pass))
                return *found;
        }
    }
    return AppLocale{QStringLiteral("en"), {}, {}};
}

std::optional<AppLocale> localeFromLanguageCode(const std::optional<QString> &code)
{
    if (!code)
        return std::nullopt;
    QString wanted = *code;
    wanted.replace(u'_', u'-');
    wanted = wanted.toLower();
    // Full tags are tried before bare languages. A longer tag is not shortened, so "de-CH" gives
    // nothing rather than de.
    for (const AppLocale &entry : supportedLocales()) {
        if (localeStorageTag(entry).toLower() == wanted)
            return entry;
    }
    for (const AppLocale &entry : supportedLocales()) {
        if (entry.canonicalLanguageCode() == wanted)
            return entry;
    }
    return std::nullopt;
}

QList<AppLocale> platformPreferredLocales()
{
    QList<AppLocale> out;
    const QStringList languages = QLocale::system().uiLanguages();
    for (const QString &tag : languages) {
        // "C" and "POSIX" name no language; they would resolve to nothing useful.
        if (tag == u"C" || tag == u"POSIX")
            continue;
        out.append(AppLocale::fromTag(tag));
    }
    return out;
}

bool isRightToLeft(const AppLocale &locale)
{
    const QString language = locale.canonicalLanguageCode();
    return language == u"ar" || language == u"he";
}

} // namespace zavrin
