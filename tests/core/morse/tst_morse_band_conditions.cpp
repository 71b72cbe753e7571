// Band conditions measured on the rendered samples: noise level, filter, fading, and that a
// seed reproduces a sound exactly.
#include "core/morse/morse_band_conditions.h"
#include "core/morse/morse_tone_generator.h"

#include <QTest>

#include <cmath>
#include <numbers>
#include <vector>

using namespace zavrin;

namespace {

constexpr int rate = 44100;

std::vector<float> render(MorseBandRenderer &renderer)
{
    std::vector<float> samples(size_t(renderer.totalFrames()));
    std::int64_t done = 0;
    // Odd block sizes, so that block boundaries fall everywhere.
    while (const std::int64_t n = renderer.read(samples.data() + done, 4099))
        done += n;
    return samples;
}

// A steady tone of `seconds` as the main signal.
std::vector<float> renderTone(int seconds, const MorseBandConditions &conditions, int frequencyHz = 700)
{
    MorseBandRenderer renderer({MorsePlaybackSegment::tone(std::chrono::seconds(seconds))},
                               MorseAudioSettings(20, frequencyHz), conditions, rate);
    return render(renderer);
}

// Power of the whole-hertz component at hz in one second of samples from `from` (Goertzel).
double binPower(const std::vector<float> &x, size_t from, int hz)
{
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * hz / rate);
    double s1 = 0.0, s2 = 0.0;
    for (size_t i = from; i < from + rate; ++i) {
        const double s = x[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

double db(double ratio)
{
    return 10.0 * std::log10(ratio);
}

} // namespace

class TestMorseBandConditions : public QObject {
    Q_OBJECT

private slots:
    // The tone's power against the noise's in the 500 Hz around it, from 1 Hz bins of whole
    // seconds: the tone sits in one bin, the noise in the other 500.
    void measuredSnrMatchesTheSetting_data()
    {
        QTest::addColumn<double>("snrDb");
        QTest::newRow("minus-6-db") << -6.0;
        QTest::newRow("0-db") << 0.0;
        QTest::newRow("12-db") << 12.0;
    }
    void measuredSnrMatchesTheSetting()
    {
        QFETCH(double, snrDb);
        MorseBandConditions conditions;
        conditions.snrDb = snrDb;
        conditions.seed = 3;
        constexpr int tone = 700;
        const std::vector<float> x = renderTone(6, conditions, tone);
        double tonePower = 0.0, noisePower = 0.0;
        // The first second holds the fade-in; the others are steady.
        for (size_t second = 1; second < 6; ++second) {
            for (int hz = tone - 250; hz <= tone + 250; ++hz) {
                const double p = binPower(x, second * rate, hz);
                if (hz == tone) {
                    tonePower += p;
                } else {
                    noisePower += p;
                }
            }
        }
        // The noise in the tone's own bin, like its neighbours', belongs to the band too.
        noisePower *= 501.0 / 500.0;
        tonePower -= noisePower / 501.0;
        QVERIFY2(std::abs(db(tonePower / noisePower) - snrDb) < 0.5,
                 qPrintable(QStringLiteral("measured %1 dB").arg(db(tonePower / noisePower))));
    }

    // Measured gain of a steady sine 1 kHz above the tone against the design's transfer
    // function and against the analogue Butterworth edges it is drawn from.
    void filterAttenuationMatchesItsDesign_data()
    {
        QTest::addColumn<int>("bandwidthHz");
        QTest::addColumn<double>("minAttenuationDb");
        QTest::newRow("250-hz") << 250 << 22.0;
        QTest::newRow("500-hz") << 500 << 18.0;
        QTest::newRow("2400-hz") << 2400 << 0.0;
    }
    void filterAttenuationMatchesItsDesign()
    {
        QFETCH(int, bandwidthHz);
        QFETCH(double, minAttenuationDb);
        constexpr double centre = 700.0;
        MorseReceiverFilter filter(centre, bandwidthHz, rate);
        QVERIFY(std::abs(20.0 * std::log10(filter.gainAt(centre))) < 0.5);

        const double probe = centre + 1000.0;
        double inPower = 0.0, outPower = 0.0;
        for (int i = 0; i < 2 * rate; ++i) {
            const float x = float(std::sin(2.0 * std::numbers::pi * probe * i / rate));
            const float y = filter.process(x);
            if (i >= rate) { // past the filter's settling
                inPower += double(x) * x;
                outPower += double(y) * y;
            }
        }
        const double measuredDb = db(outPower / inPower);
        const double designDb = 20.0 * std::log10(filter.gainAt(probe));
        QVERIFY2(std::abs(measuredDb - designDb) < 0.5, qPrintable(QStringLiteral("%1 vs %2").arg(measuredDb).arg(designDb)));

        // The passband is set to 0 dB at the tone, so the edges count from there.
        const double upper = centre + bandwidthHz / 2.0, lower = centre - bandwidthHz / 2.0;
        const auto analogueDbAt = [&](double hz) {
            double v = -db(1.0 + std::pow(hz / upper, 8));
            if (lower >= 50.0)
                v -= db(1.0 + std::pow(lower / hz, 8));
            return v;
        };
        const double analogueDb = analogueDbAt(probe) - analogueDbAt(centre);
        QVERIFY2(std::abs(designDb - analogueDb) < 1.0, qPrintable(QStringLiteral("%1 vs %2").arg(designDb).arg(analogueDb)));
        QVERIFY(-designDb >= minAttenuationDb);
    }

    // The envelope of a steady tone swings by the depth: its loudest against its quietest
    // 50 ms over 40 s, at least two slowest cycles.
    void fadingDepthMatchesTheSetting_data()
    {
        QTest::addColumn<double>("depthDb");
        QTest::newRow("6-db") << 6.0;
        QTest::newRow("20-db") << 20.0;
    }
    void fadingDepthMatchesTheSetting()
    {
        QFETCH(double, depthDb);
        MorseBandConditions conditions;
        conditions.qsbDepthDb = depthDb;
        conditions.seed = 11;
        const std::vector<float> x = renderTone(40, conditions);
        constexpr size_t window = rate / 20;
        double loudest = 0.0, quietest = 1e300;
        for (size_t from = rate; from + window <= x.size() - rate; from += window / 2) {
            double power = 0.0;
            for (size_t i = from; i < from + window; ++i)
                power += double(x[i]) * x[i];
            loudest = std::max(loudest, power);
            quietest = std::min(quietest, power);
        }
        QVERIFY2(std::abs(db(loudest / quietest) - depthDb) < 1.0,
                 qPrintable(QStringLiteral("measured %1 dB").arg(db(loudest / quietest))));
    }

    // Every condition at once: the seed alone decides the samples, and nothing clips.
    void sameSeedSameSamples()
    {
        MorseBandConditions conditions;
        conditions.snrDb = 3.0;
        conditions.filterHz = 500;
        conditions.qsbDepthDb = 10.0;
        conditions.interferingStations = 3;
        conditions.randomPitch = true;
        const auto renderWith = [&](std::uint64_t seed) {
            conditions.seed = seed;
            MorseBandRenderer renderer(u"-.-. --.-   -.-. --.-", MorseAudioSettings(20, 700), conditions, rate);
            return render(renderer);
        };
        const std::vector<float> first = renderWith(42);
        QCOMPARE(renderWith(42), first);
        QVERIFY(renderWith(43) != first);
        for (float v : first)
            QVERIFY(std::abs(v) <= 1.0f);
    }

    // A pattern's main signal is walked segment by segment as it sounds; under the same seed
    // it renders exactly what its whole segment list does.
    void patternRendersAsItsSegmentList_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("allConditions");
        const QString pattern = QStringLiteral(" / -.-. --.-  x -.-. --.- / / ..-. ");
        QTest::newRow("clean") << pattern << false;
        QTest::newRow("all-conditions") << pattern << true;
        QTest::newRow("empty") << QString() << true;
    }
    void patternRendersAsItsSegmentList()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, allConditions);
        MorseBandConditions conditions;
        conditions.seed = 7;
        if (allConditions) {
            conditions.snrDb = 6.0;
            conditions.filterHz = 250;
            conditions.qsbDepthDb = 12.0;
            conditions.interferingStations = 2;
            conditions.randomPitch = true;
        }
        const MorseAudioSettings settings(25, 700, 12, 1);
        MorseBandRenderer fromPattern(pattern, settings, conditions, rate);
        MorseBandRenderer fromList(MorseToneGenerator::buildSegments(pattern, settings), settings, conditions, rate);
        QCOMPARE(fromPattern.totalFrames(), fromList.totalFrames());
        const quint64 wavBytes = MorseToneGenerator(rate).wavStream(pattern, settings).size();
        QCOMPARE(quint64(fromPattern.totalFrames()), wavBytes == 0 ? 0 : (wavBytes - 44) / 2);
        QCOMPARE(render(fromPattern), render(fromList));
    }
};

QTEST_APPLESS_MAIN(TestMorseBandConditions)
#include "tst_morse_band_conditions.moc"
