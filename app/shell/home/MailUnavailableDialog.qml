import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Ui
import Zavrin.Home

// Shown when neither a mail app nor the web-mail page opened.
AppDialog {
    id: dialog

    required property AppLocalizations texts
    signal copyRequested()

    objectName: "mailUnavailableDialog"
    title: texts.couldNotOpenMailApp

    ColumnLayout {
        width: dialog.availableWidth
        Label {
            Layout.fillWidth: true
            text: dialog.texts.copyFeedbackEmailManually
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: AppTheme.surfaceVariantContent
        }
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        TextButton {
            objectName: "feedbackCopyEmailFromDialogButton"
            text: dialog.texts.copyEmail
            onClicked: {
                dialog.close();
                dialog.copyRequested();
            }
        }
        TextButton {
            objectName: "mailUnavailableDoneButton"
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            text: dialog.texts.done
            onClicked: dialog.close()
        }
    }
}
