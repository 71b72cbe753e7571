import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The root view: the themed surface with the app's title.
Page {
    id: root
    objectName: "appRoot"

    Material.theme: Material.System
    Material.primary: "#2563EB"
    Material.accent: "#2563EB"

    header: ToolBar {
        Material.background: root.Material.background
        Material.foreground: root.Material.foreground
        Label {
            objectName: "appTitle"
            anchors.fill: parent
            anchors.leftMargin: 16
            text: qsTr("Zavrin")
            font.pixelSize: 22
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }
}
