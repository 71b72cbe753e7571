/*
 * Pins the Latin text that the romanizer gives for many scripts and the order in which its steps
 * act. Phrase overrides and the Arabic scanner run first, then the platform transliterator, then
 * the overrides again, and the app's own tables take what is left. Stub transliterators replace
 * the platform step to isolate the others, make it fail or record its input. Further tests call
 * single scanners directly, count the table entries and compare the phrase replacement with a
 * plain one.
 */
#include "core/morse/morse_codec.h"
#include "core/morse/morse_romanizer.h"
#include "core/morse/platform_transliterator.h"
#include "core/morse/romanizer_phrase_overrides.h"
#include "core/morse/romanizer_syllable_scanners.h"
#include "core/morse/romanizer_tables.h"

#include <QTest>

#include <stdexcept>

namespace zavrin {
namespace {

// Hands the text back untouched, so the app's own tables are the only step that acts.
class IdentityTransliterator final : public PlatformTransliterator {
public:
    QString transliterate(QStringView text, HanReading) const override { return text.toString(); }
};

// Stands for a platform step that fails by exception, which romanize has to catch.
class ThrowingTransliterator final : public PlatformTransliterator {
public:
    QString transliterate(QStringView, HanReading) const override { throw std::runtime_error("transliterator failed"); }
};

// Remembers what the pipeline passed in and answers with a fixed text.
class RecordingTransliterator final : public PlatformTransliterator {
public:
    // A null answer means "echo the input"; an empty string that is not null would be returned as
    // the answer.
    explicit RecordingTransliterator(QString answer) : _answer(std::move(answer)) {}
    QString transliterate(QStringView text, HanReading) const override
    {
        seen = text.toString();
        return _answer.isNull() ? seen : _answer;
    }
    // Mutable because transliterate is const. Each call overwrites it, so it holds the input of
    // the last call only.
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
        // Neither a table nor a scanner covers Tibetan, so it has to come out as it went in
        // instead of being dropped.
        QTest::newRow("tibetan-unknown-unchanged") << "བོད་ཡིག" << "བོད་ཡིག";
        QTest::newRow("emoji-unchanged") << "a\U0001F600b" << "a\U0001F600b";
        QTest::newRow("unpaired-surrogate-kept") << QString(QChar(0xD800)) << QString(QChar(0xD800));

        QTest::newRow("kana-phrase") << "こんにちは" << "konnichiwa";
        // A replacement adds no space around itself, so "khop khun" and "khrap" run together as
        // they do in the source.
        QTest::newRow("phrase-inside-text") << "ขอบคุณครับ" << "khop khunkhrap";
        QTest::newRow("phrase-between-latin") << "say ขอบคุณ now" << "say khop khun now";
        QTest::newRow("longer-phrase-first") << "أين المستشفى في الجزائر" << "ayn almustashfa fi aljazair";

        // The shadda repeats the m before it, and nothing is put between consonants that carry no
        // vowel mark: m, h, m, m, d.
        QTest::newRow("arabic-shadda-no-invented-vowels") << "محمّد" << "mhmmd";
        QTest::newRow("arabic-phrase-with-marks") << "مَرْحَبًا" << "marhaban";
        // A tatweel keeps the phrase from matching; the scanner alone reads the final alif too.
        QTest::newRow("arabic-scanner-without-phrase") << "مَرْحَـبًا" << "marhabana";
        // The fatha and the alif after it each write an a, which gives the double a in the middle;
        // the last mark writes "un".
        QTest::newRow("arabic-vowel-marks") << "كِتَابٌ" << "kitaabun";
        // The sukun writes nothing after the r, and the alif with madda writes "aa".
        QTest::newRow("arabic-sukun-and-madda") << "قُرْآن" << "quraan";
        // The fatha is stored before the shadda, yet the second consonant goes ahead of the vowel:
        // "shsha" and not "shash".
        QTest::newRow("arabic-vowel-before-shadda") << "شَّ" << "shsha";
        // Alif is not a doubling letter, so the shadda after it adds nothing.
        QTest::newRow("arabic-shadda-after-non-doubling") << "اّ" << "a";
        // The shadda sits on a letter that is not doubled: no earlier consonant comes back.
        QTest::newRow("arabic-shadda-on-ya-repeats-nothing") << "سيّد" << "syd";
        QTest::newRow("arabic-shadda-on-waw-repeats-nothing") << "قوّة" << "qwh";
        QTest::newRow("arabic-question-mark") << "ماذا؟" << "madha?";
        QTest::newRow("persian-letters") << "چای" << "chay";
        // Both digit sets are covered, the Arabic ones in the first number and the Persian ones in
        // the second.
        QTest::newRow("arabic-indic-digits") << "٢٠٢٥ ۱۲" << "2025 12";
        QTest::newRow("arabic-run-ends-at-space") << "بيت كبير" << "bayt kbyr";

