// The listening practice as the user sees it, offscreen: real mouse clicks on the view, the
// shared player on the fake audio plugin, the records on fake preferences.
#include "features/practice/practice_screen_state.h"

#include "view_harness.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QTest>
#include <QSignalSpy>
#include <QVariantMap>

// A QML module linked statically is only reached through its plugin class. Without this reference
// the linker may drop the class, and the import of Zavrin.Practice below would then fail when the
// screen is loaded.
Q_IMPORT_QML_PLUGIN(Zavrin_PracticePlugin)

using namespace zavrin;
using zavrin::testing::FakeChannel;

namespace {

const QByteArray imports = "import Zavrin.Practice\nimport Zavrin.Ui";
// The names under window are resolved in the window that the harness wraps around this text.
// lastMessage keeps the text of the latest message signal, so a test can read it as a plain
// property instead of catching the signal.
const QByteArray screenQml = R"(
    property string lastMessage
    readonly property color success: AppTheme.success
    readonly property color error: AppTheme.error

    PracticeScreen {
        objectName: "screen"
        anchors.fill: parent
        texts: window.texts
        player: window.audioPlayer
        onMessage: text => window.lastMessage = text
    }
)";

} // namespace

// The tests share only the harness and the window pointer. Each test, and each data row, builds
// its own harness, through show() or by hand where a setting must come before loading, and
// cleanup() drops it again, so no records, clock or recorded audio calls pass from one to the
// next.
class TestPracticeScreenView : public QObject {
    Q_OBJECT

    QTemporaryDir _tmp;
    std::unique_ptr<testing::ViewHarness<>> _h;
    // A plain pointer taken from the harness. It is good only as long as _h holds the same
    // harness, so both are set and cleared together.
    QQuickWindow *_window = nullptr;

    // find() may give null, and the tests rely on that to check that an item is absent. item() is
    // used where the item has to be there.
    QQuickItem *find(const QString &name) const { return _h->find(name); }
    QQuickItem *item(const QString &name) const { return _h->item(name); }
    QString textOf(const QString &name) const { return _h->textOf(name); }
    void click(const QString &name) { _h->click(name); }

    // Asked from the loaded screen on each call rather than kept, so it cannot point into the
    // harness of an earlier test. The screen must be loaded first, because the result of find() is
    // used without a check.
    PracticeScreenState *state() const
    {
        return find("screen")->property("screenState").value<PracticeScreenState *>();
    }

    QString answerButton(const QString &symbol) const { return QStringLiteral("practiceAnswerButton-") + symbol; }

    // Gives the first option that differs from the answer: with options K, M, R and answer K it is
    // M. An empty string means that there is no such option.
    QString wrongOption() const
    {
        for (const QString &option : state()->question().options) {
            if (option != state()->question().answer)
                return option;
        }
        return {};
    }

    // The count runs from the creation of the harness and is not reset between steps, so a second
    // sound is checked as 2, not as 1.
    qsizetype audioCalls(const QString &method) const { return _h->outputs.audioPlugin.methods().count(method); }

    // Plays the plugin's part at the end of a sound. The event has to name the player it belongs
    // to, and that id is taken from the last recorded call, so at least one call carrying a
    // playerId must have come before.
    void completeSound()
    {
        const FakeChannel &plugin = _h->outputs.audioPlugin;
        const QString id = plugin.calls.last().arguments.toMap().value("playerId").toString();
        plugin.channel().sendEvent(QStringLiteral("completed"), QVariantMap{{"playerId", id}});
    }

