/*
 * Carries out the More menu's actions and the welcome prompt, mostly as coroutines over the
 * platform services and the preferences store. The view starts an action and learns by signal
 * which dialog, sheet or message to show. Feedback tries the mail link first, then the web-mail
 * page, and asks for a dialog when neither opens. The public coroutines hold a QPointer to this
 * object and check it after waiting, before they emit, since it may be gone by then.
 */
#include "shell/home/more_menu_actions.h"

#include "core/diagnostics/crash_reporting.h"
#include "core/platform/platform_services.h"
#include "core/storage/preferences_client.h"
#include "l10n/app_localizations.h"
#include "shell/home/preference_tasks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace zavrin {

namespace {

const QString welcomeShownKey = QStringLiteral("onboarding.welcomeFeedbackPromptShown");

} // namespace

// The English texts are loaded up front, so _localTexts has something to return before setTexts is
// called.
MoreMenuActions::MoreMenuActions(FeedbackSettings feedback, QObject *parent)
    : QObject(parent)
    , _feedback(std::move(feedback))
    , _englishTexts(AppLocalizations::load(AppLocale{QStringLiteral("en"), {}, {}}))
{
}

MoreMenuActions::~MoreMenuActions() = default;

const AppLocalizations &MoreMenuActions::_localTexts() const
{
    // `_texts` is not owned: whoever sets it must keep it alive, or set null to return to English.
    return _texts ? *_texts : *_englishTexts;
}

QCoro::Task<> MoreMenuActions::launchFeedbackEmail(FeedbackAction action)
{
    QPointer<MoreMenuActions> self(this);
    const std::optional<PackageInfo> info = co_await PlatformServices::packageInfoIfAvailable();
    if (!self)
        co_return;
    const AppLocalizations &texts = _localTexts();
    // Asked after the wait, so the mail tells the state at that moment. Without a callback the
    // language is "en" and the screen label is empty.
    const AppFacts facts = _facts ? _facts() : AppFacts{QStringLiteral("en"), QString()};
    const QString subject = feedbackSubject(action, texts);
    const FeedbackBodyFacts bodyFacts{info, operatingSystemName(), facts.languageCode, facts.screenLabel,
                                      QDateTime::currentDateTime()};
    const QString body = feedbackBody(action, bodyFacts, texts);
    // Both links are built from one subject and body, so the fallback carries the same text and
    // time as the mail link.
    const QString mailUri = feedbackMailUri(_feedback.email, subject, body);
    const QString webMailUri = feedbackWebMailUri(_feedback, subject, body);

    const bool mailOpened = co_await _tryLaunchFeedbackUri(mailUri);
    if (mailOpened || !self)
        co_return;
    const bool webMailOpened = co_await _tryLaunchFeedbackUri(webMailUri);
    // Reached only when the mail link did not open; the dialog is asked for when the web page did
    // not open either.
    if (!webMailOpened && self)
        emit mailUnavailableDialogRequested();
}

// An exception counts as "not opened", so the caller goes on to its next choice. After the launch
// only the coroutine's own copy of the URI is used, not the object.
QCoro::Task<bool> MoreMenuActions::_tryLaunchFeedbackUri(QString uri)
{
    emit feedbackUriTried(uri);
    try {
        co_return co_await PlatformServices::launchUrl(uri);
    } catch (...) {
        // Only scheme and host are reported, because the full URI contains the mail's subject and
        // body. A mailto link has no host, so that entry is empty.
        const QUrl url(uri);
        CrashReporting::recordNonFatalError(std::current_exception(), QStringLiteral("Failed to launch feedback URI"),
                                            {{QStringLiteral("scheme"), url.scheme()},
                                             {QStringLiteral("host"), url.host()}});
    }
    co_return false;
}

void MoreMenuActions::copyFeedbackEmail(bool showMessageAfterCopy)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(_feedback.email);
    if (showMessageAfterCopy)
        emit message(QStringLiteral("feedbackEmailCopied"));
}

QCoro::Task<> MoreMenuActions::rateThisApp()
{
    QPointer<MoreMenuActions> self(this);
    // One handler covers the availability check, the review request and the store listing. The
    // error is recorded even if this object is gone; the message needs it alive.
    try {
        if (co_await PlatformServices::isReviewAvailable())
            co_await PlatformServices::requestReview();
        else
            co_await PlatformServices::openStoreListing();
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(), QStringLiteral("Failed to open app rating"));
        if (self)
            emit message(QStringLiteral("couldNotOpenAppRating"));
    }
}

QCoro::Task<> MoreMenuActions::showAboutDialog()
{
    QPointer<MoreMenuActions> self(this);
    const std::optional<PackageInfo> info = co_await PlatformServices::packageInfoIfAvailable();
    // Without package information the dialog still opens; appVersionLine copes with the missing
    // value.
    if (self)
        emit aboutDialogRequested(appVersionLine(info, _localTexts()));
}

QCoro::Task<> MoreMenuActions::maybeShowWelcomeFeedbackDialog()
{
    QPointer<MoreMenuActions> self(this);
    try {
        const auto preferences = co_await PreferencesClient::getInstance();
        // A missing flag counts as "not shown yet". The flag is not set here but when the dialog
        // closes, so a prompt cut short by quitting the app comes back.
        if (self && !preferences->getBool(welcomeShownKey).value_or(false))
            emit welcomeFeedbackDialogRequested();
    } catch (...) {
        CrashReporting::recordNonFatalError(std::current_exception(),
                                            QStringLiteral("Failed to show welcome feedback prompt"));
    }
}

QCoro::Task<> MoreMenuActions::welcomeFeedbackDialogClosed(bool sendFeedback)
{
    QPointer<MoreMenuActions> self(this);
    // The flag is written whatever the user answered. The key is a file-level constant, so the
    // lambda needs no capture and nothing in it can dangle.
    std::function<QCoro::Task<bool>(PreferencesClient &)> write = [](PreferencesClient &preferences) {
        return preferences.setBool(welcomeShownKey, true);
    };
    const QString reason = QStringLiteral("Failed to show welcome feedback prompt");
    const ErrorContext context;
    // A failed write ends the prompt like any failure of it: reported, and no sheet follows.
    const bool stored = co_await preferenceStored(std::move(write), reason, context);
    if (stored && sendFeedback && self)
        emit feedbackSheetRequested();
}

} // namespace zavrin