        QTest::newRow("greek") << "Αθήνα" << "Athina";
        // The final form of sigma gives the same s as the ordinary one.
        QTest::newRow("greek-final-sigma") << "λόγος" << "logos";
        QTest::newRow("georgian") << "საქართველო" << "sakartvelo";
        // The last sign is in the form without a vowel and gives a bare m: se, la, m.
        QTest::newRow("ethiopic") << "ሰላም" << "selam";
        QTest::newRow("ethiopic-ha-row") << "ሀሁ" << "hahu";
        // The carrier has no consonant of its own, so only the vowels are written; the fifth and
        // sixth forms both give e.
        QTest::newRow("ethiopic-vowel-carrier") << "አኡኢኣኤእኦ" << "auiaeeo";
        // A row has seven vowel forms; the eighth place has no entry and the character stays.
        QTest::newRow("ethiopic-spare-eighth-unchanged") << "\u1207" << "\u1207";
        // Signs are replaced one by one without any arithmetic: the sign for one gives "1" and the
        // sign for ten gives "10", hence "110".
        QTest::newRow("ethiopic-punctuation-digits") << "፩፲።" << "110.";
        // The ligature is one character that gives two letters: E, r, ev, a, n.
        QTest::newRow("armenian-ev-ligature") << "Երևան" << "Erevan";
        // The two characters are read together as u. After another letter the second one is a v on
        // its own, as the e-yiwn row shows.
        QTest::newRow("armenian-ou") << "ու" << "u";
        QTest::newRow("armenian-ou-capital") << "Ուր" << "Ur";
        QTest::newRow("armenian-e-yiwn") << "Եւ եւ" << "Ev ev";
        QTest::newRow("armenian-punctuation") << "Բարև։" << "Barev.";
        // These letters stand for what a platform step may leave behind; the own table finishes
        // them.
        QTest::newRow("cyrillic-left-by-platform") << "Ђә" << "Dja";
        QTest::newRow("cjk-punctuation") << "。、，．" << ".,,.";

        // A consonant followed by a vowel opens a new syllable. So the third letter closes "han",
        // while the fourth begins "geul" and is written g.
        QTest::newRow("jamo-run") << "ㅎㅏㄴㄱㅡㄹ" << "hangeul";
        QTest::newRow("jamo-lone-consonant") << "ㄱ" << "g";
        // The same letter that gives g alone or before a vowel gives k when it closes a syllable.
        QTest::newRow("jamo-final-after-vowel") << "ㅏㄱ" << "ak";
        // This double consonant cannot close a syllable, so it starts the next one and keeps its
        // initial spelling.
        QTest::newRow("jamo-no-final-form") << "ㅏㄸ" << "att";
        // The same syllable in conjoining jamo, which are other code points than the letters of
        // the first jamo row.
        QTest::newRow("jamo-conjoining") << "\u1112\u1161\u11AB" << "han";

