import QtQuick
import QtQuick.Dialogs

// The desktop's dialog that asks where to save a file of one of several formats. It opens on
// the folder last chosen through it (first on `defaultFolder`) with a suggested name, and
// hands back the chosen file and the index of the filter it was chosen under.
//
// A file that is there already is replaced only when the user says so in the app's own
// dialog: the desktop's dialog is told not to ask, since Qt's own never does and none can know
// the name the saver extends afterwards; so the user is asked exactly once everywhere.
FileDialog {
    id: dialog

    property url defaultFolder
    property url _lastFolder
    // (file, filterIndex) => the path the save would replace, or "" when nothing is there.
    property var existingFile: null
    // The replace question's texts, in the app's language.
    property string replaceTitle
    property string replaceText
    property string replaceLabel
    // The item that had the keyboard before the dialogs opened, given it back afterwards.
    property Item _focusItem: null

    signal chosen(url file, int filterIndex)

    fileMode: FileDialog.SaveFile
    options: FileDialog.DontConfirmOverwrite

    function openFor(fileName) {
        const folder = dialog._lastFolder.toString().length > 0 ? dialog._lastFolder : dialog.defaultFolder;
        dialog._focusItem = dialog.parentWindow ? dialog.parentWindow.activeFocusItem : null;
        dialog.currentFolder = folder;
        dialog.selectedFile = folder.toString().replace(/\/$/, "") + "/" + encodeURIComponent(fileName);
        dialog.open();
    }

    // The file the user chose: handed on at once, or after the user agrees to replace what is
    // there.
    function choose(file, filterIndex) {
        const existing = dialog.existingFile ? dialog.existingFile(file, filterIndex) : "";
        if (existing.length === 0) {
            dialog.chosen(file, filterIndex);
            return;
        }
        replaceDialog.ask(file, filterIndex, existing);
    }

    onAccepted: {
        const file = dialog.selectedFile.toString();
        dialog._lastFolder = file.substring(0, file.lastIndexOf("/"));
        dialog.choose(dialog.selectedFile, dialog.selectedNameFilter.index);
    }

    ReplaceFileDialog {
        id: replaceDialog
        objectName: dialog.objectName + "Replace"
        parent: dialog.parentWindow ? dialog.parentWindow.contentItem : null
        title: dialog.replaceTitle
        text: dialog.replaceText
        replaceLabel: dialog.replaceLabel
        cancelLabel: dialog.rejectLabel
        // The save starts once this dialog has gone and the focus is back where it was.
        onClosed: {
            if (dialog._focusItem && dialog._focusItem.visible)
                dialog._focusItem.forceActiveFocus(Qt.PopupFocusReason);
            if (replace)
                dialog.chosen(file, filterIndex);
        }
    }
}
