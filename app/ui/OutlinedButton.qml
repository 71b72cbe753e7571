import QtQuick
import QtQuick.Controls

// A Material 3 outlined button: a thin outline, no fill, an optional leading icon. Without
// text it is a square icon button whose tooltip is also its accessible name. Reached with
// Tab; Space or Enter presses it.
AbstractButton {
    id: control

    property string iconName
    // Flip the icon (arrows and chevrons in a right-to-left layout).
    property bool iconMirrored: false
    property string toolTipText
    property real radius: height / 2
    readonly property bool iconOnly: text.length === 0
    readonly property color contentColor: enabled ? AppTheme.primary
                                                  : Qt.rgba(AppTheme.surfaceContent.r, AppTheme.surfaceContent.g, AppTheme.surfaceContent.b, 0.38)

    implicitHeight: 40
    implicitWidth: iconOnly ? implicitHeight
                            : Math.max(64, leftPadding + rightPadding + label.implicitWidth
                                               + (icon.visible ? icon.width + content.spacing : 0))
    leftPadding: iconOnly ? 0 : (iconName.length > 0 ? 16 : 24)
    rightPadding: iconOnly ? 0 : 24
    topPadding: 0
    bottomPadding: 0
    font.pixelSize: 14
    font.weight: Font.Medium
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: iconOnly ? toolTipText : text

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: Item {
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 8
            AppIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                visible: control.iconName.length > 0
                name: control.iconName
                mirrored: control.iconMirrored
                size: control.iconOnly ? 24 : 18
                color: control.contentColor
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                visible: !control.iconOnly
                width: Math.min(implicitWidth, control.availableWidth - (icon.visible ? icon.width + content.spacing : 0))
                text: control.text
                font: control.font
                // Wraps to a second line rather than being cut.
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                color: control.contentColor
            }
        }
    }

    background: Rectangle {
        radius: control.radius
        color: "transparent"
        border.width: 1
        border.color: control.enabled ? AppTheme.outline
                                      : Qt.rgba(AppTheme.surfaceContent.r, AppTheme.surfaceContent.g, AppTheme.surfaceContent.b, 0.12)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.primary
            opacity: control.pressed ? 0.12 : (control.hovered ? 0.08 : 0)
        }
        FocusRing {
            control: control
            radius: control.radius + 4
        }
    }

    AppToolTip {
        text: control.toolTipText
        shown: control.toolTipText.length > 0 && (control.hovered || control.pressed)
    }
}
