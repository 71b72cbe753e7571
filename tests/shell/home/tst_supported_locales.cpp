/*
 * Checks the table of supported locales and the functions that query it: storage tags, equality,
 * membership, choice from a preference list, parsing of stored codes and text direction. Resolved
 * and parsed locales are compared through localeStorageTag, so a change in that function also
 * moves those tests. Each slot ending in _data fills a table, and Qt Test runs the slot of the
 * same base name once per row.
 */
#include "shell/home/supported_locales.h"

#include <QTest>

using namespace zavrin;

namespace {

QList<AppLocale> localesFromTags(const QStringList &tags)
{
    QList<AppLocale> out;
    for (const QString &tag : tags)
        out.append(AppLocale::fromTag(tag));
    return out;
}

} // namespace

class TestSupportedLocales : public QObject {
    Q_OBJECT

private slots:
    void holdsFortySevenLocales()
    {
        // The size and both ends are pinned, so adding or removing a locale fails here until the
        // numbers and tags are brought in line.
        QCOMPARE(supportedLocales().size(), 47);
        QCOMPARE(localeStorageTag(supportedLocales().first()), QStringLiteral("ar"));
        QCOMPARE(localeStorageTag(supportedLocales().last()), QStringLiteral("zh-Hant-HK"));
    }

    void storageTag_data()
    {
        QTest::addColumn<AppLocale>("locale");
        QTest::addColumn<QString>("tag");
        QTest::newRow("bare-language") << AppLocale{"en", "", ""} << "en";
        QTest::newRow("numeric-region") << AppLocale{"es", "", "419"} << "es-419";
        QTest::newRow("script-and-region") << AppLocale{"zh", "Hant", "HK"} << "zh-Hant-HK";
        // Retired codes are replaced when the tag is written: iw becomes he, and region DD becomes
        // DE.
        QTest::newRow("deprecated-language") << AppLocale{"iw", "", "IL"} << "he-IL";
        QTest::newRow("deprecated-region") << AppLocale{"de", "", "DD"} << "de-DE";
    }
    void storageTag()
    {
        QFETCH(AppLocale, locale);
        QFETCH(QString, tag);
        QCOMPARE(localeStorageTag(locale), tag);
    }

    void sameLocaleUsesCanonicalCodes()
    {
        QVERIFY(sameLocale(AppLocale{"iw", "", ""}, AppLocale{"he", "", ""}));
        QVERIFY(sameLocale(AppLocale{"my", "", "BU"}, AppLocale{"my", "", "MM"}));
        // Script and region take part in the comparison; sharing the language zh or pt is not
        // enough.
        QVERIFY(!sameLocale(AppLocale{"zh", "Hant", ""}, AppLocale{"zh", "", ""}));
        QVERIFY(!sameLocale(AppLocale{"pt", "", "BR"}, AppLocale{"pt", "", ""}));
    }

    void isSupported()
    {
        // The code in is the retired form of id, so membership has to hold for old spellings too.
        QVERIFY(isSupportedLocale(AppLocale{"in", "", ""}));
        QVERIFY(isSupportedLocale(AppLocale{"zh", "Hant", "HK"}));
        QVERIFY(!isSupportedLocale(AppLocale{"zh", "", "HK"}));
        QVERIFY(!isSupportedLocale(AppLocale{"nb", "", ""}));
    }

    void resolvePreferred_data()
    {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("expected");
        // TW is dropped and the script decides, giving zh-Hant.
        QTest::newRow("script-pass") << QStringList{"zh-Hant-TW"} << "zh-Hant";
        QTest::newRow("simplified-script-pass") << QStringList{"zh-Hans-CN"} << "zh-Hans";
        // No script is given here, so HK leads to zh-Hant-HK rather than to plain zh.
        QTest::newRow("region-pass") << QStringList{"zh-HK"} << "zh-Hant-HK";
        QTest::newRow("language-pass-when-region-unknown") << QStringList{"zh-CN"} << "zh";
        // An exact match further down the list beats a looser one before it: en-NZ could only
        // match by its language, so fr-CA wins from second place.
        QTest::newRow("later-exact-beats-earlier-language") << QStringList{"en-NZ", "fr-CA"} << "fr-CA";
        QTest::newRow("deprecated-hebrew") << QStringList{"iw-IL"} << "he";
        QTest::newRow("empty-list") << QStringList{} << "en";
        QTest::newRow("spanish-argentina") << QStringList{"es-AR"} << "es";
        QTest::newRow("bokmal-has-no-entry") << QStringList{"nb"} << "en";
        QTest::newRow("austrian-german") << QStringList{"de-AT"} << "de";
        QTest::newRow("exact-region") << QStringList{"pt-BR"} << "pt-BR";
    }
    void resolvePreferred()
    {
        QFETCH(QStringList, preferred);
        QFETCH(QString, expected);
        QCOMPARE(localeStorageTag(resolvePreferredLocale(localesFromTags(preferred))), expected);
    }

    void fromLanguageCode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // Separator and letter case do not matter in a stored code: zh_hant_hk is read as
        // zh-Hant-HK.
        QTest::newRow("underscores-lower-case") << "zh_hant_hk" << "zh-Hant-HK";
        QTest::newRow("pt-underscore") << "pt_br" << "pt-BR";
        QTest::newRow("upper-case") << "PT-BR" << "pt-BR";
        QTest::newRow("exact") << "pt-BR" << "pt-BR";
        QTest::newRow("bare-language") << "de" << "de";
        QTest::newRow("unknown") << "xx" << "";
        QTest::newRow("unsupported-region") << "de-CH" << "";
    }
    void fromLanguageCode()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        const std::optional<AppLocale> locale = localeFromLanguageCode(stored);
        // An absent locale becomes a null QString, so both outcomes can be compared as text.
        QCOMPARE(locale ? localeStorageTag(*locale) : QString(), expected);
    }

    void fromLanguageCodeWithoutText()
    {
        QVERIFY(!localeFromLanguageCode(std::nullopt));
    }

    void rightToLeftForArabicAndHebrew()
    {
        QVERIFY(isRightToLeft(AppLocale{"ar", "", ""}));
        QVERIFY(isRightToLeft(AppLocale{"iw", "", ""}));
        QVERIFY(!isRightToLeft(AppLocale{"en", "", ""}));
    }
};

QTEST_GUILESS_MAIN(TestSupportedLocales)
#include "tst_supported_locales.moc"
