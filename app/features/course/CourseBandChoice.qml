import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Ui

// One band condition of the course: its name and a list of its values. options: {value, text};
// current is the value shown, chosen(value) the one picked.
RowLayout {
    id: choice

    property string label
    property var options: []
    property var current

    signal chosen(var value)

    Layout.fillWidth: true
    spacing: 8

    Label {
        text: choice.label
        color: AppTheme.surfaceVariantContent
        elide: Text.ElideRight
        Layout.fillWidth: true
    }
    ComboBox {
        objectName: choice.objectName + "Box"
        Layout.preferredWidth: 132
        Accessible.name: choice.label
        model: choice.options
        textRole: "text"
        currentIndex: choice.options.findIndex(option => option.value === choice.current)
        onActivated: index => choice.chosen(choice.options[index].value)
    }
}
