// The adaptive reader and the statistics of a fist on synthetic keying: generated at a known
// speed, dash:dot ratio and spread, read from a wrong starting speed.
#include "core/keyer/adaptive_keying_reader.h"
#include "core/keyer/keying_statistics.h"
#include "core/morse/morse_codec.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <random>

using namespace zavrin;
using Kind = ReadElement::Kind;

namespace {

struct Fist {
    double wpm = 20;
    double ratio = 3; // dash / dot
    double spread = 0; // coefficient of variation of every element
};

// Keying of a text, with each element's true kind kept beside it.
struct Keying {
    QList<KeyedElement> elements;
    QList<Kind> truth;
};

Microseconds ms(double value)
{
    return Microseconds(qint64(std::llround(value * 1000)));
}

Keying keyText(const QString &text, const Fist &fist, std::mt19937 &random)
{
    const double unit = 1200.0 / fist.wpm;
    std::normal_distribution<double> normal(0, 1);
    // Within three standard deviations, so that no element turns into another by chance.
    const auto spread = [&](double length) {
        return length * (1 + fist.spread * std::clamp(normal(random), -3.0, 3.0));
    };
    Keying keying;
    const auto add = [&](KeyedElement::Kind kind, Kind truth, double length) {
        keying.elements.append({kind, ms(spread(length))});
        keying.truth.append(truth);
    };
    const MorseCodec codec;
    bool firstLetter = true;
    bool wordGap = false;
    for (const QChar c : text) {
        if (c == u' ') {
            wordGap = true;
            continue;
        }
        if (!firstLetter)
            add(KeyedElement::Kind::gap, wordGap ? Kind::wordGap : Kind::letterGap, wordGap ? 7 * unit : 3 * unit);
        firstLetter = false;
        wordGap = false;
        const QString pattern = codec.encodeMorse(QString(c), MorseCodeSetId::international);
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            if (i > 0)
                add(KeyedElement::Kind::gap, Kind::elementGap, unit);
            const bool dash = pattern[i] == u'-';
            add(KeyedElement::Kind::mark, dash ? Kind::dash : Kind::dot, dash ? fist.ratio * unit : unit);
        }
    }
    return keying;
}

QString randomText(int letters, std::mt19937 &random)
{
    static const QString symbols = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    std::uniform_int_distribution<qsizetype> symbol(0, symbols.size() - 1);
    std::uniform_int_distribution<int> wordLength(2, 6);
    QString text;
    int inWord = wordLength(random);
    for (int i = 0; i < letters; ++i) {
        if (inWord-- == 0) {
            text += u' ';
            inWord = wordLength(random) - 1;
        }
        text += symbols[symbol(random)];
    }
    return text;
}

qsizetype editDistance(const QString &a, const QString &b)
{
    QList<qsizetype> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

AdaptiveKeyingReader read(const QList<KeyedElement> &elements, double startWpm)
{
    AdaptiveKeyingReader reader(startWpm);
    for (const KeyedElement &e : elements)
        reader.add(e);
    reader.finish();
    return reader;
}

double meanOf(const Keying &keying, Kind kind)
{
    double sum = 0;
    int count = 0;
    for (qsizetype i = 0; i < keying.elements.size(); ++i) {
        if (keying.truth[i] == kind) {
            sum += double(keying.elements[i].duration.count()) / 1000;
            ++count;
        }
    }
    return count ? sum / count : 0;
}

} // namespace

