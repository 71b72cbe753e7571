import QtQuick
import QtQuick.Controls

// The label of an outlined field, sitting on its outline near the start edge, in the primary
// colour while the field is `active`. Anchored rather than placed, so that a right-to-left
// layout puts it at the right.
Label {
    property bool active: false

    anchors.left: parent.left
    anchors.leftMargin: 12
    y: -height / 2
    leftPadding: 4
    rightPadding: 4
    font.pixelSize: 12
    color: active ? AppTheme.primary : AppTheme.surfaceVariantContent
    background: Rectangle {
        color: AppTheme.background
    }
}
