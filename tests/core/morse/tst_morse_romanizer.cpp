#include "core/morse/morse_romanizer.h"
#include "core/morse/platform_transliterator.h"
#include "core/morse/romanizer_phrase_overrides.h"

#include <QtTest>

#include <stdexcept>

namespace zavrin {
namespace {

// Hands the text back untouched, so the app's own tables are the only step that acts.
class IdentityTransliterator final : public PlatformTransliterator {
public:
    QString transliterate(QStringView text) const override { return text.toString(); }
};

class ThrowingTransliterator final : public PlatformTransliterator {
public:
    QString transliterate(QStringView) const override { throw std::runtime_error("transliterator failed"); }
};

// Remembers what the pipeline passed in and answers with a fixed text.
class RecordingTransliterator final : public PlatformTransliterator {
public:
    explicit RecordingTransliterator(QString answer) : _answer(std::move(answer)) {}
    QString transliterate(QStringView text) const override
    {
        seen = text.toString();
        return _answer.isNull() ? seen : _answer;
    }
    mutable QString seen;

private:
    QString _answer;
};

} // namespace

class TestMorseRomanizer : public QObject {
    Q_OBJECT

private slots:
    // The app's own scanners and tables, with the platform step out of the way.
    void ownScanners_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("latin");

        QTest::newRow("latin-digits-punctuation") << "Hello, world 123" << "Hello, world 123";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("whitespace-kept") << " \t\n " << " \t\n ";
        QTest::newRow("tibetan-unknown-unchanged") << "བོད་ཡིག" << "བོད་ཡིག";
        QTest::newRow("emoji-unchanged") << "a\U0001F600b" << "a\U0001F600b";
        QTest::newRow("unpaired-surrogate-kept") << QString(QChar(0xD800)) << QString(QChar(0xD800));

        QTest::newRow("kana-phrase") << "こんにちは" << "konnichiwa";
        QTest::newRow("phrase-inside-text") << "ขอบคุณครับ" << "khop khunkhrap";
        QTest::newRow("phrase-between-latin") << "say ขอบคุณ now" << "say khop khun now";
        QTest::newRow("longer-phrase-first") << "أين المستشفى في الجزائر" << "ayn almustashfa fi aljazair";

        QTest::newRow("arabic-shadda-no-invented-vowels") << "محمّد" << "mhmmd";
        QTest::newRow("arabic-phrase-with-marks") << "مَرْحَبًا" << "marhaban";
        QTest::newRow("arabic-vowel-marks") << "كِتَابٌ" << "kitaabun";
        QTest::newRow("arabic-sukun-and-madda") << "قُرْآن" << "quraan";
        QTest::newRow("arabic-vowel-before-shadda") << "شَّ" << "shsha";
        QTest::newRow("arabic-shadda-after-non-doubling") << "اّ" << "a";
        QTest::newRow("arabic-question-mark") << "ماذا؟" << "madha?";
        QTest::newRow("persian-letters") << "چای" << "chay";
        QTest::newRow("arabic-indic-digits") << "٢٠٢٥ ۱۲" << "2025 12";
        QTest::newRow("arabic-run-ends-at-space") << "بيت كبير" << "bayt kbyr";

        QTest::newRow("greek") << "Αθήνα" << "Athina";
        QTest::newRow("greek-final-sigma") << "λόγος" << "logos";
        QTest::newRow("georgian") << "საქართველო" << "sakartvelo";
        QTest::newRow("ethiopic") << "ሰላም" << "selam";
        QTest::newRow("ethiopic-ha-row") << "ሀሁ" << "hahu";
        QTest::newRow("ethiopic-vowel-carrier") << "አኡኢኣኤእኦ" << "auiaeeo";
        QTest::newRow("ethiopic-spare-eighth-unchanged") << "\u1207" << "\u1207";
        QTest::newRow("ethiopic-punctuation-digits") << "፩፲።" << "110.";
        QTest::newRow("armenian-ev-ligature") << "Երևան" << "Erevan";
        QTest::newRow("armenian-ou") << "ու" << "u";
        QTest::newRow("armenian-ou-capital") << "Ուր" << "Ur";
        QTest::newRow("armenian-e-yiwn") << "Եւ եւ" << "Ev ev";
        QTest::newRow("armenian-punctuation") << "Բարև։" << "Barev.";
        QTest::newRow("cyrillic-left-by-platform") << "Ђә" << "Dja";
        QTest::newRow("cjk-punctuation") << "。、，．" << ".,,.";

