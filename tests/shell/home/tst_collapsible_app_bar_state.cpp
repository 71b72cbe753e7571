/*
 * Feeds hand-built scroll notifications to a CollapsibleAppBarState and reads back whether the bar
 * is collapsed and how much distance it has counted. Time comes from a fake clock that the tests
 * move by hand, so the cool-down can be checked to the millisecond without waiting. Tests of
 * expanding first bring a fresh state to collapsed through collapse(), then advance the clock
 * before scrolling up. Functions ending in _data supply rows, and Qt Test runs the function of the
 * same name once per row.
 */
#include "shell/home/collapsible_app_bar_state.h"

#include "fake_time_source.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace zavrin;
using Kind = ScrollNotification::Kind;

namespace {

constexpr double contentEnd = 1000; // maximum scroll extent of the test content

// A positive delta scrolls down. The default position of 400 lies well away from both ends, 0 and
// contentEnd, so the edge rules stay out of tests that are about distance.
ScrollNotification update(double delta, double pixels = 400, bool drag = true)
{
    return {Kind::update, 0, true, pixels, 0, contentEnd, delta, drag};
}

ScrollNotification start(double pixels = 400)
{
    return {Kind::start, 0, true, pixels, 0, contentEnd, 0, true};
}

} // namespace

class TestCollapsibleAppBarState : public QObject {
    Q_OBJECT

private:
    // Collapses a fresh state by scrolling down the collapse distance.
    void collapse(CollapsibleAppBarState &state)
    {
        // One update of the full distance is enough. The clock does not move here, so the caller
        // begins right at the start of the cool-down.
        state.handleBodyScroll(update(CollapsibleAppBarState::collapseDistance));
        QVERIFY(state.collapsed());
    }

private slots:
    void collapsesAfterTwentyEightPixelsDown()
    {
        testing::FakeTimeSource time;
        CollapsibleAppBarState state(time);
        QSignalSpy compensation(&state, &CollapsibleAppBarState::compensationRequested);
        state.handleBodyScroll(update(20));
        QVERIFY(!state.collapsed());
        // 20 + 8 reaches exactly 28, so the limit itself already collapses the bar.
        state.handleBodyScroll(update(8));
        QVERIFY(state.collapsed());
        QCOMPARE(compensation.size(), 1);
        QCOMPARE(state.downAccumulator(), 0.0);
    }

    void newDragResetsTheDistance()
    {
        testing::FakeTimeSource time;
        CollapsibleAppBarState state(time);
        state.handleBodyScroll(update(27));
        state.handleBodyScroll(start());
        // Without the reset by the start notification, the two runs would add up to 54 and
        // collapse the bar.
        state.handleBodyScroll(update(27));
        QVERIFY(!state.collapsed());
    }

    void contentThatCannotScroll_data()
    {
        QTest::addColumn<bool>("collapsedFirst");
        QTest::newRow("stays-shown") << false;
        QTest::newRow("shows-again") << true;
    }
    void contentThatCannotScroll()
    {
        QFETCH(bool, collapsedFirst);
        testing::FakeTimeSource time;
        CollapsibleAppBarState state(time);
        if (collapsedFirst)
            collapse(state);
        // Both extents are 0, so there is nothing to scroll. The delta of 40 would otherwise be
        // enough to collapse the bar.
        state.handleBodyScroll({Kind::update, 0, true, 0, 0, 0, 40, true});
        QVERIFY(!state.collapsed());
        QCOMPARE(state.downAccumulator(), 0.0);
    }

