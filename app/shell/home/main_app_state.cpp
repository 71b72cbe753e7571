/*
 * Decides which locale the app shows and keeps its texts in step with it. Construction settles at
 * once on a match for the platform's preferred locales, so texts exist from the start, and the
 * stored choice is then read in a detached coroutine. `_userLocale` decides between the two
 * sources: while it is set, by a stored value or by changeLocale, platform changes are ignored.
 * Each later switch goes through `_setLocale`, after which the new tag is handed to crash
 * reporting. Palette events of the application object are passed on as changes of the dark scheme.
 */
#include "shell/home/main_app_state.h"

#include "core/diagnostics/crash_reporting.h"
#include "core/storage/preferences_client.h"
#include "engine/platform_dispatcher.h"
#include "shell/home/supported_locales.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>

namespace zavrin {

namespace {

// Names the entry in the store; with another text here, choices already saved would no longer be
// found.
const QString localeKey = QStringLiteral("settings.locale");
const QString localeContextKey = QStringLiteral("locale");

} // namespace

MainAppState::MainAppState(QObject *parent)
    : MainAppState(&platformPreferredLocales, parent)
{
}

MainAppState::MainAppState(PreferredLocales preferredLocales, QObject *parent)
    : QObject(parent)
    , _preferredLocales(std::move(preferredLocales))
{
    // Qt tells the application object when the system's locale changes.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    // Set directly, not through _setLocale: nobody can be connected to the signals yet, and there
    // are no earlier texts to retire.
    _locale = resolvePreferredLocale(_preferredLocales());
    _localizations = AppLocalizations::load(_locale);
    _publishLocale();
    // Started last, because the load compares the stored choice with _locale and may replace it.
    PlatformDispatcher::runDetached(_loadLocale());
}

MainAppState::~MainAppState() = default;

QString MainAppState::localeTag() const
{
    return localeStorageTag(_locale);
}

bool MainAppState::rightToLeft() const
{
    return isRightToLeft(_locale);
}

int MainAppState::themeOverride() const
{
    // An unset variable reads as empty and, like any value other than the two below, gives 0.
    const QByteArray theme = qgetenv("QT_QUICK_CONTROLS_MATERIAL_THEME").toLower();
    if (theme == "light")
        return 1;
    if (theme == "dark")
        return 2;
    return 0;
}

bool MainAppState::systemDark() const
{
    // Without a GUI application there is no palette to ask.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::WindowText).lightness() > palette.color(QPalette::Window).lightness();
}

void MainAppState::changeLocale(const QString &tag)
{
    const AppLocale locale = AppLocale::fromTag(tag);
    if (!isSupportedLocale(locale))
        return;
    changeLocale(locale);
}

void MainAppState::changeLocale(const AppLocale &locale)
{
    // Set even when the chosen locale is already showing, so that choosing it pins it against
    // platform changes. It also tells a load still under way to leave the choice alone.
    _setUserLocale(true);
    if (!sameLocale(locale, _locale))
        _setLocale(locale);
    _publishLocale();
    // Saved even when nothing changed on screen: the current locale may have come from the
    // platform and not be in the store.
    PlatformDispatcher::runDetached(_saveLocale(localeStorageTag(locale)));
}

void MainAppState::didChangeLocales(const QList<AppLocale> &locales)
{
    if (_userLocale)
        return;
    const AppLocale resolved = resolvePreferredLocale(locales);
    if (sameLocale(resolved, _locale))
        return;
    _setLocale(resolved);
    _publishLocale();
}

bool MainAppState::eventFilter(QObject *watched, QEvent *event)
{
    // Both events are only observed. The base class returns false, so they still reach the
    // application object.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange)
        didChangeLocales(_preferredLocales());
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        emit systemDarkChanged();
    return QObject::eventFilter(watched, event);
}

QCoro::Task<> MainAppState::_loadLocale()
{
    // The object may be destroyed while the store is being opened, so `self` is checked before
    // members are used again.
    QPointer<MainAppState> self(this);
    try {
        const auto preferences = co_await PreferencesClient::getInstance();
        if (!self)
            co_return;
        const std::optional<AppLocale> stored = localeFromLanguageCode(preferences->getString(localeKey));
        // A choice made while the store was loading is newer than anything stored.
        if (self->_userLocale) {
            // This early return skips the code at the end, so it has to announce the finished load
            // itself.
            self->_localeLoaded = true;
            emit self->localeLoaded();
            co_return;
        }
        // The platform is asked again here; the constructor's answer is not reused.
        const AppLocale locale = stored ? *stored : resolvePreferredLocale(self->_preferredLocales());
        self->_setUserLocale(stored.has_value());
        if (!sameLocale(locale, self->_locale)) {
            self->_setLocale(locale);
            self->_publishLocale();
        }
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(), QStringLiteral("Failed to load locale preference"));
    }
    // Also reached after a failure, so whoever waits for localeLoaded is released; the locale then
    // stays as it was.
    if (self) {
        self->_localeLoaded = true;
        emit self->localeLoaded();
    }
}

// The tag is taken by value so that it lives in the coroutine across the waits. No member is used,
// so the write does not depend on this object staying alive.
QCoro::Task<> MainAppState::_saveLocale(QString tag)
{
    const QString reason = QStringLiteral("Failed to save locale preference");
    const ErrorContext context{{localeContextKey, tag}};
    try {
        const auto preferences = co_await PreferencesClient::getInstance();
        const bool stored = co_await preferences->setString(localeKey, tag);
        if (!stored)
            CrashReporting::recordNonFatalError(QStringLiteral("The preferences store did not keep the value"), {},
                                                reason, context);
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(), reason, context);
    }
}

void MainAppState::_setLocale(const AppLocale &locale)
{
    _locale = locale;
    // QML still holds the old texts until it has re-read the property; let it go after.
    std::unique_ptr<AppLocalizations> previous = std::move(_localizations);
    // Replaced before the signal, because slots read the locale and the texts through the getters
    // at once.
    _localizations = AppLocalizations::load(_locale);
    emit localeChanged();
    if (previous)
        previous.release()->deleteLater();
}

void MainAppState::_setUserLocale(bool value)
{
    if (value == _userLocale)
        return;
    _userLocale = value;
    emit userLocaleChanged();
}

void MainAppState::_publishLocale() const
{
    CrashReporting::setContext(QStringLiteral("locale"), localeTag());
}

} // namespace zavrin