        QTest::newRow("jamo-run") << "ㅎㅏㄴㄱㅡㄹ" << "hangeul";
        QTest::newRow("jamo-lone-consonant") << "ㄱ" << "g";
        QTest::newRow("jamo-final-after-vowel") << "ㅏㄱ" << "ak";
        QTest::newRow("jamo-no-final-form") << "ㅏㄸ" << "att";
        QTest::newRow("jamo-conjoining") << "\u1112\u1161\u11AB" << "han";

        QTest::newRow("devanagari-virama") << "नमस्ते" << "namaste";
        QTest::newRow("devanagari-final-schwa-dropped") << "भारत" << "bharat";
        QTest::newRow("devanagari-conjunct") << "हिन्दी" << "hindi";
        QTest::newRow("devanagari-anusvara-not-labial") << "संस्कृत" << "sanskrit";
        QTest::newRow("devanagari-anusvara-before-labial") << "कंबल" << "kambal";
        QTest::newRow("devanagari-final-ya-kept") << "सूर्य" << "surya";
        QTest::newRow("devanagari-one-consonant") << "क" << "ka";
        QTest::newRow("devanagari-combining-nukta") << "ब\u0921\u093C" << "bar";
        QTest::newRow("devanagari-precomposed-nukta") << "ब\u095C" << "bar";
        QTest::newRow("devanagari-candrabindu-at-end") << "माँ" << "man";
        QTest::newRow("devanagari-joiner-after-virama") << "क्\u200Cष" << "ksh";
        QTest::newRow("devanagari-digits-danda") << "१२।" << "12.";
        QTest::newRow("devanagari-phrase") << "फ़ोन" << "fon";

        QTest::newRow("bengali-anusvara") << "বাংলা" << "bangla";
        QTest::newRow("bengali-no-final-deletion") << "কলকাতা" << "kalakata";
        QTest::newRow("bengali-nukta") << "\u09A1\u09BC" << "ra";
        QTest::newRow("tamil-virama") << "தமிழ்" << "tamil";
        QTest::newRow("gujarati") << "ગુજરાતી" << "gujarati";
        QTest::newRow("gurmukhi-tippi") << "ਪੰਜਾਬ" << "panjaba";
        QTest::newRow("telugu") << "తెలుగు" << "telugu";
        QTest::newRow("kannada-double-consonant") << "ಕನ್ನಡ" << "kannada";
        QTest::newRow("malayalam") << "മലയാളം" << "malayalam";
        QTest::newRow("oriya-nukta") << "ଓଡ଼ିଆ" << "oriaa";
        QTest::newRow("sinhala") << "සිංහල" << "singhala";

        QTest::newRow("thai-following-vowel-final") << "กิน" << "kin";
        QTest::newRow("thai-e-compound") << "เมือง" << "mueang";
        QTest::newRow("thai-aa-wo") << "ขาว" << "khao";
        QTest::newRow("thai-lone-consonant") << "ก" << "k";
        QTest::newRow("thai-uai") << "สวย" << "suai";
        QTest::newRow("thai-e-aa-a") << "เกาะ" << "ko";
        QTest::newRow("thai-e-ii-yo") << "เรียน" << "rian";
        QTest::newRow("thai-ai-swallows-yo") << "ไทย" << "thai";
        QTest::newRow("thai-lone-tone-mark") << "\u0E48" << "";
        QTest::newRow("thai-vowel-with-lengthener") << "ฤๅ" << "rue";
        QTest::newRow("thai-digits") << "๒๕" << "25";
        QTest::newRow("lao-e-compound") << "ເມືອງ" << "mueang";
        QTest::newRow("lao-ai") << "ໄປ" << "pai";
        QTest::newRow("khmer") << "ភាសា" << "phasa";
        QTest::newRow("khmer-subscript") << "ស្រី" << "sri";
        QTest::newRow("khmer-final") << "សុខ" << "sukh";
        QTest::newRow("myanmar-e-aa-ng") << "ကောင်း" << "kaung";
        QTest::newRow("myanmar-e") << "နေ" << "ne";
        QTest::newRow("myanmar-aa") << "မာ" << "ma";
        QTest::newRow("myanmar-medial") << "ပြ" << "pr";
        QTest::newRow("myanmar-phrase") << "မင်္ဂလာပါ" << "mingalaba";

        QTest::newRow("mixed-scripts") << "Αθήνα, नमस्ते! ሰላም" << "Athina, namaste! selam";
    }
    void ownScanners()
    {
        QFETCH(QString, text);
        QFETCH(QString, latin);
        QCOMPARE(MorseRomanizer::romanize(text, IdentityTransliterator()), latin);
    }