class TestAdaptiveKeyingReader : public QObject {
    Q_OBJECT

private slots:
    void readsSyntheticFists_data()
    {
        QTest::addColumn<double>("wpm");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("spread");
        QTest::addColumn<double>("startWpm");
        // Each speed from a start far off in one direction or the other.
        const QList<std::pair<double, double>> speeds = {{5, 20}, {15, 40}, {25, 10}, {40, 15}};
        for (const auto &[wpm, start] : speeds) {
            for (double ratio : {2.5, 3.0, 3.5}) {
                const double spread = ratio == 3.0 ? 0.12 : 0.10;
                QTest::addRow("%gwpm-ratio%g-from%g", wpm, ratio, start) << wpm << ratio << spread << start;
            }
        }
    }
    void readsSyntheticFists()
    {
        QFETCH(double, wpm);
        QFETCH(double, ratio);
        QFETCH(double, spread);
        QFETCH(double, startWpm);
        std::mt19937 random(uint(wpm * 100 + ratio * 10));
        const QString text = randomText(300, random);
        const Keying keying = keyText(text, Fist{wpm, ratio, spread}, random);

        const AdaptiveKeyingReader reader = read(keying.elements, startWpm);
        const QString decoded = reader.text(MorseCodeSetId::international);
        const qsizetype errors = editDistance(decoded, text);
        QVERIFY2(errors * 100 <= text.size(), qPrintable(QStringLiteral("%1 errors:\n%2\n%3").arg(errors).arg(text, decoded)));

        const KeyingStatistics stats = KeyingStatistics::of(reader.elements());
        const double dot = meanOf(keying, Kind::dot);
        QVERIFY(stats.wpm && stats.dashDotRatio && stats.elementGapRatio && stats.letterGapRatio && stats.wordGapRatio);
        QCOMPARE_LE(std::abs(*stats.dashDotRatio - meanOf(keying, Kind::dash) / dot), 0.05);
        QCOMPARE_LE(std::abs(*stats.elementGapRatio - meanOf(keying, Kind::elementGap) / dot), 0.05);
        QCOMPARE_LE(std::abs(*stats.letterGapRatio - meanOf(keying, Kind::letterGap) / dot), 0.05);
        QCOMPARE_LE(std::abs(*stats.wordGapRatio - meanOf(keying, Kind::wordGap) / dot), 0.05);
        QCOMPARE_LE(std::abs(*stats.wpm - 1200 / dot), 0.05 * wpm);
        QVERIFY(stats.dotSpread && stats.dashSpread);
        QCOMPARE_LE(std::abs(*stats.dotSpread - spread), 0.03);
        // The reader's own running estimate ends near the sender's speed.
        QCOMPARE_LE(std::abs(reader.wpm() - wpm), 0.15 * wpm);
    }

    // Contact bounce, wherever it falls, changes neither what is read nor its timing.
    void dropsBounceBursts_data()
    {
        QTest::addColumn<int>("at");   // which element of the clean keying is split
        QTest::addColumn<int>("burst"); // ms, the bounce inside it
        QTest::addColumn<int>("offset"); // ms into the element where the burst starts
        // PARIS: P is elements 0-6 (a dash at 2, the gap after it at 3), a letter gap 7, A 8-10;
        // the word gap is element 27.
        QTest::newRow("before-anything") << -1 << 4 << 0;
        QTest::newRow("on-press") << 8 << 3 << 1;
        QTest::newRow("on-release") << 3 << 3 << 2;
        QTest::newRow("in-a-dash") << 4 << 9 << 90;
        QTest::newRow("spike-in-letter-gap") << 7 << 9 << 60;
        QTest::newRow("spike-in-word-gap") << 27 << 5 << 200;
    }
    void dropsBounceBursts()
    {
        QFETCH(int, at);
        QFETCH(int, burst);
        QFETCH(int, offset);
        std::mt19937 random(7);
        const Keying clean = keyText(QStringLiteral("PARIS PARIS"), Fist{20, 3, 0}, random);
        QList<KeyedElement> bounced;
        if (at < 0)
            bounced.append({KeyedElement::Kind::mark, Microseconds(burst * 1000)});
        for (qsizetype i = 0; i < clean.elements.size(); ++i) {
            const KeyedElement e = clean.elements[i];
            if (i != at) {
                bounced.append(e);
                continue;
            }
            // The element, interrupted by a burst of the other kind.
            const KeyedElement::Kind other = e.isMark() ? KeyedElement::Kind::gap : KeyedElement::Kind::mark;
            const Microseconds before = Microseconds(offset * 1000);
            if (before > Microseconds(0))
                bounced.append({e.kind, before});
            bounced.append({other, Microseconds(burst * 1000)});
            bounced.append({e.kind, e.duration - before - Microseconds(burst * 1000)});
        }
        const AdaptiveKeyingReader reader = read(bounced, 20);
        QCOMPARE(reader.text(MorseCodeSetId::international), QStringLiteral("PARIS PARIS"));
        const AdaptiveKeyingReader reference = read(clean.elements, 20);
        QCOMPARE(reader.elements().size(), reference.elements().size());
        // Every element keeps its length; a burst before the first press is part of it.
        for (qsizetype i = 0; i < reader.elements().size(); ++i) {
            const ReadElement &e = reader.elements()[i];
            const ReadElement &r = reference.elements()[i];
            QCOMPARE(e.kind, r.kind);
            QCOMPARE(e.duration.count(),
                     (r.duration + (i == 0 && at < 0 ? Microseconds(burst * 1000) : Microseconds(0))).count());
        }
    }

