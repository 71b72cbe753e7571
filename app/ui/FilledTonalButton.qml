import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A Material 3 filled tonal button (secondary container); `filled` makes it the primary
// filled button instead. Reached with Tab; Space or Enter presses it.
Button {
    id: control

    property bool filled: false
    property string iconName
    // Flip the icon (arrows in a right-to-left layout).
    property bool iconMirrored: false
    // Shown after a long hover or press; none when empty.
    property string toolTipText
    // How strongly the content colour shows over the container while pressed.
    property real pressedOverlay: 0.12

    readonly property color containerColor: filled ? AppTheme.primary : AppTheme.secondaryContainer
    // Disabled, the label takes Material's disabled role (the surface's content at 38 %): the
    // filled colours' labels are too dark to read on the disabled container in the dark theme.
    readonly property color contentColor: !enabled ? Qt.rgba(AppTheme.surfaceContent.r, AppTheme.surfaceContent.g, AppTheme.surfaceContent.b, 0.38)
                                        : filled ? AppTheme.primaryContent : AppTheme.secondaryContainerContent

    implicitHeight: 40
    topInset: 0
    bottomInset: 0
    topPadding: 0
    bottomPadding: 0
    leftPadding: iconName.length > 0 ? 16 : 24
    rightPadding: 24
    font.pixelSize: 14
    font.weight: Font.Medium
    font.capitalization: Font.MixedCase
    Material.elevation: 0
    focusPolicy: Qt.StrongFocus

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    // Centred, so that a button stretched by its layout keeps its label in the middle.
    // A label longer than the button has room for wraps to a second line rather than being
    // cut (long words in German, Finnish and others); the natural width stays the implicit one.
    contentItem: Item {
        implicitWidth: (icon.visible ? icon.width + content.spacing : 0) + label.implicitWidth
        implicitHeight: content.implicitHeight
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 8
            AppIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                visible: control.iconName.length > 0
                name: control.iconName
                mirrored: control.iconMirrored
                size: 18
                color: control.contentColor
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, control.availableWidth - (icon.visible ? icon.width + content.spacing : 0))
                text: control.text
                font: control.font
                color: control.contentColor
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        radius: height / 2
        color: control.enabled ? control.containerColor : Qt.rgba(AppTheme.surfaceContent.r, AppTheme.surfaceContent.g, AppTheme.surfaceContent.b, 0.12)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.contentColor
            opacity: control.pressed ? control.pressedOverlay : (control.hovered ? 0.08 : 0)
        }
        FocusRing {
            control: control
            radius: height / 2 + 4
        }
    }

    AppToolTip {
        text: control.toolTipText
        shown: control.toolTipText.length > 0 && (control.hovered || control.pressed)
    }
}
