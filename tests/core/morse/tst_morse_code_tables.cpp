/*
 * Holds the Morse tables of each script to their sizes, their pattern format and their two
 * directions of lookup. The forward table leads from symbol to pattern, the reverse table from
 * pattern to symbol, and a separate entry list adds an optional hint. Symbols of one set may share
 * a pattern, and then the row order decides which of them is decoded, so reordering rows can
 * change behaviour. The Vietnamese set stands apart, since its entries spell out letter sequences.
 */
#include "core/morse/morse_code_tables.h"

#include <QTest>

using namespace zavrin;

Q_DECLARE_METATYPE(zavrin::MorseCodeSetId)

class TestMorseCodeTables : public QObject {
    Q_OBJECT

private slots:
    void rowCounts_data()
    {
        QTest::addColumn<MorseCodeSetId>("set");
        QTest::addColumn<int>("count");
        QTest::newRow("international") << MorseCodeSetId::international << 54;
        QTest::newRow("japaneseWabun") << MorseCodeSetId::japaneseWabun << 65;
        QTest::newRow("cyrillic") << MorseCodeSetId::cyrillic << 56;
        QTest::newRow("greek") << MorseCodeSetId::greek << 43;
        QTest::newRow("hebrew") << MorseCodeSetId::hebrew << 35;
        QTest::newRow("arabic") << MorseCodeSetId::arabic << 57;
        QTest::newRow("vietnameseTelex") << MorseCodeSetId::vietnameseTelex << 13;
        QTest::newRow("koreanSkats") << MorseCodeSetId::koreanSkats << 52;
    }
    void rowCounts()
    {
        QFETCH(MorseCodeSetId, set);
        QFETCH(int, count);
        QCOMPARE(entriesForMorseCodeSet(set).size(), count);
        if (set != MorseCodeSetId::vietnameseTelex)
            QCOMPARE(forwardTableForCodeSet(set).size(), count);
    }

    // Every symbol encodes and decodes back, except where a later row of the same table
    // shares its pattern and wins the reverse entry.
    void roundTrip_data()
    {
        QTest::addColumn<MorseCodeSetId>("set");
        for (MorseCodeSetId set : allMorseCodeSets) {
            if (set != MorseCodeSetId::vietnameseTelex)
                QTest::newRow(qPrintable(morseCodeSetName(set))) << set;
        }
    }
    void roundTrip()
    {
        QFETCH(MorseCodeSetId, set);
        const MorseTable &table = forwardTableForCodeSet(set);
        const MorseReverseTable &reverse = textByMorseForCodeSet(set);
        QSet<QString> patterns;
        for (const MorseTable::Row &row : table.rows()) {
            QVERIFY2(!row.pattern.isEmpty() && row.pattern.size() <= 7, qPrintable(row.symbolText));
            QVERIFY(QRegularExpression(QStringLiteral("^[.-]+$")).match(row.pattern).hasMatch());
            // A symbol listed twice with different patterns fails here, because the lookup can
            // return just one of them.
            QCOMPARE(*table.patternFor(row.symbolText), row.pattern);
            patterns.insert(row.pattern);
            // Searches the whole table for the last row with this pattern. Cyrillic Ё and Е are
            // both a single dot, and the reverse lookup yields Е.
            QString lastWithPattern;
            for (const MorseTable::Row &other : table.rows()) {
                if (other.pattern == row.pattern)
                    lastWithPattern = other.symbolText;
            }
            QCOMPARE(reverse.value(row.pattern), lastWithPattern);
        }
        // The loop has found each row's pattern in the reverse table, so equal sizes rule out
        // stray entries that belong to no row.
        QCOMPARE(reverse.size(), patterns.size());
    }

    void duplicatePatternsKeepTheLaterSymbol()
    {
        QCOMPARE(textByCyrillicMorse().value(QStringLiteral(".")), QStringLiteral("\u0415"));
        QCOMPARE(textByCyrillicMorse().value(QStringLiteral("-.--.-")), QStringLiteral(")"));
        // Ё still encodes to its dot although decoding gives Е, so a text with Ё does not survive
        // a round trip.
        QCOMPARE(*cyrillicMorseByText().patternFor(u"\u0401"), QStringLiteral("."));
    }

