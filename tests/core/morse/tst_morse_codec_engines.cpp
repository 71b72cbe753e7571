// Latin text never pays for ICU or MeCab: encoding and romanizing it in any set leaves the
// platform transliterator's engines uncreated; the first text that needs them creates them.
// A program of its own, so that nothing before it created the engines.
#include "core/morse/latin_accent_stripper.h"
#include "core/morse/morse_codec.h"
#include "core/morse/morse_romanizer.h"
#include "core/morse/platform_transliterator.h"

#include <QTest>

namespace zavrin {

class TestMorseCodecEngines : public QObject {
    Q_OBJECT

private slots:
    void latinTextCreatesNoEngines()
    {
        QVERIFY(!PlatformTransliterator::enginesCreated());
        const MorseCodec codec;
        const QStringList texts = {u"SOS"_qs, u"The quick brown fox, 0123!"_qs, u"Crème brûlée à São Paulo, Łódź, Ærø, Straße"_qs,
                                   u"\u201Cquoted\u201D \u2019s \u0259 \u02BE"_qs};
        for (const QString &text : texts) {
            for (MorseCodeSetId set : allMorseCodeSets) {
                codec.encodeText(text, set);
                codec.encodeMorse(text, set);
            }
            MorseRomanizer::romanize(text);
            stripLatinAccents(QStringView(text));
        }
        QVERIFY(!PlatformTransliterator::enginesCreated());
    }

    // Scripts the app's own tables handle do not need the engines either.
    void ownTablesCreateNoEngines()
    {
        MorseRomanizer::romanize(u"Καλημέρα Αθήνα Երևան საქართველო ሰላም"_qs);
        QVERIFY(!PlatformTransliterator::enginesCreated());
    }

    void textThatNeedsThemCreatesThem()
    {
        QCOMPARE(MorseCodec().textToMorse(u"Москва"_qs), QStringLiteral("-- --- ... -.- ...- .-"));
        QVERIFY(PlatformTransliterator::enginesCreated());
    }
};

} // namespace zavrin

QTEST_APPLESS_MAIN(zavrin::TestMorseCodecEngines)
#include "tst_morse_codec_engines.moc"
