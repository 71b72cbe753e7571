/*
 * Checks that the keyboard settings survive a trip through a key-value preferences store, with a
 * fake channel standing in for the platform. The read tests seed the channel with a map, load a
 * store and compare the decoded settings; the write tests keep one store and look at the calls and
 * values the fake recorded. No test hands the fake to the store, so it has to exist before the
 * load starts. The last tests need no channel: they cover the shared notifier, the value type and
 * the enum names that double as stored strings.
 */
#include "keyboard/morse_keyboard_settings_store.h"

#include "core/storage/fake_preferences_channel.h"
#include "core/storage/preferences_client.h"
#include "engine/task_wait.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

using namespace zavrin;
using namespace zavrin::detail;
using testing::FakePreferencesChannel;

namespace {

// Blocks until the asynchronous load has finished. A failed load leaves here as an exception,
// which loadFailsWhenTheStoreCannotOpen relies on.
MorseKeyboardSettingsStore loadStore()
{
    return waitForTask(MorseKeyboardSettingsStore::load());
}

} // namespace

// Lets the settings be a test data column. The macro has to stand outside any namespace, hence the
// fully qualified name.
Q_DECLARE_METATYPE(zavrin::detail::MorseKeyboardSettings)

class TestMorseKeyboardSettingsStore : public QObject {
    Q_OBJECT

private slots:
    void reads_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<MorseKeyboardSettings>("expected");
        const MorseKeyboardSettings defaults;
        QTest::newRow("nothing-stored") << QVariantMap{} << defaults;
        // No paddle mode is stored here, so what read() gives for an absent key has to match the
        // paddle default of the five-argument constructor.
        QTest::newRow("everything-stored")
            << QVariantMap{{"morseKeyboard.inputMode", "dotDash"},
                           {"morseKeyboard.feedbackMode", "vibration"},
                           {"morseKeyboard.feedbackMuted", true},
                           {"morseKeyboard.textSize", "extraLarge"},
                           {"morseKeyboard.manualKeyGuideDismissed", true}}
            << MorseKeyboardSettings(ManualMorseInputMode::dotDash, MorseFeedbackMode::vibration, true,
                                     MorseKeyboardTextSize::extraLarge, true);
        // Absent keys fall back one by one: the two stored settings are kept and the other ones
        // take their defaults.
        QTest::newRow("flash-large") << QVariantMap{{"morseKeyboard.feedbackMode", "flash"},
                                                    {"morseKeyboard.textSize", "large"}}
                                     << MorseKeyboardSettings(ManualMorseInputMode::manualKey, MorseFeedbackMode::flash,
                                                              false, MorseKeyboardTextSize::large, false);
        // The paddles came later: stores from before them read as they did, the keyer in mode B.
        QTest::newRow("paddles-mode-a")
            << QVariantMap{{"morseKeyboard.inputMode", "paddles"}, {"morseKeyboard.paddleMode", "a"}}
            << MorseKeyboardSettings(ManualMorseInputMode::paddles, MorseFeedbackMode::audio, false,
                                     MorseKeyboardTextSize::normal, false, PaddleKeyerMode::a);
        QTest::newRow("older-manual-key") << QVariantMap{{"morseKeyboard.inputMode", "manualKey"}} << defaults;
        // The unknown "c" becomes mode b, while the valid "paddles" beside it is kept: a bad value
        // does not spoil its neighbours.
        QTest::newRow("unknown-paddle-mode")
            << QVariantMap{{"morseKeyboard.inputMode", "paddles"}, {"morseKeyboard.paddleMode", "c"}}
            << MorseKeyboardSettings(ManualMorseInputMode::paddles, MorseFeedbackMode::audio, false,
                                     MorseKeyboardTextSize::normal, false, PaddleKeyerMode::b);
        QTest::newRow("unknown-text-size") << QVariantMap{{"morseKeyboard.textSize", "huge"}} << defaults;
        // Stored names are matched exactly. A different case, or the leading space in the next
        // row, makes the value unknown and gives the default.
        QTest::newRow("input-mode-wrong-case") << QVariantMap{{"morseKeyboard.inputMode", "DotDash"}} << defaults;
        QTest::newRow("feedback-mode-padded") << QVariantMap{{"morseKeyboard.feedbackMode", " flash"}} << defaults;
        // A value of another type costs only its own setting.
        QTest::newRow("wrong-types")
            << QVariantMap{{"morseKeyboard.inputMode", 1},
                           {"morseKeyboard.feedbackMode", true},
                           {"morseKeyboard.feedbackMuted", "true"},
                           {"morseKeyboard.textSize", QStringList{"large"}},
                           {"morseKeyboard.manualKeyGuideDismissed", true}}
            << MorseKeyboardSettings(ManualMorseInputMode::manualKey, MorseFeedbackMode::audio, false,
                                     MorseKeyboardTextSize::normal, true);
    }
    void reads()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(MorseKeyboardSettings, expected);
        FakePreferencesChannel host(stored);
        // Compared as a whole with ==, so a failing row tells its name but not which setting
        // differed.
        QVERIFY(loadStore().read() == expected);
    }

    // The call log and the value map are both compared in full, so a writer that touched a second
    // key or read the store again would fail here too.
    void writesOneKeyEach()
    {
        FakePreferencesChannel host;
        const MorseKeyboardSettingsStore store = loadStore();
        QVERIFY(waitForTask(store.writeInputMode(ManualMorseInputMode::dotDash)));
        QVERIFY(waitForTask(store.writeFeedbackMode(MorseFeedbackMode::flash)));
        QVERIFY(waitForTask(store.writeFeedbackMuted(true)));
        QVERIFY(waitForTask(store.writeTextSize(MorseKeyboardTextSize::extraLarge)));
        // Takes no value: dismissing the guide stores true.
        QVERIFY(waitForTask(store.writeManualKeyGuideDismissed()));
        QVERIFY(waitForTask(store.writePaddleMode(PaddleKeyerMode::a)));
        // The single "getAll" comes from loadStore(); after it comes one call per write, in the
        // order above. Enums go out as strings and flags as booleans.
        QCOMPARE(host.calls, (QStringList{"getAll", "setString morseKeyboard.inputMode",
                                          "setString morseKeyboard.feedbackMode",
                                          "setBool morseKeyboard.feedbackMuted", "setString morseKeyboard.textSize",
                                          "setBool morseKeyboard.manualKeyGuideDismissed",
                                          "setString morseKeyboard.paddleMode"}));
        QCOMPARE(host.values, (QVariantMap{{"morseKeyboard.inputMode", "dotDash"},
                                           {"morseKeyboard.feedbackMode", "flash"},
                                           {"morseKeyboard.feedbackMuted", true},
                                           {"morseKeyboard.textSize", "extraLarge"},
                                           {"morseKeyboard.manualKeyGuideDismissed", true},
                                           {"morseKeyboard.paddleMode", "a"}}));

        // A fresh load reads back what was written.
        const MorseKeyboardSettings expected(ManualMorseInputMode::dotDash, MorseFeedbackMode::flash, true,
                                             MorseKeyboardTextSize::extraLarge, true, PaddleKeyerMode::a);
        // Dropped first, so that the comparison is about what reached the channel and not about
        // state the client still holds.
        PreferencesClient::resetInstance();
        QVERIFY(loadStore().read() == expected);
    }

    // Two kinds of failure stay distinct: a value that was not stored ends the task with false, a
    // platform error is thrown. The outcome is set after the load, which therefore succeeds.
    void writeReportsAStoreThatCouldNotStore()
    {
        FakePreferencesChannel host;
        const MorseKeyboardSettingsStore store = loadStore();
        host.writeOutcome = FakePreferencesChannel::WriteOutcome::notStored;
        QVERIFY(!waitForTask(store.writeTextSize(MorseKeyboardTextSize::large)));
        host.writeOutcome = FakePreferencesChannel::WriteOutcome::platformError;
        QVERIFY_THROWS_EXCEPTION(PlatformException, waitForTask(store.writeFeedbackMuted(true)));
    }

    void loadFailsWhenTheStoreCannotOpen()
    {
        FakePreferencesChannel host;
        // Has to be set between creating the fake and loading, since the load itself is what must
        // fail.
        host.failLoad = true;
        QVERIFY_THROWS_EXCEPTION(PlatformException, loadStore());
    }

    // The notifier is one object for the whole process, so this test expects it at its defaults
    // and has to leave it that way.
    void sharedSettingsNotifyOnChangeOnly()
    {
        MorseKeyboardSettingsNotifier &shared = MorseKeyboardSettingsStore::sharedSettings();
        QCOMPARE(&shared, &MorseKeyboardSettingsStore::sharedSettings());
        QVERIFY(shared.value() == MorseKeyboardSettings());
        QSignalSpy changed(&shared, &MorseKeyboardSettingsNotifier::valueChanged);

        // Setting an equal value emits nothing. The count goes from 0 to 1 with the muted settings
        // and stays at 1 when they are set again.
        shared.setValue(MorseKeyboardSettings());
        QCOMPARE(changed.size(), 0);
        const MorseKeyboardSettings muted(ManualMorseInputMode::manualKey, MorseFeedbackMode::audio, true,
                                          MorseKeyboardTextSize::normal, false);
        shared.setValue(muted);
        QCOMPARE(changed.size(), 1);
        QVERIFY(shared.value() == muted);
        shared.setValue(muted);
        QCOMPARE(changed.size(), 1);
        // Restores the defaults, as the shared object outlives this test.
        shared.setValue(MorseKeyboardSettings());
    }

    void valueEqualityCopyAndHash()
    {
        const MorseKeyboardSettings a;
        const MorseKeyboardSettings flash = a.copyWith(MorseFeedbackMode::flash);
        QCOMPARE(flash.feedbackMode(), MorseFeedbackMode::flash);
        QVERIFY(flash != a);
        // Audio is the default feedback, so switching flash back to it must give a value equal to
        // the untouched one, and equal values must hash alike for the set below.
        QVERIFY(flash.copyWith(MorseFeedbackMode::audio) == a);
        QCOMPARE(qHash(flash.copyWith(MorseFeedbackMode::audio)), qHash(a));
        // Four values go in, but the default one is there twice, which leaves three.
        QSet<MorseKeyboardSettings> distinct{a, flash, a.copyWith(MorseFeedbackMode::vibration), a};
        QCOMPARE(distinct.size(), 3);
    }

    // These names are the strings writesOneKeyEach finds in the store. Renaming one would turn
    // values already stored into unknown ones, which read as defaults.
    void namesAreTheIdentifiers()
    {
        QCOMPARE(manualMorseInputModeName(ManualMorseInputMode::dotDash), QStringLiteral("dotDash"));
        QCOMPARE(morseFeedbackModeName(MorseFeedbackMode::vibration), QStringLiteral("vibration"));
        QCOMPARE(morseKeyboardTextSizeName(MorseKeyboardTextSize::extraLarge), QStringLiteral("extraLarge"));
    }
};

// The tests need an event loop but no window system. The moc output is included below because the
// Q_OBJECT class lives in a source file.
QTEST_GUILESS_MAIN(TestMorseKeyboardSettingsStore)
#include "tst_morse_keyboard_settings_store.moc"
