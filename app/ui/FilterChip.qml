import QtQuick
import QtQuick.Controls

// A Material 3 filter chip: outlined while off; filled with the secondary container and
// marked with a check while `selected`. A click asks for the other state (onClicked); the
// owner decides and sets `selected`.
AbstractButton {
    id: control

    property bool selected: false

    readonly property color contentColor: !enabled ? Qt.rgba(AppTheme.surfaceContent.r, AppTheme.surfaceContent.g, AppTheme.surfaceContent.b, 0.38)
                                        : selected ? AppTheme.secondaryContainerContent : AppTheme.surfaceVariantContent

    implicitHeight: 32
    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    leftPadding: selected ? 8 : 16
    rightPadding: 16
    topPadding: 0
    bottomPadding: 0
    font.pixelSize: 14
    font.weight: Font.Medium
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
        Row {
            id: content
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.selected
                name: "check"
                size: 18
                color: control.contentColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                color: control.contentColor
            }
        }
    }

    background: Rectangle {
        radius: 8
        color: control.selected ? AppTheme.secondaryContainer : "transparent"
        border.width: control.selected ? 0 : 1
        border.color: AppTheme.outline
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.contentColor
            opacity: control.pressed ? 0.12 : (control.hovered ? 0.08 : 0)
        }
        FocusRing {
            control: control
            radius: 12
        }
    }
}
