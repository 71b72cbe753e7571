/*
 * Checks the texts that tell the user which keys trigger a keyboard action: single labels for a
 * given modifier name, tooltips with the label in brackets, and the map that holds the labels by
 * shortcut name.
 */
#include "keyboard/morse_keyboard_shortcut.h"

#include <QTest>
#include <QVariantMap>

using namespace zavrin::detail;

// The modifier is passed in as text, so the "Cmd" labels can be checked on a platform that uses
// "Ctrl".
class TestMorseKeyboardShortcut : public QObject {
    Q_OBJECT

private slots:
    // Shortcuts travel as int, which needs no metatype, and labels() casts them back. The modifier
    // shows only where the keys include it: the feedback digits stay "1" and "4" although "Ctrl"
    // is passed.
    void labels_data()
    {
        QTest::addColumn<int>("shortcut");
        QTest::addColumn<QString>("modifier");
        QTest::addColumn<QString>("label");
        QTest::newRow("feedback-sound") << int(MorseKeyboardShortcut::feedbackSound) << "Ctrl" << "1";
        QTest::newRow("feedback-off") << int(MorseKeyboardShortcut::feedbackOff) << "Ctrl" << "4";
        QTest::newRow("manual-key") << int(MorseKeyboardShortcut::manualKey) << "Ctrl" << "Space";
        // The same key as for manualKey: two shortcuts may share a label, so a label does not
        // identify its shortcut.
        QTest::newRow("letter-gap") << int(MorseKeyboardShortcut::letterGap) << "Ctrl" << "Space";
        QTest::newRow("word-gap") << int(MorseKeyboardShortcut::wordGap) << "Ctrl" << "Shift+Space, /";
        QTest::newRow("clear-all-ctrl") << int(MorseKeyboardShortcut::clearAll) << "Ctrl" << "Ctrl+Backspace/Delete";
        QTest::newRow("copy-cmd") << int(MorseKeyboardShortcut::copy) << "Cmd" << "Cmd+C";
        QTest::newRow("play-stop") << int(MorseKeyboardShortcut::playStop) << "Ctrl" << "Ctrl+Enter";
        QTest::newRow("done") << int(MorseKeyboardShortcut::done) << "Cmd" << "Esc";
    }
    void labels()
    {
        QFETCH(int, shortcut);
        QFETCH(QString, modifier);
        QFETCH(QString, label);
        QCOMPARE(morseKeyboardShortcutLabel(MorseKeyboardShortcut(shortcut), modifier), label);
    }

    void tooltipsEndWithTheShortcut()
    {
        QCOMPARE(tooltipWithShortcut(u"Copy", MorseKeyboardShortcut::copy, u"Cmd"), QStringLiteral("Copy (Cmd+C)"));
        QCOMPARE(tooltipWithShortcut(u"Dot", MorseKeyboardShortcut::dot, u"Ctrl"), QStringLiteral("Dot (.)"));
    }

    void everyShortcutHasANamedLabel()
    {
        const QVariantMap labels = morseKeyboardShortcutLabels(u"Ctrl");
        // Two shortcuts with the same name would collapse into one map entry and make the sizes
        // differ.
        QCOMPARE(labels.size(), qsizetype(allMorseKeyboardShortcuts.size()));
        // A name the map lacks gives an invalid variant, whose string is empty, so this catches
        // missing labels as well as blank ones.
        for (MorseKeyboardShortcut shortcut : allMorseKeyboardShortcuts)
            QVERIFY(!labels.value(morseKeyboardShortcutName(shortcut)).toString().isEmpty());
        QCOMPARE(labels.value("backspace").toString(), QStringLiteral("Backspace/Delete"));
        QCOMPARE(commandModifierLabel(), QStringLiteral("Ctrl")); // this is Linux
    }
};

QTEST_GUILESS_MAIN(TestMorseKeyboardShortcut)
#include "tst_morse_keyboard_shortcut.moc"
