#pragma once

#include "shell/home/feedback_links.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace zavrin {

class AppLocalizations;

// What the More menu and the one-time welcome prompt do: feedback mail (with the web-mail
// fallback and the "mail unavailable" dialog), copying the address, rating, the About
// dialog. The view shows the sheets and dialogs these ask for, and the snack bars by key.
class MoreMenuActions : public QObject {
    Q_OBJECT

public:
    // The facts of the running app the feedback mail tells: language code and the title of
    // the screen the user is on.
    struct AppFacts {
        QString languageCode;
        QString screenLabel;
    };

    explicit MoreMenuActions(FeedbackSettings feedback, QObject *parent = nullptr);
    ~MoreMenuActions() override;

    const FeedbackSettings &feedback() const { return _feedback; }
    // The texts of the display language; English until set.
    void setTexts(const AppLocalizations *texts) { _texts = texts; }
    void setAppFacts(std::function<AppFacts()> facts) { _facts = std::move(facts); }

    QCoro::Task<> launchFeedbackEmail(FeedbackAction action);
    void copyFeedbackEmail(bool showMessageAfterCopy);
    QCoro::Task<> rateThisApp();
    QCoro::Task<> showAboutDialog();
    QCoro::Task<> maybeShowWelcomeFeedbackDialog();
    QCoro::Task<> welcomeFeedbackDialogClosed(bool sendFeedback);

signals:
    // A short snack bar: the key of its text.
    void message(const QString &textKey);
    void mailUnavailableDialogRequested();
    void aboutDialogRequested(const QString &versionLine);
    void welcomeFeedbackDialogRequested();
    void feedbackSheetRequested();
    // The feedback URI about to be opened; the last one tried when none opened.
    void feedbackUriTried(const QString &uri);

private:
    const AppLocalizations &_localTexts() const;
    QCoro::Task<bool> _tryLaunchFeedbackUri(QString uri);

    FeedbackSettings _feedback;
    const AppLocalizations *_texts = nullptr;
    std::unique_ptr<AppLocalizations> _englishTexts;
    std::function<AppFacts()> _facts;
};

} // namespace zavrin
