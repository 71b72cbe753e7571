import QtQuick
import QtQuick.Layouts
import Zavrin.Ui
import Zavrin.Home

// The home page's frame: the app bar on top, which hides while the user reads down the body
// and comes back on a clear scroll up, a pull at the top or a destination switch; the body;
// the navigation bar at the bottom. From 840 pixels wide (Material's expanded windows) the
// navigation is a rail at the leading edge instead, and the body keeps a readable width,
// centred.
Item {
    id: scaffold

    readonly property bool wide: width >= 840
    readonly property real railWidth: 80
    readonly property real maximumBodyWidth: 960

    // A change (the home page's destination selection count) shows the app bar.
    property alias revealToken: barState.revealToken
    readonly property alias collapsed: barState.collapsed
    readonly property alias barState: barState
    property alias appBar: appBarHolder.data
    property alias body: bodyHolder.data
    property alias navigationBar: navigationHolder.data

    // ms of the collapse and expand animations
    readonly property int slideDuration: 240
    readonly property int fadeDuration: 200
    readonly property real appBarHeight: 56

    property Flickable _lastScroller
    property bool _compensationPending: false
    property bool _compensationClearPending: false

    // kind: 0 start, 1 update, 2 overscroll, 3 end
    // userScrolling: the user moved it (drag, fling, wheel, touchpad or scroll bar)
    function reportScroll(flickable, kind, delta, depth, userScrolling) {
        const pixels = flickable.contentY - flickable.originY;
        const maxExtent = flickable.contentHeight + flickable.topMargin + flickable.bottomMargin - flickable.height;
        if (kind === 1)
            _lastScroller = flickable;
        barState.handleScroll(kind, pixels, 0, maxExtent, delta, userScrolling === true, depth || 0, true);
    }

    CollapsibleAppBarState {
        id: barState
        onCompensationRequested: scaffold._compensationPending = scaffold._lastScroller !== null
    }

    // The body grows by the app bar's height after a collapse; moving the scrollable up by
    // as much keeps the content where the user was reading.
    Connections {
        target: scaffold.Window.window
        enabled: scaffold._compensationPending || scaffold._compensationClearPending
        function onFrameSwapped() {
            if (scaffold._compensationClearPending) {
                scaffold._compensationClearPending = false;
                barState.compensating = false;
                return;
            }
            scaffold._compensationPending = false;
            const f = scaffold._lastScroller;
            if (!f)
                return;
            const target = barState.compensationTarget(f.contentY - f.originY, 0);
            if (isNaN(target))
                return;
            barState.compensating = true;
            f.contentY = f.originY + target;
            scaffold._compensationClearPending = true;
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: railHolder
            objectName: "navigationRailHolder"
            visible: scaffold.wide
            Layout.fillHeight: true
            Layout.preferredWidth: scaffold.railWidth
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Item {
                id: appBarSection
                objectName: "appBarSection"
                Layout.fillWidth: true
                Layout.preferredHeight: scaffold.appBarHeight * heightFactor
                clip: true
                enabled: !barState.collapsed

                property real heightFactor: barState.collapsed ? 0 : 1
                Behavior on heightFactor { NumberAnimation { duration: scaffold.slideDuration; easing.type: Easing.OutCubic } }

                Item {
                    id: appBarHolder
                    width: parent.width
                    height: scaffold.appBarHeight
                    opacity: barState.collapsed ? 0 : 1
                    transform: Translate {
                        y: barState.collapsed ? -0.03 * scaffold.appBarHeight : 0
                        Behavior on y { NumberAnimation { duration: scaffold.slideDuration; easing.type: Easing.OutCubic } }
                    }
                    Behavior on opacity { NumberAnimation { duration: scaffold.fadeDuration; easing.type: Easing.OutCubic } }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true

                Item {
                    id: bodyHolder
                    objectName: "bodyHolder"
                    width: Math.min(parent.width, scaffold.maximumBodyWidth)
                    height: parent.height
                    anchors.horizontalCenter: parent.horizontalCenter
                }
            }

            Item {
                id: bottomHolder
                visible: !scaffold.wide
                Layout.fillWidth: true
                Layout.preferredHeight: scaffold.wide ? 0 : navigationHolder.height
            }
        }
    }

    // One navigation, moved between the bottom and the rail as the width changes.
    Item {
        id: navigationHolder
        parent: scaffold.wide ? railHolder : bottomHolder
        width: parent ? parent.width : 0
        height: scaffold.wide && parent ? parent.height : childrenRect.height
    }
}
