import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Asks whether a file that is there already may be replaced, naming it on a line of its own.
// Replace (the button that stands out, so Enter) sets `replace` and closes; Cancel and Escape
// close without. What follows is the opener's, once the dialog has closed.
AppDialog {
    id: replaceDialog

    // What the opener is about to write: the dialog's choice and the path it would replace.
    property url file
    property int filterIndex
    property string path
    property string text
    property string replaceLabel
    property string cancelLabel
    // True when the dialog closed through Replace.
    property bool replace: false

    function ask(file, filterIndex, path) {
        replaceDialog.file = file;
        replaceDialog.filterIndex = filterIndex;
        replaceDialog.path = path;
        replaceDialog.replace = false;
        replaceDialog.open();
    }

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: replaceButton.forceActiveFocus(Qt.TabFocusReason)

    ColumnLayout {
        width: replaceDialog.availableWidth
        spacing: 12
        Label {
            LayoutMirroring.enabled: AppTheme.rightToLeft
            Layout.fillWidth: true
            text: replaceDialog.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: 14
            color: AppTheme.surfaceVariantContent
        }
        // The name as the file system spells it, whatever the page's direction.
        Label {
            objectName: replaceDialog.objectName + "File"
            Layout.fillWidth: true
            text: replaceDialog.path.substring(replaceDialog.path.lastIndexOf("/") + 1)
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            horizontalAlignment: AppTheme.rightToLeft ? Text.AlignRight : Text.AlignLeft
            font.pixelSize: 14
            font.weight: Font.Medium
            color: AppTheme.surfaceContent
        }
    }

    footer: RowLayout {
        LayoutMirroring.enabled: AppTheme.rightToLeft
        LayoutMirroring.childrenInherit: true
        spacing: 8
        Item { Layout.fillWidth: true }
        TextButton {
            objectName: replaceDialog.objectName + "CancelButton"
            Layout.bottomMargin: 16
            text: replaceDialog.cancelLabel
            onClicked: replaceDialog.close()
        }
        FilledTonalButton {
            id: replaceButton
            objectName: replaceDialog.objectName + "Button"
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            filled: true
            text: replaceDialog.replaceLabel
            onClicked: {
                replaceDialog.replace = true;
                replaceDialog.close();
            }
        }
    }
}
