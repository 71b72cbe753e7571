/*
 * Checks both directions of the Morse codec on text in several scripts. Encoding folds the input
 * to symbols of the chosen set, reports that folded text next to the Morse, and puts one blank
 * between symbols and three between words, with ? for a symbol without a pattern. Decoding splits
 * the Morse into tokens, turns them into symbols of the set, and joins kana with their voicing
 * marks and Korean letters into syllables. Row tests pin single cases, while a random test checks
 * the format on arbitrary input.
 */
#include "core/morse/morse_codec.h"
#include "core/text/unicode_text.h"

#include <QTest>

#include <random>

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
        // Tabs, no-break and ideographic spaces count as blanks: the run between a and b becomes
        // one word gap of three blanks, and the outer blanks vanish.
        QTest::newRow("collapsed-whitespace") << "\t a \u00A0\u3000 b \n" << ".-   -...";
        QTest::newRow("unencodable-euro") << "€" << "?";
        QTest::newRow("unencodable-in-word") << "a€b" << ".- ? -...";
        QTest::newRow("sharp-s") << "ß" << "... ...";
        QTest::newRow("curly-quotes") << "\u201Cx\u2019" << ".-..-. -..- .----.";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only-whitespace") << "  \t " << "";
        // U+1F600 takes two UTF-16 units, so stepping through the QString unit by unit would give
        // two ? here.
        QTest::newRow("astral-is-one-symbol") << "a\U0001F600b" << ".- ? -...";
        // One "?" per character the user sees, whatever code points make it.
        QTest::newRow("zwj-family-is-one-symbol") << "\U0001F468\u200D\U0001F469\u200D\U0001F467" << "?";
        QTest::newRow("skin-tone-is-one-symbol") << "a\U0001F44D\U0001F3FDb" << ".- ? -...";
        // Regional indicators pair up from the start: four code points make two flags, hence two
        // ?.
        QTest::newRow("flag-is-one-symbol") << "\U0001F1EF\U0001F1F5\U0001F1EF\U0001F1F5" << "? ?";
        QTest::newRow("two-emoji-two-symbols") << "\U0001F600\U0001F600" << "? ?";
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
        // sourceText is the upper-case text that the Morse stands for, and displaySourceText keeps
        // the input's case in most Latin rows. sourceChanged reports folding beyond letter case
        // and the collapsing of blanks.
        QTest::addColumn<bool>("sourceChanged");
        using S = MorseCodeSetId;
        QTest::newRow("hello-world") << "  hello   world " << S::international << ".... . .-.. .-.. ---   .-- --- .-. .-.. -.."
                                     << "HELLO WORLD" << "hello world" << false;
        QTest::newRow("cafe") << "Café" << S::international << "-.-. .- ..-. ." << "CAFE" << "Cafe" << true;
        QTest::newRow("mcdonald") << "McDonald" << S::international << "-- -.-. -.. --- -. .- .-.. -.." << "MCDONALD"
                                  << "McDonald" << false;
        // Telex writes ệ as ee plus the tone key j, which goes to the end of the word: Việt
        // becomes Vieetj.
        QTest::newRow("telex-viet-nam") << "Việt Nam" << S::vietnameseTelex << "...- .. . . - .---   -. .- --"
                                        << "VIEETJ NAM" << "Vieetj Nam" << true;
        QTest::newRow("telex-mixed-case") << "VIệt" << S::vietnameseTelex << "...- .. . . - .---" << "VIEETJ"
                                          << "VIEETJ" << true;
        // An unknown symbol is sent as ? but stays in the source text and does not count as a
        // change.
        QTest::newRow("hebrew-latin-is-unknown") << "A" << S::hebrew << "?" << "A" << "A" << false;
        QTest::newRow("hebrew-points-fold-away") << "שָׁלוֹם" << S::hebrew << "... .-.. . --" << "שלומ" << "שלומ"
                                                 << true;
        QTest::newRow("wabun-voiced") << "が" << S::japaneseWabun << ".-.. .." << "カ゛" << "カ゛" << true;
        QTest::newRow("korean-syllables") << "한 값" << S::koreanSkats << ".--- . ..-.   .-.. . .-- --."
                                          << "ㅎㅏㄴ ㄱㅏㅂㅅ" << "ㅎㅏㄴ ㄱㅏㅂㅅ" << true;
        QTest::newRow("cyrillic-unchanged") << "мир" << S::cyrillic << "-- .. .-." << "МИР" << "МИР" << false;
        QTest::newRow("cyrillic-emoji-one-symbol") << "мир \U0001F44D\U0001F3FD" << S::cyrillic << "-- .. .-.   ?"
                                                   << "МИР \U0001F44D\U0001F3FD" << "МИР \U0001F44D\U0001F3FD" << false;
        QTest::newRow("greek-accent-and-final-sigma") << "ός" << S::greek << "--- ..." << "ΟΣ" << "ΟΣ" << true;
        // Upper-casing alone turns the final sigma into Σ, so nothing counts as changed; in the
        // row above the dropped accent does.
        QTest::newRow("greek-upper-case-only") << "ος" << S::greek << "--- ..." << "ΟΣ" << "ΟΣ" << false;
        // Removing the mark leaves the blanks on both sides in the source text, but the Morse
        // still gets one word gap of three blanks.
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
        // Nine elements without a blank make one token, longer than the seven a table row may
        // have, yet it decodes to the whole word.
        QTest::newRow("sos-prosign") << "...---..." << S::international << "SOS";
        QTest::newRow("slash-gap") << ".-/-..." << S::international << "A B";
        QTest::newRow("three-blanks") << ".-   -..." << S::international << "A B";
        QTest::newRow("bar-gap") << ".- | -..." << S::international << "A B";
        // Two blanks separate symbols just as one does; a word gap takes three or more, a slash or
        // a bar.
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
        // Decoded text as the script writes it: voiced kana, Hangul syllables.
        QTest::newRow("wabun-voiced") << "--.-- .-.. .." << S::japaneseWabun << "アガ";
        QTest::newRow("wabun-semi-voiced") << "-... ..--." << S::japaneseWabun << "パ";
        QTest::newRow("wabun-vu") << "..- .." << S::japaneseWabun << "ヴ";
        // ア has no voiced form, so its mark stays separate, and a mark at the start of a word has
        // no kana to join.
        QTest::newRow("wabun-no-voiced-form") << "--.-- ..   .. ..--." << S::japaneseWabun << "ア゛ ゛゜";
        QTest::newRow("skats-syllable") << ".-.. .-" << S::koreanSkats << "고";
        QTest::newRow("skats-final") << "-.- . ..-." << S::koreanSkats << "안";
        // ㅇㅏㄴ alone gives 안, but a consonant followed by a vowel opens the next syllable, so ㄴ
        // moves on and 아나 results. Composing therefore has to look ahead.
        QTest::newRow("skats-consonant-between-vowels-starts-next") << "-.- . ..-. ." << S::koreanSkats << "아나";
        QTest::newRow("skats-compound-vowels") << ".-.. .- .   .-.. . ..-   -.-. -.. ..-" << S::koreanSkats
                                               << "과 개 츼";
        QTest::newRow("skats-compound-final") << "-... . ...- .-.." << S::koreanSkats << "닭";
        // After ㅇㅣ come ㄹㄱㄱㅣ: the last ㄱ goes with the vowel after it, and ㄹㄱ remain as the
        // compound final, giving 읽 and 기.
        QTest::newRow("skats-compound-final-then-syllable") << "-.- ..- ...- .-.. .-.. ..-" << S::koreanSkats
                                                            << "읽기";
        QTest::newRow("skats-doubled-initial") << ".-.. .-.. ." << S::koreanSkats << "까";
        // Letters that form no syllable stay as they are: the first word has no vowel, and the
        // second starts with a vowel that lacks an initial.
        QTest::newRow("skats-lone-jamo-stay") << ".-.. ..-.   . .-.. ? -.- ." << S::koreanSkats << "ㄱㄴ ㅏㄱ?아";
        QTest::newRow("skats-sentence") << "-.- . ..-. ..-. ... -.- .--- . --. - ..- -.- -." << S::koreanSkats
                                        << "안녕하세요";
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
        // Neighbouring slashes, bars and blanks merge into one gap, and gaps at either end are
        // dropped, so a gap token lies between two symbols.
        const auto tokens = MorseCodec::_tokenizeMorse(u"/ .- /  / -... |");
        QCOMPARE(tokens.size(), 3);
        QCOMPARE(tokens[0].value, QStringLiteral(".-"));
        QVERIFY(tokens[1].isWordGap && tokens[1].value.isEmpty());
        QCOMPARE(tokens[2].value, QStringLiteral("-..."));
        QVERIFY(MorseCodec::_tokenizeMorse(u"   ").isEmpty());
    }

    // Arbitrary input, unpaired surrogates included, never breaks the pattern-text format,
    // in any set; normalizing is idempotent and decoding never fails.
    void arbitraryInputKeepsTheFormat_data()
    {
        QTest::addColumn<MorseCodeSetId>("set");
        for (MorseCodeSetId set : allMorseCodeSets)
            QTest::newRow(qPrintable(morseCodeSetName(set))) << set;
    }
    void arbitraryInputKeepsTheFormat()
    {
        QFETCH(MorseCodeSetId, set);
        // The fixed seed makes a failing round repeatable. The C++ standard sets the output of
        // mt19937, and taking remainders avoids the distributions, whose results differ between
        // library implementations.
        std::mt19937 random(20261215);
        // Mostly from the scripts the app knows, with whitespace, marks and surrogates.
        const std::vector<std::pair<char16_t, char16_t>> ranges = {
            {0x20, 0x7E}, {0xA0, 0x24F}, {0x300, 0x36F}, {0x370, 0x3FF}, {0x400, 0x4FF}, {0x590, 0x5FF},
            {0x600, 0x6FF}, {0x900, 0x97F}, {0xE00, 0xE7F}, {0x1100, 0x11FF}, {0x2000, 0x206F},
            {0x3000, 0x30FF}, {0x4E00, 0x4E80}, {0xAC00, 0xAD00}, {0xD800, 0xDFFF}, {0xFF00, 0xFFEF}};
        // Dot-dash symbols or ? separated by exactly one or three blanks, with none at the ends;
        // two blanks in a row or a trailing one do not match.
        const QRegularExpression patternText(QStringLiteral("^(?:[.-]+|\\?)(?:(?: |   )(?:[.-]+|\\?))*$"));
        for (int round = 0; round < 300; ++round) {
            QString text;
            const int length = int(random() % 40);
            for (int i = 0; i < length; ++i) {
                const auto &[first, last] = ranges[random() % ranges.size()];
                // The + 1 includes the upper bound: 0x20 to 0x7E holds 95 values, remainders 0 to
                // 94. Units are appended one at a time, so surrogates can land paired or unpaired.
                text.append(QChar(char16_t(first + random() % (last - first + 1))));
            }
            const MorseTextEncoding encoding = codec.encodeText(text, set);
            // The expression needs at least one symbol, while a text that is empty or all blanks
            // encodes to an empty string.
            if (!encoding.morse.isEmpty())
                QVERIFY2(patternText.match(encoding.morse).hasMatch(), qPrintable(encoding.morse));
            QCOMPARE(MorseCodec::normalizeMorseSpacing(encoding.morse), encoding.morse);
            const QString decoded = codec.morseToText(encoding.morse, set);
            // Before :: the compiler looks for namespaces and types, so the local string text does
            // not hide the namespace text.
            QCOMPARE(decoded, text::trimmed(decoded).toString());
        }
    }

    void encodeThenDecodeRoundTrips()
    {
        const QString text = QStringLiteral("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789 .,?'!/()&:;=+-_\"$@");
        // Works because the text is upper case with single blanks and each of its symbols decodes
        // to itself; lower case, or a symbol whose pattern a later row shares, would come back
        // different.
        QCOMPARE(codec.morseToText(codec.textToMorse(text), MorseCodeSetId::international), text);
    }
};

} // namespace zavrin

QTEST_APPLESS_MAIN(zavrin::TestMorseCodec)
#include "tst_morse_codec.moc"
