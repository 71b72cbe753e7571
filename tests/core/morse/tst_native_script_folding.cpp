/*
 * Checks how native text is reduced to the characters that the Morse tables hold. Most scripts use
 * a fold that takes one code point and returns one character, several, or none. Vietnamese is
 * converted as a whole string instead, because a Telex tone key moves to the end of its word. The
 * folds are compared on their own first and then run through the table lookup, where a result
 * without a pattern shows up as a question mark.
 */
#include "core/morse/morse_code_tables.h"
#include "core/morse/native_script_folding.h"

#include <QTest>

using namespace zavrin;

namespace {

using Fold = QString (*)(QStringView);

// Folds every code point and looks the result up, the way encoding does; "?" marks a miss.
QString foldAndEncode(const QString &text, Fold fold, const MorseTable &table)
{
    QStringList patterns;
    // Walking UCS-4 keeps a character outside the BMP whole; walking QChar would hand the fold
    // half a surrogate pair.
    for (char32_t c : QStringView(text).toUcs4()) {
        const QString folded = fold(QString::fromUcs4(&c, 1));
        // One input can yield several patterns, as a voiced kana does, or none, as a Hebrew point
        // does. A dropped mark therefore adds neither a pattern nor an extra space.
        for (char32_t s : QStringView(folded).toUcs4()) {
            const QString *p = table.patternFor(s);
            // A null pointer means the table has no such character. Patterns consist of dots and
            // dashes, so the question mark cannot be mistaken for one.
            patterns.append(p ? *p : QStringLiteral("?"));
        }
    }
    return patterns.join(u' ');
}

// Joins the folds without a lookup, to show the text that would be encoded.
QString foldAll(const QString &text, Fold fold)
{
    QString out;
    for (char32_t c : QStringView(text).toUcs4())
        out += fold(QString::fromUcs4(&c, 1));
    return out;
}

} // namespace