        // The virama removes the vowel of the s, so it joins the next syllable: na, ma, s, te.
        QTest::newRow("devanagari-virama") << "नमस्ते" << "namaste";
        // The last consonant loses its inherent a at the end of the word: bha, ra, t.
        QTest::newRow("devanagari-final-schwa-dropped") << "भारत" << "bharat";
        QTest::newRow("devanagari-conjunct") << "हिन्दी" << "hindi";
        // The anusvara is n here and m before a labial, as in the next row.
        QTest::newRow("devanagari-anusvara-not-labial") << "संस्कृत" << "sanskrit";
        QTest::newRow("devanagari-anusvara-before-labial") << "कंबल" << "kambal";
        // After ya the final a stays, although this word also ends in a bare consonant.
        QTest::newRow("devanagari-final-ya-kept") << "सूर्य" << "surya";
        // With a single consonant the a is kept, since dropping it would leave no vowel at all.
        QTest::newRow("devanagari-one-consonant") << "क" << "ka";
        // The letter followed by a separate nukta and the precomposed letter in the next row must
        // read the same.
        QTest::newRow("devanagari-combining-nukta") << "ब\u0921\u093C" << "bar";
        QTest::newRow("devanagari-precomposed-nukta") << "ब\u095C" << "bar";
        QTest::newRow("devanagari-candrabindu-at-end") << "माँ" << "man";
        // The joiner after the virama is consumed; left in place it would end up inside the Latin
        // text.
        QTest::newRow("devanagari-joiner-after-virama") << "क्\u200Cष" << "ksh";
        QTest::newRow("devanagari-digits-danda") << "१२।" << "12.";
        QTest::newRow("devanagari-phrase") << "फ़ोन" << "fon";

        QTest::newRow("bengali-anusvara") << "বাংলা" << "bangla";
        QTest::newRow("bengali-no-final-deletion") << "কলকাতা" << "kalakata";
        QTest::newRow("bengali-nukta") << "\u09A1\u09BC" << "ra";
        QTest::newRow("tamil-virama") << "தமிழ்" << "tamil";
        QTest::newRow("gujarati") << "ગુજરાતી" << "gujarati";
        // The final consonant keeps its a here, where Devanagari would drop it: pa, n, ja, ba.
        QTest::newRow("gurmukhi-tippi") << "ਪੰਜਾਬ" << "panjaba";
        QTest::newRow("telugu") << "తెలుగు" << "telugu";
        QTest::newRow("kannada-double-consonant") << "ಕನ್ನಡ" << "kannada";
        QTest::newRow("malayalam") << "മലയാളം" << "malayalam";
        QTest::newRow("oriya-nukta") << "ଓଡ଼ିଆ" << "oriaa";
        QTest::newRow("sinhala") << "සිංහල" << "singhala";

        QTest::newRow("thai-following-vowel-final") << "กิน" << "kin";
        // The first sign is written before its consonant but sounded after it, combined with the
        // two vowel signs that follow: m, uea, ng.
        QTest::newRow("thai-e-compound") << "เมือง" << "mueang";
        // The last consonant merges with the long a into "ao" instead of being written as a w.
        QTest::newRow("thai-aa-wo") << "ขาว" << "khao";
        QTest::newRow("thai-lone-consonant") << "ก" << "k";
        QTest::newRow("thai-uai") << "สวย" << "suai";
        // Three signs around one consonant form a single vowel, o.
        QTest::newRow("thai-e-aa-a") << "เกาะ" << "ko";
        QTest::newRow("thai-e-ii-yo") << "เรียน" << "rian";
        // The leading vowel already contains the glide, so the final letter is taken without
        // writing anything.
        QTest::newRow("thai-ai-swallows-yo") << "ไทย" << "thai";
        // A tone mark with no syllable is dropped, so the result can be empty for text that is
        // not.
        QTest::newRow("thai-lone-tone-mark") << "\u0E48" << "";
        QTest::newRow("thai-vowel-with-lengthener") << "ฤๅ" << "rue";
        QTest::newRow("thai-digits") << "๒๕" << "25";
        QTest::newRow("lao-e-compound") << "ເມືອງ" << "mueang";
        QTest::newRow("lao-ai") << "ໄປ" << "pai";
        QTest::newRow("khmer") << "ភាសា" << "phasa";
        // The subscript sign joins the second consonant to the first with no vowel between: s, r,
        // i.
        QTest::newRow("khmer-subscript") << "ស្រី" << "sri";
        QTest::newRow("khmer-final") << "សុខ" << "sukh";
        // The two vowel signs and the closing nasal are read together as "aung"; the first sign
        // alone gives e, as in the next row.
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
        // With the platform step returning its input, a wrong result here comes from the
        // overrides, the scanners or the tables.
        QCOMPARE(MorseRomanizer::romanize(text, IdentityTransliterator()), latin);
    }

