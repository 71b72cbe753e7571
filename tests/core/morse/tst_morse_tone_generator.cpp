/*
 * Pins the segment lists, sample counts and WAV bytes that the tone generator makes from Morse
 * patterns. Segment tests turn a list into a short text and compare it with a written-out
 * expectation. Byte tests render the same list a second time with a simple local writer, so timing
 * and rendering are checked apart: an error in the segments themselves shows up in the segment
 * tests, not in the comparison of bytes. Further tests read the stream in awkward block sizes and
 * push it to the 32-bit size limit of a WAV file.
 */
#include "core/morse/morse_codec.h"
#include "core/morse/morse_tone_generator.h"

#include <QtEndian>
#include <QTest>
#include <QCryptographicHash>

#include <cmath>

using namespace zavrin;
using namespace std::chrono_literals;

// Data columns are stored by metatype, and two of the tables below carry whole settings objects in
// a column.
Q_DECLARE_METATYPE(zavrin::MorseAudioSettings)

namespace {

// "80." is an 80 ms dot, "240-" a dash, "_80" an 80 ms silence, "500~" a plain tone.
QString describe(const QList<MorsePlaybackSegment> &segments)
{
    // The text keeps order, kind and length, so a failed comparison shows the differing segment at
    // once.
    QStringList parts;
    for (const MorsePlaybackSegment &s : segments) {
        // Durations count microseconds, so the division gives milliseconds. Ten significant digits
        // keep the fractions of stretched gaps and drop trailing zeros: 712421 gives "712.421",
        // 80000 gives "80".
        const QString ms = QString::number(double(s.duration().count()) / 1000.0, 'g', 10);
        if (!s.isTone())
            parts.append(u'_' + ms);
        else
            parts.append(ms + s.mark().value_or(u'~'));
    }
    return parts.join(u' ');
}

// The file written the plain way, one sample at a time into a zeroed buffer, as a yardstick
// for the fast path.
QByteArray referenceWav(const QList<MorsePlaybackSegment> &segments, int frequencyHz, int sampleRate)
{
    // No segments means no bytes at all, not a header with an empty data chunk. The generator is
    // held to the same rule in emptyPatternsGiveNoFile.
    if (segments.isEmpty())
        return {};
    // Each segment is rounded to whole samples by itself and the total is the sum of these.
    // Rounding the total time instead would drift: two 5 ms segments at 44100 Hz are 221 + 221 =
    // 442 samples, while 10 ms taken at once is 441.
    QList<qint64> counts;
    qint64 samples = 0;
    for (const MorsePlaybackSegment &s : segments) {
        counts.append(std::llround(double(sampleRate) * double(s.duration().count()) / 1e6));
        samples += counts.last();
    }
    const qint64 dataBytes = 2 * samples;
    // The zero fill is already correct for silence, so the loop below writes tones and merely
    // steps over the rest.
    QByteArray wav(44 + dataBytes, '\0');
    char *p = wav.data();
    // Both helpers store at a byte offset from the start of the file, little-endian on any host,
    // as RIFF requires.
    const auto u32 = [&](int at, quint32 v) { qToLittleEndian(v, p + at); };
    const auto u16 = [&](int at, quint16 v) { qToLittleEndian(v, p + at); };
    std::memcpy(p, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    u32(4, quint32(36 + dataBytes));
    std::memcpy(p + 8, "WAVEfmt ", 8);
    // The format chunk is 16 bytes long and says uncompressed PCM, one channel. With 16-bit
    // samples that makes 2 bytes per frame, which is where the byte rate and the block size of 2
    // come from.
    u32(16, 16);
    u16(20, 1);
    u16(22, 1);
    u32(24, quint32(sampleRate));
    u32(28, quint32(sampleRate * 2));
    u16(32, 2);
    u16(34, 16);
    std::memcpy(p + 36, "data", 4);
    u32(40, quint32(dataBytes));

    qint64 at = 44;
    // Counts and segments run in parallel, so k must index both, and the write position has to
    // move on for silences too.
    for (qsizetype k = 0; k < segments.size(); ++k) {
        const qint64 n = counts[k];
        if (segments[k].isTone()) {
            // A ramp lasts 5 ms, 221 samples at 44100 Hz, but never more than half the tone, so
            // rise and fall cannot overlap. A 6 ms tone of 265 samples gets two ramps of 132. A
            // one-sample tone gets a ramp of 0, which the checks below keep out of the divisions.
            const qint64 ramp = std::min<qint64>(n / 2, std::llround(0.005 * sampleRate));
            for (qint64 i = 0; i < n; ++i) {
                // The envelope is not symmetric: the first sample is scaled by 0, the last by 1 /
                // ramp. A faster renderer has to reproduce this to match byte for byte.
                double envelope = 1;
                if (ramp > 0 && i < ramp)
                    envelope = double(i) / double(ramp);
                else if (ramp > 0 && i > n - ramp)
                    envelope = double(n - i) / double(ramp);
                // The phase comes from i, which restarts with each tone, so tones of equal length
                // have identical samples wherever they stand in the file. That is what makes
                // copying a rendered tone possible.
                const double s = std::sin(2 * M_PI * frequencyHz * double(i) / sampleRate) * 32767 * envelope;
                // Halves round away from zero; truncating or rounding to even could change single
                // samples and fail the byte comparison.
                qToLittleEndian(qint16(std::round(s)), p + at + 2 * i);
            }
        }
        at += 2 * n;
    }
    return wav;
}

// The offset is in bytes and unchecked: the caller must know that four bytes lie there, so tests
// compare the file size first.
quint32 le32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 le16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
// The index counts samples after the 44-byte header, not bytes, so sample 0 is at byte 44 and
// sample 452 at byte 948.
qint16 sampleAt(const QByteArray &wav, qint64 index)
{
    return qFromLittleEndian<qint16>(wav.constData() + 44 + 2 * index);
}

// Drains the stream from its current position to the first read that returns 0. A block size of 0
// would therefore end at once with nothing.
QByteArray readInBlocks(MorseWavStream &stream, quint64 blockSize)
{
    QByteArray out;
    // The block may stay uninitialized because only the n bytes reported by each read are copied
    // out; a short last read leaves the tail unused.
    QByteArray block(qsizetype(blockSize), Qt::Uninitialized);
    while (const quint64 n = stream.read(block.data(), blockSize))
        out.append(block.constData(), qsizetype(n));
    return out;
}

// PARIS is the standard word for measuring speed: 14 marks and 43 units, or 50 with the word gap
// after it. The text has no gap at its end, so tests join words with three blanks.
const QString paris = QStringLiteral(".--. .- .-. .. ...");

} // namespace

// Qt Test calls the slot named like a test plus "_data" first, then runs the test once for each
// row it added. A row must fill the columns in the order they were declared, and QFETCH must use
// the same names and types.
class TestMorseToneGenerator : public QObject {
    Q_OBJECT

private slots:
    // Many sample counts below are worked out for 44100 Hz and depend on the rate of the playback
    // instance.
    void sharedInstances()
    {
        QCOMPARE(MorseToneGenerator::playback.sampleRate(), 44100);
        QCOMPARE(MorseToneGenerator::keyTone.sampleRate(), 22050);
    }

