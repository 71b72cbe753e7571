import QtQuick
import QtQuick.Controls

// A Material 3 assist chip: an outlined action with a leading icon and a one-line label that
// ends in an ellipsis when the chip may not grow past `maximumWidth`.
AbstractButton {
    id: control

    property string iconName
    property real maximumWidth: Infinity

    readonly property color contentColor: !enabled ? Qt.rgba(AppTheme.surfaceContent.r, AppTheme.surfaceContent.g, AppTheme.surfaceContent.b, 0.38)
                                                   : AppTheme.surfaceContent

    implicitHeight: 32
    implicitWidth: Math.min(maximumWidth, leftPadding + rightPadding + icon.width + (iconName ? 8 : 0) + label.implicitWidth)
    leftPadding: iconName ? 8 : 16
    rightPadding: 16
    topPadding: 0
    bottomPadding: 0
    font.pixelSize: 14
    font.weight: Font.Medium
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: Item {
        AppIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            visible: control.iconName.length > 0
            width: visible ? 18 : 0
            name: control.iconName
            size: 18
            color: AppTheme.primary
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: icon.right
            anchors.leftMargin: control.iconName ? 8 : 0
            anchors.right: parent.right
            text: control.text
            font: control.font
            color: control.contentColor
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    background: Rectangle {
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: AppTheme.outline
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.contentColor
            opacity: control.pressed ? 0.12 : (control.hovered ? 0.08 : 0)
        }
        FocusRing {
            control: control
            radius: 12
        }
    }
}