    // Each table holds exactly its letters: a dropped or doubled row changes a count.
    void tableSizes_data()
    {
        QTest::addColumn<qsizetype>("size");
        // Both columns are qsizetype, and the expected numbers are converted to match: QFETCH
        // requires exactly the type of the column.
        QTest::addColumn<qsizetype>("expected");
        const detail::RomanizerTables &t = detail::romanizerTables();
        // 516 single characters listed one by one, and 34 Ethiopic rows of seven plus 13 signs.
        QTest::newRow("characters") << t.characters.size() << qsizetype(516 + 34 * 7 + 13);
        QTest::newRow("character-pairs") << t.characterPairs.size() << qsizetype(2);
        QTest::newRow("arabic-vowel-marks") << t.arabicVowelMarks.size() << qsizetype(15);
        QTest::newRow("arabic-letters") << t.arabicLetters.size() << qsizetype(83);
        QTest::newRow("arabic-doubling") << t.arabicDoublingConsonants.size() << qsizetype(41);
        // Sums keep the two forms of jamo apart: Unicode has 21 modern vowels as compatibility
        // letters and 21 as conjoining ones.
        QTest::newRow("jamo-vowels") << t.jamoVowels.size() << qsizetype(2 * 21);
        QTest::newRow("jamo-initials") << t.jamoInitials.size() << qsizetype(30 + 19);
        QTest::newRow("jamo-finals") << t.jamoFinals.size() << qsizetype(27 + 27);
        QTest::newRow("devanagari-consonants") << t.devanagariConsonants.size() << qsizetype(42);
        QTest::newRow("devanagari-independents") << t.devanagariIndependents.size() << qsizetype(35);
        QTest::newRow("devanagari-vowel-signs") << t.devanagariVowelSigns.size() << qsizetype(17);
        QTest::newRow("devanagari-nukta") << t.devanagariNuktaConsonants.size() << qsizetype(8);
        QTest::newRow("devanagari-labials") << t.devanagariLabials.size() << qsizetype(6);
        // Consonants, vowel signs, others and nukta consonants of the nine scripts, in order.
        const qsizetype southAsian[9][4] = {{36, 10, 17, 3}, {34, 12, 15, 5}, {37, 9, 15, 5},
                                            {22, 11, 15, 0}, {34, 13, 18, 0}, {36, 13, 18, 0},
                                            {42, 14, 18, 0}, {37, 10, 17, 2}, {40, 14, 18, 0}};
        const char *const scriptNames[9] = {"bengali", "gujarati", "gurmukhi", "tamil", "telugu",
                                            "kannada", "malayalam", "oriya", "sinhala"};
        const char *const tableNames[4] = {"consonants", "vowel-signs", "others", "nukta-consonants"};
        for (int k = 0; k < 9; ++k) {
            const detail::SouthAsianScript &script = t.southAsianScripts[size_t(k)];
            // Same order as tableNames and the columns of southAsian; swapping two of them would
            // compare the wrong counts under a misleading name.
            const qsizetype sizes[4] = {script.consonants.size(), script.vowelSigns.size(), script.others.size(),
                                        script.nuktaConsonants.size()};
            for (int m = 0; m < 4; ++m)
                QTest::addRow("%s-%s", scriptNames[k], tableNames[m]) << sizes[m] << southAsian[k][m];
        }
        QTest::newRow("thai-consonants") << t.thaiConsonants.size() << qsizetype(44);
        QTest::newRow("thai-preposed") << t.thaiPreposedVowels.size() << qsizetype(5);
        QTest::newRow("thai-following") << t.thaiFollowingVowels.size() << qsizetype(11);
        QTest::newRow("thai-skipped") << t.thaiSkippedMarks.size() << qsizetype(8);
        QTest::newRow("lao-consonants") << t.laoConsonants.size() << qsizetype(27);
        QTest::newRow("lao-preposed") << t.laoPreposedVowels.size() << qsizetype(5);
        QTest::newRow("lao-following") << t.laoFollowingVowels.size() << qsizetype(12);
        QTest::newRow("lao-skipped") << t.laoSkippedMarks.size() << qsizetype(5);
        QTest::newRow("khmer-consonants") << t.khmerConsonants.size() << qsizetype(33);
        QTest::newRow("khmer-vowel-signs") << t.khmerVowelSigns.size() << qsizetype(18);
        QTest::newRow("khmer-skipped") << t.khmerSkippedMarks.size() << qsizetype(6);
        QTest::newRow("myanmar-consonants") << t.myanmarConsonants.size() << qsizetype(34);
        QTest::newRow("myanmar-medials") << t.myanmarMedials.size() << qsizetype(4);
        QTest::newRow("myanmar-vowel-signs") << t.myanmarVowelSigns.size() << qsizetype(6);
        QTest::newRow("myanmar-skipped") << t.myanmarSkippedMarks.size() << qsizetype(4);
    }
    void tableSizes()
    {
        QFETCH(qsizetype, size);
        QFETCH(qsizetype, expected);
        QCOMPARE(size, expected);
    }

