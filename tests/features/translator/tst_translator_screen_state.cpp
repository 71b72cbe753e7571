/*
 * Drives TranslatorScreenState without any view and checks what it holds and which signals it
 * sends for typing, conversion, outputs, direction, picker and focus. Fixture wires one screen to
 * a fake clock, a queue of background work and recorded plugin calls, so nothing happens until a
 * test processes events, advances the time or runs the queued work. Text goes in through setInput,
 * short Latin text is converted at the next event-loop turn, and long or non-Latin text goes
 * through the runner. Tests that read shownOutput or count outputChanged therefore have to take
 * those steps in that order.
 */
#include "translator_screen_state.h"

#include "core/audio/audio_playback_client.h"
#include "core/device/morse_vibration_controller.h"
#include "core/device/phone_torch_controller.h"
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_codec.h"
#include "core/morse/morse_vibration_player.h"

#include "fake_morse_outputs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <QVariantList>
#include <QVariantMap>

#include <deque>
#include <memory>
#include <mutex>

using namespace std::chrono_literals;
using namespace zavrin;
using zavrin::testing::FakeChannel;
using zavrin::testing::FakeTimeSource;
using zavrin::testing::RecordingCrashReporter;

namespace {

// Background work that runs when the test says, on the test's thread.
class FakeBackgroundRunner final : public BackgroundRunner {
public:
    // Only queues the work, so a test can look at the screen while a conversion is still under
    // way.
    void start(std::function<void()> work) override { _pending.push_back(std::move(work)); }

    qsizetype pending() const { return qsizetype(_pending.size()); }
    // Runs the oldest work; its result arrives at the next event-loop turn.
    void runNext()
    {
        // On failure QVERIFY returns from this helper only; the calling test goes on and has to
        // notice by its own checks.
        QVERIFY(!_pending.empty());
        // Taken out of the queue before it runs, so pending() does not count the running work and
        // anything started meanwhile queues up behind it.
        auto work = std::move(_pending.front());
        _pending.pop_front();
        work();
    }

private:
    std::deque<std::function<void()>> _pending;
};

// The screen with every plugin faked: audio, vibration and the phone torch.
struct Fixture : zavrin::testing::FakeMorseOutputs {
    TranslatorScreenState screen;
    FakeBackgroundRunner runner;
    QStringList snackBars;

    Fixture()
    {
        // The fakes go in before the first input, so no conversion reaches the real thread pool
        // and no wait depends on the real clock.
        screen.setBackgroundRunner(runner);
        screen.setTimeSource(time);
        screen.setPhoneTorchController(torch);
        screen.setPlayer(&audio);
        screen.setVibrationPlayer(&vibration);
        // The home page stores what the screen asks for and gives it back.
        QObject::connect(&screen, &TranslatorScreenState::morseCodeSetChangeRequested, &screen,
                         &TranslatorScreenState::setMorseCodeSet);
        // Records the message keys, not translated text, so the tests compare with "copied" or
        // "noPhoneFlash". With the screen as context the connection ends with it.
        QObject::connect(&screen, &TranslatorScreenState::snackBar, &screen,
                         [this](const QString &key) { snackBars << key; });
    }

    // The body of a destructor runs before the members go, so dispose() still finds the runner,
    // the snack bar list and the plugin fakes of the base alive. Afterwards the members are
    // destroyed in reverse order, the screen last of them.
    ~Fixture() { screen.dispose(); }

    // Acts like one settled key press: the event-loop turn delivers the deferred announcement or
    // queues the conversion, which then runs. A text longer than immediateOutputLength queues
    // nothing here, because its wait ends only when the test advances the time.
    void type(const QString &text)
    {
        screen.setInput(text);
        QCoreApplication::processEvents();
        finishConversions();
    }

    // Lets every background conversion run and hands its result back.
    void finishConversions()
    {
        // Loops because a result that arrives can start the next conversion, when the input
        // changed while the first one was pending.
        while (runner.pending() > 0) {
            runner.runNext();
            QCoreApplication::processEvents();
        }
    }
};

// Starts a task nobody awaits, as the view does.
void start(QCoro::Task<> task)
{
    // The task is a parameter and not a capture: parameters move into the coroutine's frame, while
    // captures would die with the temporary lambda at the end of this statement. QCoro tasks start
    // at once, so when start() returns the task has already run to its first suspension, and tests
    // may check its effects right after.
    [](QCoro::Task<> task) -> QCoro::Task<> { co_await std::move(task); }(std::move(task));
}

// Sets by their persisted names, to keep the tables readable.
MorseCodeSetId set(const QString &name)
{
    // An unknown name makes value() throw, so a mistyped table entry cannot quietly test some
    // other set.
    return morseCodeSetIdByName(name).value();
}

QList<MorseCodeSetId> sets(const QStringList &names)
{
    QList<MorseCodeSetId> result;
    for (const QString &name : names)
        result << set(name);
    return result;
}

// Gives an empty string when the value holds no set, which is how the tests state that there is no
// recommendation.
QString name(const QVariant &value)
{
    const auto id = morseCodeSetFromValue(value);
    return id ? morseCodeSetName(*id) : QString();
}

QStringList names(const QVariantList &rows)
{
    QStringList result;
    // Accepts both shapes the screen hands out: picker rows are maps with the set under "set",
    // hidden sets are the bare values.
    for (const QVariant &row : rows)
        result << name(row.typeId() == QMetaType::QVariantMap ? row.toMap().value(QStringLiteral("set")) : row);
    return result;
}

} // namespace