    // holdLoad: the records stay loading until the test releases them.
    void show(QVariantMap stored = {}, bool holdLoad = false)
    {
        // The stored records go in at construction, before the screen is there to ask for them.
        // The same holds for holdLoad on the next line: set after loading, it could come too late
        // to hold anything back.
        _h = std::make_unique<testing::ViewHarness<>>(std::move(stored));
        _h->preferences->holdLoad = holdLoad;
        // Dates in the expected texts and the hours advanced in the tests are all counted from
        // this moment, 7 March 2026 at 10:00.
        _h->outputs.time.setDateTime(QDateTime(QDate(2026, 3, 7), QTime(10, 0)));
        // The screen state comes into being with the QML, so its clock can be replaced only after
        // this line.
        _h->load(imports, screenQml);
        _window = _h->window();
        // The records arrive after the first turn of the event loop; the clock is set before.
        state()->setTimeSource(_h->outputs.time);
        _h->waitUntilShown();
        // With holdLoad the records come only when the test calls releaseLoad(), so waiting for
        // them here would run into the timeout.
        if (!holdLoad)
            QTRY_VERIFY(!state()->isLoading());
    }

private slots:
    // On Unix, Qt takes the place for temporary files from TMPDIR. It is set before the first
    // harness is built, so that such files land in a directory that is removed along with this
    // object.
    void initTestCase()
    {
        QVERIFY(_tmp.isValid());
        qputenv("TMPDIR", _tmp.path().toLocal8Bit());
    }

    // QTest calls this after each test function and each data row, also when one has failed, so a
    // broken test leaves no window open for the next.
    void cleanup()
    {
        _window = nullptr;
        _h.reset();
    }

    // Follows one user through two questions, the first answered wrongly and the second rightly.
    // The order matters, as the counts and percentages checked later build on the earlier answers.
    void aWholeQuestion()
    {
        show();
        QVERIFY(find("practiceStartButton"));
        QVERIFY(!find("practiceNextButton"));
        QVERIFY(!find("practiceListenButton"));
        QVERIFY(!find("practiceWeakSymbolsPanel"));

        // The click reaches the audio plugin through the event loop, so the call is waited for
        // rather than compared at once.
        click("practiceStartButton");
        QTRY_COMPARE(audioCalls("play"), 1);
        QTRY_VERIFY(find("practiceListenButton"));
        // The tooltip and the icon tell whether a sound is playing: Stop while it does, Listen
        // once it has ended or been stopped.
        QTRY_COMPARE(item("practiceListenButton")->property("toolTipText").toString(), QStringLiteral("Stop"));
        QCOMPARE(item("practiceListenButton")->property("iconName").toString(), QStringLiteral("stop"));
        // The label stays "Listen" while playing.
        QCOMPARE(textOf("practiceListenButton"), QStringLiteral("Listen"));
        // A question cannot be skipped: Next stays disabled until an answer has been given.
        QVERIFY(!item("practiceNextButton")->isEnabled());
        completeSound();
        QTRY_COMPARE(item("practiceListenButton")->property("toolTipText").toString(), QStringLiteral("Listen"));

        // The user picks a wrong option: both buttons change and show their patterns.
        const QString asked = state()->question().answer;
        const QString chosen = wrongOption();
        click(answerButton(chosen));
        QTRY_VERIFY(state()->isAnswered());
        // The look property is 1 on the right option, 2 on the wrong one that was picked and 0 on
        // the others.
        QCOMPARE(item(answerButton(asked))->property("look").toInt(), 1);
        QCOMPARE(item(answerButton(chosen))->property("look").toInt(), 2);
        QVERIFY(find(QStringLiteral("practiceAnswerPattern-") + asked));
        for (const QString &option : state()->question().options) {
            QVERIFY2(!item(answerButton(option))->isEnabled(), qPrintable(option));
            if (option != asked && option != chosen)
                QCOMPARE(item(answerButton(option))->property("look").toInt(), 0);
        }
        // The goal counts answers, not right answers, so a wrong one moves it to 1 of 20 while the
        // share correct is 0 of 1.
        QCOMPARE(textOf("dailyGoalText"), QStringLiteral("Daily goal: 1/20 answers"));
        QCOMPARE(textOf("todaySummaryText"), QStringLiteral("Today: 1 answer • 0% correct"));
        QCOMPARE(textOf("lastPracticeText"), QStringLiteral("Last practice: Mar 7, 2026"));
        QVERIFY(find("practiceNextHint"));
        QVERIFY(find(QStringLiteral("practiceWeakSymbol-") + asked));
        // The key names the mode, here all, which is the one in use when nothing is stored. Saving
        // is not immediate, hence the wait.
        QTRY_COMPARE(_h->preferences->values.value("practice.progress.all.wrong").toLongLong(), 1);

        // A second click changes nothing.
        click(answerButton(asked));
        // If the second click were counted, the totals would be 1 wrong and 1 correct for a single
        // question.
        QCOMPARE(state()->progress().wrongCount, 1);
        QCOMPARE(state()->progress().correctCount, 0);

        // Next: a new question, played once the view shows it.
        click("practiceNextButton");
        QTRY_VERIFY(!state()->isAnswered());
        QVERIFY(!find("practiceNextHint"));
        QVERIFY(!find(QStringLiteral("practiceAnswerPattern-") + state()->question().answer));
        // Lets work that waits on the fake clock run before the calls are counted. Start gave the
        // first play, so the total becomes 2.
        _h->outputs.time.flush();
        QTRY_COMPARE(audioCalls("play"), 2);
        QTRY_COMPARE(item("practiceListenButton")->property("toolTipText").toString(), QStringLiteral("Stop"));
        click("practiceListenButton");
        QTRY_COMPARE(item("practiceListenButton")->property("toolTipText").toString(), QStringLiteral("Listen"));

        // One right answer out of two gives 50%, and the text changes from "answer" to "answers".
        click(answerButton(state()->question().answer));
        QTRY_COMPARE(textOf("todaySummaryText"), QStringLiteral("Today: 2 answers • 50% correct"));
        // The hint came once.
        QVERIFY(!find("practiceNextHint"));
    }

