import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material

// A filled tonal icon button: a round secondary-container button with one icon and a
// tooltip that doubles as its accessibility label. Compact buttons are a fixed 44 × 44.
AbstractButton {
    id: control

    property string toolTipText
    property bool compact: false

    readonly property bool dark: Material.theme === Material.Dark
    readonly property color containerColor: dark ? "#3A4358" : "#DCE3F7"
    readonly property color contentColor: dark ? "#DCE3F7" : "#141B2C"

    implicitWidth: compact ? 44 : 48
    implicitHeight: compact ? 44 : 48
    padding: compact ? 0 : 12
    focusPolicy: Qt.TabFocus
    display: AbstractButton.IconOnly
    icon.width: 24
    icon.height: 24
    icon.color: enabled ? contentColor : Qt.rgba(contentColor.r, contentColor.g, contentColor.b, 0.38)

    Accessible.role: Accessible.Button
    Accessible.name: toolTipText

    ToolTip.text: toolTipText
    ToolTip.visible: hovered && toolTipText.length > 0
    ToolTip.delay: 5000

    contentItem: IconImage {
        source: control.icon.source
        color: control.icon.color
        sourceSize.width: control.icon.width
        sourceSize.height: control.icon.height
        fillMode: Image.Pad
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignVCenter
    }

    background: Rectangle {
        radius: height / 2
        color: control.enabled ? control.containerColor
                               : Qt.rgba(control.contentColor.r, control.contentColor.g, control.contentColor.b, 0.12)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.contentColor
            opacity: control.pressed ? 0.14 : (control.hovered ? 0.08 : 0)
        }
    }
}
