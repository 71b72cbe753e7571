import QtQuick
import QtQuick.Controls

// A Material 3 text button: primary-coloured label, no container.
AbstractButton {
    id: control

    property string iconName

    implicitHeight: 40
    implicitWidth: Math.max(64, row.implicitWidth + 24)
    font.pixelSize: 14
    font.weight: Font.Medium

    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.iconName.length > 0
                name: control.iconName
                size: 18
                color: AppTheme.primary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                color: AppTheme.primary
            }
        }
    }

    background: Rectangle {
        radius: height / 2
        color: AppTheme.primary
        opacity: control.pressed ? 0.12 : (control.hovered ? 0.08 : 0)
    }
}
