import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A Material 3 basic dialog: 28-pixel corners on the high surface container, headline
// title, centred in the window.
Dialog {
    id: dialog

    parent: Overlay.overlay
    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 400)
    padding: 24
    topPadding: 20
    Material.background: AppTheme.surfaceContainerHigh

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.32)
    }

    header: Label {
        width: dialog.width
        text: dialog.title
        visible: dialog.title.length > 0
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        wrapMode: Text.Wrap
        font.pixelSize: 24
        color: AppTheme.surfaceContent
    }

    background: Rectangle {
        radius: 28
        color: AppTheme.surfaceContainerHigh
    }
}
