import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Ui
import Zavrin.Home

// The one-time invitation to send feedback. `finished` reports how it closed, whichever way.
AppDialog {
    id: dialog

    required property AppLocalizations texts
    signal finished(bool sendFeedback)

    property bool _sendChosen: false

    objectName: "welcomeFeedbackDialog"
    title: texts.welcomeFeedbackTitle
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onAboutToShow: _sendChosen = false
    onClosed: finished(_sendChosen)

    ColumnLayout {
        width: dialog.availableWidth
        Label {
            objectName: "welcomeFeedbackBodyText"
            Layout.fillWidth: true
            text: dialog.texts.welcomeFeedbackBody
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: AppTheme.surfaceVariantContent
        }
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        TextButton {
            objectName: "welcomeFeedbackLaterButton"
            Layout.bottomMargin: 16
            text: dialog.texts.welcomeFeedbackLater
            onClicked: dialog.close()
        }
        FilledTonalButton {
            objectName: "welcomeFeedbackSendButton"
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            filled: true
            text: dialog.texts.sendFeedback
            onClicked: {
                dialog._sendChosen = true;
                dialog.close();
            }
        }
    }
}
