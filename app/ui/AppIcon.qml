import QtQuick
import QtQuick.Controls.impl

// One of the app's line icons (icons/<name>.svg), tinted with `color`.
Item {
    id: icon

    property string name
    property int size: 24
    property color color: AppTheme.surfaceVariantContent
    // Drawn flipped left to right: icons that point along the reading direction (arrows,
    // chevrons, backspace, tab) in a right-to-left layout.
    property bool mirrored: false

    implicitWidth: size
    implicitHeight: size

    IconImage {
        anchors.fill: parent
        source: icon.name.length > 0 ? Qt.resolvedUrl("icons/" + icon.name + ".svg") : ""
        sourceSize: Qt.size(icon.size, icon.size)
        color: icon.color
        mirror: icon.mirrored
    }
}