    // Scanners called directly: what they consume (nextIndex is the last index used) and write.
    void syllableScanners_data()
    {
        QTest::addColumn<QString>("scanner");
        QTest::addColumn<QString>("text");
        // A column value of -1 means that the scanner must return no result at all.
        QTest::addColumn<int>("nextIndex");
        QTest::addColumn<QString>("latin");
        QTest::newRow("south-asian-danda") << "southAsian" << "।x" << 0 << ".";
        // Indices 0 to 2 are the consonant, the virama and the joiner. The scanner stops there,
        // and the next consonant is left for another call.
        QTest::newRow("south-asian-virama-takes-joiner") << "southAsian" << "ক্\u200Cষ" << 2 << "k";
        QTest::newRow("south-asian-nukta-at-end") << "southAsian" << "\u09A1\u09BC" << 1 << "ra";
        QTest::newRow("south-asian-vowel-sign") << "southAsian" << "কা" << 1 << "ka";
        QTest::newRow("south-asian-not-applicable") << "southAsian" << "a" << -1 << "";
        // The word has six code points, so the last index is 5; the space and the x are not
        // consumed.
        QTest::newRow("devanagari-whole-run") << "devanagari" << "नमस्ते x" << 5 << "namaste";
        // Two syllables in one call: "kin" from indices 0 to 2 and "khao" from 3 to 6, with the
        // tone mark skipped.
        QTest::newRow("thai-whole-run") << "thai" << "กินข้าว x" << 6 << "kinkhao";
        QTest::newRow("myanmar-whole-run") << "myanmar" << "ကောင်း x" << 5 << "kaung";
    }
    void syllableScanners()
    {
        QFETCH(QString, scanner);
        QFETCH(QString, text);
        QFETCH(int, nextIndex);
        QFETCH(QString, latin);
        // The scanners share one signature, so a name can select the function. A row with a name
        // that is not a key would yield a null pointer and crash the call below.
        const QHash<QString, detail::ScanResult (*)(detail::CodePoints, qsizetype)> scanners = {
            {QStringLiteral("southAsian"), detail::romanizeSouthAsianAt},
            {QStringLiteral("devanagari"), detail::romanizeDevanagariWordAt},
            {QStringLiteral("thai"), detail::romanizeThaiWordAt},
            {QStringLiteral("myanmar"), detail::romanizeMyanmarWordAt},
        };
        // Scanners count code points and not UTF-16 units, so nextIndex refers to this string.
        const std::u32string codePoints = text.toStdU32String();
        const detail::ScanResult result = scanners.value(scanner)(codePoints, 0);
        if (nextIndex < 0) {
            QVERIFY(!result);
            return;
        }
        QVERIFY(result);
        QCOMPARE(result->nextIndex, qsizetype(nextIndex));
        QCOMPARE(result->text, latin);
    }

    void unknownScriptEncodesAsQuestionMarks()
    {
        // Tibetan passes every step unchanged, so International Morse has nothing to send for it:
        // one "?" for each of its two characters ("བོ" is a letter with its vowel sign).
        const MorseTextEncoding encoding = MorseCodec().encodeText(u"བོད a", MorseCodeSetId::international);
        // One space separates characters and three separate words, so the Latin letter follows
        // after the wider gap.
        QCOMPARE(encoding.morse, QStringLiteral("? ?   .-"));
    }

