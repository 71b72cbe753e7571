/*
 * Fixes the numbers that follow from a Morse speed: the unit in milliseconds and microseconds, and
 * the dash, letter gap and word gap built on it. Qt runs each slot ending in _data first, then its
 * partner once per row, which fetches the columns by name. The unit comes from 1200 ms divided by
 * words per minute, so a change in how or when a value is rounded shows up here. The later tests
 * cover changing a copy one setting at a time and how an effective speed relates to the character
 * speed.
 */
#include "core/morse/morse_audio_settings.h"

#include <QTest>

using namespace zavrin;

// addColumn and QFETCH carry settings through Qt's meta-type system. The macro has to stand
// outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(zavrin::MorseAudioSettings)

class TestMorseAudioSettings : public QObject {
    Q_OBJECT

private slots:
    // The defaults agree with each other: 1200 / 15 gives the 80 ms unit, and with no effective
    // speed given effectiveWpm() reports the character speed.
    void defaults()
    {
        const MorseAudioSettings s;
        QCOMPARE(s.wpm(), 15);
        QCOMPARE(s.frequencyHz(), 700);
        QCOMPARE(s.volume(), 1.0);
        QCOMPARE(s.unitMs(), 80);
        QCOMPARE(s.effectiveWpm(), 15);
        QCOMPARE(s.extraWordSpace(), 0);
    }

    void unitMs_data()
    {
        QTest::addColumn<int>("wpm");
        QTest::addColumn<int>("unitMs");
        QTest::newRow("5-wpm") << 5 << 240;
        QTest::newRow("10-wpm") << 10 << 120;
        QTest::newRow("15-wpm") << 15 << 80;
        QTest::newRow("20-wpm") << 20 << 60;
        QTest::newRow("7-wpm-rounds-down") << 7 << 171;     // 171.43
        QTest::newRow("32-wpm-half-rounds-up") << 32 << 38; // 37.5
        QTest::newRow("96-wpm-half-rounds-up") << 96 << 13; // 12.5
        // Speeds below 1 count as 1 wpm, so the unit is 1200 / 1 = 1200 ms and nothing is divided
        // by zero.
        QTest::newRow("zero-wpm-times-as-one") << 0 << 1200;
        QTest::newRow("negative-wpm-times-as-one") << -3 << 1200;
    }
    void unitMs()
    {
        QFETCH(int, wpm);
        QFETCH(int, unitMs);
        QCOMPARE(MorseAudioSettings(wpm, 700).unitMs(), unitMs);
    }

    // In µs: the standard speeds in whole milliseconds, stretched gaps by the 3/19 and 7/19
    // shares of the word's silence, extra word space in character units.
    void timing_data()
    {
        QTest::addColumn<MorseAudioSettings>("settings");
        QTest::addColumn<qint64>("unit");
        QTest::addColumn<qint64>("letterGap");
        QTest::addColumn<qint64>("wordGap");
        QTest::newRow("5") << MorseAudioSettings(5, 700) << qint64(240000) << qint64(720000) << qint64(1680000);
        QTest::newRow("10") << MorseAudioSettings(10, 700) << qint64(120000) << qint64(360000) << qint64(840000);
        QTest::newRow("15") << MorseAudioSettings(15, 700) << qint64(80000) << qint64(240000) << qint64(560000);
        QTest::newRow("20") << MorseAudioSettings(20, 700) << qint64(60000) << qint64(180000) << qint64(420000);
        // 1200000 / 35 = 34285.71 is rounded to 34286 first, and the gaps are multiples of that: 7
        // · 34286 = 240002, not the 240000 that rounding last would give.
        QTest::newRow("35-rounds-to-the-us") << MorseAudioSettings(35, 700) << qint64(34286) << qint64(102858)
                                             << qint64(240002);
        // Word silence (60·25 - 37.2·10) / (25·10) = 4.512 s.
        QTest::newRow("25-10") << MorseAudioSettings(25, 700, 10, 0) << qint64(48000) << qint64(712421)
                               << qint64(1662316);
        // Word silence 11.38 s, and 10 units of 20 ms.
        QTest::newRow("60-5-extra-10") << MorseAudioSettings(60, 700, 5, 10) << qint64(20000) << qint64(1796842)
                                       << qint64(4192632 + 200000);
        // Extra space lengthens the word gap alone, (7 + 2) · 80 ms = 720 ms; the letter gap stays
        // at three units.
        QTest::newRow("15-extra-2") << MorseAudioSettings(15, 700, 15, 2) << qint64(80000) << qint64(240000)
                                    << qint64(720000);
        QTest::newRow("effective-above-character-speed-is-unstretched")
            << MorseAudioSettings(20, 700, 30, 0) << qint64(60000) << qint64(180000) << qint64(420000);
        // 1200000 divided by the largest int would round to 0, so the unit is held at 1 µs and the
        // gaps at 3 and 7. The effective speed is one lower than the character speed, and the
        // product of the two would not fit an int.
        QTest::newRow("absurd-speeds-stay-within-range")
            << MorseAudioSettings(std::numeric_limits<int>::max(), 700, std::numeric_limits<int>::max() - 1, 0)
            << qint64(1) << qint64(3) << qint64(7);
        // A negative extra word space takes nothing away: the gap stays at 7 · 1200000 µs.
        QTest::newRow("zero-wpm-times-as-one") << MorseAudioSettings(0, 700, 0, -2) << qint64(1200000)
                                               << qint64(3600000) << qint64(8400000);
    }
    void timing()
    {
        QFETCH(MorseAudioSettings, settings);
        QFETCH(qint64, unit);
        QFETCH(qint64, letterGap);
        QFETCH(qint64, wordGap);
        const MorseTiming timing = settings.timing();
        QCOMPARE(timing.unit.count(), unit);
        QCOMPARE(timing.dash().count(), 3 * unit);
        QCOMPARE(timing.letterGap.count(), letterGap);
        QCOMPARE(timing.wordGap.count(), wordGap);
    }

