/*
 * Checks how the keyer's pattern text is edited: marks and gaps are appended, a paste replaces
 * everything, and backspace or clear takes away. Gaps are spaces within the text, one between
 * letters and three between words, and need a mark before them.
 */
#include "keyer_screen_state.h"

#include <QSignalSpy>
#include <QtTest>

using namespace zavrin;

class TestKeyerScreenState : public QObject {
    Q_OBJECT

private slots:
    void editsKeepTheKeyboardsSpacing()
    {
        KeyerScreenState keyer;
        QSignalSpy changed(&keyer, &KeyerScreenState::patternChanged);
        QVERIFY(!keyer.addLetterGap()); // nothing to separate yet
        keyer.addMark(QStringLiteral("."));
        keyer.addMark(QStringLiteral("."));
        QVERIFY(keyer.addLetterGap());
        QVERIFY(!keyer.addLetterGap());
        keyer.addMark(QStringLiteral("-"));
        QVERIFY(keyer.addWordGap());
        QCOMPARE(keyer.pattern(), QStringLiteral(".. -   "));
        QVERIFY(keyer.hasPattern());
        // One backspace removes the whole word gap, all three spaces, not a single character.
        keyer.backspace();
        QCOMPARE(keyer.pattern(), QStringLiteral(".. -"));
        keyer.addMark(QStringLiteral("x"));
        QCOMPARE(keyer.pattern(), QStringLiteral(".. -"));
        // Three marks, two gaps and one backspace. The refused gaps and the unknown mark x send no
        // signal.
        QCOMPARE(changed.size(), 6);
    }

    void pasteReplacesAndClearEmpties()
    {
        KeyerScreenState keyer;
        keyer.pastePattern(QStringLiteral("... --- "));
        QCOMPARE(keyer.pattern(), QStringLiteral("... --- "));
        keyer.clear();
        QVERIFY(keyer.pattern().isEmpty());
        QVERIFY(!keyer.hasPattern());
        // Backspace on an empty pattern is allowed and leaves it empty.
        keyer.backspace();
        QVERIFY(keyer.pattern().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestKeyerScreenState)
#include "tst_keyer_screen_state.moc"
