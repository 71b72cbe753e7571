pragma ComponentBehavior: Bound
import QtQuick

// The navigation: one destination per entry of `destinations` ({label, icon, selectedIcon,
// objectName, toolTip}), a pill indicator behind the selected icon, labels always shown. A
// bar along the bottom, or with `rail` a column at the side (Material's navigation rail, for
// wide windows). Each destination is reached with Tab and chosen with Space or Enter; the
// arrow keys along the bar or rail move between them.
Rectangle {
    id: bar

    property var destinations: []
    property int currentIndex: 0
    property bool rail: false
    signal tapped(int index)

    // A rail's destinations, from its top.
    readonly property real railItemHeight: 72
    readonly property real railTopPadding: 12

    implicitHeight: rail ? railTopPadding + destinations.length * railItemHeight : 70
    implicitWidth: 80
    color: AppTheme.surface

    // The edge towards the content: the top of a bar, the trailing side of a rail.
    Rectangle {
        anchors.top: parent.top
        x: !bar.rail ? 0 : bar.LayoutMirroring.enabled ? 0 : parent.width - 1
        width: bar.rail ? 1 : parent.width
        height: bar.rail ? parent.height : 1
        color: AppTheme.outlineVariant
        opacity: 0.6
    }

    // Placed by hand rather than by a layout that changes its flow: the same delegates serve
    // both shapes.
    Item {
        anchors.fill: parent

        Repeater {
            id: repeater
            model: bar.destinations

            delegate: FocusScope {
                id: destination

                required property var modelData
                required property int index
                readonly property bool selected: index === bar.currentIndex

                objectName: modelData.objectName
                readonly property real barItemWidth: bar.width / Math.max(1, bar.destinations.length)
                x: bar.rail ? 0 : (bar.LayoutMirroring.enabled ? bar.width - (index + 1) * barItemWidth
                                                                : index * barItemWidth)
                y: bar.rail ? bar.railTopPadding + index * bar.railItemHeight : 0
                width: bar.rail ? bar.width : barItemWidth
                height: bar.rail ? bar.railItemHeight : bar.height
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.onPressAction: bar.tapped(index)
                activeFocusOnTab: true
                Keys.onSpacePressed: bar.tapped(index)
                Keys.onReturnPressed: bar.tapped(index)
                Keys.onEnterPressed: bar.tapped(index)
                Keys.onLeftPressed: event => destination.step(event, !bar.rail, destination.mirrored())
                Keys.onRightPressed: event => destination.step(event, !bar.rail, !destination.mirrored())
                Keys.onUpPressed: event => destination.step(event, bar.rail, false)
                Keys.onDownPressed: event => destination.step(event, bar.rail, true)

                function mirrored(): bool {
                    return destination.LayoutMirroring.enabled
                }
                // The neighbour along the bar or rail; other arrows are left to others.
                function step(event, along: bool, forward: bool) {
                    event.accepted = along;
                    if (!along)
                        return;
                    const next = bar.destinations.length > 0 ? (index + (forward ? 1 : -1) + bar.destinations.length)
                                                                % bar.destinations.length : 0;
                    const item = repeater.itemAt(next);
                    if (item)
                        item.forceActiveFocus(Qt.TabFocusReason);
                }

                Rectangle {
                    id: indicator
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: bar.rail ? 4 : 12
                    height: 32
                    radius: 16
                    width: destination.selected ? (bar.rail ? 56 : 64) : 32
                    color: AppTheme.primaryContainer
                    opacity: destination.selected ? 1 : 0
                    Behavior on width { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
                    Behavior on opacity { NumberAnimation { duration: 150 } }
                }

                Rectangle {
                    // hover and press layer
                    anchors.centerIn: indicator
                    width: bar.rail ? 56 : 64
                    height: 32
                    radius: 16
                    color: AppTheme.surfaceContent
                    opacity: tap.pressed ? 0.12 : (hover.hovered ? 0.08 : 0)
                }

                AppIcon {
                    anchors.centerIn: indicator
                    name: destination.selected ? destination.modelData.selectedIcon : destination.modelData.icon
                    color: destination.selected ? AppTheme.primaryContainerContent : AppTheme.surfaceVariantContent
                }

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: indicator.bottom
                    anchors.topMargin: 4
                    width: parent.width - 8
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: destination.modelData.label
                    font.pixelSize: 12
                    font.letterSpacing: 0
                    font.weight: destination.selected ? Font.Bold : Font.Medium
                    color: destination.selected ? AppTheme.surfaceContent : AppTheme.surfaceVariantContent
                }

                Rectangle {
                    // the keyboard focus ring
                    anchors.centerIn: indicator
                    width: 72
                    height: 40
                    radius: 20
                    color: "transparent"
                    border.width: 3
                    border.color: AppTheme.primary
                    visible: destination.activeFocus
                }

                AppToolTip {
                    text: destination.modelData.toolTip || ""
                    shown: text.length > 0 && hover.hovered
                }

                HoverHandler { id: hover }
                TapHandler {
                    id: tap
                    onTapped: bar.tapped(destination.index)
                }
            }
        }
    }
}
