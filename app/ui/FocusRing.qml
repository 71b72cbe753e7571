import QtQuick

// The Material focus indicator: a 3-pixel ring in the primary colour around a control that
// has keyboard focus (Tab, Shift+Tab), never after a pointer press.
Rectangle {
    id: ring
    objectName: "focusRing"

    // the control whose focus it shows
    required property Item control
    radius: height / 2

    anchors.fill: parent
    anchors.margins: -4
    color: "transparent"
    border.width: 3
    border.color: AppTheme.primary
    visible: control.visualFocus === true || (control.activeFocus && control.focusReason === Qt.TabFocusReason)
             || (control.activeFocus && control.focusReason === Qt.BacktabFocusReason)
}