    // While the records load nothing starts or answers, as in tap practice: the first question
    // is then drawn in the stored mode, and its answer shows the hint of a fresh install.
    void inputWaitsForTheRecords()
    {
        show({{"practice.selectedMode", "letters"}}, true);
        QVERIFY(state()->isLoading());
        QTRY_VERIFY(find("practiceStartButton"));
        QVERIFY(!item("practiceStartButton")->isEnabled());
        for (const QString &option : state()->question().options)
            QVERIFY2(!item(answerButton(option))->isEnabled(), qPrintable(option));
        // The clicks land on disabled buttons. Were either let through, the question would count
        // as answered or the practice as started, and a sound might play before the stored mode is
        // known.
        click(answerButton(state()->question().answer));
        click("practiceStartButton");
        QVERIFY(!state()->isAnswered());
        QVERIFY(!state()->hasStarted());
        QCOMPARE(audioCalls("play"), 0);

        _h->preferences->releaseLoad();
        QTRY_VERIFY(!state()->isLoading());
        QTRY_COMPARE(textOf("practiceModeCycleButton"), QStringLiteral("Letters"));
        // The question drawn before the load may hold symbols of another mode. Checking each
        // option against the letters shows that it has been replaced, not just relabelled.
        for (const QString &option : state()->question().options)
            QVERIFY2(practiceModeSymbols(PracticeMode::letters).contains(option), qPrintable(option));
        QVERIFY(item("practiceStartButton")->isEnabled());
        // The new question's buttons are placed on the next frame.
        QSignalSpy frames(_window, &QQuickWindow::frameSwapped);
        _window->update();
        QTRY_VERIFY(!frames.isEmpty());
        // Start has not been clicked: an answer counts without it. The click goes to a place in
        // the window, which is why the buttons must be in position first.
        click(answerButton(state()->question().answer));
        QTRY_VERIFY(find("practiceNextHint"));
        QTRY_COMPARE(_h->preferences->values.value("practice.progress.letters.correct").toLongLong(), 1);
    }