    void buildSegments_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("wpm");
        QTest::addColumn<QString>("expected");
        // At 15 WPM a unit is 1200 / 15 = 80 ms. A dash takes 3 units, the gap inside a letter 1,
        // between letters 3 and between words 7, hence 240, 80, 240 and 560.
        QTest::newRow("s-and-o") << "... ---" << 15 << "80. _80 80. _80 80. _240 240- _80 240- _80 240-";
        QTest::newRow("two-words") << ".-   -" << 15 << "80. _80 240- _560 240-";
        QTest::newRow("5-wpm") << ". -" << 5 << "240. _720 720-";
        QTest::newRow("dash-at-20-wpm") << "-" << 20 << "180-";
        QTest::newRow("empty") << "" << 15 << "";
        QTest::newRow("only-spaces") << "      " << 15 << "";
        QTest::newRow("no-marks") << "? x / ??" << 15 << "";
        // Characters that are no marks vanish without parting the letter: the gap between dot and
        // dash stays one unit.
        QTest::newRow("other-characters-inside-letter") << ".x-" << 15 << "80. _80 240-";
        QTest::newRow("astral-character-inside-letter") << ".\U0001D11E-" << 15 << "80. _80 240-";
        QTest::newRow("repeated-word-gaps-give-one") << ".- / / /  -" << 15 << "80. _80 240- _560 240-";
        QTest::newRow("word-gaps-at-ends-give-none") << " / .- / " << 15 << "80. _80 240-";
        // Two word gaps surround a word that sounds nothing. They must merge into one of 560 ms,
        // not add up to 1120.
        QTest::newRow("markless-word-adds-no-gap") << ".   ?   -" << 15 << "80. _560 240-";
        QTest::newRow("markless-letter-adds-no-gap") << ". ? -" << 15 << "80. _240 240-";
        QTest::newRow("two-blanks-part-letters") << ".  -" << 15 << "80. _240 240-";
        // Any white space counts like a blank: one tab parts letters as one blank does, three
        // newlines part words as three blanks do.
        QTest::newRow("tab-parts-letters-three-newlines-part-words") << ".\t-\n\n\n." << 15 << "80. _240 240- _560 80.";
        // Middle dot and bullet are read as dots, en and em dash as dashes.
        QTest::newRow("look-alikes") << "\u00B7\u2013 \u2022\u2014" << 15 << "80. _80 240- _240 80. _80 240-";
        QTest::newRow("bar-is-word-gap") << ".|-" << 15 << "80. _560 240-";
    }
    void buildSegments()
    {
        QFETCH(QString, pattern);
        QFETCH(int, wpm);
        QFETCH(QString, expected);
        // Comparing the texts rather than the lists makes a failure print both sequences in full.
        QCOMPARE(describe(MorseToneGenerator::buildSegments(pattern, MorseAudioSettings(wpm, 700))), expected);
    }

