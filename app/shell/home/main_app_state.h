#pragma once

#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <memory>

namespace zavrin {

// The app root's state: the display locale (the user's stored choice, else the best match
// for the platform's preferred locales), its texts and its writing direction.
class MainAppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString localeTag READ localeTag NOTIFY localeChanged)
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY localeChanged)
    Q_PROPERTY(zavrin::AppLocalizations *localizations READ localizations NOTIFY localeChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY localeChanged)
    Q_PROPERTY(bool userLocale READ userLocale NOTIFY userLocaleChanged)
    Q_PROPERTY(int themeOverride READ themeOverride CONSTANT)
    Q_PROPERTY(bool systemDark READ systemDark NOTIFY systemDarkChanged)

public:
    using PreferredLocales = std::function<QList<AppLocale>()>;

    // Follows Qt's UI languages.
    explicit MainAppState(QObject *parent = nullptr);
    explicit MainAppState(PreferredLocales preferredLocales, QObject *parent = nullptr);
    ~MainAppState() override;

    AppLocale locale() const { return _locale; }
    QString localeTag() const;
    QString languageCode() const { return _locale.canonicalLanguageCode(); }
    AppLocalizations *localizations() const { return _localizations.get(); }
    bool rightToLeft() const;
    bool userLocale() const { return _userLocale; }
    // Whether the stored choice has been read (or failed to read).
    bool isLocaleLoaded() const { return _localeLoaded; }

    // 0 follows the system's colour scheme, 1 light, 2 dark: QT_QUICK_CONTROLS_MATERIAL_THEME
    // set to Light or Dark pins it, as for any Material app (screenshots, tests).
    int themeOverride() const;
    // The desktop's colour scheme is dark: the platform theme's palette, which the
    // application starts with, has light text on a dark window.
    bool systemDark() const;

    // The language sheet's choice, by storage tag; an unsupported tag is ignored.
    Q_INVOKABLE void changeLocale(const QString &tag);
    void changeLocale(const AppLocale &locale);

    // The platform's preferred locales changed; ignored once the user chose a language.
    void didChangeLocales(const QList<AppLocale> &locales);

signals:
    void localeChanged();
    void userLocaleChanged();
    void systemDarkChanged();
    // The stored choice has been read (or failed to read).
    void localeLoaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> _loadLocale();
    QCoro::Task<> _saveLocale(QString tag);
    void _setLocale(const AppLocale &locale);
    void _setUserLocale(bool value);
    void _publishLocale() const;

    PreferredLocales _preferredLocales;
    AppLocale _locale;
    std::unique_ptr<AppLocalizations> _localizations;
    bool _userLocale = false;
    bool _localeLoaded = false;
};

} // namespace zavrin
