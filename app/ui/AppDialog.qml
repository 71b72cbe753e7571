import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A Material 3 basic dialog: 28-pixel corners on the high surface container, headline
// title, centred in the window. It takes the keyboard focus while open, so that Tab moves
// between its buttons, not through the page behind it.
Dialog {
    id: dialog

    parent: Overlay.overlay
    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 400)
    padding: 24
    topPadding: 20
    Material.background: AppTheme.surfaceContainerHigh

    Overlay.modal: Rectangle {
        color: AppTheme.scrim
    }


    // The dialog lives in the window's overlay, outside the mirrored page: its parts mirror
    // themselves.
    header: Label {
        LayoutMirroring.enabled: AppTheme.rightToLeft
        width: dialog.width
        text: dialog.title
        visible: dialog.title.length > 0
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font.pixelSize: 24
        color: AppTheme.surfaceContent
    }

    background: Rectangle {
        radius: 28
        color: AppTheme.surfaceContainerHigh
    }
}
