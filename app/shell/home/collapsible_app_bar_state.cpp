/*
 * Decides from scroll notifications whether the app bar is collapsed. A notification passes a
 * fixed series of checks in handleBodyScroll: nested or horizontal scrolling, content that cannot
 * scroll, the top edge, start or end, and last an actual movement. Downward movement counts
 * towards a collapse while the bar shows, and upward drags count towards its return while it is
 * hidden. The collapsed flag changes in _setCollapsed alone, so its signal fires on real changes
 * only.
 */
#include "shell/home/collapsible_app_bar_state.h"

#include <cmath>
#include <limits>

namespace zavrin {

CollapsibleAppBarState::CollapsibleAppBarState(QObject *parent)
    : CollapsibleAppBarState(TimeSource::system(), parent)
{
}

CollapsibleAppBarState::CollapsibleAppBarState(TimeSource &time, QObject *parent)
    : QObject(parent)
    , _time(time)
{
}

void CollapsibleAppBarState::setCompensating(bool value)
{
    if (value == _compensating)
        return;
    _compensating = value;
    emit compensatingChanged();
}

void CollapsibleAppBarState::setRevealToken(int token)
{
    if (token == _revealToken)
        return;
    _revealToken = token;
    emit revealTokenChanged();
    // Also clears the accumulators when the bar already shows, so scrolling done before the new
    // token does not count towards a collapse.
    _showAppBar();
}

void CollapsibleAppBarState::handleScroll(int kind, double pixels, double minScrollExtent, double maxScrollExtent,
                                          double delta, bool fromDrag, int depth, bool vertical)
{
    if (kind < 0 || kind > 3)
        return;
    handleBodyScroll({static_cast<ScrollNotification::Kind>(kind), depth, vertical, pixels, minScrollExtent,
                      maxScrollExtent, delta, fromDrag});
}

void CollapsibleAppBarState::handleBodyScroll(const ScrollNotification &n)
{
    using Kind = ScrollNotification::Kind;
    if (n.depth != 0 || !n.vertical)
        return;
    if (n.maxScrollExtent <= 0) {
        if (_collapsed)
            _showAppBar();
        _resetScrollAccumulator();
        return;
    }
    // Comes before the checks on kind because a pull at the top may arrive as an overscroll, which
    // the update check below would drop.
    if (n.pixels <= 0) {
        _handleTopEdgeScroll(n);
        return;
    }
    if (n.kind == Kind::start || n.kind == Kind::end) {
        _resetScrollAccumulator();
        return;
    }
    if (n.kind != Kind::update || n.delta == 0)
        return;

    if (n.delta > 0) {
        if (_collapsed) {
            _downAccumulator = 0;
            return;
        }
        _upAccumulator = 0;
        _downAccumulator += n.delta;
        // Updates of 10, 10 and 8 add up to 28 and collapse the bar on the third.
        // compensationRequested follows the collapse, so its listeners already read collapsed as
        // true.
        if (_downAccumulator >= collapseDistance) {
            _resetScrollAccumulator();
            _collapse();
            emit compensationRequested();
        }
        return;
    }

    if (!_collapsed) {
        _upAccumulator = 0;
        return;
    }
    _downAccumulator = 0;
    // A bounce at the end and the first moments after a collapse (the compensation jump and
    // the finger's own jitter) must not bring the bar straight back.
    const bool awayFromEnd = n.pixels < n.maxScrollExtent - bottomTolerance;
    const bool coolDownPassed = !_collapsedAt || _time.now() - *_collapsedAt >= collapseCoolDown;
    if (!(n.fromDrag && awayFromEnd && coolDownPassed)) {
        _upAccumulator = 0;
        return;
    }
    // The delta is negative here, so it is negated: three drags of -28 reach 84 and show the bar.
    _upAccumulator += -n.delta;
    if (_upAccumulator >= expandDistance)
        _showAppBar();
}

double CollapsibleAppBarState::compensationTarget(double pixels, double minScrollExtent) const
{
    // From 100 pixels with a minimum of 0 the target is 44; from 30 it stops at 0 instead of -26.
    const double target = std::max(minScrollExtent, pixels - scrollCompensation);
    if (std::abs(pixels - target) <= compensationThreshold)
        return std::numeric_limits<double>::quiet_NaN();
    return target;
}

void CollapsibleAppBarState::_handleTopEdgeScroll(const ScrollNotification &n)
{
    using Kind = ScrollNotification::Kind;
    // One pull is enough here, with no distance to build up and no cool-down to wait for.
    if (_collapsed && !_compensating && n.fromDrag) {
        const bool pull = (n.kind == Kind::update || n.kind == Kind::overscroll) && n.delta < 0;
        if (pull)
            _setCollapsed(false);
    }
    _resetScrollAccumulator();
}

void CollapsibleAppBarState::_showAppBar()
{
    _setCollapsed(false);
    _resetScrollAccumulator();
}

void CollapsibleAppBarState::_collapse()
{
    _collapsedAt = _time.now();
    _setCollapsed(true);
}

void CollapsibleAppBarState::_resetScrollAccumulator()
{
    _downAccumulator = 0;
    _upAccumulator = 0;
}

void CollapsibleAppBarState::_setCollapsed(bool value)
{
    if (value == _collapsed)
        return;
    _collapsed = value;
    emit collapsedChanged();
}

} // namespace zavrin
