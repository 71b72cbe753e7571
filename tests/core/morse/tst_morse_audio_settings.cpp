#include "core/morse/morse_audio_settings.h"

#include <QTest>

using namespace zavrin;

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
};

QTEST_GUILESS_MAIN(TestMorseAudioSettings)
#include "tst_morse_audio_settings.moc"
