/*
 * Pins down how language choices are searched, labelled, sized and shown in the picker. The free
 * functions are checked first: filtering by query, the subtitle rule and the sheet height
 * arithmetic. The last test then drives the list model, which has to give the same matches through
 * its query and also mark the current language. The table-driven tests take their rows from the
 * matching _data slot, and the tests share no state.
 */
#include "shell/home/language_options.h"

#include <QTest>

using namespace zavrin;

namespace {

QStringList nativeNames(const QList<LanguageOption> &options)
{
    QStringList out;
    for (const LanguageOption &option : options)
        out.append(option.nativeName);
    return out;
}

} // namespace

class TestLanguageOptions : public QObject {
    Q_OBJECT

private slots:
    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        // The query matches inside a name without regard to case, and the results are compared as
        // an ordered list, so a changed sort order fails too.
        QTest::newRow("english-name") << "port"
                                      << QStringList{QStringLiteral("Português"), QStringLiteral("Português (Brasil)"), QStringLiteral("Português (Portugal)")};
        QTest::newRow("tag") << "pt-b" << QStringList{QStringLiteral("Português (Brasil)")};
        QTest::newRow("native-name-any-case") << QStringLiteral("ΕΛΛΗ") << QStringList{QStringLiteral("Ελληνικά")};
        QTest::newRow("no-match") << "klingon" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QCOMPARE(nativeNames(filterLanguageOptions(query)), expected);
    }

    void emptyOrBlankQueryListsAll_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "   ";
    }
    void emptyOrBlankQueryListsAll()
    {
        QFETCH(QString, query);
        // The total is pinned, so adding or removing a language means changing it here and in the
        // model test.
        QCOMPARE(filterLanguageOptions(query).size(), 47);
    }

    void subtitles()
    {
        QStringList tagSubtitles;
        for (const LanguageOption &option : languageOptions()) {
            if (option.subtitle() == option.localeTag())
                tagSubtitles.append(option.subtitle());
            else
                QCOMPARE(option.subtitle(), option.englishName);
        }
        // A subtitle is the English name unless it equals the tag. The four English entries are
        // the ones showing their tag, in list order.
        QCOMPARE(tagSubtitles, (QStringList{"en", "en-AU", "en-GB", "en-US"}));
    }

    void sheetHeight_data()
    {
        QTest::addColumn<double>("maxHeight");
        QTest::addColumn<double>("keyboard");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<double>("expected");
        QTest::newRow("portrait") << 1000.0 << 0.0 << false << 800.0;
        QTest::newRow("landscape") << 1000.0 << 0.0 << true << 880.0;
        // Four fifths of 380 is 304, so the 320 minimum takes over; at 300 the available height
        // caps that minimum.
        QTest::newRow("at-least-320") << 380.0 << 0.0 << false << 320.0;
        QTest::newRow("never-above-available") << 300.0 << 0.0 << false << 300.0;
        // The keyboard is subtracted before the share is taken: (1000 - 400) * 0.8 = 480.
        QTest::newRow("keyboard-inset") << 1000.0 << 400.0 << false << 480.0;
        QTest::newRow("keyboard-taller-than-screen") << 300.0 << 500.0 << false << 0.0;
    }
    void sheetHeight()
    {
        QFETCH(double, maxHeight);
        QFETCH(double, keyboard);
        QFETCH(bool, landscape);
        QFETCH(double, expected);
        QCOMPARE(languageSheetHeight(maxHeight, keyboard, landscape), expected);
    }

    void modelFiltersAndMarksCurrent()
    {
        LanguageOptionModel model;
        QCOMPARE(model.count(), 47);
        model.setCurrentLocaleTag(QStringLiteral("pt-BR"));
        // The surrounding spaces must be trimmed, or nothing would match. Row 1 is then the
        // Brazilian entry, as in the search test.
        model.setQuery(QStringLiteral("  port "));
        QCOMPARE(model.count(), 3);
        QCOMPARE(model.data(model.index(1), LanguageOptionModel::localeTagRole).toString(), QStringLiteral("pt-BR"));
        QVERIFY(model.data(model.index(1), LanguageOptionModel::selectedRole).toBool());
        QVERIFY(!model.data(model.index(0), LanguageOptionModel::selectedRole).toBool());
    }
};

QTEST_GUILESS_MAIN(TestLanguageOptions)
#include "tst_language_options.moc"
