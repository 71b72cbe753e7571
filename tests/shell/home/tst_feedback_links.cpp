/*
 * Checks the text that feedback links are made of: query encoding, the version line, the subject
 * and body, and the two kinds of mail link. The functions under test take their values and return
 * a string, so the tests compare whole results literally and need no window. The English texts are
 * loaded once and shared by the tests, which only read them.
 */
#include "shell/home/feedback_links.h"

#include "l10n/app_localizations.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace zavrin;

// Lets the enum travel in a QVariant, which a test data column needs. The macro has to stand
// outside any namespace, hence the full name.
Q_DECLARE_METATYPE(zavrin::QuerySpace)

class TestFeedbackLinks : public QObject {
    Q_OBJECT

    std::unique_ptr<AppLocalizations> _english = AppLocalizations::load(AppLocale{"en", "", ""});

private slots:
    void encodeQueryComponent_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QuerySpace>("space");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("unreserved-kept") << "aZ09-._~" << QuerySpace::plus << "aZ09-._~";
        QTest::newRow("space-as-plus") << "a b" << QuerySpace::plus << "a+b";
        QTest::newRow("space-as-percent") << "a b" << QuerySpace::percent << "a%20b";
        // A literal plus is escaped even when spaces become %20, because a reader that takes plus
        // for a space would otherwise change the text.
        QTest::newRow("plus-sign-in-mail") << "a+ b" << QuerySpace::percent << "a%2B%20b";
        QTest::newRow("reserved") << "[x]&=?+/" << QuerySpace::plus << "%5Bx%5D%26%3D%3F%2B%2F";
        QTest::newRow("line-feed") << "a\nb" << QuerySpace::plus << "a%0Ab";
        // Encoding works on UTF-8 bytes, not characters: é gives two escapes and the arrow three.
        QTest::newRow("utf8") << QStringLiteral("é→") << QuerySpace::percent << "%C3%A9%E2%86%92";
    }
    void encodeQueryComponent()
    {
        QFETCH(QString, value);
        QFETCH(QuerySpace, space);
        QFETCH(QString, encoded);
        // The qualified name is needed: inside the class, the test method of the same name hides
        // the function.
        QCOMPARE(zavrin::encodeQueryComponent(value, space), encoded);
    }

    void versionDisplay_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("line");
        QTest::newRow("with-build") << true << " 1.4.0 " << " 27 " << "Version 1.4.0 (Build 27)";
        QTest::newRow("no-build") << true << "1.4.0" << " " << "Version 1.4.0";
        // Without a version the build number is dropped too, so 27 does not appear in the line.
        QTest::newRow("blank-version") << true << "  " << "27" << "Version Unknown";
        QTest::newRow("absent") << false << "" << "" << "Version Unknown";
    }
    void versionDisplay()
    {
        QFETCH(bool, present);
        QFETCH(QString, version);
        QFETCH(QString, build);
        QFETCH(QString, line);
        const std::optional<PackageInfo> info = present ? std::optional(PackageInfo{version, build}) : std::nullopt;
        QCOMPARE(appVersionLine(info, *_english), line);
    }

    void mailUri()
    {
        const QString subject = feedbackSubject(FeedbackAction::reportBug, *_english);
        QCOMPARE(subject, QStringLiteral("[Report a bug] Zavrin"));
        // The line feed becomes %0A and the ampersand %26. A bare ampersand would end the body
        // parameter after the A.
        QCOMPARE(feedbackMailUri(QStringLiteral("hello@example.org"), subject, QStringLiteral("Line 1\nA&B")),
                 QStringLiteral("mailto:hello@example.org?subject=%5BReport%20a%20bug%5D%20Zavrin"
                                "&body=Line%201%0AA%26B"));
        // What a mail program reads back from the link is the subject itself.
        const QUrl link(feedbackMailUri(QStringLiteral("hello@example.org"), subject, QStringLiteral("x")));
        // QUrlQuery leaves a plus sign as it is, so this comparison would fail if the mail link
        // wrote spaces as plus.
        QCOMPARE(QUrlQuery(link).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
    }

    void webMailUri()
    {
        const FeedbackSettings settings{QStringLiteral("hello@example.org"), QStringLiteral("mail.example.com"),
                                        QStringLiteral("/mail/")};
        // Here spaces become plus and the @ of the address is escaped, because the address is a
        // query value and not the path as in a mailto link.
        QCOMPARE(feedbackWebMailUri(settings, QStringLiteral("[Contact] Zavrin"), QStringLiteral("Hi")),
                 QStringLiteral("https://mail.example.com/mail/?view=cm&fs=1&to=hello%40example.org"
                                "&su=%5BContact%5D+Zavrin&body=Hi"));
    }

    void body()
    {
        const FeedbackBodyFacts facts{PackageInfo{"1.4.0", "27"}, "macOS", "pt", QStringLiteral("Table"),
                                      QDateTime(QDate(2024, 5, 1), QTime(9, 30, 12, 345))};
        // The labels follow the English texts while the language line repeats the given code, pt.
        // The time is padded to two digits, and 345 ms is written with six decimals as 345000.
        QCOMPARE(feedbackBody(FeedbackAction::requestFeature, facts, *_english),
                 QStringLiteral("Request a feature:\n\n---\n"
                                "App: Zavrin\n"
                                "Version: 1.4.0 (Build 27)\n"
                                "OS: macOS\n"
                                "Language: pt\n"
                                "Screen: Table\n"
                                "Time: 2024-05-01T09:30:12.345000\n"));
    }
};

QTEST_GUILESS_MAIN(TestFeedbackLinks)
#include "tst_feedback_links.moc"
