import QtQuick
import QtQuick.Controls

// Shows one short message at a time at the bottom of its parent; a new message replaces
// the one showing. Messages are never persistent: each hides after `duration`.
Item {
    id: host

    // ms a message stays
    property int duration: 4000
    // Height at the bottom of the host that something docked there covers (the Morse
    // keyboard); messages float above it.
    property real obstruction: 0
    readonly property string currentText: bar.text
    readonly property bool showing: bar.shown

    function show(text) {
        bar.text = text;
        bar.shown = true;
        hideTimer.restart();
    }
    function hide() {
        bar.shown = false;
        hideTimer.stop();
    }

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.leftMargin: AppTheme.rightToLeft ? 0 : AppTheme.navigationRailWidth
    anchors.rightMargin: AppTheme.rightToLeft ? AppTheme.navigationRailWidth : 0
    anchors.bottom: parent ? parent.bottom : undefined
    height: 96
    z: 1000
    // The host sits in the window's overlay, outside the mirrored page.
    LayoutMirroring.enabled: AppTheme.rightToLeft
    LayoutMirroring.childrenInherit: true

    Timer {
        id: hideTimer
        interval: host.duration
        onTriggered: bar.shown = false
    }

    Rectangle {
        id: bar
        objectName: "snackBar"

        property string text
        property bool shown: false

        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 24, 560)
        height: Math.max(48, label.implicitHeight + 28)
        y: shown ? parent.height - height - 12 - host.obstruction : parent.height + 8
        opacity: shown ? 1 : 0
        visible: opacity > 0
        radius: 4
        color: AppTheme.inverseSurface
        Behavior on y { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 160 } }

        Label {
            id: label
            objectName: "snackBarText"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            text: bar.text
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: AppTheme.inverseSurfaceContent
        }
    }
}
