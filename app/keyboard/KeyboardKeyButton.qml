import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Keyboard
import Zavrin.Ui

// A key of the keyboard panel with an icon and, when it has one, a label beside it (Play,
// the gap keys). Its tooltip text is also its accessible name.
AbstractButton {
    id: control

    property string iconName
    property string toolTipText
    property bool iconMirrored: false

    implicitHeight: 48
    implicitWidth: 48
    padding: 4
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Button
    Accessible.name: toolTipText
    onPressAndHold: tip.showBriefly()

    contentItem: Item {
        RowLayout {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: 6
            AppIcon {
                name: control.iconName
                mirrored: control.iconMirrored
                size: control.text.length > 0 ? 20 : 24
                color: AppTheme.surfaceContent
                opacity: control.enabled ? 1 : 0.38
            }
            // A long label ("Buchstabe/ Wort") wraps onto a second line and shrinks as far as
            // it must to fit the key, rather than being cut.
            Label {
                Layout.fillWidth: true
                Layout.preferredHeight: control.availableHeight
                visible: control.text.length > 0
                text: control.text
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                fontSizeMode: Text.Fit
                minimumPixelSize: 9
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: 14
                font.weight: Font.Medium
                color: AppTheme.surfaceContent
                opacity: control.enabled ? 1 : 0.38
            }
        }
    }

    background: Rectangle {
        radius: 8
        color: control.pressed ? AppTheme.keyboardKeyPressed : AppTheme.keyboardKey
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
