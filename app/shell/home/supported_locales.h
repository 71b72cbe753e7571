#pragma once

#include "l10n/app_locale.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zavrin {

// The display locales the app offers, in the order every first match below depends on.
const QList<AppLocale> &supportedLocales();

// Canonical language, then "-" and the script, then "-" and the canonical region, each only
// when present: "en", "es-419", "zh-Hant-HK". This is the form "settings.locale" stores.
QString localeStorageTag(const AppLocale &locale);

// Equal canonical language, script and canonical region (absent equals absent).
bool sameLocale(const AppLocale &a, const AppLocale &b);

bool isSupportedLocale(const AppLocale &locale);

// How findSupportedLocale relaxes the match; the first flag set decides.
struct SupportedLocaleMatch {
    bool matchScript = false;
    bool matchCountry = false;
    bool matchLanguageOnly = false;
};

// The first supported locale of the same language that the rule of the first set flag
// accepts: any (language only), the same script, the same region; with no flag an equal
// locale, or the first of the language when the locale has neither script nor region.
std::optional<AppLocale> findSupportedLocale(const AppLocale &locale, SupportedLocaleMatch match = {});

// Four passes over the platform's preferred locales (exact, script, region, language), each
// taking the first hit; English when all miss.
AppLocale resolvePreferredLocale(const QList<AppLocale> &locales);

// Reads a stored choice: "pt_br", "PT-BR" and "pt-BR" all give pt-BR; a bare language gives
// its first supported locale; anything else gives nothing.
std::optional<AppLocale> localeFromLanguageCode(const std::optional<QString> &code);

// The platform's preferred display languages, most preferred first, as locales. Qt's UI
// languages stand for them; the tags keep exactly the subtags the platform gave.
QList<AppLocale> platformPreferredLocales();

// Arabic and Hebrew lay out right to left.
bool isRightToLeft(const AppLocale &locale);

} // namespace zavrin