    void copyWith()
    {
        const MorseAudioSettings s(10, 550);
        QCOMPARE(s.copyWith({}), s);
        QCOMPARE(s.copyWith({.wpm = 20}), MorseAudioSettings(20, 550));
        QCOMPARE(s.copyWith({.frequencyHz = 1000}), MorseAudioSettings(10, 1000));
        QCOMPARE(s.copyWith({.wpm = 5, .frequencyHz = 400}), MorseAudioSettings(5, 400));
        const MorseAudioSettings quiet = s.copyWith({.volume = 0.25});
        QCOMPARE(quiet, s);
        QCOMPARE(quiet.volume(), 1.0);
    }

    // Without an effective speed set, the character speed alone changes both. One set above
    // the character speed is kept and read as the character speed, so that the pair can
    // arrive one speed at a time in either order.
    void effectiveSpeed_data()
    {
        QTest::addColumn<MorseAudioSettings>("settings");
        QTest::addColumn<int>("effectiveWpm");
        QTest::addColumn<bool>("stretched");
        const MorseAudioSettings unstretched(15, 700);
        QTest::newRow("follows") << unstretched.copyWith({.wpm = 25}) << 25 << false;
        QTest::newRow("stretched") << unstretched.copyWith({.effectiveWpm = 10}) << 10 << true;
        QTest::newRow("stays-when-character-speed-rises") << MorseAudioSettings(25, 700, 10, 0).copyWith({.wpm = 30})
                                                          << 10 << true;
        QTest::newRow("read-at-most-character-speed") << unstretched.copyWith({.effectiveWpm = 20}) << 15 << false;
        // Ends at 30 and 20 like the row below: the 20 reads as 15 at first, then as 20 once the
        // character speed has passed it.
        QTest::newRow("early-effective-speed-kept")
            << unstretched.copyWith({.effectiveWpm = 20}).copyWith({.wpm = 30}) << 20 << true;
        QTest::newRow("late-effective-speed") << unstretched.copyWith({.wpm = 30}).copyWith({.effectiveWpm = 20})
                                              << 20 << true;
    }
    void effectiveSpeed()
    {
        QFETCH(MorseAudioSettings, settings);
        QFETCH(int, effectiveWpm);
        QFETCH(bool, stretched);
        QCOMPARE(settings.effectiveWpm(), effectiveWpm);
        QCOMPARE(settings.isStretched(), stretched);
        // canonical() drops a kept effective speed that changes nothing, and the timing stays the
        // same: 15 wpm with 20 kept equals plain 15 wpm. The fixed 700 below fits because each row
        // uses 700 Hz and no extra word space; a row with other values needs another expected
        // object.
        QCOMPARE(settings.canonical().timing(), settings.timing());
        if (!stretched)
            QCOMPARE(settings.canonical(), MorseAudioSettings(settings.wpm(), 700));
    }
};

QTEST_GUILESS_MAIN(TestMorseAudioSettings)
#include "tst_morse_audio_settings.moc"
