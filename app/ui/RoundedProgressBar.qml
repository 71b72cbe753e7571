import QtQuick

// A flat linear progress bar with fully rounded ends; fills from the leading edge.
Item {
    id: bar

    // 0 to 1
    property real value: 0
    property color color: AppTheme.primary
    property color trackColor: AppTheme.surfaceContainerHighest

    implicitHeight: 8
    implicitWidth: 120
    Accessible.role: Accessible.ProgressBar

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: bar.trackColor
    }
    Rectangle {
        objectName: "progressFill"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: parent.width * Math.max(0, Math.min(1, bar.value))
        visible: width > 0
        radius: height / 2
        color: bar.color
    }
}
