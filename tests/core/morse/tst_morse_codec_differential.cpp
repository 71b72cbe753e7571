// The single-pass codec and the piecewise romanizer against the implementation they replaced
// (reference_morse_codec.cpp): random inputs of every kind, every code set, every result.
// ZAVRIN_DIFFERENTIAL_ROUNDS multiplies the number of inputs for a longer search.
#include "reference_morse_codec.h"

#include "core/morse/morse_romanizer.h"
#include "core/morse/platform_transliterator.h"
#include "core/morse/romanizer_phrase_overrides.h"
#include "core/morse/romanizer_tables.h"
#include "core/text/unicode_text.h"

#include <QTest>

#include <random>

// Makes the set storable in a QVariant, which addColumn and QFETCH need for the "set" column. The
// macro specializes a global Qt template, so it has to stand outside the namespace.
Q_DECLARE_METATYPE(zavrin::MorseCodeSetId)

namespace zavrin {
namespace {

using Ranges = std::vector<std::pair<char32_t, char32_t>>;

// An unset, unparsable, zero or negative value comes out as 1, so a mistyped variable still runs
// the normal number of rounds instead of none.
int roundsFactor()
{
    const int factor = qEnvironmentVariableIntValue("ZAVRIN_DIFFERENTIAL_ROUNDS");
    return factor > 0 ? factor : 1;
}

QString escaped(const QString &text)
{
    QString out;
    for (const QChar c : text)
        out += c.unicode() >= 0x20 && c.unicode() < 0x7F ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return out;
}

// Draws texts from one seeded generator. The C++ standard fixes the output of mt19937, and a plain
// remainder avoids the library-specific distributions, so a seed repeats its texts on another
// platform as long as the tables and the order of the draws stay the same.
class TextSource {
public:
    explicit TextSource(quint32 seed) : _random(seed) {}

    // The bound must not be zero; the result runs from 0 to bound - 1.
    quint32 next(quint32 bound) { return quint32(_random() % bound); }

    QString fromRanges(const Ranges &ranges, int maxLength)
    {
        QString text;
        // The length counts code points, from 0 up to and including maxLength, so empty texts come
        // up too.
        const int length = int(next(quint32(maxLength) + 1));
        for (int i = 0; i < length; ++i) {
            // Each entry has the same chance whatever its size, so listing a range twice doubles
            // its weight. Both ends belong to the range: {0x9, 0xD} draws next(5), an offset of 0
            // to 4.
            const auto &[first, last] = ranges[next(quint32(ranges.size()))];
            text::appendCodePoint(text, first + next(last - first + 1));
        }
        return text;
    }