    // Stretched spacing lengthens the letter and word gaps alone; marks and the gaps inside a
    // letter keep the character speed.
    void stretchedSegments()
    {
        // Worked out: a unit at 25 WPM is 48 ms, and a PARIS word at 10 WPM lasts 6 s. Its 31
        // units inside letters take 1.488 s, which leaves 4.512 s for the 19 units of spacing.
        // Three of these give the letter gap of 712.421 ms, seven the word gap of 1662.316 ms, and
        // two extra units of 48 ms raise that to 1758.316 ms.
        const MorseAudioSettings settings(25, 700, 10, 2);
        QCOMPARE(describe(MorseToneGenerator::buildSegments(u".- -   .", settings)),
                 QStringLiteral("48. _48 144- _712.421 144- _1758.316 48."));
    }

    // One PARIS word, from its first tone to the next word's first tone, lasts 60 / effective
    // seconds, and its first dot 1200 / character ms, as the WAV file lays them out in samples.
    void stretchedSpacingKeepsThePace_data()
    {
        QTest::addColumn<int>("wpm");
        QTest::addColumn<int>("effectiveWpm");
        // Equal speeds cover unstretched spacing, 60 with 5 the strongest stretch, and 60 with 59
        // a stretch so small that rounding could hide it.
        for (const auto &[c, s] : {std::pair{20, 20}, {25, 10}, {35, 15}, {60, 5}, {5, 5}, {18, 10}, {60, 59}})
            QTest::addRow("%d-%d", c, s) << c << s;
    }
    void stretchedSpacingKeepsThePace()
    {
        QFETCH(int, wpm);
        QFETCH(int, effectiveWpm);
        constexpr int rate = 44100;
        // A word gap exists only between two words, so the word has to be sent twice to measure
        // one full period.
        const QList<MorsePlaybackSegment> segments = MorseToneGenerator::buildSegments(
            paris + QStringLiteral("   ") + paris, MorseAudioSettings(wpm, 700, effectiveWpm, 0));
        QList<qint64> toneStarts; // in samples
        qint64 at = 0;
        for (const MorsePlaybackSegment &segment : segments) {
            if (segment.isTone())
                toneStarts.append(at);
            // Adds rounded sample counts, not durations, so the positions are those of the
            // finished file, rounding included.
            at += detail::sampleCountFor(segment.duration(), rate);
        }
        // Checked before index 14 is used below; that index is the first tone of the second word.
        QCOMPARE(toneStarts.size(), 2 * 14);
        const double word = double(toneStarts[14] - toneStarts[0]);
        const double expectedWord = 60.0 / effectiveWpm * rate;
        // Half a percent leaves room for the rounding of the 28 segments in a period. At 10 WPM
        // effective the word is 264600 samples and may be off by 1323.
        QVERIFY2(std::abs(word - expectedWord) <= 0.005 * expectedWord,
                 qPrintable(QStringLiteral("%1 samples, not %2").arg(word).arg(expectedWord)));
        const double dot = double(detail::sampleCountFor(segments.first().duration(), rate));
        // The dot follows the character speed alone, so one sample of rounding is all it may
        // differ, however far the spacing is stretched.
        QVERIFY2(std::abs(dot - 1.2 / wpm * rate) <= 1.0, qPrintable(QString::number(dot)));
    }

