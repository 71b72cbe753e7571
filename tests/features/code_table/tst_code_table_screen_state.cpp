/*
 * Drives CodeTableScreenState on fake plugins and a fake clock, so sound, light and vibration can
 * be checked step by step without hardware. The Screen fixture wires one state to both players and
 * the torch. start() runs a coroutine up to its first unfinished wait; a test then looks at the
 * tile symbols, messages and recorded plugin calls, and carries the work on by advancing the time
 * or sending a plugin event. Much of it concerns hand-over: starting one output ends another, and
 * a run that was replaced or lost its state must leave the torch off and the newer tile alone.
 */
#include "features/code_table/code_table_screen_state.h"

#include "core/audio/audio_playback_client.h"
#include "core/device/haptic_feedback.h"
#include "core/device/morse_vibration_controller.h"

#include "fake_morse_outputs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>


using namespace std::chrono_literals;
using namespace zavrin;
using zavrin::testing::FakeChannel;
using zavrin::testing::FakeTimeSource;
using zavrin::testing::RecordingCrashReporter;

namespace {

// Starts a task; the flag tells whether it has finished.
std::shared_ptr<bool> start(QCoro::Task<> task)
{
    // Caller and coroutine share the flag because either may outlive the other: some tests drop
    // the result while the task still waits.
    auto done = std::make_shared<bool>(false);
    // The lambda captures nothing: parameters live in the coroutine frame, while captures would go
    // with the temporary lambda before a suspended task resumes. QCoro tasks start at once, so a
    // task that never has to wait is already done when start() returns. An exception counts as
    // finished too, so the flag alone does not prove success.
    [](QCoro::Task<> task, std::shared_ptr<bool> done) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
        }
        *done = true;
    }(std::move(task), done);
    return done;
}

QStringList symbolsOf(const QList<MorseCodeSetEntry> &entries)
{
    QStringList symbols;
    for (const auto &entry : entries)
        symbols << entry.symbol;
    return symbols;
}

// The screen with both players and the torch on fake plugins and a fake clock.
struct Screen : zavrin::testing::FakeMorseOutputs {
    // The fakes sit in the base class, so they are built before the state and destroyed after it,
    // and its destructor can still reach them. The pointer lets a test destroy the state early and
    // keep watching the fakes.
    std::unique_ptr<CodeTableScreenState> state = std::make_unique<CodeTableScreenState>();
    QSignalSpy messages{state.get(), &CodeTableScreenState::message};

    Screen()
    {
        state->setTimeSource(time);
        state->setPhoneTorchController(torch);
        state->setPlayer(&audio);
        state->setVibrationPlayer(&vibration);
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto &arguments : messages)
            texts << arguments.at(0).toString();
        return texts;
    }
    // Plays the plugin's part at the end of a sound. The id comes from the last recorded audio
    // call, so that call must be one that carries the playerId of the running sound; with nothing
    // playing the event goes out with an empty id.
    void completeSound()
    {
        const QString id = audio.isPlaying() ? audioPlugin.calls.last().arguments.toMap().value("playerId").toString()
                                             : QString();
        audioPlugin.channel().sendEvent(QStringLiteral("completed"), QVariantMap{{"playerId", id}});
    }
};

} // namespace

// Qt Test runs initTestCase once, and init and cleanup around each test function and each data
// row. A slot ending in _data fills the table that its namesake reads with QFETCH.
class TestCodeTableScreenState : public QObject {
    Q_OBJECT

    QTemporaryDir _tmp;
    std::shared_ptr<RecordingCrashReporter> _reporter;

private slots:
    void initTestCase()
    {
        // The audio player's WAV files go to a folder of this test's own.
        QVERIFY(_tmp.isValid());
        // Set before a test builds a player, since on Unix Qt takes the temporary path from
        // TMPDIR. The folder is deleted with the test object.
        qputenv("TMPDIR", _tmp.path().toLocal8Bit());
    }

    void init() { _reporter = RecordingCrashReporter::install(); }

    void cleanup()
    {
        CrashReporting::setReporterForTesting(NoopCrashReporter::instance());
        _reporter.reset();
    }