    void lookupsAreExact()
    {
        QVERIFY(morseByText().patternFor(u"A"));
        // Lookups do no case mapping and match the whole symbol, so callers have to upper-case the
        // text and pass one symbol at a time.
        QVERIFY(!morseByText().patternFor(u"a"));
        QVERIFY(!morseByText().patternFor(u"AB"));
        QVERIFY(!morseByText().patternFor(u""));
        // The ano teleia is U+0387, not the middle dot.
        QVERIFY(greekMorseByText().patternFor(u"\u0387"));
        // Unicode normalization turns U+0387 into U+00B7, so a symbol taken from normalized text
        // no longer finds this row.
        QVERIFY(!greekMorseByText().patternFor(u"\u00B7"));
    }

    void hints()
    {
        const auto greek = entriesForMorseCodeSet(MorseCodeSetId::greek);
        const auto anoTeleia = std::find_if(greek.begin(), greek.end(),
                                            [](const MorseCodeSetEntry &e) { return e.symbol == u"\u0387"; });
        QVERIFY(anoTeleia != greek.end());
        QCOMPARE(anoTeleia->source, std::optional<QString>(QStringLiteral("ano teleia")));

        // Digits and punctuation of the native sets carry no hint.
        for (MorseCodeSetId set : {MorseCodeSetId::japaneseWabun, MorseCodeSetId::cyrillic, MorseCodeSetId::greek,
                                   MorseCodeSetId::hebrew, MorseCodeSetId::arabic, MorseCodeSetId::koreanSkats}) {
            for (const MorseCodeSetEntry &e : entriesForMorseCodeSet(set)) {
                const QChar first = e.symbol.front();
                // The ASCII limit leaves out signs such as the ano teleia, which is punctuation
                // but has a hint. For the Wabun set only the digits are checked.
                if (first.isDigit() || (first.unicode() < 0x80 && first.isPunct() && set != MorseCodeSetId::japaneseWabun))
                    QVERIFY2(!e.source, qPrintable(e.symbol));
            }
        }
        for (const MorseCodeSetEntry &e : entriesForMorseCodeSet(MorseCodeSetId::international))
            QVERIFY(!e.source);
        QCOMPARE(entriesForMorseCodeSet(MorseCodeSetId::koreanSkats).first().source,
                 std::optional<QString>(QStringLiteral("SKATS L")));
    }

    void vietnameseTelexEntries()
    {
        const auto entries = entriesForMorseCodeSet(MorseCodeSetId::vietnameseTelex);
        // Each pattern joins the letters of the hint with single blanks: A is .- and W is .--, so
        // ă reads .- .--. The fixed indexes also tie down the row order; 12 is the last of the 13
        // entries, a tone shown in the sample word nặng with its key J.
        QCOMPARE(entries.at(0), (MorseCodeSetEntry{QStringLiteral("ă"), QStringLiteral(".- .--"), QStringLiteral("AW")}));
        QCOMPARE(entries.at(7),
                 (MorseCodeSetEntry{QStringLiteral("ươ"), QStringLiteral("..- --- .--"), QStringLiteral("UOW")}));
        QCOMPARE(entries.at(12), (MorseCodeSetEntry{QStringLiteral("nặng"), QStringLiteral(".---"), QStringLiteral("J")}));
        for (const MorseCodeSetEntry &e : entries)
            QVERIFY(!e.symbol.front().isDigit() && !e.symbol.front().isPunct());
    }

    void codeSetNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("expected"); // -1: no set
        QTest::newRow("koreanSkats") << QStringLiteral("koreanSkats") << int(MorseCodeSetId::koreanSkats);
        QTest::newRow("international") << QStringLiteral("international") << int(MorseCodeSetId::international);
        QTest::newRow("wrong-case") << QStringLiteral("International") << -1;
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("unknown") << QStringLiteral("klingon") << -1;
    }
    void codeSetNames()
    {
        QFETCH(QString, name);
        QFETCH(int, expected);
        const auto set = morseCodeSetIdByName(name);
        QCOMPARE(set ? int(*set) : -1, expected);
        QCOMPARE(morseCodeSetIdByName(std::optional<QString>()), std::nullopt);
        // A name shared by two sets would fail here, as it could lead back to only one of them.
        for (MorseCodeSetId s : allMorseCodeSets)
            QCOMPARE(morseCodeSetIdByName(morseCodeSetName(s)), std::optional(s));
    }
};

// No application object is created, so a test added here cannot rely on one.
QTEST_APPLESS_MAIN(TestMorseCodeTables)
#include "tst_morse_code_tables.moc"