    // From the input events' own times: the stretches between key changes; a key that chatters
    // as it goes down is down from its first contact.
    void recordsKeyChanges()
    {
        KeyingRecord record;
        QVERIFY(!record.keyDown(ms(1000)));
        QVERIFY(!record.keyUp(ms(1002)));
        QVERIFY(!record.keyDown(ms(1004)));
        QVERIFY(record.keyUp(ms(1064)));
        QVERIFY(record.keyDown(ms(1124)));
        QVERIFY(!record.keyUp(ms(1126)));
        QVERIFY(!record.keyDown(ms(1128)));
        QVERIFY(record.keyUp(ms(1304)));
        QCOMPARE(record.elements(), (QList<KeyedElement>{{KeyedElement::Kind::mark, ms(64)},
                                                         {KeyedElement::Kind::gap, ms(60)},
                                                         {KeyedElement::Kind::mark, ms(180)}}));
    }

    // Histograms count in the sender's dots: ideal PARIS falls on 1 and 3 (marks) and 1, 3
    // and 7 (gaps); what lies beyond the last bin is counted in it.
    void histogramsInDotUnits()
    {
        std::mt19937 random(1);
        QList<KeyedElement> elements = keyText(QStringLiteral("PARIS PARIS"), Fist{20, 3, 0}, random).elements;
        elements.append({KeyedElement::Kind::gap, ms(60 * 30)});
        elements.append({KeyedElement::Kind::mark, ms(60)});
        const AdaptiveKeyingReader reader = read(elements, 12);
        const KeyingStatistics stats = KeyingStatistics::of(reader.elements());
        QCOMPARE(*stats.meanDotMs, 60.0);
        // PARIS: 10 dots and 4 dashes, 9 element gaps and 4 letter gaps; then a word gap, the
        // long gap and a dot.
        QCOMPARE(KeyingStatistics::histogram(reader.elements(), true, *stats.meanDotMs, 1, 8),
                 (QList<int>{0, 21, 0, 8, 0, 0, 0, 0}));
        QCOMPARE(KeyingStatistics::histogram(reader.elements(), false, *stats.meanDotMs, 1, 8),
                 (QList<int>{0, 18, 0, 8, 0, 0, 0, 2}));
    }

    // Nothing but dots, or marks of one length outside every speed: the estimate stays
    // within 5-60 WPM, and a steady run of dots at the start speed stays dots.
    void oneKindOfMarkStaysBounded_data()
    {
        QTest::addColumn<double>("startWpm");
        QTest::addColumn<double>("markMs");
        QTest::addColumn<bool>("readAsDots");
        QTest::newRow("dots-at-start-speed") << 15.0 << 80.0 << true;
        QTest::newRow("dots-a-little-faster") << 15.0 << 60.0 << true;
        QTest::newRow("faster-than-60wpm") << 20.0 << 12.0 << true;
        QTest::newRow("slower-than-5wpm") << 20.0 << 1400.0 << false;
        QTest::newRow("held-for-seconds") << 20.0 << 5000.0 << false;
    }
    void oneKindOfMarkStaysBounded()
    {
        QFETCH(double, startWpm);
        QFETCH(double, markMs);
        QFETCH(bool, readAsDots);
        AdaptiveKeyingReader reader(startWpm);
        for (int letter = 0; letter < 100; ++letter) {
            for (int i = 0; i < 4; ++i) {
                reader.add({KeyedElement::Kind::mark, ms(markMs)});
                reader.add({KeyedElement::Kind::gap, ms(i < 3 ? markMs : 3 * markMs)});
                QVERIFY(reader.wpm() >= 5 && reader.wpm() <= 60);
            }
        }
        reader.finish();
        if (readAsDots) {
            QVERIFY(!reader.morse().contains(u'-'));
            QCOMPARE(reader.text(MorseCodeSetId::international).left(3), QStringLiteral("HHH"));
        }
        if (markMs >= 20 && markMs <= 240)
            QCOMPARE_LE(std::abs(reader.dotMs() - markMs), 0.05 * markMs);
    }
};

QTEST_GUILESS_MAIN(TestAdaptiveKeyingReader)
#include "tst_adaptive_keying_reader.moc"
