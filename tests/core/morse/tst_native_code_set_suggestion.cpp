/*
 * Checks two judgements about text: which native Morse code set to suggest for it, and whether its
 * letters and marks hint at Vietnamese. The suggestion needs more than a known script, since one
 * character the set cannot take, or a second script, leaves it without an answer. The Vietnamese
 * hint works on Latin letters, where the script alone says nothing.
 */
#include "core/morse/native_code_set_suggestion.h"

#include <QTest>

using namespace zavrin;

class TestNativeCodeSetSuggestion : public QObject {
    Q_OBJECT

private slots:
    void suggestion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // persisted name, or empty for none
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blank") << "   " << "";
        QTest::newRow("latin") << "Hello" << "";
        QTest::newRow("cyrillic") << "Привет" << "cyrillic";
        QTest::newRow("cyrillic-exclamation") << "Привет мир!" << "cyrillic";
        QTest::newRow("cyrillic-semicolon") << "Привет;" << "cyrillic";
        // A single unsupported character is enough to refuse: the exclamation mark and semicolon
        // above pass, the ampersand does not.
        QTest::newRow("cyrillic-ampersand") << "Привет&" << "";
        QTest::newRow("cyrillic-with-latin") << "Привет, Bob" << "";
        QTest::newRow("greek") << "Καλημέρα σας" << "greek";
        // Vowel points do not block the suggestion; folding drops them before lookup.
        QTest::newRow("hebrew-pointed") << "שָׁלוֹם" << "hebrew";
        QTest::newRow("arabic") << "مرحبا" << "arabic";
        // This letter folds to itself and has no pattern in the Arabic table, so the word could
        // not be sent whole.
        QTest::newRow("arabic-ta-marbuta") << "مدرسة" << "";
        QTest::newRow("arabic-digit") << "سلام ٣" << "arabic";
        QTest::newRow("hiragana") << "こんにちは" << "japaneseWabun";
        QTest::newRow("katakana") << "カタカナ" << "japaneseWabun";
        QTest::newRow("kanji-only") << "日本語" << "";
        QTest::newRow("kana-and-kanji") << "ひらがなと漢字" << "";
        QTest::newRow("korean") << "한국어" << "koreanSkats";
        QTest::newRow("korean-with-latin") << "한국어 abc" << "";
        QTest::newRow("vietnamese") << "Tiếng Việt" << "vietnameseTelex";
        // The Vietnamese signal is present here, but the guillemet still rules the set out.
        QTest::newRow("vietnamese-guillemet") << "Việt Nam \u00AB" << "";
        // Without diacritics this is plain Latin text.
        QTest::newRow("no-vietnamese-signal") << "Ha Noi" << "";
        QTest::newRow("two-scripts") << "Привет שלום" << "";
        QTest::newRow("kana-and-hangul") << "カ 한" << "";
    }
    void suggestion()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const auto set = suggestNativeMorseCodeSet(text);
        // QString compares null and empty as equal, so no suggestion matches the empty expected
        // name.
        QCOMPARE(set ? morseCodeSetName(*set) : QString(), expected);
    }

    void vietnameseSignal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("signal");
        QTest::newRow("circumflex-letter") << "ê" << true;
        QTest::newRow("horn-letter-upper") << "Ư" << true;
        QTest::newRow("acute-only") << "á" << false;
        QTest::newRow("hook-precomposed") << "ả" << false;
        QTest::newRow("d-stroke") << "đ" << false;
        // The combining form counts although the precomposed letter with the same hook, two rows
        // up, does not.
        QTest::newRow("combining-hook") << "a\u0309" << true;
        QTest::newRow("combining-dot-below") << "a\u0323" << true;
        QTest::newRow("combining-acute") << "a\u0301" << false;
        // A mark needs a letter before it to count.
        QTest::newRow("mark-without-letter") << "\u0302" << false;
        // One circumflex letter suffices, so French text can give the signal too; it is a hint,
        // not proof of the language.
        QTest::newRow("french") << "fête" << true;
    }
    void vietnameseSignal()
    {
        QFETCH(QString, text);
        QFETCH(bool, signal);
        QCOMPARE(hasVietnameseTelexMorseSignal(text), signal);
    }
};

QTEST_APPLESS_MAIN(TestNativeCodeSetSuggestion)
#include "tst_native_code_set_suggestion.moc"
