import QtQuick
import QtQuick.Controls
import Zavrin.Home

// Passes a destination's scrolling on to the home page's collapsing app bar. A screen puts
// one beside its main Flickable: ScrollReporter { flickable: list; scaffold: <the scaffold> }.
QtObject {
    id: reporter

    property Flickable flickable
    property var scaffold
    // 0 for the screen's main scrollable; nested ones are ignored by the app bar
    property int depth: 0

    property real _lastY: 0

    // The user moves the content by dragging, a fling, the wheel or touchpad (which Flickable
    // runs as movement), or the scroll bar; anything else (the app bar's own compensation)
    // is not theirs.
    readonly property bool userScrolling: flickable !== null
                                          && (flickable.dragging || flickable.moving
                                              || (flickable.ScrollBar.vertical !== null && flickable.ScrollBar.vertical.pressed))

    function _report(kind, delta) {
        if (!reporter.scaffold || !reporter.flickable)
            return;
        reporter.scaffold.reportScroll(reporter.flickable, kind, delta, reporter.depth, reporter.userScrolling);
    }

    // A wheel or touchpad pull at the top moves nothing: report it as an overscroll.
    property WheelWatcher _wheel: WheelWatcher {
        target: reporter.flickable
        onWheel: deltaY => {
            const f = reporter.flickable;
            if (deltaY > 0 && f && f.contentY - f.originY <= 0 && reporter.scaffold)
                reporter.scaffold.reportScroll(f, 2, -deltaY, reporter.depth, true);
        }
    }

    onFlickableChanged: _lastY = flickable ? flickable.contentY : 0

    property Connections _connections: Connections {
        target: reporter.flickable
        function onMovementStarted() {
            reporter._lastY = reporter.flickable.contentY;
            reporter._report(0, 0);
        }
        function onContentYChanged() {
            const delta = reporter.flickable.contentY - reporter._lastY;
            reporter._lastY = reporter.flickable.contentY;
            reporter._report(1, delta);
        }
        function onMovementEnded() {
            reporter._report(3, 0);
        }
    }
}
