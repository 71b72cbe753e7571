import QtQuick
import QtQuick.Controls
import Zavrin.Keyboard
import Zavrin.Ui

// The dot or dash key. The mark goes in as the key goes down, not on release; the key looks
// pressed until the pointer is lifted. One pointer at a time.
Item {
    id: control

    required property ManualMorseKeyboardHostState keyboard
    // "." or "-"
    property string mark
    property string toolTipText
    property string accessibleName
    // The current feedback's icon in the corner; none when empty.
    property string badgeIcon

    readonly property bool pressed: mouse.pressed

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: keyboard.addDirectMark(mark)

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: control.pressed ? AppTheme.keyboardKeyPressed : AppTheme.keyboardKey
        opacity: control.enabled ? 1 : 0.6
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.surfaceContent
            opacity: mouse.containsMouse && !control.pressed ? 0.06 : 0
        }
    }

    Text {
        anchors.centerIn: parent
        text: control.mark
        font.family: "monospace"
        font.bold: true
        font.pixelSize: Math.round(Math.min(64, control.height * 0.7))
        color: AppTheme.surfaceContent
        opacity: control.enabled ? 1 : 0.38
    }

    KeyFeedbackBadge {
        visible: control.badgeIcon.length > 0
        iconName: control.badgeIcon
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 8
        anchors.rightMargin: 10
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        pressAndHoldInterval: AppTheme.longPressDelay
        onPressed: control.keyboard.addDirectMark(control.mark)
        onPressAndHold: tip.showBriefly()
    }

    KeyboardToolTip {
        id: tip
        text: control.toolTipText
        hovered: mouse.containsMouse
        pressed: mouse.pressed
    }
}
