/*
 * Checks that some scripts are turned into Latin letters while others, along with punctuation and
 * existing Latin text, pass through untouched. Readings can depend on the surrounding text, so the
 * rows use whole words and mixed runs as well as single scripts. The tests share the instance
 * behind system(), and the last one calls it from four threads at once.
 */
#include "core/morse/platform_transliterator.h"

#include <QTest>

#include <thread>

namespace zavrin {

class TestPlatformTransliterator : public QObject {
    Q_OBJECT

private slots:
    void transliterate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("latin");
        QTest::newRow("latin-unchanged") << "Hello, world 123" << "Hello, world 123";
        QTest::newRow("cyrillic") << "Москва" << "Moskva";
        QTest::newRow("hangul-syllables") << "한글" << "hangeul";
        // Each Han character yields a syllable with its tone mark, and a space parts the
        // syllables.
        QTest::newRow("han-pinyin-with-tones") << "北京" << "běi jīng";
        QTest::newRow("runs-keep-separators") << "Москва, 서울!" << "Moskva, seoul!";
        QTest::newRow("greek-left-for-own-table") << "Αθήνα" << "Αθήνα";
        QTest::newRow("armenian-left") << "Երևան" << "Երևան";
        QTest::newRow("georgian-left") << "საქართველო" << "საქართველო";
        // Only whole Hangul syllables are romanised; separate jamo stay as they are.
        QTest::newRow("compatibility-jamo-left") << "ㅎㅏ" << "ㅎㅏ";
        QTest::newRow("thai-left") << "กิน" << "กิน";
        QTest::newRow("tibetan-left") << "བོད" << "བོད";
        QTest::newRow("japanese-kanji-readings") << "東京に行きます" << "tōkyō ni ikimasu";
        // Kana anywhere in the text makes every Han run Japanese, even one standing alone.
        QTest::newRow("han-run-japanese-when-text-has-kana") << "東京 です" << "tōkyō desu";
        // Cyrillic does not count as a sign of Japanese, so the Han run gets its Chinese reading.
        QTest::newRow("han-run-pinyin-beside-cyrillic") << "Москва 北京" << "Moskva běi jīng";
        // The particle は is read wa here, not ha, so converting kana one by one would fail.
        QTest::newRow("japanese-topic-particle") << "私は学生です" << "watashi wa gakusei desu";
        QTest::newRow("katakana") << "カタカナ" << "katakana";
        QTest::newRow("halfwidth-katakana") << "ｶﾀｶﾅ" << "katakana";
        QTest::newRow("japanese-punctuation-kept") << "はい。" << "hai。";
    }
    void transliterate()
    {
        QFETCH(QString, text);
        QFETCH(QString, latin);
        QCOMPARE(PlatformTransliterator::system().transliterate(text), latin);
    }

    void hebrewBecomesLatin()
    {
        const QString out = PlatformTransliterator::system().transliterate(u"שלום");
        QVERIFY(!out.isEmpty());
        // Checks the script rather than a spelling. Spaces and ASCII punctuation belong to the
        // Common script, so they would fail as well.
        for (const QChar c : out)
            QVERIFY2(c.script() == QChar::Script_Latin, qPrintable(out));
    }

    void usableFromSeveralThreadsAtOnce()
    {
        // The engines are shared; concurrent callers must each get the whole, right answer.
        QString results[4];
        std::thread threads[4];
        for (int t = 0; t < 4; ++t) {
            // Each thread writes only its own slot, so results needs no lock; the joins below come
            // before any slot is read.
            threads[t] = std::thread([&results, t] {
                // Warming up in one thread lets it overlap with first use in the others.
                if (t == 0)
                    PlatformTransliterator::warmUp();
                for (int k = 0; k < 20; ++k)
                    results[t] = PlatformTransliterator::system().transliterate(u"Москва 東京に行きます");
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        for (const QString &r : results)
            QCOMPARE(r, QStringLiteral("Moskva tōkyō ni ikimasu"));
    }
};

} // namespace zavrin

QTEST_APPLESS_MAIN(zavrin::TestPlatformTransliterator)
#include "tst_platform_transliterator.moc"