class TestNativeScriptFolding : public QObject {
    Q_OBJECT

private slots:
    void singleCharacterFolds_data()
    {
        QTest::addColumn<int>("fold");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // These values index the folds array in singleCharacterFolds, so both lists must keep the
        // same order.
        enum { wabun, cyrillic, greek, hebrew, arabic, korean };

        // A voiced kana becomes its base kana followed by a separate voicing mark, because Morse
        // sends the two as separate signals.
        QTest::newRow("wabun-hiragana-voiced") << int(wabun) << QStringLiteral("が") << QStringLiteral("カ゛");
        QTest::newRow("wabun-semi-voiced") << int(wabun) << QStringLiteral("ぱ") << QStringLiteral("ハ゜");
        QTest::newRow("wabun-vu") << int(wabun) << QStringLiteral("ヴ") << QStringLiteral("ウ゛");
        // Small kana fold to their full-size forms.
        QTest::newRow("wabun-small-tsu") << int(wabun) << QStringLiteral("っ") << QStringLiteral("ツ");
        QTest::newRow("wabun-small-ya") << int(wabun) << QStringLiteral("ャ") << QStringLiteral("ヤ");
        QTest::newRow("wabun-plain-hiragana") << int(wabun) << QStringLiteral("あ") << QStringLiteral("ア");
        QTest::newRow("wabun-long-vowel") << int(wabun) << QStringLiteral("ー") << QStringLiteral("ー");
        // Fullwidth forms do not share one target: the comma becomes the Japanese comma, the
        // parenthesis the ASCII one.
        QTest::newRow("wabun-fullwidth-comma") << int(wabun) << QStringLiteral("，") << QStringLiteral("、");
        QTest::newRow("wabun-fullwidth-paren") << int(wabun) << QStringLiteral("（") << QStringLiteral("(");
        QTest::newRow("wabun-latin") << int(wabun) << QStringLiteral("a") << QStringLiteral("a");
        // A fold handles exactly one code point. Longer input comes back unchanged, so callers
        // must split the text first, as the helpers above do.
        QTest::newRow("wabun-two-code-points") << int(wabun) << QStringLiteral("がが") << QStringLiteral("がが");

        // Case is folded, but the letter keeps its dots and does not merge with Е.
        QTest::newRow("cyrillic-yo") << int(cyrillic) << QStringLiteral("ё") << QStringLiteral("Ё");
        QTest::newRow("cyrillic-word") << int(cyrillic) << QStringLiteral("мир") << QStringLiteral("МИР");

        // Greek loses both its accent and its lower case, so one capital stands for several
        // written forms.
        QTest::newRow("greek-accented-lower") << int(greek) << QStringLiteral("ά") << QStringLiteral("Α");
        QTest::newRow("greek-dialytika") << int(greek) << QStringLiteral("ϋ") << QStringLiteral("Υ");
        QTest::newRow("greek-final-sigma") << int(greek) << QStringLiteral("ς") << QStringLiteral("Σ");
        QTest::newRow("greek-sigma") << int(greek) << QStringLiteral("σ") << QStringLiteral("Σ");
        // Greek writes its question mark as a semicolon; the ASCII character and the dedicated
        // code point both have to end up as a question mark.
        QTest::newRow("greek-semicolon") << int(greek) << QStringLiteral(";") << QStringLiteral("?");
        QTest::newRow("greek-question-mark") << int(greek) << QStringLiteral("\u037E") << QStringLiteral("?");

        // Final forms differ only in shape and fold to the ordinary letter.
        QTest::newRow("hebrew-final-mem") << int(hebrew) << QStringLiteral("ם") << QStringLiteral("מ");
        QTest::newRow("hebrew-final-tsadi") << int(hebrew) << QStringLiteral("ץ") << QStringLiteral("צ");
        // Points fold to an empty string, which removes them from the message.
        QTest::newRow("hebrew-qamats") << int(hebrew) << QStringLiteral("\u05B8") << QString();
        QTest::newRow("hebrew-shin-dot") << int(hebrew) << QStringLiteral("\u05C1") << QString();
        // Maqaf is punctuation that lies between the two points above in code order, so removing
        // that whole range would lose it.
        QTest::newRow("hebrew-maqaf-kept") << int(hebrew) << QStringLiteral("\u05BE") << QStringLiteral("\u05BE");
        QTest::newRow("hebrew-two-code-points") << int(hebrew) << QStringLiteral("םם") << QStringLiteral("םם");

        // Both Arabic digit series map to ASCII digits: U+0663 gives 3 and U+06F9 gives 9.
        QTest::newRow("arabic-indic-three") << int(arabic) << QStringLiteral("٣") << QStringLiteral("3");
        QTest::newRow("arabic-extended-nine") << int(arabic) << QStringLiteral("۹") << QStringLiteral("9");
        QTest::newRow("arabic-fatha") << int(arabic) << QStringLiteral("\u064E") << QString();
        QTest::newRow("arabic-shadda") << int(arabic) << QStringLiteral("\u0651") << QString();
        // Tatweel only stretches a word, so it vanishes like the vowel marks.
        QTest::newRow("arabic-tatweel") << int(arabic) << QStringLiteral("\u0640") << QString();
        QTest::newRow("arabic-comma") << int(arabic) << QStringLiteral("،") << QStringLiteral(",");
        QTest::newRow("arabic-question") << int(arabic) << QStringLiteral("؟") << QStringLiteral("?");
        // Left as it is, which foldedTextEncodes relies on to get a miss.
        QTest::newRow("arabic-ta-marbuta") << int(arabic) << QStringLiteral("ة") << QStringLiteral("ة");

        // Unicode numbers syllables as initial * 588 + vowel * 28 + final from U+AC00. This one is
        // U+D55C, offset 10588 = 18 * 588 + 0 * 28 + 4, which selects the three jamo expected
        // here.
        QTest::newRow("korean-syllable-final") << int(korean) << QStringLiteral("한") << QStringLiteral("ㅎㅏㄴ");
        // A final cluster is split into its two consonants, giving four jamo.
        QTest::newRow("korean-syllable-cluster") << int(korean) << QStringLiteral("값") << QStringLiteral("ㄱㅏㅂㅅ");
        QTest::newRow("korean-syllable-open") << int(korean) << QStringLiteral("가") << QStringLiteral("ㄱㅏ");
        QTest::newRow("korean-compound-vowel") << int(korean) << QStringLiteral("ㅘ") << QStringLiteral("ㅗㅏ");
        // Splitting goes down to basic jamo: the second half of this vowel is itself a compound,
        // so three come out.
        QTest::newRow("korean-we") << int(korean) << QStringLiteral("ㅞ") << QStringLiteral("ㅜㅓㅣ");
        // Conjoining jamo have code points of their own and must reach the same compatibility
        // letters as whole syllables do.
        QTest::newRow("korean-conjoining-initial") << int(korean) << QStringLiteral("\u1100") << QStringLiteral("ㄱ");
        QTest::newRow("korean-conjoining-double") << int(korean) << QStringLiteral("\u1101") << QStringLiteral("ㄱㄱ");
        QTest::newRow("korean-conjoining-medial") << int(korean) << QStringLiteral("\u1162") << QStringLiteral("ㅏㅣ");
        QTest::newRow("korean-conjoining-final") << int(korean) << QStringLiteral("\u11B9") << QStringLiteral("ㅂㅅ");
        // The upper end of the block: offset 11171 = 18 * 588 + 20 * 28 + 27, the highest index in
        // all three places.
        QTest::newRow("korean-last-syllable") << int(korean) << QStringLiteral("\uD7A3") << QStringLiteral("ㅎㅣㅎ");
        QTest::newRow("korean-latin") << int(korean) << QStringLiteral("a") << QStringLiteral("a");
    }
    void singleCharacterFolds()
    {
        QFETCH(int, fold);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const Fold folds[] = {foldWabunMorseCharacter, foldCyrillicMorseCharacter, foldGreekMorseCharacter,
                              foldHebrewMorseCharacter, foldArabicMorseCharacter, foldKoreanSkatsMorseCharacter};
        QCOMPARE(folds[fold](input), expected);
    }

