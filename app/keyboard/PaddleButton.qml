import QtQuick
import QtQuick.Controls
import Zavrin.Keyboard
import Zavrin.Ui

// A paddle on the screen: held, the keyer sends its element again and again, as the Ctrl or
// bracket key of the same side does. One pointer at a time.
Item {
    id: control

    required property ManualMorseKeyboardHostState keyboard
    // 0 the dot paddle, 1 the dash paddle
    property int paddle: 0
    property string label
    property string toolTipText

    readonly property bool pressed: mouse.pressed

    Accessible.role: Accessible.Button
    Accessible.name: toolTipText
    Accessible.onPressAction: {
        keyboard.paddlePressed(paddle);
        keyboard.paddleReleased(paddle);
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: control.pressed ? AppTheme.keyboardKeyPressed : AppTheme.keyboardKey
        opacity: control.enabled ? 1 : 0.6
        border.width: control.pressed ? 2 : 0
        border.color: AppTheme.primary
    }

    Text {
        anchors.centerIn: parent
        text: control.label
        font.bold: true
        font.pixelSize: Math.round(Math.min(48, control.height * 0.5))
        color: AppTheme.surfaceContent
        opacity: control.enabled ? 1 : 0.38
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        pressAndHoldInterval: AppTheme.longPressDelay
        onPressed: control.keyboard.paddlePressed(control.paddle)
        onReleased: control.keyboard.paddleReleased(control.paddle)
        onCanceled: control.keyboard.paddleReleased(control.paddle)
        onPressAndHold: tip.showBriefly()
    }

    KeyboardToolTip {
        id: tip
        text: control.toolTipText
        hovered: mouse.containsMouse
        pressed: mouse.pressed
    }
}
