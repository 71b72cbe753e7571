#include "core/morse/morse_codec.h"

#include <QtTest>

Q_DECLARE_METATYPE(zavrin::MorseCodeSetId)

namespace zavrin {

class TestMorseCodec : public QObject {
    Q_OBJECT

    MorseCodec codec;

private slots:
    void textToMorse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("morse");
        QTest::newRow("sos") << "SOS" << "... --- ...";
        QTest::newRow("two-words") << "Hi you" << ".... ..   -.-- --- ..-";
        QTest::newRow("collapsed-whitespace") << "\t a \u00A0\u3000 b \n" << ".-   -...";
        QTest::newRow("unencodable-euro") << "€" << "?";
        QTest::newRow("unencodable-in-word") << "a€b" << ".- ? -...";
        QTest::newRow("sharp-s") << "ß" << "... ...";
        QTest::newRow("curly-quotes") << "\u201Cx\u2019" << ".-..-. -..- .----.";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only-whitespace") << "  \t " << "";
        QTest::newRow("astral-is-one-symbol") << "a\U0001F600b" << ".- ? -...";
        QTest::newRow("unpaired-surrogate") << QString(QChar(0xD800)) << "?";
    }
    void textToMorse()
    {
        QFETCH(QString, text);
        QFETCH(QString, morse);
        QCOMPARE(codec.textToMorse(text), morse);
    }

