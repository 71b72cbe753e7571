import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Ui
import Zavrin.Home

// What the app is and which version runs.
AppDialog {
    id: dialog

    required property AppLocalizations texts
    property string versionLine

    objectName: "aboutDialog"
    title: texts.appTitle

    ColumnLayout {
        width: dialog.availableWidth
        spacing: 16
        Label {
            objectName: "aboutBodyText"
            Layout.fillWidth: true
            text: dialog.texts.aboutBody
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: AppTheme.surfaceContent
        }
        Label {
            objectName: "aboutVersionLine"
            Layout.fillWidth: true
            text: dialog.versionLine
            font.pixelSize: 14
            color: AppTheme.surfaceVariantContent
        }
    }

    footer: RowLayout {
        Item { Layout.fillWidth: true }
        TextButton {
            objectName: "aboutDoneButton"
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            text: dialog.texts.done
            onClicked: dialog.close()
        }
    }
}