    // A screen left open moves on to the new day by itself: at midnight, also at the end of
    // the 23-hour day of the change to summer time (8 March), when it is shown again after the
    // clock has jumped, and in the history, which opens on the day it is opened.
    void todayFollowsTheClock()
    {
        show();
        // Goes to the state directly, as the clicks are covered elsewhere. nextQuestion() comes
        // first because a second answer to the same question is ignored.
        const auto answer = [this] {
            state()->nextQuestion();
            state()->chooseAnswer(state()->question().answer);
        };
        answer();
        QTRY_COMPARE(textOf("dailyGoalText"), QStringLiteral("Daily goal: 1/20 answers"));
        // 10:00 plus 14 hours is midnight, the start of 8 March, so the answer just given belongs
        // to yesterday.
        _h->outputs.time.advance(std::chrono::hours(14));
        QTRY_COMPARE(textOf("dailyGoalText"), QStringLiteral("Daily goal: 0/20 answers"));
        QCOMPARE(textOf("todaySummaryText"), QStringLiteral("Today: 0 answers • 0% correct"));

        answer();
        QTRY_COMPARE(textOf("dailyGoalText"), QStringLiteral("Daily goal: 1/20 answers"));
        // From midnight to midnight this day has only 23 hours. The comparison below needs a local
        // time zone that makes this change; elsewhere the clock would stand at 23:00 on 8 March.
        _h->outputs.time.advance(std::chrono::hours(23));
        QCOMPARE(_h->outputs.time.currentDateTime(), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
        QTRY_COMPARE(textOf("dailyGoalText"), QStringLiteral("Daily goal: 0/20 answers"));

        answer();
        QTRY_COMPARE(textOf("dailyGoalText"), QStringLiteral("Daily goal: 1/20 answers"));
        // Here the clock is set rather than advanced, and hiding and showing the screen is what
        // makes it look at the date again. The last answer was given at 00:00 on 9 March, hence
        // the date of the last practice.
        _h->outputs.time.setDateTime(QDateTime(QDate(2026, 4, 2), QTime(9, 0)));
        QQuickItem *screen = find("screen");
        screen->setVisible(false);
        screen->setVisible(true);
        QTRY_COMPARE(textOf("dailyGoalText"), QStringLiteral("Daily goal: 0/20 answers"));
        QCOMPARE(textOf("lastPracticeText"), QStringLiteral("Last practice: Mar 9, 2026"));

        // A second jump, this time without hiding the screen, so that opening the history has to
        // find the new day by itself.
        _h->outputs.time.setDateTime(QDateTime(QDate(2026, 5, 5), QTime(9, 0)));
        click("monthlyHistoryButton");
        QTRY_COMPARE(textOf("monthlyHistoryTitle"), QStringLiteral("May 2026"));
        QCOMPARE(textOf("monthlyHistorySelectedDate"), QStringLiteral("May 5, 2026"));
    }

    void controlRowWidths_data()
    {
        // As the row gets narrower the mode button gives up its label first, at 320 in the started
        // state, and Listen follows at 290. Before the start there is no Listen button, so
        // listenLabel is not looked at in the two ready rows.
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("listenLabel");
        QTest::addColumn<bool>("modeLabel");
        // The row is the window less 40 of padding.
        QTest::newRow("ready-wide") << 420 << false << false << true;
        QTest::newRow("ready-narrow") << 310 << false << false << false;
        QTest::newRow("started-wide") << 420 << true << true << true;
        QTest::newRow("started-middle") << 360 << true << true << false;
        QTest::newRow("started-narrow") << 330 << true << false << false;
    }
    void controlRowWidths()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, started);
        QFETCH(bool, listenLabel);
        QFETCH(bool, modeLabel);
        show();
        _window->setWidth(windowWidth);
        QTRY_COMPARE(item("practiceControlRow")->width(), double(windowWidth - 40));
        if (started)
            click("practiceStartButton");
        // Start must be gone exactly when the row asks for a started practice, so one comparison
        // covers both cases.
        QTRY_COMPARE(find("practiceStartButton") == nullptr, started);