    void encodeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<MorseCodeSetId>("set");
        QTest::addColumn<QString>("morse");
        QTest::addColumn<QString>("sourceText");
        QTest::addColumn<QString>("displaySourceText");
        QTest::addColumn<bool>("sourceChanged");
        using S = MorseCodeSetId;
        QTest::newRow("hello-world") << "  hello   world " << S::international << ".... . .-.. .-.. ---   .-- --- .-. .-.. -.."
                                     << "HELLO WORLD" << "hello world" << false;
        QTest::newRow("cafe") << "Café" << S::international << "-.-. .- ..-. ." << "CAFE" << "Cafe" << true;
        QTest::newRow("mcdonald") << "McDonald" << S::international << "-- -.-. -.. --- -. .- .-.. -.." << "MCDONALD"
                                  << "McDonald" << false;
        QTest::newRow("telex-viet-nam") << "Việt Nam" << S::vietnameseTelex << "...- .. . . - .---   -. .- --"
                                        << "VIEETJ NAM" << "Vieetj Nam" << true;
        QTest::newRow("telex-mixed-case") << "VIệt" << S::vietnameseTelex << "...- .. . . - .---" << "VIEETJ"
                                          << "VIEETJ" << true;
        QTest::newRow("hebrew-latin-is-unknown") << "A" << S::hebrew << "?" << "A" << "A" << false;
        QTest::newRow("hebrew-points-fold-away") << "שָׁלוֹם" << S::hebrew << "... .-.. . --" << "שלומ" << "שלומ"
                                                 << true;
        QTest::newRow("wabun-voiced") << "が" << S::japaneseWabun << ".-.. .." << "カ゛" << "カ゛" << true;
        QTest::newRow("korean-syllables") << "한 값" << S::koreanSkats << ".--- . ..-.   .-.. . .-- --."
                                          << "ㅎㅏㄴ ㄱㅏㅂㅅ" << "ㅎㅏㄴ ㄱㅏㅂㅅ" << true;
        QTest::newRow("cyrillic-unchanged") << "мир" << S::cyrillic << "-- .. .-." << "МИР" << "МИР" << false;
        QTest::newRow("greek-accent-and-final-sigma") << "ός" << S::greek << "--- ..." << "ΟΣ" << "ΟΣ" << true;
        QTest::newRow("greek-upper-case-only") << "ος" << S::greek << "--- ..." << "ΟΣ" << "ΟΣ" << false;
        QTest::newRow("arabic-mark-leaves-two-spaces") << "ب \u064E ت" << S::arabic << "-...   -" << "ب  ت" << "ب  ت"
                                                       << true;
    }
    void encodeText()
    {
        QFETCH(QString, text);
        QFETCH(MorseCodeSetId, set);
        QFETCH(QString, morse);
        QFETCH(QString, sourceText);
        QFETCH(QString, displaySourceText);
        QFETCH(bool, sourceChanged);
        const MorseTextEncoding encoding = codec.encodeText(text, set);
        QCOMPARE(encoding.morse, morse);
        QCOMPARE(encoding.sourceText, sourceText);
        QCOMPARE(encoding.displaySourceText, displaySourceText);
        QCOMPARE(encoding.sourceChanged, sourceChanged);
    }

    void nonLatinInputShowsUpperCaseSource()
    {
        const MorseTextEncoding encoding = codec.encodeText(u"Привет", MorseCodeSetId::international);
        QVERIFY(!encoding.sourceText.isEmpty());
        QCOMPARE(encoding.displaySourceText, encoding.sourceText);
        QVERIFY(encoding.sourceChanged);
    }

    void morseToText_data()
    {
        QTest::addColumn<QString>("morse");
        QTest::addColumn<MorseCodeSetId>("set");
        QTest::addColumn<QString>("text");
        using S = MorseCodeSetId;
        QTest::newRow("sos") << "... --- ..." << S::international << "SOS";
        QTest::newRow("sos-prosign") << "...---..." << S::international << "SOS";
        QTest::newRow("slash-gap") << ".-/-..." << S::international << "A B";
        QTest::newRow("three-blanks") << ".-   -..." << S::international << "A B";
        QTest::newRow("bar-gap") << ".- | -..." << S::international << "A B";
        QTest::newRow("two-blanks-no-gap") << ".-  -..." << S::international << "AB";
        QTest::newRow("look-alikes") << "•–" << S::international << "A";
        QTest::newRow("middle-dot-em-dash") << "·—" << S::international << "A";
        QTest::newRow("unknown-pattern") << "......." << S::international << "?";
        QTest::newRow("not-morse") << "abc" << S::international << "?";
        QTest::newRow("empty") << "" << S::cyrillic << "";
        QTest::newRow("only-gap") << " / " << S::greek << "";
        QTest::newRow("repeated-gaps") << " / .-  //  -... / " << S::international << "A B";
        QTest::newRow("e-international") << "." << S::international << "E";
        QTest::newRow("ye-cyrillic") << "." << S::cyrillic << "\u0415";
        QTest::newRow("he-wabun") << "." << S::japaneseWabun << "ヘ";
        QTest::newRow("a-korean") << "." << S::koreanSkats << "ㅏ";
        QTest::newRow("telex-uses-international") << ".-" << S::vietnameseTelex << "A";
        QTest::newRow("tabs-and-newlines") << ".-\t\n\r-..." << S::international << "A B";
    }
    void morseToText()
    {
        QFETCH(QString, morse);
        QFETCH(MorseCodeSetId, set);
        QFETCH(QString, text);
        QCOMPARE(codec.morseToText(morse, set), text);
    }

    void normalizeMorseSpacing_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("gaps-trimmed") << " / .-  //  -... / " << ".-   -...";
        QTest::newRow("single-spaces") << ".-  -..." << ".- -...";
        QTest::newRow("long-run") << ".-      -..." << ".-   -...";
        QTest::newRow("bars-and-look-alikes") << "•–|—··" << ".-   -..";
        QTest::newRow("unchecked-characters-kept") << ".x-  ?" << ".x- ?";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only-gaps") << "/ | /" << "";
    }
    void normalizeMorseSpacing()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(MorseCodec::normalizeMorseSpacing(input), expected);
    }

    void tokensNeverStartOrEndWithGaps()
    {
        const auto tokens = MorseCodec::_tokenizeMorse(u"/ .- /  / -... |");
        QCOMPARE(tokens.size(), 3);
        QCOMPARE(tokens[0].value, QStringLiteral(".-"));
        QVERIFY(tokens[1].isWordGap && tokens[1].value.isEmpty());
        QCOMPARE(tokens[2].value, QStringLiteral("-..."));
        QVERIFY(MorseCodec::_tokenizeMorse(u"   ").isEmpty());
    }

    void encodeThenDecodeRoundTrips()
    {
        const QString text = QStringLiteral("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789 .,?'!/()&:;=+-_\"$@");
        QCOMPARE(codec.morseToText(codec.textToMorse(text), MorseCodeSetId::international), text);
    }
};

} // namespace zavrin

QTEST_APPLESS_MAIN(zavrin::TestMorseCodec)
#include "tst_morse_codec.moc"