    // The shared ICU and MeCab transliterator in its place in the pipeline.
    void withPlatformTransliterator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("latin");
        QTest::newRow("cyrillic") << "Москва" << "Moskva";
        QTest::newRow("hangul-syllables") << "서울" << "seoul";
        QTest::newRow("han-without-kana-is-pinyin") << "北京" << "běi jīng";
        QTest::newRow("japanese-kanji-readings") << "東京に行きます" << "tōkyō ni ikimasu";
        QTest::newRow("greek-reaches-own-table") << "Αθήνα" << "Athina";
        QTest::newRow("arabic-own-scanner-first") << "محمّد" << "mhmmd";
        QTest::newRow("mixed") << "Москва и 서울, ሰላም" << "Moskva i seoul, selam";
    }
    void withPlatformTransliterator()
    {
        QFETCH(QString, text);
        QFETCH(QString, latin);
        QCOMPARE(MorseRomanizer::romanize(text), latin);
    }

    void throwingTransliteratorLeavesTextAndGoesOn()
    {
        // Cyrillic needs the platform step and stays; Greek and the phrase still romanize.
        QCOMPARE(MorseRomanizer::romanize(u"Москва Αθήνα こんにちは", ThrowingTransliterator()),
                 QStringLiteral("Москва Athina konnichiwa"));
    }

    void platformStepSeesOverridesAndArabicDone()
    {
        RecordingTransliterator recorder{QString()};
        QCOMPARE(MorseRomanizer::romanize(u"こんにちは مرحبا ภาษาไทย", recorder),
                 QStringLiteral("konnichiwa mrhba phasa thai"));
        QCOMPARE(recorder.seen, QStringLiteral("konnichiwa mrhba phasa thai"));
    }

    void overridesRunAgainAfterPlatformStep()
    {
        // A phrase that only appears in the platform step's output is still replaced.
        QCOMPARE(MorseRomanizer::romanize(u"x", RecordingTransliterator(QStringLiteral("ขอบคุณ"))),
                 QStringLiteral("khop khun"));
    }

    void phraseOverridesAreWellFormed()
    {
        const auto &overrides = detail::romanizerPhraseOverrides();
        QCOMPARE(overrides.size(), size_t(226));
        const QRegularExpression style(QStringLiteral("^[a-z]+( [a-z]+)*$"));
        // applyPhraseOverrides relies on phrases holding no ASCII at all.
        for (const detail::PhraseOverride &o : overrides) {
            QVERIFY2(style.match(o.replacement).hasMatch(), qPrintable(o.replacement));
            QVERIFY(!o.phrase.isEmpty());
            for (const QChar c : o.phrase)
                QVERIFY2(c.unicode() >= 0x80 || c == u' ', qPrintable(o.phrase));
        }
        QCOMPARE(overrides.front().replacement, QStringLiteral("konnichiwa"));
        QCOMPARE(overrides.back().phrase, QStringLiteral("ລາວ"));
        QCOMPARE(overrides.back().replacement, QStringLiteral("lao"));
    }

    void phraseOverridesMatchReplacingInListOrder_data()
    {
        QTest::addColumn<QString>("text");
        QString all;
        QString allReversed;
        QString overlapping;
        const auto &overrides = detail::romanizerPhraseOverrides();
        for (const detail::PhraseOverride &o : overrides) {
            all += o.phrase;
            allReversed.prepend(o.phrase + u' ');
            // Each phrase with its last letter shared by the next one.
            overlapping += o.phrase.chopped(1);
        }
        QTest::newRow("all-run-together") << all;
        QTest::newRow("all-reversed-spaced") << allReversed;
        QTest::newRow("overlapping") << overlapping;
        QTest::newRow("phrase-twice-overlapping") << QStringLiteral("ไทยไทยไทย ขอบคุณค่ะครับ");
        QTest::newRow("no-phrases") << QStringLiteral("plain text");
    }
    void phraseOverridesMatchReplacingInListOrder()
    {
        // The indexed single pass must give what plain replacement in list order gives.
        QFETCH(QString, text);
        QString expected = text;
        for (const detail::PhraseOverride &o : detail::romanizerPhraseOverrides())
            expected.replace(o.phrase, o.replacement);
        QCOMPARE(detail::applyPhraseOverrides(text), expected);
    }

    void everyPhraseRomanizesToLatin()
    {
        // Each phrase alone gives exactly its replacement: no earlier entry cuts it up.
        for (const detail::PhraseOverride &o : detail::romanizerPhraseOverrides())
            QCOMPARE(MorseRomanizer::romanize(o.phrase, IdentityTransliterator()), o.replacement);
    }
};

} // namespace zavrin

QTEST_APPLESS_MAIN(zavrin::TestMorseRomanizer)
#include "tst_morse_romanizer.moc"