    void filter_data()
    {
        QTest::addColumn<MorseCodeSetId>("set");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("letter-is-compared-in-upper-case")
            << MorseCodeSetId::international << "s" << QStringList{"S"};
        // The query may sit anywhere in a pattern: "..--" starts 2 (..---) and ? (..--..), and
        // ends 3 (...--) and the comma (--..--). The hits keep the order of the table.
        QTest::newRow("pattern-finds-every-pattern-containing-it")
            << MorseCodeSetId::international << "..--" << QStringList{"2", "3", ",", "?", "_"};
        QTest::newRow("hint-finds-greek-alpha")
            << MorseCodeSetId::greek << "alpha" << QStringList{QStringLiteral("Α")};
        QTest::newRow("query-is-trimmed") << MorseCodeSetId::international << "  s\t" << QStringList{"S"};
        // A query that is empty after trimming means no filter, not a search without hits.
        QTest::newRow("blank-shows-every-tile")
            << MorseCodeSetId::international << "   "
            << symbolsOf(entriesForMorseCodeSet(MorseCodeSetId::international));
        QTest::newRow("no-match") << MorseCodeSetId::international << "ж" << QStringList{};
    }
    void filter()
    {
        QFETCH(MorseCodeSetId, set);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);

        QCOMPARE(symbolsOf(CodeTableScreenState::filterEntries(entriesForMorseCodeSet(set), query)), expected);