    // Extra word space adds exactly its units to every word gap, and nothing anywhere else.
    void extraWordSpaceAddsWholeUnits_data()
    {
        QTest::addColumn<int>("wpm");
        QTest::addColumn<int>("effectiveWpm");
        QTest::addColumn<int>("extra");
        QTest::newRow("15-unstretched-1") << 15 << 15 << 1;
        QTest::newRow("20-unstretched-10") << 20 << 20 << 10;
        QTest::newRow("25-10-3") << 25 << 10 << 3;
        QTest::newRow("35-15-7") << 35 << 15 << 7;
    }
    void extraWordSpaceAddsWholeUnits()
    {
        QFETCH(int, wpm);
        QFETCH(int, effectiveWpm);
        QFETCH(int, extra);
        // Three words give two word gaps, which the count at the end of the test relies on.
        const QString pattern = paris + QStringLiteral("   ") + paris + QStringLiteral("   ") + paris;
        const MorseAudioSettings plain(wpm, 700, effectiveWpm, 0);
        const QList<MorsePlaybackSegment> without = MorseToneGenerator::buildSegments(pattern, plain);
        const QList<MorsePlaybackSegment> with =
            MorseToneGenerator::buildSegments(pattern, plain.copyWith({.extraWordSpace = extra}));
        // Extra space may lengthen a gap but not add a segment. The loop below also needs equal
        // sizes to compare by index.
        QCOMPARE(with.size(), without.size());
        const MorsePlaybackSegment::Duration unit = without.first().duration(); // P starts with a dot
        // Taken from the settings without extra space, so it is the base to which the units are
        // added. At 20 WPM with 10 extra units, 420 ms has to become 420 + 10 × 60 = 1020 ms.
        const MorsePlaybackSegment::Duration wordGap = plain.timing().wordGap;
        int wordGaps = 0;
        for (qsizetype i = 0; i < with.size(); ++i) {
            // Letter gaps are shorter than the word gap at the same settings, so equality with its
            // length picks out word gaps alone.
            if (without[i] == MorsePlaybackSegment::silence(wordGap)) {
                ++wordGaps;
                QCOMPARE(with[i], MorsePlaybackSegment::silence(wordGap + extra * unit));
            } else {
                QCOMPARE(with[i], without[i]);
            }
        }
        // Without this count the test would pass even if no word gap had been recognized and none
        // compared.
        QCOMPARE(wordGaps, 2);
    }