    void upwardScrollWithinCoolDownDoesNotExpand()
    {
        testing::FakeTimeSource time;
        CollapsibleAppBarState state(time);
        collapse(state);
        time.advance(Microseconds(179'000));
        // At 179 ms the 100 pixels are dropped, not saved up: the accumulator stays at 0. One
        // millisecond later, at 180 ms, scrolling counts again, and 84 pixels are enough by
        // themselves.
        state.handleBodyScroll(update(-100));
        QVERIFY(state.collapsed());
        QCOMPARE(state.upAccumulator(), 0.0);
        time.advance(Microseconds(1'000));
        state.handleBodyScroll(update(-84));
        QVERIFY(!state.collapsed());
    }

    void expandsAfterEightyFourPixelsUp()
    {
        testing::FakeTimeSource time;
        CollapsibleAppBarState state(time);
        collapse(state);
        time.advance(Microseconds(500'000));
        state.handleBodyScroll(update(-50));
        QVERIFY(state.collapsed());
        // The upward distance is kept as a positive number, and 50 + 34 gives the 84 that expands
        // the bar.
        QCOMPARE(state.upAccumulator(), 50.0);
        state.handleBodyScroll(update(-34));
        QVERIFY(!state.collapsed());
    }

    void upwardScrollThatDoesNotExpand_data()
    {
        QTest::addColumn<double>("pixels");
        QTest::addColumn<bool>("drag");
        // One pixel short of the end, an upward move counts as the content springing back, not as
        // the user scrolling up, even with the drag flag set.
        QTest::newRow("bounce-at-the-bottom") << contentEnd - 1 << true;
        QTest::newRow("fling-without-drag") << 400.0 << false;
    }
    void upwardScrollThatDoesNotExpand()
    {
        QFETCH(double, pixels);
        QFETCH(bool, drag);
        testing::FakeTimeSource time;
        CollapsibleAppBarState state(time);
        collapse(state);
        time.advance(Microseconds(500'000));
        state.handleBodyScroll(update(-200, pixels, drag));
        QVERIFY(state.collapsed());
        QCOMPARE(state.upAccumulator(), 0.0);
    }

    void ignoredNotifications_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("nested") << 1 << true;
        QTest::newRow("horizontal") << 0 << false;
    }
    void ignoredNotifications()
    {
        QFETCH(int, depth);
        QFETCH(bool, vertical);
        testing::FakeTimeSource time;
        CollapsibleAppBarState state(time);
        // A delta of 100 is far past the collapse distance, so only the depth or the axis can keep
        // the bar shown.
        state.handleBodyScroll({Kind::update, depth, vertical, 400, 0, contentEnd, 100, true});
        QVERIFY(!state.collapsed());
        QCOMPARE(state.downAccumulator(), 0.0);
    }

    void topEdge_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("drag");
        QTest::addColumn<bool>("compensating");
        QTest::addColumn<bool>("expectCollapsed");
        QTest::newRow("pull-by-drag") << int(Kind::update) << true << false << false;
        QTest::newRow("overscroll-by-drag") << int(Kind::overscroll) << true << false << false;
        QTest::newRow("without-drag") << int(Kind::update) << false << false << true;
        QTest::newRow("while-compensating") << int(Kind::update) << true << true << true;
    }
    void topEdge()
    {
        QFETCH(int, kind);
        QFETCH(bool, drag);
        QFETCH(bool, compensating);
        QFETCH(bool, expectCollapsed);
        testing::FakeTimeSource time;
        CollapsibleAppBarState state(time);
        collapse(state);
        state.setCompensating(compensating);
        // Five pixels up is far less than 84 and the clock has not moved since the collapse, so a
        // bar that shows here does so by the top-edge rule, which waits for neither distance nor
        // cool-down.
        state.handleBodyScroll({static_cast<Kind>(kind), 0, true, 0, 0, contentEnd, -5, drag});
        QCOMPARE(state.collapsed(), expectCollapsed);
    }

    void switchingDestinationShowsTheBar()
    {
        testing::FakeTimeSource time;
        CollapsibleAppBarState state(time);
        collapse(state);
        state.setRevealToken(1);
        QVERIFY(!state.collapsed());
    }

    void compensationTarget_data()
    {
        QTest::addColumn<double>("pixels");
        QTest::addColumn<double>("target");
        // The bar's share is 56 pixels: 300 - 56 = 244. From 30 the result would be -26, so it
        // stops at 0. From 0.4 the remaining move is too small to make, which is reported as NaN.
        QTest::newRow("moves-up-by-the-bar") << 300.0 << 244.0;
        QTest::newRow("not-above-the-top") << 30.0 << 0.0;
        QTest::newRow("close-enough") << 0.4 << qQNaN();
    }
    void compensationTarget()
    {
        QFETCH(double, pixels);
        QFETCH(double, target);
        CollapsibleAppBarState state;
        const double actual = state.compensationTarget(pixels, 0);
        if (std::isnan(target))
            QVERIFY(std::isnan(actual));
        else
            QCOMPARE(actual, target);
    }
};

QTEST_GUILESS_MAIN(TestCollapsibleAppBarState)
#include "tst_collapsible_app_bar_state.moc"