    // Words from many scripts, and phrases the romanizer knows, between whitespace of every
    // kind: long plain stretches and short ones, so that the romanizer splits and joins.
    QString words(int count)
    {
        static const QStringList vocabulary = [] {
            // The first six entries must stay plain ASCII words, because plain runs pick from them
            // with next(6).
            QStringList words = {
                u"the"_qs, u"quick"_qs, u"brown"_qs, u"Fox"_qs, u"JUMPS"_qs, u"0123"_qs, u"!?"_qs, u"Café"_qs,
                u"Straße"_qs, u"Ærø"_qs, u"naïve"_qs, u"Łódź"_qs, u"ǅemal"_qs, u"ǰ"_qs, u"ʾalif"_qs, u"a\u030Cb"_qs,
                u"Привет"_qs, u"мир"_qs, u"Καλημέρα"_qs, u"ός"_qs, u"שָׁלוֹם"_qs, u"مرحبا"_qs, u"محمّد"_qs,
                u"こんにちは"_qs, u"東京"_qs, u"です"_qs, u"カタカナ"_qs, u"北京"_qs, u"안녕하세요"_qs, u"ㅎㅏㄴ"_qs,
                u"नमस्ते"_qs, u"বাংলা"_qs, u"สวัสดี"_qs, u"ເມືອງ"_qs, u"ភាសា"_qs, u"ကောင်း"_qs, u"Երևան"_qs,
                u"საქართველო"_qs, u"ሰላም"_qs, u"Tiếng"_qs, u"Việt"_qs, u"€"_qs, u"\U0001F600"_qs, u"\U0001D400bc"_qs,
                QString(QChar(0xD800)), u"ﷺ"_qs, u"\uFEFF"_qs, u"x\u3000y"_qs, u"\u2019s"_qs, u"“q”"_qs,
            };
            for (const detail::PhraseOverride &o : detail::romanizerPhraseOverrides())
                words.append(o.phrase);
            return words;
        }();
        // The single space is listed twice, so it comes up twice as often as the others. The empty
        // string, one entry in ten, glues a word to the one after it.
        static const QStringList spaces = {u" "_qs, u" "_qs, u"  "_qs, u"\n"_qs, u"\t"_qs, u"\u00A0"_qs,
                                           u"\u3000"_qs, u"\u2028"_qs, u" \u200A "_qs, QString()};
        QString text;
        for (int i = 0; i < count; ++i) {
            // Runs of plain words now and then, long enough to be copied past the pipeline.
            const bool plainRun = next(4) == 0;
            // A plain run has 1 to 12 words and otherwise a turn adds one, so count is the number
            // of turns and not of words.
            const int runLength = plainRun ? int(next(12)) + 1 : 1;
            for (int k = 0; k < runLength; ++k) {
                text += plainRun ? vocabulary[next(6)] : vocabulary[next(quint32(vocabulary.size()))];
                text += spaces[next(quint32(spaces.size()))];
            }
        }
        return text;
    }

private:
    std::mt19937 _random;
};

// Four of the ten entries lie within printable ASCII, which keeps most texts close to ordinary
// Latin. The range from 0x80 to 0x36F brings in accented letters as well as combining marks.
const Ranges latinRanges = {{0x20, 0x7E}, {0x20, 0x7E}, {0x41, 0x5A}, {0x61, 0x7A}, {0x80, 0x36F},
                            {0x9, 0xD},   {0xA0, 0xFF}, {0x2BC, 0x2BF}, {0x2018, 0x201D}, {0x1E9E, 0x1E9E}};
// The range 0xD800 to 0xDFFF yields surrogate code points, so the comparison covers malformed
// UTF-16 as well as many scripts.
const Ranges anyRanges = {
    {0x20, 0x7E},    {0xA0, 0x24F},   {0x300, 0x36F},   {0x370, 0x3FF},   {0x400, 0x4FF},   {0x530, 0x58F},
    {0x590, 0x5FF},  {0x600, 0x6FF},  {0x900, 0x97F},   {0x980, 0xDFF},   {0xE00, 0xEFF},   {0x1000, 0x109F},
    {0x10A0, 0x10FF}, {0x1100, 0x11FF}, {0x1200, 0x137F}, {0x1780, 0x17FF}, {0x1E00, 0x1EFF}, {0x2000, 0x206F},
    {0x3000, 0x30FF}, {0x3130, 0x318F}, {0x4E00, 0x4E80}, {0xAC00, 0xAD00}, {0xD800, 0xDFFF}, {0xFB1D, 0xFDFF},
    {0xFE70, 0xFEFF}, {0xFF00, 0xFFEF}, {0x1D400, 0x1D7FF}, {0x1F600, 0x1F64F}, {0x20000, 0x20100}};
// Dot, dash and space are listed twice, so they make up six of the sixteen entries and the texts
// look like patterns. The rest mixes in separators, look-alike dots and dashes, control
// whitespace, letters and surrogates.
const Ranges patternRanges = {{u'.', u'.'}, {u'-', u'-'}, {u'.', u'.'}, {u'-', u'-'}, {u' ', u' '}, {u' ', u' '},
                              {u'/', u'/'}, {u'|', u'|'}, {0xB7, 0xB7}, {0x2022, 0x2022}, {0x2013, 0x2014},
                              {u'\t', u'\r'}, {u'?', u'?'}, {u'a', u'c'}, {0x3000, 0x3000}, {0xD800, 0xDC00}};

} // namespace

class TestMorseCodecDifferential : public QObject {
    Q_OBJECT

    MorseCodec codec;

    // A failing QVERIFY2 returns from this helper only, not from the slot that called it. Callers
    // therefore test currentTestFailed() after each call, or they would go on through the
    // remaining rounds.
    void compareEncoding(const QString &text, MorseCodeSetId set)
    {
        const MorseTextEncoding expected = reference::encodeText(text, set);
        const MorseTextEncoding actual = codec.encodeText(text, set);
        const QByteArray where = (morseCodeSetName(set) + u": "_qs + escaped(text)).toUtf8();
        QVERIFY2(actual.morse == expected.morse, where.constData());
        QVERIFY2(actual.sourceText == expected.sourceText, where.constData());
        QVERIFY2(actual.displaySourceText == expected.displaySourceText, where.constData());
        QVERIFY2(actual.sourceChanged == expected.sourceChanged, where.constData());
        // encodeMorse is a separate entry point and has to give the same pattern as the full
        // encoding.
        QVERIFY2(codec.encodeMorse(text, set) == expected.morse, where.constData());
    }