        QQuickItem *mode = item("practiceModeCycleButton");
        QTRY_COMPARE(mode->property("text").toString(), modeLabel ? QStringLiteral("All") : QString());
        // Sizes follow the labels on the next layout pass.
        QTRY_COMPARE(mode->height(), 55.0);
        // A button without its label becomes a square of 55 by 55 and is known by its icon alone.
        if (!modeLabel) {
            QTRY_COMPARE(mode->width(), 55.0);
            QCOMPARE(mode->property("iconName").toString(), QStringLiteral("settings"));
        }
        if (started) {
            QQuickItem *listen = item("practiceListenButton");
            QCOMPARE(listen->property("text").toString(), listenLabel ? QStringLiteral("Listen") : QString());
            QTRY_COMPARE(listen->height(), 55.0);
            if (!listenLabel)
                QTRY_COMPARE(listen->width(), 55.0);
        }
        QCOMPARE(item(started ? "practiceNextButton" : "practiceStartButton")->height(), 55.0);
    }

    void theAnswerGrid_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("rows");
        // The two widths lie on either side of the 560 named in the second row. The same options
        // take two lines in the narrow window and one in the wide one.
        QTest::newRow("two-columns") << 420 << 2;
        QTest::newRow("four-columns-from-560") << 600 << 1;
    }
    void theAnswerGrid()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, rows);
        show();
        _window->setWidth(windowWidth);
        QTRY_COMPARE(item("practiceAnswerGrid")->width(), double(windowWidth - 40));
        // Counts the lines by the distinct top edges of the buttons. Tops of 200, 200, 310 and 310
        // leave two values in the set, and rounding keeps fractions of a pixel from making extra
        // ones.
        const auto rowsShown = [&] {
            QSet<int> tops;
            for (const QString &option : state()->question().options)
                tops.insert(qRound(item(answerButton(option))->mapToScene(QPointF()).y()));
            return tops.size();
        };
        for (const QString &option : state()->question().options) {
            QQuickItem *button = item(answerButton(option));
            // Width to height must be 1.8 to one decimal. Multiplied by ten and rounded it is a
            // whole number: 180 by 100 gives 18.
            QTRY_COMPARE(qRound(button->width() / button->height() * 10), 18);
        }
        // The cells are placed on the next layout pass.
        QTRY_COMPARE(rowsShown(), rows);
    }

    void theModeButtonCycles()
    {
        show();
        // Started first, so that the return of the Start button in the loop shows that a change of
        // mode ends the running practice.
        click("practiceStartButton");
        QTRY_VERIFY(find("practiceNextButton"));
        const QStringList labels{"Letters", "Numbers", "All"};
        for (const QString &label : labels) {
            click("practiceModeCycleButton");
            QTRY_COMPARE(textOf("practiceModeCycleButton"), label);
            QVERIFY(find("practiceStartButton"));
        }
        // The preferences began empty, so the value found here was written by the clicks, even
        // though the mode is back where it began.
        QTRY_COMPARE(_h->preferences->values.value("practice.selectedMode").toString(), QStringLiteral("all"));
    }

    void resetAsksFirst()
    {
        show({{"practice.progress.all.correct", qint64(3)}, {"practice.selectedMode", "all"}});
        QTRY_VERIFY(item("practiceResetProgressButton")->isEnabled());
        click("practiceResetProgressButton");
        QTRY_VERIFY(find("practiceResetDialogText"));
        QCOMPARE(textOf("practiceResetDialogText"),
                 QStringLiteral("This clears your listening practice stats in the “All” mode. Other modes and tap practice keep theirs."));
        // Cancelling must leave the three stored answers as they were; only the second round, with
        // the confirm button, clears them.
        click("practiceResetCancelButton");
        QTRY_VERIFY(!find("practiceResetDialogText"));
        QCOMPARE(state()->progress().correctCount, 3);

        click("practiceResetProgressButton");
        click("practiceResetConfirmButton");
        QTRY_COMPARE(state()->progress().correctCount, 0);
        // The key is removed, not set to 0. With nothing left to clear, the reset button is
        // disabled again.
        QTRY_VERIFY(!_h->preferences->values.contains("practice.progress.all.correct"));
        QVERIFY(!item("practiceResetProgressButton")->isEnabled());
    }

    void theReviewChipPractisesTheWeakSymbols()
    {
        // Q is the only symbol with a mistake, so the review has just one question it can ask, and
        // the answer can be compared with a fixed letter.
        show({{"practice.progress.all.symbolStats", R"({"Q":{"correct":1,"wrong":2}})"}});
        QTRY_VERIFY(find("practiceWeakSymbolsPanel"));
        QCOMPARE(find("practiceWeakSymbol-Q")->height(), 74.0);
        click("reviewWeakSymbolsChip");
        QTRY_VERIFY(state()->isReviewMode());
        QCOMPARE(state()->question().answer, QStringLiteral("Q"));
        QVERIFY(item("reviewWeakSymbolsChip")->property("selected").toBool());
        // The chip starts the practice by itself: Next is there although Start was not clicked.
        QVERIFY(find("practiceNextButton"));
        _h->outputs.time.flush();
        // After the list has scrolled to its top.
        QTRY_COMPARE(audioCalls("play"), 1);

        // The chip is a switch. Its second click leaves the review and also ends the practice, so
        // Start is back.
        click("reviewWeakSymbolsChip");
        QTRY_VERIFY(!state()->isReviewMode());
        QVERIFY(find("practiceStartButton"));
    }

    // Tab to the item named, at most a screenful of stops.
    QQuickItem *tabTo(const QString &name)
    {
        // The focus is looked at before Tab is pressed, so an item that already has it is returned
        // without a key. Null tells the caller that the item was not reached.
        for (int i = 0; i < 12; ++i) {
            QQuickItem *current = _window->activeFocusItem();
            if (current && current->objectName() == name)
                return current;
            QTest::keyClick(_window, Qt::Key_Tab);
        }
        return nullptr;
    }

    // Three questions with the keyboard alone: Start, the right card, Next; the focus follows
    // the question and never drops back to the top of the window.
    void threeQuestionsFromTheKeyboard()
    {
        show();
        QVERIFY(tabTo("practiceStartButton"));
        QTest::keyClick(_window, Qt::Key_Return);
        for (int question = 0; question < 3; ++question) {
            // The next line reads the name of the focused item, so there has to be one first.
            QTRY_VERIFY(_window->activeFocusItem());
            QTRY_VERIFY2(_window->activeFocusItem()->objectName().startsWith(u"practiceAnswerButton-"),
                         qPrintable(_window->activeFocusItem()->objectName()));
            const QString asked = state()->question().answer;
            QVERIFY(tabTo(answerButton(asked)));
            // Space on one card, Enter on the next.
            QTest::keyClick(_window, question % 2 ? Qt::Key_Return : Qt::Key_Space);
            QTRY_VERIFY(state()->isAnswered());
            QCOMPARE(state()->selectedAnswer(), asked);
            // Answered cards are disabled and cannot keep the focus. It has to move to Next
            // without a Tab, or the Return below would go nowhere.
            QTRY_COMPARE(_window->activeFocusItem(), item("practiceNextButton"));
            QTest::keyClick(_window, Qt::Key_Return);
            QTRY_VERIFY(!state()->isAnswered());
        }
        // Three right answers in the store show that each key press counted once.
        QTRY_COMPARE(_h->preferences->values.value(QStringLiteral("practice.progress.all.correct")).toInt(), 3);
    }

    void aFailedLoadIsShownAndAnswersStillCount()
    {
        // Built by hand, as failLoad must be set between creating the harness and loading the
        // screen. The clock is left alone, since the texts checked here hold no date.
        _h = std::make_unique<testing::ViewHarness<>>(QVariantMap{});
        _h->preferences->failLoad = true;
        _h->show(imports, screenQml);
        _window = _h->window();
        QTRY_COMPARE(_window->property("lastMessage").toString(), QStringLiteral("Could not load listening progress"));
        click(answerButton(state()->question().answer));
        QTRY_COMPARE(textOf("dailyGoalText"), QStringLiteral("Daily goal: 1/20 answers"));
    }
};

QTEST_MAIN(TestPracticeScreenView)
#include "tst_practice_screen_view.moc"
