/*
 * Checks stripLatinAccents, which turns accented, joined and stylised Latin letters into plain
 * ASCII letters and leaves other characters as they are. Two tables drive its two overloads, one
 * taking a single code point and one a string, and a sweep then tests one rule over a whole range
 * of code points. The test functions share no state and can run in any order.
 */
#include "core/morse/latin_accent_stripper.h"

#include <QTest>

namespace zavrin {

class TestLatinAccentStripper : public QObject {
    Q_OBJECT

private slots:
    void codePoint_data()
    {
        QTest::addColumn<uint>("codePoint");
        QTest::addColumn<QString>("plain");
        QTest::newRow("ascii-letter") << uint('a') << "a";
        QTest::newRow("ascii-digit") << uint('7') << "7";
        QTest::newRow("ascii-punctuation") << uint('?') << "?";
        QTest::newRow("e-acute") << 0xE9u << "e";
        QTest::newRow("capital-a-ring") << 0xC5u << "A";
        // One letter can become two, so even the overload for a single code point returns a
        // string.
        QTest::newRow("ae-ligature") << 0xC6u << "AE";
        QTest::newRow("oe-ligature") << 0x153u << "oe";
        QTest::newRow("sharp-s") << 0xDFu << "ss";
        QTest::newRow("o-stroke") << 0xF8u << "o";
        QTest::newRow("l-stroke") << 0x141u << "L";
        QTest::newRow("thorn") << 0xDEu << "TH";
        QTest::newRow("dz-digraph-caron") << 0x1C6u << "dz";
        QTest::newRow("vietnamese-stacked") << 0x1EC7u << "e";
        QTest::newRow("fi-ligature") << 0xFB01u << "fi";
        QTest::newRow("fullwidth-capital") << 0xFF21u << "A";
        QTest::newRow("mathematical-bold") << 0x1D400u << "A";
        QTest::newRow("circled-letter") << 0x24D0u << "a";
        QTest::newRow("greek-unchanged") << 0x3B1u << "\u03B1";
        QTest::newRow("cyrillic-unchanged") << 0x416u << "\u0416";
        QTest::newRow("curly-quote-unchanged") << 0x201Cu << "\u201C";
        QTest::newRow("ipa-esh-unchanged") << 0x283u << "\u0283";
        QTest::newRow("han-unchanged") << 0x6771u << "\u6771";
        QTest::newRow("emoji-unchanged") << 0x1F600u << "\U0001F600";
        QTest::newRow("combining-acute-unchanged") << 0x301u << "\u0301";
    }
    void codePoint()
    {
        QFETCH(uint, codePoint);
        QFETCH(QString, plain);
        QCOMPARE(stripLatinAccents(char32_t(codePoint)), plain);
    }

    void text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("french") << "Crème brûlée" << "Creme brulee";
        QTest::newRow("mixed-scripts") << "Æsir Σ ł" << "AEsir Σ l";
        // Both letters lie above U+FFFF and take two QChars, so the string overload must read a
        // surrogate pair as one code point.
        QTest::newRow("astral-stylised") << "\U0001D41A\U0001D41B" << "ab";
        // A low surrogate with no high one before it passes through, and the letter after it is
        // still converted.
        QTest::newRow("unpaired-surrogate") << QString(QChar(0xDC00)) + u'é' << QString(QChar(0xDC00)) + u'e';
        QTest::newRow("empty") << "" << "";
    }
    void text()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(stripLatinAccents(QStringView(text)), plain);
    }

    // Sweeps U+0080 to U+2FFF, where a result must be the input itself or ASCII letters. A
    // superscript two (U+00B2) may not become "2", since a digit is no letter.
    void everyResultIsAsciiOrTheInput()
    {
        for (char32_t c = 0x80; c < 0x3000; ++c) {
            const QString out = stripLatinAccents(c);
            const bool unchanged = out == QString::fromUcs4(&c, 1);
            // Starts false for an empty result, which the loop below would otherwise accept
            // without a look.
            bool ascii = !out.isEmpty();
            for (const QChar q : out)
                ascii = ascii && q.unicode() < 0x80 && q.isLetter();
            QVERIFY2(unchanged || ascii, qPrintable(QString::number(uint(c), 16)));
        }
    }
};

} // namespace zavrin

QTEST_APPLESS_MAIN(zavrin::TestLatinAccentStripper)
#include "tst_latin_accent_stripper.moc"
