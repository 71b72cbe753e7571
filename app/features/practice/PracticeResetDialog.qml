import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Ui

// Asks before a practice record of one mode is reset; `confirmed` when the user agrees.
AppDialog {
    id: dialog

    required property AppLocalizations texts
    // The label of the mode whose record goes.
    property string modeLabel
    // Element keys: "practiceResetDialog", "practiceResetConfirmButton" and so on by default.
    property string keyPrefix: "practice"

    signal confirmed()

    objectName: keyPrefix + "ResetDialog"
    title: dialog.texts.resetProgressQuestion
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    // In a layout, as the other dialogs' texts: a wrapping label sized by the dialog directly
    // feeds its height back into the dialog's.
    ColumnLayout {
        width: dialog.availableWidth
        Label {
            objectName: dialog.keyPrefix + "ResetDialogText"
            LayoutMirroring.enabled: AppTheme.rightToLeft
            Layout.fillWidth: true
            // Names the practice and the mode: a reset clears only that one record.
            text: dialog.keyPrefix === "typing" ? dialog.texts.resetTapStats(dialog.modeLabel)
                                                : dialog.texts.resetListeningStats(dialog.modeLabel)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: 14
            color: AppTheme.surfaceVariantContent
        }
    }

    footer: RowLayout {
        LayoutMirroring.enabled: AppTheme.rightToLeft
        LayoutMirroring.childrenInherit: true
        spacing: 8
        Item { Layout.fillWidth: true }
        TextButton {
            objectName: dialog.keyPrefix + "ResetCancelButton"
            Layout.bottomMargin: 16
            text: dialog.texts.cancel
            onClicked: dialog.close()
        }
        FilledTonalButton {
            objectName: dialog.keyPrefix + "ResetConfirmButton"
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            filled: true
            text: dialog.texts.reset
            onClicked: {
                dialog.close();
                dialog.confirmed();
            }
        }
    }
}