    // The shared ICU and MeCab transliterator in its place in the pipeline.
    void withPlatformTransliterator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("latin");
        QTest::newRow("cyrillic") << "Москва" << "Moskva";
        QTest::newRow("hangul-syllables") << "서울" << "seoul";
        // Without any kana the Han characters are read as Chinese. The tone marks stay in the
        // romanizer's result.
        QTest::newRow("han-without-kana-is-pinyin") << "北京" << "běi jīng";
        // Kana in the text switches the reading of the Han characters to Japanese.
        QTest::newRow("japanese-kanji-readings") << "東京に行きます" << "tōkyō ni ikimasu";
        // The phrase override takes every kana; the kanji are still read as Japanese.
        QTest::newRow("kanji-japanese-after-kana-phrase") << "こんにちは世界" << "konnichiwa sekai";
        QTest::newRow("greek-reaches-own-table") << "Αθήνα" << "Athina";
        // The platform step would find no Arabic left here: the consonants come out exactly as
        // with the identity transliterator.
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
        // Braces are needed: with round brackets this line would declare a function instead of an
        // object.
        RecordingTransliterator recorder{QString()};
        QCOMPARE(MorseRomanizer::romanize(u"こんにちは مرحبا ภาษาไทย", recorder),
                 QStringLiteral("konnichiwa mrhba phasa thai"));
        // What the platform step received is already Latin throughout and equals the final result,
        // so neither this step nor a later one changed it.
        QCOMPARE(recorder.seen, QStringLiteral("konnichiwa mrhba phasa thai"));
    }

    // The input is a plain letter, so the phrase can only have been replaced in a second pass over
    // the platform's answer.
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
        // Lower-case words with single spaces between them. A replacement holds ASCII only, so it
        // cannot form part of a later phrase.
        const QRegularExpression style(QStringLiteral("^[a-z]+( [a-z]+)*$"));
        // applyPhraseOverrides relies on phrases holding no ASCII but spaces between two
        // non-ASCII characters, so that no phrase can match across a replacement.
        for (const detail::PhraseOverride &o : overrides) {
            QVERIFY2(style.match(o.replacement).hasMatch(), qPrintable(o.replacement));
            QVERIFY(!o.phrase.isEmpty());
            for (qsizetype k = 0; k < o.phrase.size(); ++k) {
                const bool innerSpace = o.phrase[k] == u' ' && k > 0 && k + 1 < o.phrase.size()
                    && o.phrase[k - 1].unicode() >= 0x80 && o.phrase[k + 1].unicode() >= 0x80;
                QVERIFY2(o.phrase[k].unicode() >= 0x80 || innerSpace, qPrintable(o.phrase));
            }
        }
        // Pinning both ends of the list shows a change in its order that the count alone would
        // miss.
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
            // Without separators a match could also begin in one phrase and end in the next, which
            // puts the choice between overlapping matches to the test.
            all += o.phrase;
            // Prepending turns the list around, so the phrases meet the replacement in the
            // opposite order of the table.
            allReversed.prepend(o.phrase + u' ');
            // Each phrase with its last letter shared by the next one.
            overlapping += o.phrase.chopped(1);
        }
        QTest::newRow("all-run-together") << all;
        QTest::newRow("all-reversed-spaced") << allReversed;
        QTest::newRow("overlapping") << overlapping;
        // A phrase directly after itself must be found each time, and the second part sets
        // neighbouring phrases side by side.
        QTest::newRow("phrase-twice-overlapping") << QStringLiteral("ไทยไทยไทย ขอบคุณค่ะครับ");
        QTest::newRow("no-phrases") << QStringLiteral("plain text");
    }
    void phraseOverridesMatchReplacingInListOrder()
    {
        // The indexed single pass must give what plain replacement in list order gives.
        QFETCH(QString, text);
        // Each replacement works on the result of the earlier ones, so where phrases overlap the
        // one listed first wins. The single pass must keep this priority and not simply take the
        // leftmost match.
        QString expected = text;
        for (const detail::PhraseOverride &o : detail::romanizerPhraseOverrides())
            expected.replace(o.phrase, o.replacement);
        QCOMPARE(detail::applyPhraseOverrides(text), expected);
    }

    // If a shorter phrase came before a longer one that contains it, the longer one would be
    // broken up and fail here.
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
