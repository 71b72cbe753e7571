// The daily streak panel and the monthly history sheet as the user sees them, offscreen, under
// the tap practice's prefix (the listening screen's elements carry no prefix and some no name).
#include "features/practice/practice_streak_summary.h"

#include "fake_time_source.h"
#include "view_harness.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QTest>

// Links the static plugin into the test, so that the QML import of the practice module can be
// resolved.
Q_IMPORT_QML_PLUGIN(Zavrin_PracticePlugin)

using namespace zavrin;

namespace {

// Joins panel and sheet as a screen would: the panel's history request opens the sheet with the
// same summary. The theme colours are repeated as window properties so that the C++ side can read
// the expected colour and need not hard-code it. The prefix "typing" begins the object names by
// which the tests find the elements.
const QByteArray screenQml = R"(
    required property QtObject summary
    property int resets: 0
    readonly property color success: AppTheme.success
    readonly property color primary: AppTheme.primary

    PracticeDailyStreakPanel {
        x: 20
        y: 20
        width: window.width - 40
        texts: window.texts
        summary: window.summary
        keyPrefix: "typing"
        resetEnabled: true
        onResetRequested: window.resets++
        onHistoryRequested: sheet.show(window.summary)
    }

    PracticeMonthlyHistorySheet {
        id: sheet
        texts: window.texts
        keyPrefix: "typing"
    }
)";

QDateTime localTime(int year, int month, int day, int hour = 12)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

// Adds the right answers first and then the wrong ones, all at the same moment. It takes and
// returns a value, so calls can be chained to fill several days.
PracticeDailyProgress withAnswers(PracticeDailyProgress daily, const QDateTime &when, int right, int wrong)
{
    for (int i = 0; i < right; ++i)
        daily = daily.recordPractice(when, true);
    for (int i = 0; i < wrong; ++i)
        daily = daily.recordPractice(when, false);
    return daily;
}

} // namespace

// Each test hands its data and its "now" to show, then reads the screen by object name. The clock
// is a fake, so "today" is whatever the test says and the results do not depend on the day of the
// run.
class TestPracticeHistoryView : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ViewHarness<>> _h;
    testing::FakeTimeSource _time;
    // The QML holds a plain pointer to this object, so it has to live until the harness and its
    // window are gone.
    std::unique_ptr<PracticeStreakSummary> _summary;
    QQuickWindow *_window = nullptr;

    QQuickItem *find(const QString &name) const { return _h->find(name); }
    QQuickItem *item(const QString &name) const { return _h->item(name); }
    QString textOf(const QString &name) const { return _h->textOf(name); }

    // Waits for the element to exist and then for its lower edge to be inside the window, since a
    // click aimed during the opening movement could miss.
    void click(const QString &name)
    {
        QTRY_VERIFY2(find(name), qPrintable(name));
        QQuickItem *target = item(name);
        // Let an opening sheet finish moving before aiming at its content.
        QTRY_VERIFY(target->mapToScene(QPointF(0, target->height())).y() <= _window->height());
        _h->click(target);
    }

    // The texts a calendar cell shows, in order: day, answers, accuracy.
    QStringList cellTexts(int index) const
    {
        QStringList texts;
        QList<QQuickItem *> pending{item(QStringLiteral("typingMonthlyHistoryDay-%1").arg(index))};
        while (!pending.isEmpty()) {
            // Taking from the front and putting the children back in front walks the tree depth
            // first, so texts come in the order of the items. Appending the children would go
            // level by level and could mix the order.
            QQuickItem *next = pending.takeFirst();
            if (!next)
                continue;
            // Asks by class name, as the class itself is in a private Qt header.
            if (next->inherits("QQuickText"))
                texts.append(next->property("text").toString());
            pending = next->childItems() + pending;
        }
        return texts;
    }

    // The sheet is looked up as a QObject, not as an item. A sheet that is not found counts as
    // closed, so the result can be polled.
    bool sheetOpen() const
    {
        QObject *sheet = _window->findChild<QObject *>(QStringLiteral("typingMonthlyHistorySheet"));
        return sheet && sheet->property("visible").toBool();
    }

    // Looks at the direct children of the bar only and gives null if none of them is the fill.
    QQuickItem *fillOf(QQuickItem *bar) const
    {
        for (QQuickItem *child : bar->childItems()) {
            if (child->objectName() == u"progressFill")
                return child;
        }
        return nullptr;
    }

    // The order matters: the clock is set before the summary is worked out, and the summary is
    // filled before the QML binds to it. The window is fetched last, once show has loaded the
    // screen.
    void show(const PracticeProgress &progress, const PracticeDailyProgress &daily, const QDateTime &now)
    {
        _time.setDateTime(now);
        _summary->update(progress, daily);
        _h->show("import Zavrin.Practice\nimport Zavrin.Ui", screenQml, 860,
                 {{QStringLiteral("summary"), QVariant::fromValue<QObject *>(_summary.get())}});
        _window = _h->window();
    }

