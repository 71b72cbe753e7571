import QtQuick
import QtQuick.Controls

// A round icon button on the secondary container (or transparent with `tonal: false`), with
// the app's delayed tooltip, which is also its accessible name. 40 pixels by default, a fixed
// 44 × 44 when `compact`. Reached with Tab; Space or Enter presses it.
AbstractButton {
    id: control

    property string iconName
    property string toolTipText
    // false gives the standard (transparent) icon button
    property bool tonal: true
    property bool compact: false
    // drawn in the primary colour while what it controls runs (a tile's sound, flash...)
    property bool active: false
    // drawn as unavailable while it still takes the pointer, so that its tooltip can say why
    property bool dimmed: false
    property int size: 40
    property int iconSize: 24

    readonly property color contentColor: !enabled || dimmed ? Qt.rgba(AppTheme.surfaceContent.r, AppTheme.surfaceContent.g, AppTheme.surfaceContent.b, 0.38)
                                        : active ? AppTheme.primary
                                        : tonal ? AppTheme.secondaryContainerContent : AppTheme.surfaceVariantContent

    implicitWidth: compact ? 44 : size
    implicitHeight: compact ? 44 : size
    padding: 0
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: toolTipText

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: control.iconName
            size: control.iconSize
            color: control.contentColor
        }
    }

    background: Rectangle {
        radius: width / 2
        color: control.active ? Qt.rgba(AppTheme.primary.r, AppTheme.primary.g, AppTheme.primary.b, 0.16)
             : !control.tonal ? "transparent"
             : control.enabled && !control.dimmed ? AppTheme.secondaryContainer
             : Qt.rgba(AppTheme.surfaceContent.r, AppTheme.surfaceContent.g, AppTheme.surfaceContent.b, 0.12)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.contentColor
            opacity: control.pressed ? 0.12 : (control.hovered ? 0.08 : 0)
        }
        FocusRing {
            control: control
        }
    }

    AppToolTip {
        text: control.toolTipText
        shown: control.toolTipText.length > 0 && (control.hovered || control.pressed)
    }
}
