/*
 * Checks the string functions behind editing a Morse pattern by key, backspace and paste. In these
 * patterns one space separates letters and three spaces separate words, and the functions keep
 * that spacing whatever order the edits come in. Apart from one typed sequence, each test is a
 * pair: the slot ending in _data fills a table, and the slot of the same name runs once per row
 * and fetches the columns by name. A null QString in the tables stands for a missing optional, on
 * the input side as well as in the results.
 */
#include "core/keyer/morse_pattern_editing.h"

#include <QTest>

using namespace zavrin;

namespace {
// Optional results in the tables: a null QString stands for "nothing".
QString orNull(const std::optional<QString> &value)
{
    return value.value_or(QString());
}
} // namespace

class TestMorsePatternEditing : public QObject {
    Q_OBJECT

private slots:
    // A letter gap is added only after a mark. An empty pattern or one that already ends in a
    // space comes back unchanged, so repeated presses cannot widen a gap.
    void letterGap_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty-stays") << "" << "";
        QTest::newRow("after-letter") << "..." << "... ";
        QTest::newRow("after-letter-gap-stays") << "... " << "... ";
        QTest::newRow("after-word-gap-stays") << "...   " << "...   ";
        QTest::newRow("only-spaces-stay") << "   " << "   ";
        QTest::newRow("second-letter") << "... ---" << "... --- ";
    }
    void letterGap()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(_appendMorseLetterGap(pattern), expected);
    }

    // A word gap replaces whatever whitespace ends the pattern instead of adding to it: "... "
    // becomes three dots and three spaces, not four. A pattern without any mark does not gain a
    // gap.
    void wordGap_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty-stays") << "" << "";
        QTest::newRow("after-letter") << "..." << "...   ";
        QTest::newRow("replaces-letter-gap") << "... " << "...   ";
        QTest::newRow("after-word-gap-unchanged") << "...   " << "...   ";
        QTest::newRow("three-spaces-stay") << "   " << "   ";
        // A tab and a no-break space count as trailing whitespace too, not just the plain space.
        QTest::newRow("replaces-other-whitespace") << "-.\t\u00A0" << "-.   ";
    }
    void wordGap()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(_appendMorseWordGap(pattern), expected);
    }

    // Three trailing spaces go as one unit, since one key press made them. With fewer than three,
    // one character goes. Four spaces therefore lose three and keep one.
    void backspace_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole-word-gap") << "...   " << "...";
        QTest::newRow("letter-gap") << "... " << "...";
        QTest::newRow("one-mark") << ".." << ".";
        QTest::newRow("last-mark-empties") << "-" << "";
        QTest::newRow("two-spaces-lose-one") << "..  " << ".. ";
        QTest::newRow("four-spaces-lose-three") << "..    " << ".. ";
        QTest::newRow("empty-stays-empty") << "" << "";
        // The emoji takes two UTF-16 units. Removing only the last one would leave half a
        // character behind.
        QTest::newRow("surrogate-pair-goes-whole") << QStringLiteral(u".\U0001F600") << ".";
    }
    void backspace()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(_backspaceMorsePattern(pattern), expected);
    }

    void typingSequenceKeepsOneSpacing()
    {
        // What a keyboard produces: marks, gaps in any order, and backspaces.
        QString p;
        p = _appendMorseWordGap(p); // nothing at the start
        p = _appendMorseLetterGap(p);
        p += u"...";
        p = _appendMorseLetterGap(p);
        p = _appendMorseLetterGap(p); // a second letter gap is ignored
        p += u"---";
        p = _appendMorseLetterGap(p);
        p = _appendMorseWordGap(p); // replaces the letter gap
        p += u".-";
        QCOMPARE(p, QStringLiteral("... ---   .-"));
        // The three steps remove "-", then ".", then the whole word gap, which leaves "... ---"
        // without a trailing space.
        p = _backspaceMorsePattern(_backspaceMorsePattern(_backspaceMorsePattern(p)));
        QCOMPARE(p, QStringLiteral("... ---"));
    }

    // The text is taken as Morse if it reads as Morse and is encoded as plain text otherwise. "hi
    // you" shows the spacing of the encoded form: one space between letters, three between words.
    void clipboard_data()
    {
        QTest::addColumn<QString>("text"); // null: no text on the clipboard
        QTest::addColumn<QString>("expected"); // null: nothing to paste
        QTest::newRow("morse-as-is") << "... --- ..." << "... --- ...";
        QTest::newRow("text-encodes") << "sos" << "... --- ...";
        QTest::newRow("text-with-words") << "hi you" << ".... ..   -.-- --- ..-";
        // One symbol without a code rejects the whole text; the part before it is not pasted
        // alone.
        QTest::newRow("unencodable-symbol") << "sos #" << QString();
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("blank") << " \t\n " << QString();
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("morse-trimmed-and-spaced") << "\n  ...  ---  ... \n" << "... --- ...";
        QTest::newRow("morse-slash-word-gap") << "... / ---" << "...   ---";
        QTest::newRow("lookalike-dots-and-dashes") << QStringLiteral(u"\u2022\u2022\u2022 \u2014\u2014\u2014") << "... ---";
    }
    void clipboard()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // isNull() rather than isEmpty() makes the choice, so the row "empty" passes an optional
        // that holds "", and only the row "none" passes no text at all.
        const std::optional<QString> clipboard = text.isNull() ? std::nullopt : std::optional<QString>(text);
        QCOMPARE(orNull(_morseFromClipboardText(clipboard)), expected);
    }

    // Two spaces shrink to a letter gap and five to a word gap of three. A single foreign
    // character makes the whole text count as not Morse, and so does text that has separators but
    // no marks.
    void normalizeClipboardMorse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // null: not Morse
        QTest::newRow("letters") << "-.-  .-" << "-.- .-";
        QTest::newRow("word-gap-kept") << ".-     -..." << ".-   -...";
        QTest::newRow("letter-mixed-in") << ".- x" << QString();
        QTest::newRow("mark-and-letter-in-one-piece") << ".x-" << QString();
        QTest::newRow("only-spaces") << "    " << QString();
        QTest::newRow("only-separators") << " / | / " << QString();
    }
    void normalizeClipboardMorse()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(orNull(_normalizeClipboardMorse(text)), expected);
    }

    // Spaces at the end of the current pattern and around the pasted one are dropped, and a single
    // letter gap joins the two. A word gap before the paste is thus reduced to one space, while
    // one inside the pasted text stays. The trailing gap goes even when the paste is blank.
    void appendPattern_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("after-word-gap") << "...   " << "-.-" << "... -.-";
        QTest::newRow("onto-empty") << "" << "  -.-   .  " << "-.-   .";
        QTest::newRow("onto-spaces") << "   " << "-" << "-";
        QTest::newRow("nothing-pasted") << "... " << "   " << "...";
        QTest::newRow("after-letter") << "..." << "---" << "... ---";
    }
    void appendPattern()
    {
        QFETCH(QString, current);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        QCOMPARE(_appendMorsePattern(current, pasted), expected);
    }
};

QTEST_GUILESS_MAIN(TestMorsePatternEditing)
#include "tst_morse_pattern_editing.moc"
