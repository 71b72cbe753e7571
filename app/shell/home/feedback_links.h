#pragma once

#include "core/platform/platform_services.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zavrin {

class AppLocalizations;

// Where feedback goes. The defaults come from the build (ZAVRIN_FEEDBACK_EMAIL,
// ZAVRIN_WEBMAIL_HOST, ZAVRIN_WEBMAIL_PATH).
struct FeedbackSettings {
    QString email;
    QString webMailHost;
    QString webMailPath;

    static FeedbackSettings fromBuild();
};

// The three kinds of feedback the sheet offers, in its order.
enum class FeedbackAction { reportBug, requestFeature, contact };

QString feedbackActionLabel(FeedbackAction action, const AppLocalizations &texts);

// How a query component writes a space. A web query reads "+" as a space; a mail link does
// not (RFC 6068): there "+" is a plus sign, so a space must be "%20".
enum class QuerySpace { plus, percent };

// A URI query component: UTF-8, unreserved characters kept, a space as "+" or "%20", every
// other byte percent-encoded in upper-case hex.
QString encodeQueryComponent(const QString &value, QuerySpace space = QuerySpace::plus);

// "1.4.0 (Build 27)", "1.4.0" without a build number, "Unknown" without a version.
QString appVersionDisplay(const std::optional<PackageInfo> &info, const AppLocalizations &texts);
// "Version 1.4.0 (Build 27)".
QString appVersionLine(const std::optional<PackageInfo> &info, const AppLocalizations &texts);

// "[Report a bug] Zavrin".
QString feedbackSubject(FeedbackAction action, const AppLocalizations &texts);

// What the mail body tells about the running app, one field per line.
struct FeedbackBodyFacts {
    std::optional<PackageInfo> packageInfo;
    QString operatingSystem;
    QString languageCode;
    QString screenLabel;
    QDateTime localTime;
};
QString feedbackBody(FeedbackAction action, const FeedbackBodyFacts &facts, const AppLocalizations &texts);

// mailto: with "subject" and "body"; spaces as "%20".
QString feedbackMailUri(const QString &email, const QString &subject, const QString &body);
// The web-mail compose page; spaces as "+".
QString feedbackWebMailUri(const FeedbackSettings &settings, const QString &subject, const QString &body);

// The running platform's name as the feedback body gives it.
QString operatingSystemName();

} // namespace zavrin
