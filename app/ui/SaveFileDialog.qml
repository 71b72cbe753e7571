import QtQuick
import QtQuick.Dialogs

// The desktop's dialog that asks where to save a file of one of several formats. It opens on
// the folder last chosen through it (first on `defaultFolder`) with a suggested name, and
// hands back the chosen file and the index of the filter it was chosen under.
FileDialog {
    id: dialog

    property url defaultFolder
    property url _lastFolder

    signal chosen(url file, int filterIndex)

    fileMode: FileDialog.SaveFile

    function openFor(fileName) {
        const folder = dialog._lastFolder.toString().length > 0 ? dialog._lastFolder : dialog.defaultFolder;
        dialog.currentFolder = folder;
        dialog.selectedFile = folder.toString().replace(/\/$/, "") + "/" + encodeURIComponent(fileName);
        dialog.open();
    }

    onAccepted: {
        const file = dialog.selectedFile.toString();
        dialog._lastFolder = file.substring(0, file.lastIndexOf("/"));
        dialog.chosen(dialog.selectedFile, dialog.selectedNameFilter.index);
    }
}