private slots:
    void init()
    {
        _h = std::make_unique<testing::ViewHarness<>>();
        _summary = std::make_unique<PracticeStreakSummary>();
        // Clock and texts are in place before show calls update for the first time.
        _summary->setTimeSource(_time);
        _summary->setTexts(_h->texts.get());
    }

    void cleanup()
    {
        _window = nullptr;
        // The window goes before the summary, because its bindings read the summary.
        _h.reset();
        _summary.reset();
    }

    void noPracticeYet()
    {
        // Empty progress must give plain zeros: with no answers the share of right ones is shown
        // as 0%, not as the result of 0 / 0.
        show({}, {}, localTime(2026, 3, 7));
        QCOMPARE(textOf("typingDailyStreakStat"), QStringLiteral("0"));
        QCOMPARE(textOf("typingCorrectStat"), QStringLiteral("0"));
        QCOMPARE(textOf("typingWrongStat"), QStringLiteral("0"));
        QCOMPARE(textOf("typingCorrectRunStat"), QStringLiteral("0"));
        QCOMPARE(textOf("typingTodaySummaryText"), QStringLiteral("Today: 0 answers • 0% correct"));
        QCOMPARE(textOf("typingLastPracticeText"), QStringLiteral("Last practice: No practice yet"));
        QCOMPARE(textOf("typingDailyGoalText"), QStringLiteral("Daily goal: 0/20 answers"));
        QCOMPARE(textOf("typingDailyGoalPercent"), QStringLiteral("0%"));
        QVERIFY(find("typingDailyStreakPanel"));
        QVERIFY(find("typingResetProgressButton"));
    }

    void todayAgainstTheGoal_data()
    {
        QTest::addColumn<int>("answers");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<bool>("goalMet");
        // One answer short of the goal: 19 / 20 is 95% and the bar keeps the primary colour; at 20
        // it turns to the success colour.
        QTest::newRow("nineteen") << 19 << "95%" << false;
        QTest::newRow("twenty") << 20 << "100%" << true;
    }
    void todayAgainstTheGoal()
    {
        QFETCH(int, answers);
        QFETCH(QString, percent);
        QFETCH(bool, goalMet);
        // Answered at 9:00 and looked at from 21:00, so the day has to match and not the moment.
        const PracticeDailyProgress daily = withAnswers({}, localTime(2026, 3, 7, 9), answers, 0);
        PracticeProgress progress;
        // Progress and daily progress are separate values that do not feed each other, so the same
        // answers are recorded in both.
        for (int i = 0; i < answers; ++i)
            progress = progress.recordAnswer(true, QStringLiteral("E"));
        show(progress, daily, localTime(2026, 3, 7, 21));
        QCOMPARE(textOf("typingDailyGoalPercent"), percent);
        QCOMPARE(textOf("typingDailyGoalText"), QStringLiteral("Daily goal: %1/20 answers").arg(answers));
        QCOMPARE(textOf("typingCorrectRunStat"), QString::number(answers));
        // The streak counts days, so 19 or 20 answers on one day still make 1.
        QCOMPARE(textOf("typingDailyStreakStat"), QStringLiteral("1"));
        QCOMPARE(textOf("typingLastPracticeText"), QStringLiteral("Last practice: Mar 7, 2026"));
        QQuickItem *bar = item("typingDailyGoalBar");
        QCOMPARE(bar->height(), 7.0);
        // The width is a floating-point number and comes first, so nothing is cut off: 19 answers
        // fill 0.95 of the bar.
        QCOMPARE(fillOf(bar)->width(), bar->width() * answers / 20);
        const QColor expected = _window->property(goalMet ? "success" : "primary").value<QColor>();
        QCOMPARE(bar->property("color").value<QColor>(), expected);

        // The same day in the calendar.
        click("typingMonthlyHistoryButton");
        QTRY_VERIFY(sheetOpen());
        // The sheet opens with today selected, so its goal text must show the same count as the
        // panel.
        QTRY_COMPARE(textOf("typingMonthlyHistoryGoalText"), QStringLiteral("Goal %1/20").arg(answers));
        QQuickItem *dayBar = item("typingMonthlyHistoryGoalBar");
        QCOMPARE(dayBar->height(), 8.0);
        QCOMPARE(dayBar->property("color").value<QColor>(), expected);
    }

    void aMonthWithTodayInIt()
    {
        // 3 March gets 15 right and 4 wrong, 19 answers; 7 March gets 2. The goal texts below
        // count wrong answers too.
        PracticeDailyProgress daily = withAnswers({}, localTime(2026, 3, 3), 15, 4);
        daily = withAnswers(daily, localTime(2026, 3, 7), 2, 0);
        show({}, daily, localTime(2026, 3, 7));
        click("typingMonthlyHistoryButton");
        QTRY_COMPARE(textOf("typingMonthlyHistoryTitle"), QStringLiteral("March 2026"));
        QCOMPARE(textOf("typingMonthlyHistorySelectedDate"), QStringLiteral("Mar 7, 2026"));
        QCOMPARE(textOf("typingMonthlyHistoryGoalText"), QStringLiteral("Goal 2/20"));
        // 23 February to 5 April; 7 March is the thirteenth cell.
        QVERIFY(find("typingMonthlyHistoryDay-41"));
        QVERIFY(!find("typingMonthlyHistoryDay-42"));
        QQuickItem *today = item("typingMonthlyHistoryDay-12");
        QVERIFY(today->property("selected").toBool());
        // Two answers of twenty are enough for this look; it does not wait for the goal.
        QCOMPARE(today->property("look").toString(), QStringLiteral("practised"));
        // Cells are 0.82 times as wide as high.
        QCOMPARE(qRound(today->width() / today->height() * 100), 82);

        // Six February cells come first, so day d of March has index d + 5.
        click("typingMonthlyHistoryDay-8"); // 3 March
        QTRY_COMPARE(textOf("typingMonthlyHistorySelectedDate"), QStringLiteral("Mar 3, 2026"));
        QCOMPARE(textOf("typingMonthlyHistoryGoalText"), QStringLiteral("Goal 19/20"));
        QVERIFY(item("typingMonthlyHistoryDay-8")->property("selected").toBool());
        QVERIFY(!item("typingMonthlyHistoryDay-12")->property("selected").toBool());

        // A grey day of February does nothing.
        click("typingMonthlyHistoryDay-0");
        QCOMPARE(textOf("typingMonthlyHistorySelectedDate"), QStringLiteral("Mar 3, 2026"));

        click("typingMonthlyHistoryPrevButton");
        QTRY_COMPARE(textOf("typingMonthlyHistoryTitle"), QStringLiteral("February 2026"));
        // Today is not in February, so the selection falls on the 1st.
        QCOMPARE(textOf("typingMonthlyHistorySelectedDate"), QStringLiteral("Feb 1, 2026"));
    }

    // Days to come show no answers and cannot be chosen; the calendar stops at this month.
    void daysToComeAreBlank()
    {
        show({}, withAnswers({}, localTime(2026, 3, 3), 3, 1), localTime(2026, 3, 7));
        click("typingMonthlyHistoryButton");
        QTRY_COMPARE(textOf("typingMonthlyHistoryTitle"), QStringLiteral("March 2026"));
        // 23 February to 5 April; 7 March, today, is the thirteenth cell.
        QCOMPARE(cellTexts(0), (QStringList{"23", "0", "0%"}));
        // Three right of four answers make 75%.
        QCOMPARE(cellTexts(8), (QStringList{"3", "4", "75%"}));
        QCOMPARE(cellTexts(12), (QStringList{"7", "0", "0%"}));
        // Tomorrow: the day number stays, while answers and accuracy are empty texts and not
        // zeros.
        QCOMPARE(cellTexts(13), (QStringList{"8", "", ""}));
        // 6 + 31 = 37, so this is 1 April, in the filling after the month.
        QCOMPARE(cellTexts(37), (QStringList{"1", "", ""}));
        click("typingMonthlyHistoryDay-13");
        QCOMPARE(textOf("typingMonthlyHistorySelectedDate"), QStringLiteral("Mar 7, 2026"));

        // The pointer is kept through the month changes below, so the same button has to switch
        // between enabled and disabled.
        QQuickItem *next = item("typingMonthlyHistoryNextButton");
        QVERIFY(!next->isEnabled());
        click("typingMonthlyHistoryPrevButton");
        QTRY_COMPARE(textOf("typingMonthlyHistoryTitle"), QStringLiteral("February 2026"));
        QVERIFY(next->isEnabled());
        click("typingMonthlyHistoryNextButton");
        QTRY_COMPARE(textOf("typingMonthlyHistoryTitle"), QStringLiteral("March 2026"));
        QVERIFY(!next->isEnabled());
        // A click on the disabled button must leave the month as it is.
        click("typingMonthlyHistoryNextButton");
        QCOMPARE(textOf("typingMonthlyHistoryTitle"), QStringLiteral("March 2026"));
    }

    void aFebruary()
    {
        show({}, {}, localTime(2021, 2, 14));
        click("typingMonthlyHistoryButton");
        QTRY_COMPARE(textOf("typingMonthlyHistoryTitle"), QStringLiteral("February 2021"));
        // February 2021 fills exactly four weeks from a Monday, so the cells end at index 27 and
        // each day has the index day - 1.
        QVERIFY(find("typingMonthlyHistoryDay-27"));
        QVERIFY(!find("typingMonthlyHistoryDay-28"));
        // A past day of the month without answers has a look of its own, "empty".
        QCOMPARE(item("typingMonthlyHistoryDay-0")->property("look").toString(), QStringLiteral("empty"));
        // The 14th, today, is selected although nothing was practised on it.
        QCOMPARE(item("typingMonthlyHistoryDay-13")->property("selected").toBool(), true);
    }

    void theSheetOpensOnTodayAgain()
    {
        show({}, {}, localTime(2026, 3, 7));
        click("typingMonthlyHistoryButton");
        click("typingMonthlyHistoryPrevButton");
        QTRY_COMPARE(textOf("typingMonthlyHistoryTitle"), QStringLiteral("February 2026"));
        QTest::keyClick(_window, Qt::Key_Escape);
        // The sheet has to be closed before the next click, so that the button really opens it
        // again.
        QTRY_VERIFY(!sheetOpen());
        click("typingMonthlyHistoryButton");
        // Opening passes the summary to the sheet anew, which must drop the month left behind and
        // the selected day with it.
        QTRY_COMPARE(textOf("typingMonthlyHistoryTitle"), QStringLiteral("March 2026"));
        QCOMPARE(textOf("typingMonthlyHistorySelectedDate"), QStringLiteral("Mar 7, 2026"));
    }
};

QTEST_MAIN(TestPracticeHistoryView)
#include "tst_practice_history_view.moc"