    void foldedTextEncodes()
    {
        QCOMPARE(foldAndEncode(QStringLiteral("が"), foldWabunMorseCharacter, wabunMorseByText()), QStringLiteral(".-.. .."));
        QCOMPARE(foldAll(QStringLiteral("שָׁלוֹם"), foldHebrewMorseCharacter), QStringLiteral("שלומ"));
        // Only the absence of a miss matters here: once the points are gone and the final mem is
        // folded, each letter has a pattern.
        QVERIFY(!foldAndEncode(QStringLiteral("שָׁלוֹם"), foldHebrewMorseCharacter, hebrewMorseByText()).contains(u'?'));
        // Final and ordinary sigma must send the same signal.
        QCOMPARE(foldAndEncode(QStringLiteral("ςσ"), foldGreekMorseCharacter, greekMorseByText()), QStringLiteral("... ..."));
        QCOMPARE(foldAndEncode(QStringLiteral("ة"), foldArabicMorseCharacter, arabicMorseByText()), QStringLiteral("?"));
        QCOMPARE(foldAndEncode(QStringLiteral("a"), foldWabunMorseCharacter, wabunMorseByText()), QStringLiteral("?"));
        QCOMPARE(foldAndEncode(QStringLiteral("ー、。"), foldWabunMorseCharacter, wabunMorseByText()),
                 QStringLiteral(".--.- .-.-.- .-.-.."));
        // Every syllable decomposes onto the 24 basic jamo.
        for (char32_t s = 0xAC00; s <= 0xD7A3; ++s) {
            const QString folded = foldKoreanSkatsMorseCharacter(QString::fromUcs4(&s, 1));
            // The jamo lie in the BMP, so one QChar is one character and surrogates need no care.
            for (QChar j : folded)
                QVERIFY(koreanSkatsMorseByText().contains(j.unicode()));
        }
    }

    void vietnameseTelex_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The circumflex doubles its vowel at once, while the dot below becomes j after the last
        // letter: v, i, ee, t, j.
        QTest::newRow("viet") << QStringLiteral("Việt") << QStringLiteral("vieetj");
        // The stroke gives dd, the horned pair shares one w as uow, and the grave accent becomes a
        // final f.
        QTest::newRow("duong-uo-and-tone-at-end") << QStringLiteral("đường") << QStringLiteral("dduowngf");
        QTest::newRow("nang") << QStringLiteral("nặng") << QStringLiteral("nawngj");
        QTest::newRow("nam") << QStringLiteral("Nam") << QStringLiteral("nam");
        // Each word carries its own tone key, placed before the space.
        QTest::newRow("two-words") << QStringLiteral("tiếng Việt") << QStringLiteral("tieengs vieetj");
        QTest::newRow("combining-marks") << QStringLiteral("e\u0302\u0301") << QStringLiteral("ees");
        // Typing the acute before the circumflex must not change the result, so marks are gathered
        // before keys are written.
        QTest::newRow("combining-marks-any-order") << QStringLiteral("e\u0301\u0302") << QStringLiteral("ees");
        QTest::newRow("precomposed") << QStringLiteral("ế") << QStringLiteral("ees");
        // Two horns, one on each vowel, still produce a single w.
        QTest::newRow("combining-horn-uo") << QStringLiteral("u\u031Bo\u031B\u0300") << QStringLiteral("uowf");
        QTest::newRow("uo-tone-on-u") << QStringLiteral("ứơ") << QStringLiteral("uows");
        // A word gets one tone key: the acute would give s, but the grave comes later and gives f.
        QTest::newRow("later-tone-wins") << QStringLiteral("áà") << QStringLiteral("aaf");
        // Punctuation ends a word just as a space does, so the key goes before the comma.
        QTest::newRow("tone-before-punctuation") << QStringLiteral("Việt, Nam") << QStringLiteral("vieetj, nam");
        QTest::newRow("no-vietnamese") << QStringLiteral("ABC") << QStringLiteral("abc");
        // Characters of other scripts pass through next to Latin ones.
        QTest::newRow("other-scripts-kept") << QStringLiteral("mир 1") << QStringLiteral("mир 1");
        QTest::newRow("empty") << QString() << QString();
    }
    void vietnameseTelex()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(vietnameseTelexMorseSource(input), expected);
    }
};

QTEST_APPLESS_MAIN(TestNativeScriptFolding)
#include "tst_native_script_folding.moc"
