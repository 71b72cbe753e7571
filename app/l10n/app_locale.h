#pragma once

#include <QString>
#include <QStringView>

namespace zavrin {

// A locale as the subtags it was given: a language, an optional script and an optional
// region. Nothing is inferred, so "zh-CN" has no script; this is what makes "zh-CN" and
// "zh-Hans" different lookups.
struct AppLocale {
    QString languageCode;
    QString scriptCode;
    QString countryCode;

    // Reads a tag written with "-" or "_" ("zh-Hant-HK", "pt_br", "es-419"), normalising case
    // (language lower, script title, region upper). Subtags after the region are ignored.
    static AppLocale fromTag(QStringView tag);

    QString canonicalLanguageCode() const;
    QString canonicalCountryCode() const;

    // The canonical codes joined by "_", as implementations are named: "zh_Hant_HK", "en".
    QString canonicalName() const;

    friend bool operator==(const AppLocale &, const AppLocale &) = default;
};

// Replaces a deprecated language subtag by its current one ("iw" -> "he", "in" -> "id",
// "mo" -> "ro"); other codes are returned unchanged.
QString canonicalLanguageCode(QStringView language);

// Replaces a deprecated region subtag by its current one ("BU" -> "MM", "DD" -> "DE",
// "FX" -> "FR", "TP" -> "TL", "YD" -> "YE", "ZR" -> "CD"); other codes are returned unchanged.
QString canonicalCountryCode(QStringView region);

} // namespace zavrin
