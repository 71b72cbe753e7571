import QtQuick
import QtQuick.Controls

// A Material 3 text button: primary-coloured label, no container. Reached with Tab; Space or
// Enter presses it.
AbstractButton {
    id: control

    property string iconName
    readonly property color contentColor: enabled ? AppTheme.primary
                                                  : Qt.rgba(AppTheme.surfaceContent.r, AppTheme.surfaceContent.g, AppTheme.surfaceContent.b, 0.38)

    implicitHeight: 40
    implicitWidth: Math.max(64, (icon.visible ? icon.width + row.spacing : 0) + label.implicitWidth + 24)
    font.pixelSize: 14
    font.weight: Font.Medium
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            AppIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                visible: control.iconName.length > 0
                name: control.iconName
                size: 18
                color: control.contentColor
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                // Wraps to a second line rather than being cut.
                width: Math.min(implicitWidth, control.availableWidth - 24 - (icon.visible ? icon.width + row.spacing : 0))
                text: control.text
                font: control.font
                color: control.contentColor
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: AppTheme.primary
            opacity: control.pressed ? 0.12 : (control.hovered ? 0.08 : 0)
        }
        FocusRing {
            control: control
        }
    }
}
