import QtQuick

// Passes a destination's scrolling on to the home page's collapsing app bar. A screen puts
// one beside its main Flickable: ScrollReporter { flickable: list; scaffold: <the scaffold> }.
QtObject {
    id: reporter

    property Flickable flickable
    property var scaffold
    // 0 for the screen's main scrollable; nested ones are ignored by the app bar
    property int depth: 0

    property real _lastY: 0

    function _report(kind, delta) {
        if (!reporter.scaffold || !reporter.flickable)
            return;
        reporter.scaffold.reportScroll(reporter.flickable, kind, delta, reporter.depth);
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
