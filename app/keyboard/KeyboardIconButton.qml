import QtQuick
import QtQuick.Controls
import Zavrin.Keyboard
import Zavrin.Ui

// A square key of the keyboard panel showing an icon. Its tooltip text is also its
// accessible name. `selected` fills it with the highlight colour (a setting that is not
// the default). Keys never take the keyboard focus: the hardware keys work wherever it is.
AbstractButton {
    id: control

    property string iconName
    property string toolTipText
    property bool selected: false
    property bool iconMirrored: false
    property int size: 48

    implicitWidth: size
    implicitHeight: size
    padding: 0
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Button
    Accessible.name: toolTipText
    onPressAndHold: tip.showBriefly()

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: control.iconName
            mirrored: control.iconMirrored
            color: control.selected ? AppTheme.primaryContainerContent : AppTheme.surfaceContent
            opacity: control.enabled ? 1 : 0.38
        }
    }

    background: Rectangle {
        radius: 8
        color: control.selected ? AppTheme.primaryContainer
             : control.pressed ? AppTheme.keyboardKeyPressed : AppTheme.keyboardKey
        opacity: control.enabled ? 1 : 0.6
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.surfaceContent
            opacity: control.hovered && !control.pressed ? 0.06 : 0
        }
    }

    KeyboardToolTip {
        id: tip
        text: control.toolTipText
        hovered: control.hovered
        pressed: control.pressed
    }
}
