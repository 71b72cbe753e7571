import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Ui

// The one-time hint after a practice's first answer: go on with the next question.
Rectangle {
    id: hint

    property string text

    implicitHeight: hintRow.implicitHeight + 20
    radius: 12
    color: AppTheme.primaryContainer
    Accessible.role: Accessible.AlertMessage
    Accessible.name: hint.text

    RowLayout {
        id: hintRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 10
        AppIcon {
            name: "arrow_forward"
            mirrored: hint.LayoutMirroring.enabled
            size: 20
            color: AppTheme.primaryContainerContent
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: hint.text
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 14
            color: AppTheme.primaryContainerContent
        }
    }
}
