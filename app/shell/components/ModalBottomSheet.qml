import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A Material 3 modal bottom sheet: slides up from the bottom of the window over a scrim,
// with a drag handle and rounded top corners; a tap on the scrim or Escape closes it.
Popup {
    id: sheet

    // Height of the content; the sheet adds its handle above it.
    property real contentHeightHint: -1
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
    y: parent ? parent.height - height : 0

    Material.background: AppTheme.surfaceContainerLow

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.32)
    }

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "y"; to: sheet.parent ? sheet.parent.height : 0; duration: 200; easing.type: Easing.InCubic }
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