// Each test builds its own Fixture, except the one that watches the real thread pool, so no screen
// state carries over. The clipboard is shared by the whole process; the copy tests write to it
// before they read it.
class TestTranslatorScreenState : public QObject {
    Q_OBJECT

    QTemporaryDir _tmp;

private slots:
    void initTestCase()
    {
        // The audio player's temporary WAV files go to a folder of this test's own.
        QVERIFY(_tmp.isValid());
        // initTestCase runs before the other slots, so the variable is set before the first
        // Fixture exists. Qt reads TMPDIR for its temporary path on Unix.
        qputenv("TMPDIR", _tmp.path().toLocal8Bit());
    }

    void convertsAsTheUserTypes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("codeSet");
        // True where the text had to be rewritten before encoding: "Привет" needs Latin letters
        // under International but has its own codes in the Cyrillic set, so only the first shows a
        // source line.
        QTest::addColumn<bool>("hasSourceLine");
        QTest::newRow("sos") << "SOS" << "international" << false;
        QTest::newRow("empty") << "" << "international" << false;
        QTest::newRow("cyrillic-romanized") << "Привет" << "international" << true;
        QTest::newRow("cyrillic-native") << "Привет" << "cyrillic" << false;
        QTest::newRow("unknown-symbol") << "a§b" << "international" << false;
    }
    void convertsAsTheUserTypes()
    {
        QFETCH(QString, text);
        QFETCH(QString, codeSet);
        QFETCH(bool, hasSourceLine);
        Fixture f;
        f.screen.setMorseCodeSet(set(codeSet));
        f.type(text);
        // The expectation comes from the codec itself, so this checks that the screen passes text
        // and set through unchanged, not that the code tables are right.
        const MorseTextEncoding expected = MorseCodec().encodeText(text, *morseCodeSetIdByName(codeSet));
        QCOMPARE(f.screen.output(), expected.morse);
        QCOMPARE(f.screen.morseSourceText().isEmpty(), !hasSourceLine);
        if (hasSourceLine)
            QCOMPARE(f.screen.morseSourceText(), expected.displaySourceText);
        // Output made of nothing but white space counts as no output, as the trimming here
        // mirrors.
        QCOMPARE(f.screen.hasOutput(), !expected.morse.trimmed().isEmpty());
    }

    // Compares with literal Morse, because convertsAsTheUserTypes asks the same codec for its
    // expectation and would not notice a wrong table.
    void sosIsTheClassicPattern()
    {
        Fixture f;
        f.type(QStringLiteral("SOS"));
        QCOMPARE(f.screen.output(), QStringLiteral("... --- ..."));
    }

    void aBurstOfKeysIsAnnouncedOnce()
    {
        Fixture f;
        QSignalSpy changed(&f.screen, &TranslatorScreenState::outputChanged);
        f.screen.setInput(QStringLiteral("S"));
        f.screen.setInput(QStringLiteral("SO"));
        f.screen.setInput(QStringLiteral("SOS"));
        // The announcement waits for the event loop, which is what lets three edits in one turn
        // share a single signal.
        QCOMPARE(changed.size(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f.screen.output(), QStringLiteral("... --- ..."));
    }

    void aLongTextUpdatesTheOutputWhenTypingPauses()
    {
        Fixture f;
        const QString longText(TranslatorScreenState::immediateOutputLength + 1, QLatin1Char('e'));
        QSignalSpy changed(&f.screen, &TranslatorScreenState::outputChanged);
        f.type(longText);
        // Stops 1 ms short of the wait. After the second such step 2 × delay − 2 ms have passed
        // since the first key, so a wait that did not restart would have announced by then.
        f.time.advance(TranslatorScreenState::longTextSettleDelay - 1ms);
        f.type(longText + QLatin1Char('t')); // the next key restarts the wait
        f.time.advance(TranslatorScreenState::longTextSettleDelay - 1ms);
        QCOMPARE(changed.size(), 0);
        // output() follows the input even before outputChanged is sent, here ending in "e" and
        // "t". shownOutput() is the one that lags behind, as the copy test further down relies on.
        QVERIFY(f.screen.output().endsWith(QStringLiteral(". -"))); // always current when read
        f.time.advance(1ms);
        f.finishConversions();
        QCOMPARE(changed.size(), 1);
    }

    // Clearing a long text asks the window, once, to let go of what it kept for drawing it;
    // shortening a short text asks nothing.
    void clearingALongTextReleasesItsDrawingResources_data()
    {
        // The column type must be exactly that of immediateOutputLength, because QTest rejects a
        // row whose value has another type.
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<int>("requests");
        QTest::newRow("long") << TranslatorScreenState::immediateOutputLength + 1 << 1;
        // The limit itself still counts as short; one character more makes a text long.
        QTest::newRow("short") << TranslatorScreenState::immediateOutputLength << 0;
    }
    void clearingALongTextReleasesItsDrawingResources()
    {
        QFETCH(qsizetype, length);
        QFETCH(int, requests);
        Fixture f;
        QSignalSpy released(&f.screen, &TranslatorScreenState::drawingResourcesReleaseRequested);
        f.type(QString(length, QLatin1Char('e')));
        // The long text has to be converted and shown first, so that there is something kept for
        // drawing when it is cleared.
        f.time.advance(TranslatorScreenState::longTextSettleDelay);
        f.finishConversions();
        f.type(QString());
        // The delay counts from the clearing: nothing 1 ms before its end, and for the long text
        // exactly one request at its end.
        f.time.advance(TranslatorScreenState::releaseMemoryDelay - 1ms);
        QCOMPARE(released.size(), 0);
        f.time.advance(1ms);
        QCOMPARE(released.size(), requests);
    }

    void textThatMayTakeLongerThanAFrameIsConvertedElsewhere_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("short-latin-here") << "Hello, world" << false;
        // Only six letters, so it is the script and not the length that sends this text to the
        // runner.
        QTest::newRow("cyrillic-needs-the-romanizer") << "Привет" << true;
        QTest::newRow("long-latin") << QString(TranslatorScreenState::immediateOutputLength + 1, QLatin1Char('e')) << true;
    }
    void textThatMayTakeLongerThanAFrameIsConvertedElsewhere()
    {
        QFETCH(QString, text);
        QFETCH(bool, elsewhere);
        Fixture f;
        QSignalSpy changed(&f.screen, &TranslatorScreenState::outputChanged);
        f.screen.setInput(text);
        QCoreApplication::processEvents();
        // Needed by the long row, whose conversion is queued only when the wait is over; the two
        // short rows have already been handled by the event-loop turn.
        f.time.advance(TranslatorScreenState::longTextSettleDelay);
        QCOMPARE(f.runner.pending(), elsewhere ? 1 : 0);
        // Text converted on the spot has been announced already. Text sent to the runner is
        // announced only once its result is back, and in both cases there is one signal in the
        // end.
        QCOMPARE(changed.size(), elsewhere ? 0 : 1);
        f.finishConversions();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f.screen.shownOutput(), MorseCodec().encodeText(text, MorseCodeSetId::international).morse);
    }

    void aPasteBeingConvertedGivesWayToTheNewestInput()
    {
        Fixture f;
        QSignalSpy changed(&f.screen, &TranslatorScreenState::outputChanged);
        // Repeats the sentence until the text is over the limit, so it is both long and in need of
        // romanizing.
        QString paste;
        while (paste.size() <= TranslatorScreenState::immediateOutputLength)
            paste += QStringLiteral("Съешь же ещё этих мягких французских булок. ");
        f.screen.setInput(paste);
        f.time.advance(TranslatorScreenState::longTextSettleDelay);
        QCOMPARE(f.runner.pending(), 1);
        QVERIFY(f.screen.converting());

        // Two edits while the paste converts: only the last is converted next, after it.
        f.screen.setInput(paste + QStringLiteral("д"));
        f.time.advance(TranslatorScreenState::longTextSettleDelay);
        const QString newest = paste + QStringLiteral("да");
        f.screen.setInput(newest);
        f.time.advance(TranslatorScreenState::longTextSettleDelay);
        // Still the paste's own work: one conversion runs at a time, and the waiting edits are
        // kept as the current input instead of queueing up. Queueing each edit would give 3 here.
        QCOMPARE(f.runner.pending(), 1);

        f.runner.runNext();
        QCoreApplication::processEvents();
        QCOMPARE(changed.size(), 0); // the paste's own result came too late to be shown
        // The outdated result was dropped and its arrival started the conversion of the newest
        // input, which is the work counted now.
        QCOMPARE(f.runner.pending(), 1);

        f.runner.runNext();
        QCoreApplication::processEvents();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f.runner.pending(), 0);
        QVERIFY(!f.screen.converting());
        // Morse, source line and recommendation must all belong to the newest input; a mix of two
        // conversions would show here.
        const MorseTextEncoding expected = MorseCodec().encodeText(newest, MorseCodeSetId::international);
        QCOMPARE(f.screen.shownOutput(), expected.morse);
        QCOMPARE(f.screen.shownMorseSourceText(), expected.displaySourceText);
        QCOMPARE(name(f.screen.shownRecommendation()), QStringLiteral("cyrillic"));
    }

    void aConversionThatEndsAfterTheScreenIsGoneIsDropped()
    {
        auto f = std::make_unique<Fixture>();
        f->screen.setInput(QStringLiteral("Привет"));
        QCoreApplication::processEvents();
        QCOMPARE(f->runner.pending(), 1);
        // The queue is moved out first, because destroying the Fixture would destroy the waiting
        // work with it. Held in a local runner, the work outlives the screen, as work on a pool
        // thread can.
        FakeBackgroundRunner runner = std::move(f->runner);
        f.reset();
        runner.runNext();
        QCoreApplication::processEvents(); // nothing left to receive it, and no crash
    }

    void theAppConvertsOnAThreadOfItsPool()
    {
        // The real runner, watched: which thread ran the work.
        class WatchedRunner final : public BackgroundRunner {
        public:
            void start(std::function<void()> work) override
            {
                // Uses the same pool as the app's runner and only notes the thread before doing
                // the work.
                BackgroundRunner::threadPool().start([this, work = std::move(work)] {
                    {
                        // The lock covers just the list, which the test's thread reads later, and
                        // is released before the conversion starts.
                        const std::lock_guard lock(mutex);
                        threads << QThread::currentThread();
                    }
                    work();
                });
            }
            std::mutex mutex;
            QList<QThread *> threads;
        } runner;
        // A bare screen and not a Fixture, whose runner would hold the work until told to run it.
        // It is declared after the runner, so it is destroyed first.
        TranslatorScreenState screen;
        screen.setBackgroundRunner(runner);
        QSignalSpy changed(&screen, &TranslatorScreenState::outputChanged);
        screen.setInput(QStringLiteral("Привет"));
        // The result returns through this thread's event loop, which wait() keeps turning for up
        // to 10 seconds; a plain sleep would never see the signal.
        QVERIFY(changed.wait(10000));
        QCOMPARE(screen.shownOutput(), MorseCodec().encodeText(QStringLiteral("Привет"), MorseCodeSetId::international).morse);
        const std::lock_guard lock(runner.mutex);
        QCOMPARE(runner.threads.size(), 1);
        QVERIFY(runner.threads.first() != QThread::currentThread());
    }

    void greekTextRecommendsGreekUntilInternationalIsChosenBack()
    {
        Fixture f;
        f.type(QStringLiteral("Καλημέρα"));
        QCOMPARE(name(f.screen.recommendation()), QStringLiteral("greek"));
        f.screen.openPicker();
        const QVariantList rows = f.screen.pickerRows();
        // The recommended set comes first, although nothing is pinned and International is
        // current.
        QCOMPARE(names(rows), (QStringList{"greek", "international"}));
        QVERIFY(rows[0].toMap().value("recommended").toBool());
        QVERIFY(!rows[0].toMap().value("current").toBool()); // titled "Use Greek Morse"

        // The screen only asks for the change; the Fixture hands the set back as the home page
        // does, and without that connection the current set would stay International.
        f.screen.chooseMorseSet(set(QStringLiteral("greek")));
        QCOMPARE(morseCodeSetName(f.screen.morseCodeSetId()), QStringLiteral("greek"));
        QCOMPARE(name(f.screen.recommendation()), QString()); // only offered under International

        QSignalSpy requested(&f.screen, &TranslatorScreenState::morseCodeSetChangeRequested);
        // Going back to International counts as declining the offer: neither the same text nor
        // more Greek text brings the recommendation back, and the picker no longer lists Greek.
        f.screen.chooseMorseSet(set(QStringLiteral("international")));
        QCOMPARE(requested.size(), 1);
        QCOMPARE(morseCodeSetName(f.screen.morseCodeSetId()), QStringLiteral("international"));
        QCOMPARE(name(f.screen.recommendation()), QString());
        f.type(QStringLiteral("Καλημέρα σας"));
        QCOMPARE(name(f.screen.recommendation()), QString());
        f.screen.openPicker();
        QCOMPARE(names(f.screen.pickerRows()), (QStringList{"international"}));
    }

    void choosingTheCurrentSetDoesNothing()
    {
        Fixture f;
        QSignalSpy requested(&f.screen, &TranslatorScreenState::morseCodeSetChangeRequested);
        // International is the set a new screen starts with, so this choice changes nothing and
        // must not reach the home page.
        f.screen.chooseMorseSet(set(QStringLiteral("international")));
        QCOMPARE(requested.size(), 0);
    }

    void pickerRows_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("pinned");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        // The rows that can be removed are the pinned ones, without International and without the
        // current set. With "cyrillic" both pinned and current, nothing can be removed.
        QTest::addColumn<QStringList>("removable");
        QTest::newRow("nothing-pinned")
            << "international" << QStringList{} << "" << QStringList{"international"} << QStringList{};
        // Pinned as Korean, International, Cyrillic, but listed International, Cyrillic, Korean:
        // the order of pinning does not matter and International is not listed twice.
        QTest::newRow("pinned-in-fixed-order")
            << "international" << QStringList{"koreanSkats", "international", "cyrillic"} << ""
            << QStringList{"international", "cyrillic", "koreanSkats"} << QStringList{"cyrillic", "koreanSkats"};
        QTest::newRow("current-unpinned-last")
            << "hebrew" << QStringList{"cyrillic"} << "" << QStringList{"international", "cyrillic", "hebrew"}
            << QStringList{"cyrillic"};
        QTest::newRow("current-pinned-not-removable")
            << "cyrillic" << QStringList{"cyrillic"} << "" << QStringList{"international", "cyrillic"}
            << QStringList{};
        // Greek is both recommended and pinned. It moves ahead of International, appears once and
        // can still be removed.
        QTest::newRow("recommendation-first-once")
            << "international" << QStringList{"arabic", "greek"} << "Γειά"
            << QStringList{"greek", "international", "arabic"} << QStringList{"greek", "arabic"};
    }
    void pickerRows()
    {
        QFETCH(QString, current);
        QFETCH(QStringList, pinned);
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, removable);
        Fixture f;
        f.screen.setMorseCodeSet(set(current));
        f.screen.setPinnedMorseCodeSets(sets(pinned));
        f.type(text);
        f.screen.openPicker();
        const QVariantList pickerRows = f.screen.pickerRows();
        QCOMPARE(names(pickerRows), rows);
        QStringList removableRows;
        for (const QVariant &row : pickerRows) {
            if (row.toMap().value("removable").toBool())
                removableRows << name(row.toMap().value("set"));
        }
        QCOMPARE(removableRows, removable);
        // Every other set except International can be added.
        for (MorseCodeSetId id : allMorseCodeSets) {
            // Hides the helper name() inside this loop, so call names() here or rename the
            // variable before using the helper.
            const QString name = morseCodeSetName(id);
            QCOMPARE(names(f.screen.hiddenPickerSets()).contains(name),
                     id != MorseCodeSetId::international && !rows.contains(name));
        }
    }

    void pinningAndUnpinningEditTheOpenPicker()
    {
        Fixture f;
        f.screen.setPinnedMorseCodeSets({set(QStringLiteral("cyrillic"))});
        f.screen.openPicker();
        QSignalSpy unpinned(&f.screen, &TranslatorScreenState::unpinMorseCodeSetRequested);
        QSignalSpy pinned(&f.screen, &TranslatorScreenState::pinMorseCodeSetRequested);

        // The Fixture does not answer the pin and unpin requests, so the rows that change below
        // show that the open picker edits a list of its own.
        f.screen.removeFromPicker(set(QStringLiteral("cyrillic")));
        QCOMPARE(unpinned.size(), 1);
        QCOMPARE(name(unpinned[0][0]), QStringLiteral("cyrillic"));
        QCOMPARE(names(f.screen.pickerRows()), (QStringList{"international"}));
        QCOMPARE(names(f.screen.hiddenPickerSets()).first(), QStringLiteral("japaneseWabun"));
        // There are eight sets, and with only International listed the other seven can be added.
        QCOMPARE(names(f.screen.hiddenPickerSets()).size(), 7);

        f.screen.setPickerAddMode(true);
        f.screen.addFromPicker(set(QStringLiteral("hebrew")));
        QCOMPARE(pinned.size(), 1);
        QCOMPARE(name(pinned[0][0]), QStringLiteral("hebrew"));
        // Adding a set ends the add mode, so the picker shows its rows again.
        QVERIFY(!f.screen.pickerAddMode());
        QCOMPARE(names(f.screen.pickerRows()), (QStringList{"international", "hebrew"}));

        // Reopening starts again from what the home page holds.
        f.screen.setPinnedMorseCodeSets({set(QStringLiteral("hebrew"))});
        f.screen.openPicker();
        QCOMPARE(names(f.screen.pickerRows()), (QStringList{"international", "hebrew"}));
    }

    void copyPutsExactlyTheMorse()
    {
        Fixture f;
        f.type(QStringLiteral("Привет"));
        // Makes sure a source line is there, so the comparison below proves that it is not copied
        // along with the Morse.
        QVERIFY(!f.screen.morseSourceText().isEmpty());
        f.screen.copyOutput();
        QCOMPARE(QGuiApplication::clipboard()->text(), f.screen.output());
        QCOMPARE(f.snackBars, (QStringList{"copied"}));
    }

    // A long text is converted once typing pauses: Copy takes the Morse on the card, not that
    // of a newer input still waiting for its conversion.
    void copyTakesTheMorseShownWhileALongTextWaits()
    {
        Fixture f;
        const QString longText(TranslatorScreenState::immediateOutputLength + 1, QLatin1Char('e'));
        f.type(longText);
        f.time.advance(TranslatorScreenState::longTextSettleDelay);
        f.finishConversions();
        const QString shown = f.screen.shownOutput();
        QVERIFY(shown.endsWith(QStringLiteral(". .")));
        // The time is not advanced after this edit, so its conversion is still waiting and the
        // card keeps the Morse of the previous text.
        f.type(longText + QLatin1Char('t'));
        f.screen.copyOutput();
        QCOMPARE(QGuiApplication::clipboard()->text(), shown);
    }

    void nothingHappensWithoutOutput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   \n ";
    }
    void nothingHappensWithoutOutput()
    {
        QFETCH(QString, text);
        Fixture f;
        f.type(text);
        QVERIFY(!f.screen.hasOutput());
        start(f.screen.playMorseTask());
        start(f.screen.flashMorseTask());
        start(f.screen.vibrateMorseTask());
        // Not even the question whether there is a torch may be sent: the check for output comes
        // before any plugin call.
        QVERIFY(f.audioPlugin.calls.isEmpty());
        QVERIFY(f.torchPlugin.calls.isEmpty());
        QVERIFY(f.vibrationPlugin.calls.isEmpty());
        QVERIFY(!f.screen.flashActive());
    }

    void aMissingTorchIsAskedAboutOnce()
    {
        Fixture f;
        f.torchAvailable = false;
        f.type(QStringLiteral("E"));
        start(f.screen.flashMorseTask());
        start(f.screen.flashMorseTask());
        QCOMPARE(f.snackBars, (QStringList{"noPhoneFlash", "noPhoneFlash"}));
        // The answer "no torch" is remembered, so the second attempt shows its message without
        // asking the device. Compare aFailedTorchCheckIsAskedAgain, where no answer came.
        QCOMPARE(f.deviceCalls, (QStringList{"torch.isAvailable"}));
        QVERIFY(!f.screen.flashActive());
    }

    void aFailingTorchEndsTheFlash()
    {
        Fixture f;
        f.torchEnableFails = true;
        f.type(QStringLiteral("E"));
        start(f.screen.flashMorseTask());
        QVERIFY(!f.screen.flashActive());
        QCOMPARE(f.snackBars, (QStringList{"phoneFlashUnavailable"}));
        // The torch is switched off even though switching it on failed, and that is the last call
        // the device gets.
        QCOMPARE(f.deviceCalls.last(), QStringLiteral("torch.disable"));
    }

    void vibrationDuringAFlashEndsTheFlashFirst()
    {
        Fixture f;
        f.type(QStringLiteral("SOS"));
        start(f.screen.flashMorseTask());
        f.time.advance(100ms);
        QVERIFY(f.screen.flashActive());
        // Drops the flash's own calls, so the positions found below belong only to what the
        // vibration sets off.
        f.deviceCalls.clear();

        start(f.screen.vibrateMorseTask());
        QVERIFY(!f.screen.flashActive());
        QVERIFY(f.screen.vibrationPlaying());
        const qsizetype torchOff = f.deviceCalls.indexOf(QStringLiteral("torch.disable"));
        const qsizetype firstVibration = f.deviceCalls.indexOf(QStringLiteral("vibration.vibrate"));
        // indexOf() gives -1 for a missing call. Without this check a missing "torch.disable"
        // would let the order check pass, since any found position is greater than -1.
        QVERIFY(torchOff >= 0);
        QVERIFY(firstVibration > torchOff);
        // Gives a flash that was still running time to light the torch again, which the next check
        // would catch.
        f.time.advance(5s);
        QVERIFY(!f.deviceCalls.mid(firstVibration).contains(QStringLiteral("torch.enable")));
    }

    // The order of starting matters: a flash stops a sound that is playing, but a sound started
    // during a flash leaves it on, so only flash first and sound second gives both. Vibration goes
    // with neither.
    void playingStopsAVibrationButNotAFlash()
    {
        Fixture f;
        f.type(QStringLiteral("SOS"));
        start(f.screen.vibrateMorseTask());
        QVERIFY(f.screen.vibrationPlaying());
        start(f.screen.playMorseTask());
        QVERIFY(!f.screen.vibrationPlaying());
        QVERIFY(f.screen.audioPlaying());

        start(f.screen.flashMorseTask()); // stops the sound
        QVERIFY(!f.screen.audioPlaying());
        start(f.screen.playMorseTask());
        QVERIFY(f.screen.audioPlaying());
        QVERIFY(f.screen.flashActive());
    }

    void editingStopsAVibration()
    {
        Fixture f;
        f.type(QStringLiteral("SOS"));
        start(f.screen.vibrateMorseTask());
        QVERIFY(f.screen.vibrationPlaying());
        f.type(QStringLiteral("SOS!"));
        QVERIFY(!f.screen.vibrationPlaying());
    }

    void deactivatingEndsTheFlash()
    {
        Fixture f;
        f.type(QStringLiteral("SOS"));
        start(f.screen.flashMorseTask());
        QVERIFY(f.screen.flashActive());
        // Leaving the screen must end in a disable call, or the phone's light would stay on with
        // no button in view to stop it.
        f.screen.setIsActive(false);
        QVERIFY(!f.screen.flashActive());
        QCOMPARE(f.deviceCalls.last(), QStringLiteral("torch.disable"));
    }

    void leavingTheScreenStopsAVibration()
    {
        Fixture f;
        f.type(QStringLiteral("SOS"));
        start(f.screen.vibrateMorseTask());
        QVERIFY(f.screen.vibrationPlaying());
        f.screen.setIsActive(false);
        QVERIFY(!f.screen.vibrationPlaying());
        QCOMPARE(f.deviceCalls.last(), QStringLiteral("vibration.cancel"));
    }

    // An error is not an answer. Unlike a plain "no", it is not remembered, so each attempt asks
    // the device again and reports the torch as unavailable, not as missing.
    void aFailedTorchCheckIsAskedAgain()
    {
        Fixture f;
        f.torchPlugin.answer = [&f](const QString &method, const QVariant &) -> QVariant {
            // This answer replaces the fake's usual one, so it has to record the call itself for
            // the count at the end.
            f.deviceCalls << QStringLiteral("torch.") + method;
            throw PlatformException(QStringLiteral("torch"), QStringLiteral("camera busy"));
        };
        f.type(QStringLiteral("E"));
        start(f.screen.flashMorseTask());
        start(f.screen.flashMorseTask());
        QCOMPARE(f.snackBars, (QStringList{"phoneFlashUnavailable", "phoneFlashUnavailable"}));
        QCOMPARE(f.deviceCalls, (QStringList{"torch.isAvailable", "torch.isAvailable"}));
        QVERIFY(!f.screen.flashActive());
    }

    void aPlaybackThatFailsSaysSo()
    {
        Fixture f;
        f.audioPlugin.answer = [](const QString &method, const QVariant &) -> QVariant {
            // Only "play" fails; the other audio calls succeed with an empty result, so the error
            // comes from the playback itself.
            if (method == u"play")
                throw PlatformException(QStringLiteral("no-device"));
            return {};
        };
        f.type(QStringLiteral("SOS"));
        start(f.screen.playMorseTask());
        // Keeps the event loop turning, because the failure may be reported after start() has
        // returned.
        QTRY_COMPARE(f.snackBars, QStringList{"couldNotPlayAudio"});
        QVERIFY(!f.screen.audioPlaying());
    }

    void noTorchCallWhenNoFlashEverRan()
    {
        // Without a torch plugin every call fails and is reported; leaving a screen that
        // never flashed must not produce such reports.
        Fixture f;
        f.screen.setIsActive(false);
        f.screen.setDirection(false);
        QVERIFY(f.torchPlugin.calls.isEmpty());
    }

    void directionRoundTripRestoresTheText()
    {
        Fixture f;
        QSignalSpy direction(&f.screen, &TranslatorScreenState::directionChangeRequested);
        f.type(QStringLiteral("SOS"));
        // False means Morse to text and true means text to Morse. The swap turns the former output
        // into the input, so "SOS" becomes its pattern and decodes back to "SOS".
        f.screen.setDirection(false);
        QCOMPARE(f.screen.input(), QStringLiteral("... --- ..."));
        QCOMPARE(f.screen.output(), QStringLiteral("SOS"));
        f.screen.setDirection(true);
        QCOMPARE(f.screen.input(), QStringLiteral("SOS"));
        QCOMPARE(direction.size(), 2);
        QCOMPARE(direction[0][0].toBool(), false);
    }

    void anEditedPatternSurvivesUntilTheTextChanges()
    {
        Fixture f;
        f.type(QStringLiteral("SOS"));
        f.screen.setDirection(false);
        f.type(QStringLiteral("... --- ... ."));
        // There and back without touching the text: the keyed pattern returns with its extra dot.
        // Only the edit to "SOT" below discards it, and the pattern is then encoded anew, with "-"
        // for T.
        f.screen.setDirection(true);
        f.screen.setDirection(false);
        QCOMPARE(f.screen.input(), QStringLiteral("... --- ... ."));
        f.screen.setDirection(true);
        f.type(QStringLiteral("SOT"));
        f.screen.setDirection(false);
        QCOMPARE(f.screen.input(), QStringLiteral("... --- -"));
    }

    // A pattern the user keyed afresh is what the text side says after a swap, and it comes
    // back as keyed, even where its decoding would not encode to it again.
    void aKeyedPatternSurvivesARoundTripBothWays()
    {
        Fixture f;
        f.type(QStringLiteral("sos"));
        f.screen.setDirection(false);
        f.type(QString());
        // Three spaces separate words, so this reads as "SO" and a group of eight dots that stands
        // for no letter and decodes to "?". Encoding "SO ?" would give "..--.." for the question
        // mark, so the pattern can only come back if it was kept.
        f.type(QStringLiteral("... ---   ........"));
        f.finishConversions();
        f.screen.setDirection(true);
        QCOMPARE(f.screen.input(), QStringLiteral("SO ?"));
        f.screen.setDirection(false);
        QCOMPARE(f.screen.input(), QStringLiteral("... ---   ........"));
        f.screen.setDirection(true);
        QCOMPARE(f.screen.input(), QStringLiteral("SO ?"));
    }

    // The keyboard's edits, in Morse-to-text: marks and gaps build the pattern, a gap where
    // none can go changes nothing, and the keyed pattern counts as the user's edit.
    void theKeyboardEditsThePattern()
    {
        Fixture f;
        f.screen.setDirection(false);
        QVERIFY(!f.screen.addMorseLetterGap());
        QVERIFY(!f.screen.addMorseWordGap());
        // The "x" is no mark and is ignored, which leaves three dots, the letter S.
        for (const char *mark : {".", ".", ".", "x"})
            f.screen.addMorseMark(QString::fromLatin1(mark));
        QVERIFY(f.screen.addMorseLetterGap());
        // A gap needs a mark before it: it is refused in an empty pattern and right after another
        // gap.
        QVERIFY(!f.screen.addMorseLetterGap());
        f.screen.addMorseMark(QStringLiteral("-"));
        QVERIFY(f.screen.addMorseWordGap());
        f.screen.addMorseMark(QStringLiteral("."));
        QCOMPARE(f.screen.input(), QStringLiteral("... -   ."));
        // Takes away the last dot. The trimmed input is compared because the word gap before that
        // dot may still end the pattern.
        f.screen.backspaceMorse();
        QCOMPARE(f.screen.trimmedInput(), QStringLiteral("... -"));
        f.finishConversions();
        QCOMPARE(f.screen.output(), QStringLiteral("ST"));

        // Typed "E", swapped, edited on the keyboard: the edit survives a round trip.
        f.screen.setDirection(true);
        f.type(QStringLiteral("E"));
        f.screen.setDirection(false);
        f.screen.addMorseMark(QStringLiteral("-"));
        f.screen.setDirection(true);
        f.screen.setDirection(false);
        QCOMPARE(f.screen.input(), QStringLiteral(".-"));
        // Pasting replaces the pattern instead of adding to it: ".-" is gone and only "MO" is
        // decoded.
        f.screen.pasteMorsePattern(QStringLiteral("-- ---"));
        QCOMPARE(f.screen.output(), QStringLiteral("MO"));
    }

    void decodesInEveryCodeSet_data()
    {
        QTest::addColumn<QString>("codeSet");
        // The same three groups are read in each of the eight sets, so a table used for the wrong
        // set shows up as the wrong letters.
        QTest::addColumn<QString>("text");
        QTest::newRow("international") << "international" << "MAB";
        QTest::newRow("wabun") << "japaneseWabun" << "ヨイハ";
        QTest::newRow("cyrillic") << "cyrillic" << "МАБ";
        QTest::newRow("greek") << "greek" << "ΜΑΒ";
        QTest::newRow("hebrew") << "hebrew" << "מאב";
        QTest::newRow("arabic") << "arabic" << "ماب";
        QTest::newRow("vietnamese") << "vietnameseTelex" << "MAB";
        // The three groups give the letters ㅁ, ㅗ and ㄷ, which are joined into one syllable block.
        QTest::newRow("korean") << "koreanSkats" << "몯";
    }
    void decodesInEveryCodeSet()
    {
        QFETCH(QString, codeSet);
        QFETCH(QString, text);
        Fixture f;
        f.screen.setMorseCodeSet(set(codeSet));
        f.screen.setDirection(false);
        f.screen.pasteMorsePattern(QStringLiteral("-- .- -..."));
        f.finishConversions();
        QCOMPARE(f.screen.output(), text);
    }

    void outsideTapClosesTheKeyboard_data()
    {
        QTest::addColumn<QPointF>("moveTo");
        QTest::addColumn<bool>("insideKeptArea");
        QTest::addColumn<bool>("dismissed");
        QTest::newRow("tap") << QPointF(105, 105) << false << true;
        // Presses start at (100, 100), so this moves 12 units and still counts as a tap, while the
        // 13 units of the next row make it a drag. The two rows pin the limit between them.
        QTest::newRow("small-wobble") << QPointF(112, 100) << false << true;
        QTest::newRow("scroll-drag") << QPointF(100, 113) << false << false;
        QTest::newRow("inside-field-or-bar") << QPointF(100, 100) << true << false;
    }
    void outsideTapClosesTheKeyboard()
    {
        QFETCH(QPointF, moveTo);
        QFETCH(bool, insideKeptArea);
        QFETCH(bool, dismissed);
        Fixture f;
        f.screen.setTextFieldFocused(true);
        QSignalSpy release(&f.screen, &TranslatorScreenState::releaseTextFieldFocusRequested);
        f.screen.pointerPressed(1, QPointF(100, 100), insideKeptArea);
        f.screen.pointerMoved(1, moveTo);
        f.screen.pointerReleased(1);
        QCOMPARE(release.size(), dismissed ? 1 : 0);
    }

    void anotherPointerOrACancelForgetsTheTap()
    {
        Fixture f;
        f.screen.setTextFieldFocused(true);
        QSignalSpy release(&f.screen, &TranslatorScreenState::releaseTextFieldFocusRequested);
        f.screen.pointerPressed(1, QPointF(0, 0), false);
        // A second finger drops the tap the first one had begun, so lifting the first must not
        // close the keyboard.
        f.screen.pointerPressed(2, QPointF(50, 50), true);
        f.screen.pointerReleased(1);
        f.screen.pointerPressed(3, QPointF(0, 0), false);
        // A cancelled pointer may still report its release, which must then do nothing.
        f.screen.pointerCancelled(3);
        f.screen.pointerReleased(3);
        QCOMPARE(release.size(), 0);
    }

    void reselectingTranslateRequestsFocus()
    {
        Fixture f;
        QSignalSpy focus(&f.screen, &TranslatorScreenState::focusTextFieldRequested);
        // The request is a counter. The first value is only the starting point; a later change
        // asks for focus, and only while the screen is active, so 4 gives none, 5 gives one and 6
        // on an inactive screen adds none.
        f.screen.setFocusRequest(4); // the count at build time
        QCOMPARE(focus.size(), 0);
        f.screen.setFocusRequest(5);
        QCOMPARE(focus.size(), 1);
        f.screen.setIsActive(false);
        f.screen.setFocusRequest(6);
        QCOMPARE(focus.size(), 1);
    }

    void comingBackRestoresAWantedKeyboard()
    {
        Fixture f;
        QSignalSpy focus(&f.screen, &TranslatorScreenState::focusTextFieldRequested);
        f.screen.setTextFieldFocused(true);
        f.screen.setIsActive(false);
        QVERIFY(f.screen.textKeyboardWanted());
        // The field loses focus after the screen was left. That must not count as the user closing
        // the keyboard, or coming back would not ask for focus again.
        f.screen.setTextFieldFocused(false);
        f.screen.setIsActive(true);
        QCOMPARE(focus.size(), 1);
    }

    void keyboardToggle()
    {
        Fixture f;
        QSignalSpy focus(&f.screen, &TranslatorScreenState::focusTextFieldRequested);
        QSignalSpy release(&f.screen, &TranslatorScreenState::releaseTextFieldFocusRequested);
        f.screen.toggleTextInputKeyboard();
        QCOMPARE(focus.size(), 1);
        // The toggle only asks; the view reports the new focus through this call. Without it the
        // second toggle would not know that the keyboard is open and has to close.
        f.screen.setTextFieldFocused(true);
        f.screen.toggleTextInputKeyboard();
        QCOMPARE(release.size(), 1);
        QVERIFY(!f.screen.textKeyboardWanted());
    }
};

// The copy tests need the GUI application that this main creates, since the clipboard belongs to
// it. The moc file is included because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(TestTranslatorScreenState)
#include "tst_translator_screen_state.moc"