    void validMarks_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "-.-" << "-.-";
        QTest::newRow("other-letter-inside") << ".x-" << ".-";
        // This character takes two UTF-16 units; both halves must go, before and after the marks.
        QTest::newRow("astral-character") << "\U0001D11E.-\U0001D11E" << ".-";
        // Half a surrogate pair must be dropped alone, without taking the dot after it along.
        QTest::newRow("unpaired-surrogate") << QString(QChar(0xD800)) + u'.' << ".";
        QTest::newRow("question-mark") << "?" << "";
        QTest::newRow("empty") << "" << "";
    }
    void validMarks()
    {
        QFETCH(QString, letter);
        QFETCH(QString, expected);
        QCOMPARE(MorseToneGenerator::_validMarks(letter), expected);
    }

    void sampleCount_data()
    {
        QTest::addColumn<qint64>("microseconds");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<qint64>("samples");
        // 5000 µs × 44100 / 1000000 = 220.5, the exact half that must go up.
        QTest::newRow("5-ms-half-rounds-up") << qint64(5000) << 44100 << qint64(221);
        QTest::newRow("dash-at-20-wpm") << qint64(180000) << 44100 << qint64(7938);
        QTest::newRow("60-ms-at-22050") << qint64(60000) << 22050 << qint64(1323);
        QTest::newRow("just-below-half") << qint64(11) << 44100 << qint64(0);  // 0.4851
        QTest::newRow("just-above-half") << qint64(12) << 44100 << qint64(1);  // 0.5292
        QTest::newRow("zero") << qint64(0) << 44100 << qint64(0);
        // A negative duration counts as no samples rather than a negative number that would spoil
        // a sum.
        QTest::newRow("negative") << qint64(-5000) << 44100 << qint64(0);
        QTest::newRow("many-hours") << qint64(100) * 3600 * 1000000 << 44100 << qint64(100) * 3600 * 44100;
        // The product of duration and rate does not fit in 64 bits, and the result has more digits
        // than a double can hold, so this row fails for plain integer or floating-point
        // arithmetic.
        QTest::newRow("longest-duration") << std::numeric_limits<qint64>::max() << 44100
                                          << qint64(406750706825295613);
        QTest::newRow("saturates-instead-of-overflowing")
            << std::numeric_limits<qint64>::max() << std::numeric_limits<int>::max()
            << std::numeric_limits<qint64>::max();
    }
    void sampleCount()
    {
        QFETCH(qint64, microseconds);
        QFETCH(int, sampleRate);
        QFETCH(qint64, samples);
        QCOMPARE(detail::sampleCountFor(std::chrono::microseconds(microseconds), sampleRate), samples);
    }

    // Byte for byte against the plain per-sample reference.
    void buildWavMatchesReference_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("wpm");
        QTest::addColumn<int>("frequencyHz");
        QTest::addColumn<int>("sampleRate");
        const QList<std::pair<const char *, QString>> patterns = {
            {"paris", paris},
            {"sos-twice", QStringLiteral("... --- ...   ... --- ...")},
            {"single-dot", QStringLiteral(".")},
            {"with-junk", QStringLiteral("-x. ? / .-")},
        };
        for (const auto &[name, pattern] : patterns) {
            for (int wpm : {5, 10, 15, 20}) {
                for (int hz : {400, 550, 700, 850, 1000}) {
                    for (int rate : {44100, 22050})
                        QTest::addRow("%s-%dwpm-%dhz-%d", name, wpm, hz, rate) << pattern << wpm << hz << rate;
                }
            }
        }
        // 6 ms units: tones shorter than two ramps get a triangle envelope.
        QTest::newRow("triangle-envelope-44100") << paris << 200 << 700 << 44100;
        QTest::newRow("triangle-envelope-22050") << paris << 200 << 700 << 22050;
    }
    void buildWavMatchesReference()
    {
        QFETCH(QString, pattern);
        QFETCH(int, wpm);
        QFETCH(int, frequencyHz);
        QFETCH(int, sampleRate);
        const MorseAudioSettings settings(wpm, frequencyHz);
        const QByteArray wav = MorseToneGenerator(sampleRate).buildWav(pattern, settings);
        // Both sides start from the same segment list, so a mismatch here points to the header or
        // the rendering, not to the timing.
        const QByteArray expected =
            referenceWav(MorseToneGenerator::buildSegments(pattern, settings), frequencyHz, sampleRate);
        QCOMPARE(wav.size(), expected.size());
        QVERIFY(wav == expected);
    }

    // The bytes the app has always produced at its four standard speeds, pinned by digest:
    // every timing change must leave them alone.
    void standardSpeedsKeepTheirBytes_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("wpm");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<QByteArray>("sha256");
        // Two words, so that the digests cover all three kinds of gap as well as both marks.
        const QString parisParis = paris + QStringLiteral("   ") + paris;
        QTest::newRow("paris-paris-5") << parisParis << 5
            << 44100 << QByteArray("b5d40b031950862cdaee04c8d7dd1d458aff4deb06dad4fbd94c48dd055f5a9a");
        QTest::newRow("paris-paris-10") << parisParis << 10
            << 44100 << QByteArray("db51b18ba509b51d36bb67fadfab4beb0d8f8fffda810e391c94770e58a70775");
        QTest::newRow("paris-paris-15") << parisParis << 15
            << 44100 << QByteArray("3cd8d36a6f37f66fcc2bb8b5eef8403d8711dd8d3a28c7be057f9b2f6661b059");
        QTest::newRow("paris-paris-20") << parisParis << 20
            << 44100 << QByteArray("f78e64f621e5bb451123c58cb7ac9a66f2bab7153ba44bddc23b73ad46fd3765");
        QTest::newRow("sos-20-22050") << QStringLiteral("... --- ...") << 20
            << 22050 << QByteArray("daf0c3d1d1f923b0c48326d268ed947b75b0fe16a57e940a2fde681eea4b9b9e");
    }
    void standardSpeedsKeepTheirBytes()
    {
        QFETCH(QString, pattern);
        QFETCH(int, wpm);
        QFETCH(int, sampleRate);
        QFETCH(QByteArray, sha256);
        const QByteArray wav = MorseToneGenerator(sampleRate).buildWav(pattern, MorseAudioSettings(wpm, 700));
        // toHex writes lower-case digits, so the digests in the table must be lower case. The
        // frequency of 700 Hz is part of what they pin.
        QCOMPARE(QCryptographicHash::hash(wav, QCryptographicHash::Sha256).toHex(), sha256);
    }

    void header()
    {
        const QByteArray wav = MorseToneGenerator::playback.buildWav(u"... --- ...", MorseAudioSettings(15, 700));
        // 27 units of 80 ms: 2.16 s.
        const quint32 dataBytes = 2 * 95256;
        // 27 units of 3528 samples make 95256 samples of two bytes each.
        QCOMPARE(wav.size(), 44 + qsizetype(dataBytes));
        QCOMPARE(wav.left(4), "RIFF");
        QCOMPARE(le32(wav, 4), quint32(wav.size() - 8));
        QCOMPARE(wav.mid(8, 8), "WAVEfmt ");
        QCOMPARE(le32(wav, 16), 16u);
        QCOMPARE(le16(wav, 20), 1);
        QCOMPARE(le16(wav, 22), 1);
        QCOMPARE(le32(wav, 24), 44100u);
        QCOMPARE(le32(wav, 28), 88200u);
        QCOMPARE(le16(wav, 32), 2);
        QCOMPARE(le16(wav, 34), 16);
        QCOMPARE(wav.mid(36, 4), "data");
        QCOMPARE(le32(wav, 40), dataBytes);
    }

    void tonesStartAtPhaseZeroAndSilencesAreZero()
    {
        // 15 WPM: a unit is 3528 samples. Dot, silence, dash.
        const QByteArray wav = MorseToneGenerator::playback.buildWav(u".-", MorseAudioSettings(15, 1000));
        // Dot, gap and dash take 1 + 1 + 3 = 5 units.
        QCOMPARE(wav.size(), 44 + 2 * 5 * 3528);
        QCOMPARE(sampleAt(wav, 0), 0);
        // The first sample of the dash. It is zero because phase and envelope both start anew with
        // a tone instead of running on through the silence.
        QCOMPARE(sampleAt(wav, 2 * 3528), 0);
        for (qint64 i = 3528; i < 2 * 3528; ++i)
            QCOMPARE(sampleAt(wav, i), 0);
        // Past the 221-sample ramp the tone is at full scale: at 1000 Hz sample 11 + 441k lies
        // within 0.025 samples of a crest.
        qint16 peak = 0;
        // The search skips 221 samples at both ends of the dot, where the ramps hold the level
        // down.
        for (qint64 i = 221; i < 3528 - 221; ++i)
            peak = std::max(peak, sampleAt(wav, i));
        QCOMPARE(peak, 32767);
        // 452 = 11 + 441, while the crest is at 452.025. The sine there is so close to 1 that the
        // value still rounds to 32767.
        QCOMPARE(sampleAt(wav, 452), 32767);
    }

    void emptyPatternsGiveNoFile_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "     ";
        QTest::newRow("word-gaps") << " / | / ";
        QTest::newRow("no-marks") << "? abc ?";
    }
    void emptyPatternsGiveNoFile()
    {
        QFETCH(QString, pattern);
        QCOMPARE(MorseToneGenerator::playback.buildWav(pattern, MorseAudioSettings()), QByteArray());
        MorseWavStream stream = MorseToneGenerator::playback.wavStream(pattern, MorseAudioSettings());
        // The stream must agree with the empty buffer: size 0, at its end before any read, and a
        // read that yields nothing.
        QCOMPARE(stream.size(), 0u);
        QVERIFY(stream.atEnd());
        char byte = 'x';
        QCOMPARE(stream.read(&byte, 1), 0u);
    }

    void dashAt20Wpm()
    {
        // A dash at 20 WPM is 3 × 60 = 180 ms, which is 7938 samples at 44100 Hz.
        QCOMPARE(MorseToneGenerator::playback.buildWav(u"-", MorseAudioSettings(20, 700)).size(), 44 + 2 * 7938);
    }

    void buildTone_data()
    {
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<qsizetype>("size");
        // 120 s × 22050 samples × 2 bytes + 44 = 5292044.
        QTest::newRow("22050") << 22050 << qsizetype(5292044);
        QTest::newRow("44100") << 44100 << qsizetype(10584044);
    }
    void buildTone()
    {
        QFETCH(int, sampleRate);
        QFETCH(qsizetype, size);
        const QByteArray tone = MorseToneGenerator(sampleRate).buildTone(MorseAudioSettings(15, 650));
        QCOMPARE(tone.size(), size);
        // The tone carries no mark and is one segment of two minutes, so it has a single ramp at
        // the start and one at the end.
        QVERIFY(tone == referenceWav({MorsePlaybackSegment::tone(120s)}, 650, sampleRate));
    }

    // The cursor walks exactly buildSegments' list, and the stream it feeds gives the bytes
    // of a stream over that list, in any block size, even one that splits samples.
    void cursorMatchesBuildSegments_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<MorseAudioSettings>("settings");
        QTest::addColumn<quint64>("blockSize");
        const QList<std::pair<const char *, QString>> patterns = {
            {"empty", QString()},
            {"only-spaces", QStringLiteral("   \t\n ")},
            {"no-marks", QStringLiteral("? x / ??")},
            {"one-dot", QStringLiteral(".")},
            {"paris-twice", paris + QStringLiteral("   ") + paris},
            {"gaps-at-both-ends", QStringLiteral(" / .- / ")},
            {"repeated-gaps", QStringLiteral(".- / / /  -  .   ?   -")},
            {"invalid-characters", QStringLiteral(".x- ?.\U0001D11E. ..|--")},
            {"look-alikes", QStringLiteral("\u00B7\u2013 \u2022\u2014")},
            {"bars-tabs-and-newlines", QStringLiteral(".|-\t.\n\n\n-  / ? |.")},
            {"gap-inside-markless-words", QStringLiteral(". ?/? -   x   .")},
        };
        const QList<std::pair<const char *, MorseAudioSettings>> speeds = {
            {"5-wpm", MorseAudioSettings(5, 700)},
            {"60-wpm", MorseAudioSettings(60, 650)},
            {"farnsworth", MorseAudioSettings(25, 700, 10, 0)},
            {"extra-word-space", MorseAudioSettings(20, 700, 20, 5)},
            {"farnsworth-and-extra", MorseAudioSettings(25, 700, 10, 2)},
        };
        for (const auto &[name, pattern] : patterns) {
            // 4095 is odd, so successive blocks keep cutting samples in half at their borders.
            for (const auto &[speed, settings] : speeds)
                QTest::addRow("%s-%s", name, speed) << pattern << settings << quint64(4095);
        }
        // The header is 44 bytes long: 43 stops one byte short of its end, 44 right at it, and 45
        // splits the first sample. The largest block exceeds the whole file of 492200 bytes.
        for (quint64 block : {1, 3, 43, 44, 45, 1 << 20}) {
            QTest::addRow("paris-twice-block-%llu", block)
                << paris + QStringLiteral("   ") + paris << MorseAudioSettings(20, 700) << block;
        }
        // Each tone length sounds once: written in place rather than copied from the cache.
        for (quint64 block : {1, 3, 4095})
            QTest::addRow("each-tone-once-block-%llu", block)
                << QStringLiteral(". -") << MorseAudioSettings(20, 700) << block;
    }
    void cursorMatchesBuildSegments()
    {
        QFETCH(QString, pattern);
        QFETCH(MorseAudioSettings, settings);
        QFETCH(quint64, blockSize);
        const QList<MorsePlaybackSegment> segments = MorseToneGenerator::buildSegments(pattern, settings);
        QList<MorsePlaybackSegment> walked;
        MorseSegmentCursor cursor(pattern, settings);
        while (const std::optional<MorsePlaybackSegment> segment = cursor.next())
            walked.append(*segment);
        // The text comparison comes first for its readable failure; the list comparison after it
        // also catches differences the text would not show.
        QCOMPARE(describe(walked), describe(segments));
        QVERIFY(walked == segments);
        QVERIFY(!cursor.next()); // stays at its end
        // The cursor reads the pattern as normalized without normalizing it: walking the
        // normalized text gives the same segments.
        QList<MorsePlaybackSegment> normalized;
        MorseSegmentCursor overNormalized(MorseCodec::normalizeMorseSpacing(pattern), settings);
        while (const std::optional<MorsePlaybackSegment> segment = overNormalized.next())
            normalized.append(*segment);
        QCOMPARE(describe(normalized), describe(segments));

        // This stream takes a finished list, the one below walks the pattern itself. Equal bytes
        // show that both ways feed the renderer alike.
        MorseWavStream fromList(segments, settings.frequencyHz(), 44100);
        const QByteArray expected = readInBlocks(fromList, 1 << 20);
        // The size is announced before anything is read, so it has to match what the reads then
        // deliver.
        QCOMPARE(quint64(expected.size()), fromList.size());
        MorseWavStream stream = MorseToneGenerator::playback.wavStream(pattern, settings);
        QCOMPARE(stream.size(), quint64(expected.size()));
        const QByteArray streamed = readInBlocks(stream, blockSize);
        QVERIFY(stream.atEnd());
        QCOMPARE(stream.position(), stream.size());
        QCOMPARE(streamed.size(), expected.size());
        QVERIFY(streamed == expected);
        QVERIFY(MorseToneGenerator::playback.buildWav(pattern, settings) == expected);
        if (!segments.isEmpty())
            QVERIFY(expected == referenceWav(segments, settings.frequencyHz(), 44100));
    }

    // Refused before anything is allocated, with the length it would have had.
    void tooLongPatternIsRefused_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<MorseAudioSettings>("settings");
        QTest::addColumn<quint64>("fileBytes");
        // About 16 hours at 5 WPM: 60000 dashes of 31752 samples with 59999 gaps of 10584.
        QTest::newRow("dashes-at-5-wpm") << QString(60000, u'-') << MorseAudioSettings(5, 700)
                                         << 44 + 2 * (60000ull * 31752 + 59999ull * 10584);
        // The slowest spacing: 60 WPM dots 4.39 s apart (a 4.19 s word gap at 5 WPM effective
        // and 10 extra units of 20 ms). 12000 dots of 882 samples, 11999 gaps of 193715.
        QString words = QStringLiteral(".   ").repeated(12000);
        // Removes the blanks after the last dot, leaving 11999 gaps between 12000 dots, as the
        // expected size counts them.
        words.chop(3);
        QTest::newRow("slowest-stretched-spacing") << words << MorseAudioSettings(60, 700, 5, 10)
                                                   << 44 + 2 * (12000ull * 882 + 11999ull * 193715);
    }
    void tooLongPatternIsRefused()
    {
        QFETCH(QString, pattern);
        QFETCH(MorseAudioSettings, settings);
        QFETCH(quint64, fileBytes);
        // Both ways to a file must refuse, the one that fills a buffer and the one that only
        // prepares a stream.
        for (int call = 0; call < 2; ++call) {
            try {
                if (call == 0)
                    MorseToneGenerator::playback.buildWav(pattern, settings);
                else
                    MorseToneGenerator::playback.wavStream(pattern, settings);
                // Reached only when the call returned normally.
                QFAIL("a file past 4 GiB was not refused");
            } catch (const MorseWavTooLargeError &e) {
                // The size is reported in 64 bits, past the limit: the first row expects
                // 5080298876 bytes, not a value wrapped to 32 bits.
                QCOMPARE(e.fileBytes(), fileBytes);
                QVERIFY(QByteArray(e.what()).contains("4 GiB"));
            }
        }
    }

    // The largest file the 32-bit size fields can describe is accepted, one sample more is not.
    // Streams allocate nothing up front, so the limit is tested at its real size.
    void sizeLimitBoundary()
    {
        // 2147483629 samples = 4294967258 data bytes: 4869577 × 441 samples, then 172 (3.9 ms).
        const QList<MorsePlaybackSegment> largest = {
            MorsePlaybackSegment::silence(std::chrono::microseconds(48695770000)),
            MorsePlaybackSegment::silence(3900us),
        };
        // Silence does for this, since only the 44-byte header is read and none of the 4 GiB that
        // follow.
        MorseWavStream stream(largest, 700, 44100);
        QCOMPARE(stream.size(), 44 + 4294967258ull);
        QByteArray head(44, Qt::Uninitialized);
        QCOMPARE(stream.read(head.data(), 44), 44u);
        // 36 + 4294967258 = 4294967294, which is 0xFFFFFFFE. Samples are two bytes, so this is the
        // last even value that fits; one more sample would wrap the field to 0.
        QCOMPARE(le32(head, 4), 0xFFFFFFFEu);
        QCOMPARE(le32(head, 40), 4294967258u);

        QList<MorsePlaybackSegment> oneMore = largest;
        // 12 µs is 0.5292 samples and rounds up to 1, whereas 11 µs would add nothing and leave
        // the size within the limit.
        oneMore.append(MorsePlaybackSegment::tone(12us)); // one sample
        QVERIFY_THROWS_EXCEPTION(MorseWavTooLargeError, MorseWavStream(oneMore, 700, 44100));

        // Durations whose sample counts would wrap a 64-bit sum are refused too.
        const QList<MorsePlaybackSegment> absurd(3, MorsePlaybackSegment::tone(MorsePlaybackSegment::Duration::max()));
        QVERIFY_THROWS_EXCEPTION(MorseWavTooLargeError, MorseWavStream(absurd, 700, 44100));
    }
};

// Runs on QCoreApplication, so no display is needed. The .moc include after it is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestMorseToneGenerator)
#include "tst_morse_tone_generator.moc"
