#include "core/morse/morse_audio_settings.h"

#include <QtTest>

using namespace zavrin;

Q_DECLARE_METATYPE(zavrin::MorseAudioSettings)

class TestMorseAudioSettings : public QObject {
    Q_OBJECT

private slots:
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
        QTest::newRow("35-rounds-to-the-us") << MorseAudioSettings(35, 700) << qint64(34286) << qint64(102858)
                                             << qint64(240002);
        // Word silence (60·25 - 37.2·10) / (25·10) = 4.512 s.
        QTest::newRow("25-10") << MorseAudioSettings(25, 700, 10, 0) << qint64(48000) << qint64(712421)
                               << qint64(1662316);
        // Word silence 11.38 s, and 10 units of 20 ms.
        QTest::newRow("60-5-extra-10") << MorseAudioSettings(60, 700, 5, 10) << qint64(20000) << qint64(1796842)
                                       << qint64(4192632 + 200000);
        QTest::newRow("15-extra-2") << MorseAudioSettings(15, 700, 15, 2) << qint64(80000) << qint64(240000)
                                    << qint64(720000);
        QTest::newRow("effective-above-character-speed-is-unstretched")
            << MorseAudioSettings(20, 700, 30, 0) << qint64(60000) << qint64(180000) << qint64(420000);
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

    // The effective speed never passes the character speed, and unstretched settings stay
    // unstretched when the character speed changes.
    void effectiveSpeedFollowsTheCharacterSpeed_data()
    {
        QTest::addColumn<MorseAudioSettings>("from");
        QTest::addColumn<int>("wpm");
        QTest::addColumn<int>("effectiveWpm");
        QTest::newRow("unstretched-up") << MorseAudioSettings(15, 700) << 25 << 25;
        QTest::newRow("unstretched-down") << MorseAudioSettings(15, 700) << 5 << 5;
        QTest::newRow("stretched-up-stays") << MorseAudioSettings(25, 700, 10, 0) << 30 << 10;
        QTest::newRow("stretched-down-clamps") << MorseAudioSettings(25, 700, 10, 0) << 8 << 8;
    }
    void effectiveSpeedFollowsTheCharacterSpeed()
    {
        QFETCH(MorseAudioSettings, from);
        QFETCH(int, wpm);
        QFETCH(int, effectiveWpm);
        const MorseAudioSettings changed = from.copyWith({.wpm = wpm});
        QCOMPARE(changed.wpm(), wpm);
        QCOMPARE(changed.effectiveWpm(), effectiveWpm);
        QCOMPARE(from.copyWith({.effectiveWpm = 40}).effectiveWpm(), from.wpm());
        QCOMPARE(MorseAudioSettings(20, 700, 30, 0), MorseAudioSettings(20, 700));
    }
};

QTEST_GUILESS_MAIN(TestMorseAudioSettings)
#include "tst_morse_audio_settings.moc"
