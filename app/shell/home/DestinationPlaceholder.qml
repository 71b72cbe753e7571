import QtQuick
import QtQuick.Controls
import Zavrin.Ui

// Stands in for a destination whose screen is not part of the app yet: its title over the
// page, in a scrollable that reports to the app bar like a real screen.
Flickable {
    id: placeholder

    property string title
    property string iconName
    property var scaffold

    contentHeight: height
    boundsBehavior: Flickable.DragOverBounds

    ScrollReporter {
        flickable: placeholder
        scaffold: placeholder.scaffold
    }

    Column {
        anchors.centerIn: parent
        spacing: 16

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96
            radius: 28
            color: AppTheme.primaryContainer
            AppIcon {
                anchors.centerIn: parent
                name: placeholder.iconName
                size: 48
                color: AppTheme.primaryContainerContent
            }
        }
        Label {
            objectName: "destinationTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: placeholder.title
            font.pixelSize: 28
            color: AppTheme.surfaceContent
        }
    }
}
