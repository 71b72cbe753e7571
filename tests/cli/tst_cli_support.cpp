// The command-line tool's own pieces: the UTF-8 check, code set names and the WAV size count.
#include "cli_command.h"
#include "wav_size.h"

#include "core/morse/morse_codec.h"
#include "core/morse/morse_tone_generator.h"

#include <QTest>

#include <random>

using namespace zavrin;
using namespace zavrin::cli;

// These tests call the tool's helper functions directly, without starting the program. The UTF-8
// check is tried on hand-picked boundary cases and then against Qt's decoder on random bytes. The
// WAV size count is likewise held to the real stream, first on random patterns and then right at
// the size limit. Random inputs come from fixed seeds, so a failure can be repeated.
class TestCliSupport : public QObject {
    Q_OBJECT

private slots:
    void firstInvalidUtf8Byte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("offset"); // -1: valid
        QTest::newRow("empty") << QByteArray() << -1;
        QTest::newRow("ascii") << QByteArray("hello, world") << -1;
        QTest::newRow("two-byte") << QByteArray("\xc3\xa9") << -1;
        QTest::newRow("three-byte") << QByteArray("\xe2\x82\xac") << -1;
        QTest::newRow("four-byte") << QByteArray("\xf0\x9f\x98\x80") << -1;
        QTest::newRow("largest") << QByteArray("\xf4\x8f\xbf\xbf") << -1;
        // F4 90 80 80 would be U+110000, one past the last code point; the row above is U+10FFFF
        // itself.
        QTest::newRow("past-largest") << QByteArray("\xf4\x90\x80\x80") << 0;
        // Overlong forms spell a code point in more bytes than it needs. C1 BF would be U+007F,
        // which fits in one byte, and the next two rows do the same with U+07FF and U+FFFF.
        QTest::newRow("overlong-two") << QByteArray("\xc1\xbf") << 0;
        QTest::newRow("overlong-three") << QByteArray("\xe0\x9f\xbf") << 0;
        QTest::newRow("overlong-four") << QByteArray("\xf0\x8f\xbf\xbf") << 0;
        // ED A0 80 would be U+D800, the first surrogate. The offset is 2 because the two letters
        // before it are valid.
        QTest::newRow("surrogate") << QByteArray("ab\xed\xa0\x80") << 2;
        QTest::newRow("last-before-surrogates") << QByteArray("\xed\x9f\xbf") << -1;
        QTest::newRow("continuation-alone") << QByteArray("abcdefgh\x80") << 8;
        // A sequence that breaks off is reported at its lead byte, here 3, not at the end of the
        // data.
        QTest::newRow("cut-short") << QByteArray("abc\xe2\x82") << 3;
        QTest::newRow("cut-by-ascii") << QByteArray("\xe2\x82x") << 0;
        QTest::newRow("f5-lead") << QByteArray("\xf5\x80\x80\x80") << 0;
        // The explicit length is needed, or the array would end at the NUL.
        QTest::newRow("nul-is-valid") << QByteArray("a\0b", 3) << -1;
    }
    void firstInvalidUtf8Byte()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, offset);
        // The cli:: prefix is required, as the test method of the same name hides the function
        // here.
        const auto bad = cli::firstInvalidUtf8Byte(bytes);
        QCOMPARE(bad ? int(*bad) : -1, offset);
    }

    // Against Qt's decoder: valid exactly when the bytes survive a round trip through UTF-16.
    void firstInvalidUtf8ByteAgreesWithQt()
    {
        std::mt19937 random(42);
        // The bytes sit at the edges of the UTF-8 ranges, so short random strings often hit
        // boundary cases. The length 25 is given because the first byte is NUL. Adding BB would
        // allow a leading byte order mark, EF BB BF, which Qt drops when decoding, and valid input
        // would then fail the round trip.
        const QByteArray alphabet("\x00\x41\x7f\x80\x8f\x90\x9f\xa0\xbf\xc0\xc1\xc2\xdf\xe0\xe1\xec\xed\xee\xef\xf0\xf1"
                                  "\xf3\xf4\xf5\xff",
                                  25);
        for (int round = 0; round < 20000; ++round) {
            QByteArray bytes;
            const int length = int(random() % 12);
            for (int i = 0; i < length; ++i)
                bytes.append(alphabet[int(random() % alphabet.size())]);
            const bool valid = !cli::firstInvalidUtf8Byte(bytes).has_value();
            QCOMPARE(valid, QString::fromUtf8(bytes).toUtf8() == bytes);
        }
    }

    void codeSetByUserName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("set"); // -1: unknown
        QTest::newRow("stored-name") << "vietnameseTelex" << int(MorseCodeSetId::vietnameseTelex);
        QTest::newRow("upper") << "HEBREW" << int(MorseCodeSetId::hebrew);
        QTest::newRow("dashes") << "korean-skats" << int(MorseCodeSetId::koreanSkats);
        QTest::newRow("alias") << "Wabun" << int(MorseCodeSetId::japaneseWabun);
        QTest::newRow("empty") << "" << -1;
        // A name made only of separators has to be unknown, just like an empty one.
        QTest::newRow("only-separators") << "- _" << -1;
        QTest::newRow("unknown") << "klingon" << -1;
        QTest::newRow("prefix-is-not-enough") << "gree" << -1;
    }
    void codeSetByUserName()
    {
        QFETCH(QString, name);
        QFETCH(int, set);
        const auto found = cli::codeSetByUserName(name);
        QCOMPARE(found ? int(*found) : -1, set);
    }

    // The count must give the stream's size exactly, or a sound could pass the limit after
    // being let through, or be refused though it fits.
    void wavSizeMatchesTheStream()
    {
        std::mt19937 random(7);
        const QString alphabet = QStringLiteral(".-.- ? /x");
        for (int round = 0; round < 500; ++round) {
            QString pattern;
            const int length = int(random() % 40);
            for (int i = 0; i < length; ++i)
                pattern.append(alphabet[int(random() % alphabet.size())]);
            pattern = MorseCodec::normalizeMorseSpacing(pattern);
            const int wpm = 5 + int(random() % 56);
            // The third value runs from 5 up to wpm, so the overall speed never exceeds the
            // character speed. With wpm at 5 the divisor is 1, never zero.
            const MorseAudioSettings settings(wpm, 700, 5 + int(random() % std::uint32_t(wpm - 4)), int(random() % 11));
            const int rate = random() % 2 ? 44100 : 22050;
            const MorseWavStream stream = MorseToneGenerator(rate).wavStream(pattern, settings);
            const MorseWavSize size = wavSizeOf(pattern, settings, rate);
            // A pattern without marks gives a stream of size 0 with not even a header, which is
            // why the header is added only in the other case.
            QCOMPARE(size.marks == 0, stream.size() == 0);
            if (stream.size() > 0)
                QCOMPARE(size.dataBytes + MorseWavStream::headerBytes, stream.size());
        }
    }

    void wavSizeAtTheLimit()
    {
        // At 22050 Hz and 5 WPM every unit is 5292 samples; a letter of n dashes lasts 4n - 1.
        const MorseAudioSettings settings(5, 700);
        const std::uint64_t unitSamples = 22050 * 240 / 1000;
        // Two bytes per sample, then whole units: the most units that still fit in the data.
        const std::uint64_t maxUnits = MorseWavStream::maxDataBytes / 2 / unitSamples;
        // From 4n - 1 <= maxUnits follows n = (maxUnits + 1) / 4, rounded down. If 10 units
        // fitted, that would be 2 dashes with 7 units, as 3 dashes need 11.
        const qsizetype dashes = qsizetype((maxUnits + 1) / 4);
        const QString fits(dashes, u'-');
        const MorseWavSize size = wavSizeOf(fits, settings, 22050);
        QVERIFY(size.dataBytes <= MorseWavStream::maxDataBytes);
        QCOMPARE(size.dataBytes + MorseWavStream::headerBytes,
                 MorseToneGenerator(22050).wavStream(fits, settings).size());
        const QString tooLong = fits + u'-';
        // Past the limit the count still returns the true size, so a caller can compare it, while
        // building the stream throws.
        QVERIFY(wavSizeOf(tooLong, settings, 22050).dataBytes > MorseWavStream::maxDataBytes);
        QVERIFY_THROWS_EXCEPTION(MorseWavTooLargeError, MorseToneGenerator(22050).wavStream(tooLong, settings));
    }
};

QTEST_APPLESS_MAIN(TestCliSupport)
#include "tst_cli_support.moc"
