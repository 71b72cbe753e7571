import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A 40 by 40 icon button with its label as tooltip and accessibility name, drawn in the
// primary colour while its output runs.
ToolButton {
    id: button

    property string label
    property bool active: false

    implicitWidth: 40
    implicitHeight: 40
    padding: 8
    display: AbstractButton.IconOnly
    text: label
    icon.width: 22
    icon.height: 22
    icon.color: active ? Material.primary : Material.foreground
    Accessible.name: label

    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: 20
        color: button.active ? Qt.rgba(button.Material.primary.r, button.Material.primary.g,
                                       button.Material.primary.b, 0.16)
                             : (button.hovered || button.pressed
                                ? Qt.rgba(button.Material.foreground.r, button.Material.foreground.g,
                                          button.Material.foreground.b, button.pressed ? 0.12 : 0.08)
                                : "transparent")
    }

    ToolTip.visible: hovered && label.length > 0
    ToolTip.delay: 5000
    ToolTip.text: label
}
