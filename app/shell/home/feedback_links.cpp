/*
 * Builds the texts and links for sending feedback. A subject and a body of labelled facts are
 * composed first, as plain text, and then go into either a mailto link or an https web mail link.
 * The two link builders do the encoding themselves, so text encoded beforehand would be encoded
 * twice. The body and the version line share one way of writing the app version.
 */
#include "shell/home/feedback_links.h"

#include "l10n/app_localizations.h"

#include <QByteArray>

namespace zavrin {

FeedbackSettings FeedbackSettings::fromBuild()
{
    // The build must define the three macros as string literals, or QStringLiteral does not
    // compile. The values are passed by position: address, host, path.
    return {QStringLiteral(ZAVRIN_FEEDBACK_EMAIL), QStringLiteral(ZAVRIN_WEBMAIL_HOST),
            QStringLiteral(ZAVRIN_WEBMAIL_PATH)};
}

QString feedbackActionLabel(FeedbackAction action, const AppLocalizations &texts)
{
    switch (action) {
    case FeedbackAction::reportBug:
        return texts.reportBug();
    case FeedbackAction::requestFeature:
        return texts.requestFeature();
    case FeedbackAction::contact:
        return texts.contact();
    }
    return texts.contact();
}

// Works on UTF-8 bytes, not characters, so one accented letter gives two escapes: é becomes
// %C3%A9.
QString encodeQueryComponent(const QString &value, QuerySpace space)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = value.toUtf8();
    QString out;
    // An escaped byte takes three characters, so this covers the longest possible result without
    // growing the string.
    out.reserve(utf8.size() * 3);
    for (const char byte : utf8) {
        // Where char is signed, a byte such as 0xC3 is negative, and its shifted value would index
        // outside the hex table.
        const auto c = static_cast<unsigned char>(byte);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += QChar(c);
        } else if (c == ' ' && space == QuerySpace::plus) {
            // The caller picks the form of a space; mailto links ask for %20 because mail programs
            // may show a plus literally. A real plus sign in the text becomes %2B, so the two stay
            // distinct.
            out += u'+';
        } else {
            out += u'%';
            out += QChar(hex[c >> 4]);
            out += QChar(hex[c & 0xF]);
        }
    }
    return out;
}

QString appVersionDisplay(const std::optional<PackageInfo> &info, const AppLocalizations &texts)
{
    if (!info)
        return texts.unknown();
    const QString version = info->version.trimmed();
    // A version of blanks only counts as missing, like absent package info.
    if (version.isEmpty())
        return texts.unknown();
    const QString build = info->buildNumber.trimmed();
    if (build.isEmpty())
        return version;
    // Version 1.2.0 with build number 7 gives "1.2.0 (", the translated build label, then " 7)".
    return version + QStringLiteral(" (") + texts.build() + u' ' + build + u')';
}

QString appVersionLine(const std::optional<PackageInfo> &info, const AppLocalizations &texts)
{
    return texts.version() + u' ' + appVersionDisplay(info, texts);
}

QString feedbackSubject(FeedbackAction action, const AppLocalizations &texts)
{
    return u'[' + feedbackActionLabel(action, texts) + QStringLiteral("] ") + texts.appTitle();
}

QString feedbackBody(FeedbackAction action, const FeedbackBodyFacts &facts, const AppLocalizations &texts)
{
    const QString separator = QStringLiteral(": ");
    QString body;
    body += feedbackActionLabel(action, texts) + QStringLiteral(":\n\n---\n");
    body += texts.app() + separator + texts.appTitle() + u'\n';
    body += texts.version() + separator + appVersionDisplay(facts.packageInfo, texts) + u'\n';
    body += texts.operatingSystem() + separator + facts.operatingSystem + u'\n';
    body += texts.language() + separator + facts.languageCode + u'\n';
    body += texts.screen() + separator + facts.screenLabel + u'\n';
    // ISO 8601 with six fractional digits; Qt's clock resolves milliseconds, so the last
    // three are zero.
    body += texts.time() + separator + facts.localTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000")) + u'\n';
    return body;
}

QString feedbackMailUri(const QString &email, const QString &subject, const QString &body)
{
    // The address goes in as it stands, while subject and body are encoded so that an ampersand or
    // line break in them cannot end or split a field.
    return QStringLiteral("mailto:") + email + QStringLiteral("?subject=")
        + encodeQueryComponent(subject, QuerySpace::percent) + QStringLiteral("&body=")
        + encodeQueryComponent(body, QuerySpace::percent);
}

QString feedbackWebMailUri(const FeedbackSettings &settings, const QString &subject, const QString &body)
{
    QString path = settings.webMailPath;
    // The host is joined directly to the path, so the slash between them must come from here when
    // the setting lacks it.
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    return QStringLiteral("https://") + settings.webMailHost + path + QStringLiteral("?view=cm&fs=1&to=")
        + encodeQueryComponent(settings.email) + QStringLiteral("&su=") + encodeQueryComponent(subject)
        + QStringLiteral("&body=") + encodeQueryComponent(body);
}

// Chosen at compile time; a target that is neither macOS nor Windows reports Linux.
QString operatingSystemName()
{
#if defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#elif defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#else
    return QStringLiteral("Linux");
#endif
}

} // namespace zavrin
