import QtQuick
import QtQuick.Controls
import Zavrin.Keyboard
import Zavrin.Ui

// The manual key: held briefly for a dot, longer for a dash. Raw presses and releases, so
// nothing delays them; one pointer at a time, and a pointer dragged away abandons the press.
// Its pressed look follows the keyboard's key, whether the pointer or Space holds it.
Item {
    id: control

    required property ManualMorseKeyboardHostState keyboard
    property string toolTipText
    property string accessibleName
    property string badgeIcon

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: {
        keyboard.manualKeyPressed();
        keyboard.manualKeyReleased();
    }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: control.keyboard.keyDown ? AppTheme.primaryContainer : AppTheme.keyboardKey
        opacity: control.enabled ? 1 : 0.6
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.surfaceContent
            opacity: mouse.containsMouse && !control.keyboard.keyDown ? 0.06 : 0
        }
    }

    AppIcon {
        anchors.centerIn: parent
        name: "manual_key"
        size: control.height > 60 ? 40 : 32
        color: control.keyboard.keyDown ? AppTheme.primaryContainerContent : AppTheme.surfaceContent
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

        property point pressPosition
        property bool tracking: false

        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        onPressed: event => {
            if (tracking)
                return;
            tracking = true;
            pressPosition = Qt.point(event.x, event.y);
            control.keyboard.manualKeyPressed();
        }
        onPositionChanged: event => {
            if (tracking && Math.hypot(event.x - pressPosition.x, event.y - pressPosition.y) > control.keyboard.tapSlop) {
                tracking = false;
                control.keyboard.manualKeyCancelled();
            }
        }
        onReleased: {
            if (!tracking)
                return;
            tracking = false;
            control.keyboard.manualKeyReleased();
        }
        onCanceled: {
            if (!tracking)
                return;
            tracking = false;
            control.keyboard.manualKeyCancelled();
        }
    }

    KeyboardToolTip {
        text: control.toolTipText
        // Not while the guide covers the key: the key hears no pointer leaving then.
        hovered: mouse.containsMouse && !mouse.pressed && !control.keyboard.guideShowing
        pressed: mouse.pressed
    }
}
