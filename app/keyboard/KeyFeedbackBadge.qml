import QtQuick
import Zavrin.Ui

// The small round badge in the corner of the dash key and the manual key: the current
// feedback's icon.
Rectangle {
    id: badge

    property string iconName

    width: 22
    height: 22
    radius: 11
    color: AppTheme.secondaryContainer

    AppIcon {
        anchors.centerIn: parent
        name: badge.iconName
        size: 14
        color: AppTheme.secondaryContainerContent
    }
}
