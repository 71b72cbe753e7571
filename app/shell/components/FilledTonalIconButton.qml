import QtQuick
import QtQuick.Controls

// A round 40-pixel icon button on the secondary container, with the app's delayed tooltip.
AbstractButton {
    id: control

    property string iconName
    property string toolTipText
    // false gives the standard (transparent) icon button
    property bool tonal: true

    implicitWidth: 40
    implicitHeight: 40
    Accessible.name: toolTipText

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: control.iconName
            color: control.tonal ? AppTheme.secondaryContainerContent : AppTheme.surfaceVariantContent
        }
    }

    background: Rectangle {
        radius: width / 2
        color: control.tonal ? AppTheme.secondaryContainer : "transparent"
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.surfaceContent
            opacity: control.pressed ? 0.12 : (control.hovered ? 0.08 : 0)
        }
    }

    AppToolTip {
        text: control.toolTipText
        shown: control.toolTipText.length > 0 && (control.hovered || control.pressed)
    }
}