        // The state applies the same filter to its set.
        CodeTableScreenState state;
        state.setMorseCodeSet(set);
        state.setSearchText(query);
        QCOMPARE(symbolsOf(state.visibleEntries()), expected);
        QCOMPARE(state.entries().size(), expected.size());
    }

    void everySetShowsItsWholeTable_data()
    {
        QTest::addColumn<MorseCodeSetId>("set");
        for (MorseCodeSetId set : allMorseCodeSets) {
            if (set != MorseCodeSetId::vietnameseTelex)
                QTest::newRow(qPrintable(morseCodeSetName(set))) << set;
        }
    }
    void everySetShowsItsWholeTable()
    {
        QFETCH(MorseCodeSetId, set);
        CodeTableScreenState state;
        state.setMorseCodeSet(set);
        QCOMPARE(state.visibleEntries().size(), forwardTableForCodeSet(set).size());
        // Equal sizes would not reveal a table in another order, so the first tile is compared
        // with the first row too.
        QCOMPARE(state.visibleEntries().first().morse, forwardTableForCodeSet(set).rows().front().pattern);
    }

    void telexTableShowsThirteenMultiLetterTiles()
    {
        CodeTableScreenState state;
        state.setMorseCodeSet(MorseCodeSetId::vietnameseTelex);
        const auto &entries = state.visibleEntries();
        QCOMPARE(entries.size(), 13);
        // One pattern per key letter, separated by single spaces.
        for (const auto &entry : entries) {
            QVERIFY(entry.source.has_value());
            // Spaces stand between the letters, so n keys give n - 1 of them: ươ below has the
            // three groups u, o and w, and two spaces.
            QCOMPARE(entry.morse.count(u' '), entry.source->size() - 1);
        }
        const auto uo = std::find_if(entries.begin(), entries.end(),
                                     [](const auto &entry) { return entry.symbol == QStringLiteral("ươ"); });
        QVERIFY(uo != entries.end());
        QCOMPARE(uo->morse, QStringLiteral("..- --- .--"));
    }

    void gridColumns_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<qreal>("aspectRatio");
        // The column count rises at 540 and then every 170 units, at 710, 880 and 1050. Six is the
        // ceiling, so 4000 still gives 6. The aspect ratio follows from the columns alone: 1.1 for
        // two, 1.25 for three to six.
        QTest::newRow("narrow-phone") << 360.0 << 2 << 1.1;
        QTest::newRow("just-below-3") << 539.9 << 2 << 1.1;
        QTest::newRow("3-from-540") << 540.0 << 3 << 1.25;
        QTest::newRow("4-from-710") << 710.0 << 4 << 1.25;
        QTest::newRow("just-below-5") << 879.0 << 4 << 1.25;
        QTest::newRow("5-from-880") << 880.0 << 5 << 1.25;
        QTest::newRow("6-from-1050") << 1050.0 << 6 << 1.25;
        QTest::newRow("very-wide-stays-6") << 4000.0 << 6 << 1.25;
    }
    void gridColumns()
    {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QFETCH(qreal, aspectRatio);
        QCOMPARE(CodeTableScreenState::columnsForWidth(width), columns);
        QCOMPARE(CodeTableScreenState::tileAspectRatio(columns), aspectRatio);
    }

    void choosingASetReportsOnlyAnotherSet()
    {
        CodeTableScreenState state;
        QSignalSpy requests(&state, &CodeTableScreenState::codeSetChangeRequested);
        state.chooseMorseCodeSet(MorseCodeSetId::international);
        QVERIFY(requests.isEmpty());
        state.chooseMorseCodeSet(MorseCodeSetId::greek);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).at(0).value<MorseCodeSetId>(), MorseCodeSetId::greek);
        // The home page decides; until it passes the set back, the table stays.
        QCOMPARE(state.morseCodeSetId(), MorseCodeSetId::international);
    }

    void copyWritesThePatternAndSaysCopied()
    {
        Screen s;
        s.state->copy(QStringLiteral("..--.."));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("..--.."));
        QCOMPARE(s.messageTexts(), QStringList{"copied"});
    }

    void playShowsTheTileUntilTheSoundEnds()
    {
        Screen s;
        auto done = start(s.state->play(QStringLiteral("A"), QStringLiteral(".-")));
        // play() finishes once the sound has started, not when it ends. The tile is therefore
        // cleared by the player's end event, and code awaiting play() must not take its return for
        // silence.
        QVERIFY(*done);
        QVERIFY(s.audio.isPlaying());
        QCOMPARE(s.state->playingSymbol(), QStringLiteral("A"));
        s.completeSound();
        QVERIFY(!s.audio.isPlaying());
        QCOMPARE(s.state->playingSymbol(), QString());
    }

    void failedPlaybackSaysSo()
    {
        Screen s;
        s.audioPlugin.answer = [](const QString &method, const QVariant &) -> QVariant {
            if (method == u"play")
                throw PlatformException(QStringLiteral("no-device"));
            return {};
        };
        auto done = start(s.state->play(QStringLiteral("A"), QStringLiteral(".-")));
        // start() would hide an escaping exception, so the message below is the proof that the
        // state handled the failure.
        QVERIFY(*done);
        QCOMPARE(s.state->playingSymbol(), QString());
        QCOMPARE(s.messageTexts(), QStringList{"couldNotPlayAudio"});
    }

    void flashSwitchesTheTorchWithThePattern()
    {
        Screen s;
        auto done = start(s.state->flash(QStringLiteral("I"), QStringLiteral("..")));
        // The timeline for ".." is on at 0 ms, off at 80, on at 160 and off at 240. The clock has
        // not moved yet, so the availability check and the first enable both come before the first
        // wait.
        QCOMPARE(s.torchPlugin.methods(), (QStringList{"isAvailable", "enable"}));
        QCOMPARE(s.state->flashingSymbol(), QStringLiteral("I"));
        QVERIFY(s.state->torchOn());
        s.time.advance(80ms); // dot
        QCOMPARE(s.torchPlugin.methods().last(), QStringLiteral("disable"));
        QVERIFY(!s.state->torchOn());
        s.time.advance(80ms); // gap
        QCOMPARE(s.torchPlugin.methods().last(), QStringLiteral("enable"));
        s.time.advance(80ms); // dot
        // No gap follows the last dot, so the task ends with it at 240 ms.
        QVERIFY(*done);
        QCOMPARE(s.state->flashingSymbol(), QString());
        QCOMPARE(s.torchPlugin.methods(), (QStringList{"isAvailable", "enable", "disable", "enable", "disable"}));
        QVERIFY(s.messageTexts().isEmpty());
    }

    void flashWhileAnotherTilePlaysStopsTheSoundFirst()
    {
        Screen s;
        start(s.state->play(QStringLiteral("A"), QStringLiteral(".-")));
        QVERIFY(s.audio.isPlaying());
        const qsizetype audioCalls = s.audioPlugin.calls.size();

        auto done = start(s.state->flash(QStringLiteral("E"), QStringLiteral(".")));
        QVERIFY(!s.audio.isPlaying());
        QCOMPARE(s.audioPlugin.methods().mid(audioCalls), QStringList{"stop"});
        QCOMPARE(s.state->playingSymbol(), QString());
        QCOMPARE(s.state->flashingSymbol(), QStringLiteral("E"));
        s.time.advance(80ms);
        QVERIFY(*done);
    }

    void playWhileFlashingStopsTheFlashAndTheTorch()
    {
        Screen s;
        auto flashing = start(s.state->flash(QStringLiteral("O"), QStringLiteral("---")));
        QVERIFY(s.state->torchOn());

        start(s.state->play(QStringLiteral("A"), QStringLiteral(".-")));
        // The flash loop is still waiting inside its first 240 ms dash. play() has to clear the
        // tile and switch the torch off itself; left to the loop, the light would stay on beside
        // the sound.
        QCOMPARE(s.state->flashingSymbol(), QString());
        QVERIFY(!s.state->torchOn());
        QCOMPARE(s.torchPlugin.methods().last(), QStringLiteral("disable"));
        QCOMPARE(s.state->playingSymbol(), QStringLiteral("A"));

        // The superseded loop ends at its next segment without lighting the torch again.
        s.time.advance(240ms);
        QVERIFY(*flashing);
        // A second enable would mean that the old loop went on to its next dash, and an empty
        // playing tile that it tidied up a run which is not its own.
        QCOMPARE(s.torchCalls("enable"), 1);
        QCOMPARE(s.state->playingSymbol(), QStringLiteral("A"));
    }

    void vibrateStopsSoundAndPlayStopsVibration()
    {
        Screen s;
        start(s.state->play(QStringLiteral("A"), QStringLiteral(".-")));
        auto vibrating = start(s.state->vibrate(QStringLiteral("T"), QStringLiteral("-")));
        QVERIFY(!s.audio.isPlaying());
        QCOMPARE(s.state->playingSymbol(), QString());
        QCOMPARE(s.state->vibratingSymbol(), QStringLiteral("T"));
        QVERIFY(s.vibration.isPlaying());

        start(s.state->play(QStringLiteral("A"), QStringLiteral(".-")));
        QVERIFY(!s.vibration.isPlaying());
        QCOMPARE(s.state->vibratingSymbol(), QString());
        QCOMPARE(s.state->playingSymbol(), QStringLiteral("A"));
        s.time.advance(2s);
        QVERIFY(*vibrating);
    }

    void vibrationEndsOnItsOwn()
    {
        Screen s;
        // The trailing spaces must not keep the tile active: a dot and two spaces are over within
        // the second.
        auto vibrating = start(s.state->vibrate(QStringLiteral("E"), QStringLiteral(".  ")));
        QCOMPARE(s.state->vibratingSymbol(), QStringLiteral("E"));
        s.time.advance(1s);
        QVERIFY(*vibrating);
        QCOMPARE(s.state->vibratingSymbol(), QString());
    }

    void blankPatternsDoNothing_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
    }
    void blankPatternsDoNothing()
    {
        QFETCH(QString, pattern);
        Screen s;
        start(s.state->flash(QStringLiteral("?"), pattern));
        start(s.state->vibrate(QStringLiteral("?"), pattern));
        // Not even the availability check is made, so a blank pattern is sorted out before the
        // torch is touched.
        QVERIFY(s.torchPlugin.calls.isEmpty());
        QVERIFY(s.vibrationPlugin.calls.isEmpty());
        QCOMPARE(s.state->flashingSymbol(), QString());
        QCOMPARE(s.state->vibratingSymbol(), QString());
    }

    void noPhoneFlashIsCachedAndChangesNothing()
    {
        Screen s;
        s.torchAvailable = false;
        start(s.state->play(QStringLiteral("A"), QStringLiteral(".-")));
        start(s.state->flash(QStringLiteral("E"), QStringLiteral(".")));
        start(s.state->flash(QStringLiteral("T"), QStringLiteral("-")));
        QCOMPARE(s.messageTexts(), (QStringList{"noPhoneFlash", "noPhoneFlash"}));
        QCOMPARE(s.torchPlugin.methods(), QStringList{"isAvailable"}); // asked once
        QVERIFY(s.state->torchAvailable() == std::optional<bool>(false));
        // Availability has to be settled before other outputs are stopped; the other way round, a
        // refused flash would silence the sound for nothing.
        QCOMPARE(s.state->flashingSymbol(), QString());
        QVERIFY(s.audio.isPlaying()); // the sound goes on
        QCOMPARE(s.state->playingSymbol(), QStringLiteral("A"));
    }

    void failedTorchCheckIsNotCached()
    {
        Screen s;
        s.torchPlugin.answer = [](const QString &, const QVariant &) -> QVariant {
            throw PlatformException(QStringLiteral("camera"));
        };
        start(s.state->flash(QStringLiteral("E"), QStringLiteral(".")));
        QCOMPARE(s.messageTexts(), QStringList{"phoneFlashUnavailable"});
        // An error is not an answer: the value stays empty, so a later flash can ask again, unlike
        // the stored false of a phone without a torch.
        QVERIFY(!s.state->torchAvailable().has_value());
        QCOMPARE(s.crashes->reasons(), QStringList{"Failed to check phone torch availability"});
    }

    void failedTorchOnEndsTheFlash()
    {
        Screen s;
        s.torchPlugin.answer = [](const QString &method, const QVariant &) -> QVariant {
            if (method == u"enable")
                throw PlatformException(QStringLiteral("busy"));
            return true;
        };
        auto done = start(s.state->flash(QStringLiteral("E"), QStringLiteral(".")));
        QVERIFY(*done);
        QCOMPARE(s.messageTexts(), QStringList{"phoneFlashUnavailable"});
        QCOMPARE(s.state->flashingSymbol(), QString());
        // disable is sent although enable failed, as a failed call does not tell for certain that
        // the light is off.
        QCOMPARE(s.torchPlugin.methods(), (QStringList{"isAvailable", "enable", "disable"}));
    }

    void lateTorchOnOfAStoppedFlashIsUndone()
    {
        Screen s;
        // With hold set, calls are recorded but stay unanswered until release(), which lets the
        // stop arrive while enable is pending.
        s.torchPlugin.hold = true;
        start(s.state->flash(QStringLiteral("E"), QStringLiteral(".")));
        s.torchPlugin.release(); // isAvailable
        QCOMPARE(s.torchPlugin.heldCount(), 1); // enable on its way
        start(s.state->stopFlash());
        s.torchPlugin.release(); // enable, then the stop's disable
        // The stop sent its disable before enable was answered, so that one cannot be relied on to
        // have the last word. When enable returns, the flash finds itself stopped and sends a
        // second disable, which is held until this release.
        s.torchPlugin.release(); // the disable that undoes the late enable
        QCOMPARE(s.torchPlugin.methods(), (QStringList{"isAvailable", "enable", "disable", "disable"}));
        QVERIFY(!s.state->torchOn());
    }

    void newPlayerClearsThePlayingTile()
    {
        Screen s;
        start(s.state->play(QStringLiteral("A"), QStringLiteral(".-")));
        MorseAudioPlayer other(s.time);
        s.state->setPlayer(&other);
        // The sound of A belongs to the old player, whose end will no longer be seen, so the swap
        // itself has to clear the tile.
        QCOMPARE(s.state->playingSymbol(), QString());
        // The old player's end no longer reaches the screen, the new one's does.
        start(s.state->play(QStringLiteral("B"), QStringLiteral("-...")));
        QCOMPARE(s.state->playingSymbol(), QStringLiteral("B"));
        start(s.audio.stop());
        QCOMPARE(s.state->playingSymbol(), QStringLiteral("B"));
    }

    void newSetClearsEveryRunningTile()
    {
        Screen s;
        start(s.state->play(QStringLiteral("A"), QStringLiteral(".-")));
        auto flashing = start(s.state->flash(QStringLiteral("O"), QStringLiteral("---")));
        QCOMPARE(s.state->flashingSymbol(), QStringLiteral("O"));
        s.state->setMorseCodeSet(MorseCodeSetId::cyrillic);
        QCOMPARE(s.state->playingSymbol(), QString());
        QCOMPARE(s.state->flashingSymbol(), QString());
        s.time.advance(240ms); // the loop sees the cleared tile at its next segment
        QVERIFY(*flashing);
        QCOMPARE(s.torchCalls("enable"), 1);
        QCOMPARE(s.torchPlugin.methods().last(), QStringLiteral("disable"));
    }

    void disposingWhileFlashingSwitchesTheTorchOff()
    {
        Screen s;
        auto flashing = start(s.state->flash(QStringLiteral("O"), QStringLiteral("---")));
        QVERIFY(s.state->torchOn());

        s.state.reset();
        // Checked before the clock moves: destroying the state sends the disable at once and does
        // not leave it to the waiting loop.
        QCOMPARE(s.torchPlugin.methods(), (QStringList{"isAvailable", "enable", "disable"}));
        // The coroutine outlives the state and wakes on this advance; it has to notice that the
        // state is gone and end without using it.
        s.time.advance(2s);
        QVERIFY(*flashing);
        QCOMPARE(s.torchCalls("enable"), 1); // nothing lights it again
    }

    void disposingStopsTheTableVibrationButNotTheSound()
    {
        {
            Screen s;
            start(s.state->vibrate(QStringLiteral("T"), QStringLiteral("-")));
            QVERIFY(s.vibration.isPlaying());
            s.state.reset();
            QVERIFY(!s.vibration.isPlaying());
        }
        Screen s;
        start(s.state->play(QStringLiteral("A"), QStringLiteral(".-")));
        s.state.reset();
        QVERIFY(s.audio.isPlaying()); // the home page's player goes on
        // A table that never lit the torch leaves it alone: on the desktop, without a torch
        // plugin, switching it off would file a failure report at every quit.
        QVERIFY(s.torchPlugin.calls.isEmpty());
        QVERIFY(s.crashes->reasons().isEmpty());
    }
};

// The clipboard test needs the application object that QTEST_MAIN creates. The moc include follows
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestCodeTableScreenState)
#include "tst_code_table_screen_state.moc"
