pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts

// The bottom navigation bar: one destination per entry of `destinations` ({label, icon,
// selectedIcon, objectName, toolTip}), a pill indicator behind the selected icon, labels
// always shown. Each destination is reached with Tab and chosen with Space or Enter; Left
// and Right move between them.
Rectangle {
    id: bar

    property var destinations: []
    property int currentIndex: 0
    signal tapped(int index)

    implicitHeight: 70
    color: AppTheme.surface

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: AppTheme.outlineVariant
        opacity: 0.6
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: bar.destinations

            delegate: FocusScope {
                id: destination

                required property var modelData
                required property int index
                readonly property bool selected: index === bar.currentIndex

                objectName: modelData.objectName
                Layout.fillWidth: true
                Layout.fillHeight: true
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.onPressAction: bar.tapped(index)
                activeFocusOnTab: true
                Keys.onSpacePressed: bar.tapped(index)
                Keys.onReturnPressed: bar.tapped(index)
                Keys.onEnterPressed: bar.tapped(index)
                Keys.onLeftPressed: destination.nextItemInFocusChain(destination.mirrored()).forceActiveFocus(Qt.TabFocusReason)
                Keys.onRightPressed: destination.nextItemInFocusChain(!destination.mirrored()).forceActiveFocus(Qt.TabFocusReason)

                function mirrored(): bool {
                    return destination.LayoutMirroring.enabled
                }

                Rectangle {
                    id: indicator
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 12
                    height: 32
                    radius: 16
                    width: destination.selected ? 64 : 32
                    color: AppTheme.primaryContainer
                    opacity: destination.selected ? 1 : 0
                    Behavior on width { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
                    Behavior on opacity { NumberAnimation { duration: 150 } }
                }

                Rectangle {
                    // hover and press layer
                    anchors.centerIn: indicator
                    width: 64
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
