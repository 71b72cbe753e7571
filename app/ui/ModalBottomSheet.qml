import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A Material 3 modal bottom sheet: slides up from the bottom of the window over a scrim,
// with a drag handle and rounded top corners; a tap on the scrim or Escape closes it.
Popup {
    id: sheet

    // Height of the content; the sheet adds its handle above it.
    property real contentHeightHint: -1
    // The screen the sheet belongs to. The sheet lives in the window's overlay, above every
    // screen, so it closes itself when its screen is hidden (another destination chosen from
    // the keyboard) instead of staying over the next one.
    property Item owner: null
    default property alias sheetContent: body.data

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    width: parent ? Math.min(parent.width, 640) : 360
    x: parent ? (parent.width - width) / 2 : 0
    height: Math.min(parent ? parent.height - 48 : 600,
                     (contentHeightHint >= 0 ? contentHeightHint : body.childrenRect.height) + 36)
    // 0 hidden below the window, 1 fully up. The transitions animate this, never `y`: an
    // animation that writes `y` would replace its binding, and the next opening would slide
    // the sheet to where the last closing left it, below the window.
    property real shownFraction: 0
    y: parent ? parent.height - height * shownFraction : 0

    Material.background: AppTheme.surfaceContainerLow

    Overlay.modal: Rectangle {
        color: AppTheme.scrim
    }

    Connections {
        target: sheet.owner
        function onVisibleChanged() {
            if (sheet.owner && !sheet.owner.visible)
                sheet.close();
        }
    }


    enter: Transition {
        NumberAnimation { target: sheet; property: "shownFraction"; from: 0; to: 1; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { target: sheet; property: "shownFraction"; from: 1; to: 0; duration: 200; easing.type: Easing.InCubic }
    }

    background: Item {
        Rectangle {
            // rounded top, square bottom (the second rectangle hides the lower corners)
            anchors.fill: parent
            radius: 28
            color: AppTheme.surfaceContainerLow
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 28
            color: AppTheme.surfaceContainerLow
        }
    }

    contentItem: Item {
        // The sheet lives in the window's overlay, outside the mirrored page.
        LayoutMirroring.enabled: AppTheme.rightToLeft
        LayoutMirroring.childrenInherit: true

        Rectangle {
            id: handle
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            width: 32
            height: 4
            radius: 2
            color: AppTheme.surfaceVariantContent
            opacity: 0.4
        }
        Item {
            id: body
            anchors.top: handle.bottom
            anchors.topMargin: 16
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
        }
    }
}