    void compareDecoding(const QString &morse, MorseCodeSetId set)
    {
        const QByteArray where = (morseCodeSetName(set) + u": "_qs + escaped(morse)).toUtf8();
        QVERIFY2(codec.morseToText(morse, set) == reference::morseToText(morse, set), where.constData());
        // Normalizing takes no set, yet repeating it for each set is not wasted: the seed depends
        // on the set, so the random inputs differ.
        QVERIFY2(MorseCodec::normalizeMorseSpacing(morse) == reference::normalizeMorseSpacing(morse), where.constData());
    }

private slots:
    void encodesLikeBefore_data()
    {
        QTest::addColumn<MorseCodeSetId>("set");
        for (MorseCodeSetId set : allMorseCodeSets)
            QTest::newRow(qPrintable(morseCodeSetName(set))) << set;
    }
    void encodesLikeBefore()
    {
        QFETCH(MorseCodeSetId, set);
        // Each set gets its own seed and repeatable inputs. With a factor of 2 the first loop
        // starts with the same 1500 texts, but the loops after it draw from a later state and see
        // other ones.
        TextSource source(20261215 + quint32(set));
        const int factor = roundsFactor();
        for (int round = 0; round < 1500 * factor; ++round) {
            compareEncoding(source.fromRanges(latinRanges, 30), set);
            if (QTest::currentTestFailed())
                return;
        }
        for (int round = 0; round < 400 * factor; ++round) {
            compareEncoding(source.fromRanges(anyRanges, 30), set);
            if (QTest::currentTestFailed())
                return;
        }
        for (int round = 0; round < 40 * factor; ++round) {
            compareEncoding(source.words(int(source.next(60)) + 1), set);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Inputs the random search took long to find.
    void encodesFoundCasesLikeBefore_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("unpaired-low-surrogate-after-a-letter-that-upper-cases")
            << QString::fromUtf16(u"\U0001F610\u03d6\uff3d") + QChar(0xDF1C);
        QTest::newRow("unpaired-high-surrogate-before-greek") << QChar(0xD83D) + QString::fromUtf16(u" \u03b1\u03b2");
        QTest::newRow("unpaired-surrogate-in-plain-latin") << QStringLiteral("abc") + QChar(0xDC00);
    }
    void encodesFoundCasesLikeBefore()
    {
        QFETCH(QString, text);
        for (MorseCodeSetId set : allMorseCodeSets) {
            compareEncoding(text, set);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void decodesAndNormalizesLikeBefore_data() { encodesLikeBefore_data(); }
    void decodesAndNormalizesLikeBefore()
    {
        QFETCH(MorseCodeSetId, set);
        TextSource source(7 + quint32(set));
        for (int round = 0; round < 3000 * roundsFactor(); ++round) {
            compareDecoding(source.fromRanges(patternRanges, 40), set);
            if (QTest::currentTestFailed())
                return;
        }
        // Every encoding decodes as before too.
        for (int round = 0; round < 300 * roundsFactor(); ++round) {
            // These patterns come from the codec itself, so they are the regular input that the
            // random patterns above rarely form.
            compareDecoding(codec.encodeMorse(source.fromRanges(anyRanges, 20), set), set);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void romanizesPiecesLikeTheWholePipeline()
    {
        TextSource source(99);
        const PlatformTransliterator &platform = PlatformTransliterator::system();
        for (int round = 0; round < 150 * roundsFactor(); ++round) {
            // Rounds 0, 3, 6 and so on take random characters, the other two thirds word lists of
            // 1 to 80 turns.
            const QString text = round % 3 == 0 ? source.fromRanges(anyRanges, 80) : source.words(int(source.next(80)) + 1);
            QVERIFY2(MorseRomanizer::romanize(text) == MorseRomanizer::romanize(text, platform),
                     escaped(text).toUtf8().constData());
        }
    }

    // The split relies on these: no phrase holds a character below Greek but an inner space,
    // and no two-character table entry ends in one.
    void nothingLooksAcrossPlainWhitespace()
    {
        for (const detail::PhraseOverride &o : detail::romanizerPhraseOverrides()) {
            for (qsizetype k = 0; k < o.phrase.size(); ++k) {
                // A space counts as inner only with a character on both sides, so a phrase that
                // begins or ends with one fails here.
                const bool innerSpace = o.phrase[k] == u' ' && k > 0 && k + 1 < o.phrase.size();
                QVERIFY2(o.phrase[k].unicode() >= 0x370 || innerSpace, qPrintable(o.phrase));
            }
        }
        const detail::RomanizerTables &tables = detail::romanizerTables();
        for (auto it = tables.characterPairs.cbegin(); it != tables.characterPairs.cend(); ++it) {
            // Both halves are checked: a pair with whitespace in either place could match across a
            // point where the text is split.
            QVERIFY(it.key().first >= 0x370);
            QVERIFY(it.key().second >= 0x370);
        }
    }
};

} // namespace zavrin

QTEST_APPLESS_MAIN(zavrin::TestMorseCodecDifferential)
#include "tst_morse_codec_differential.moc"
