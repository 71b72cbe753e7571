import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Ui

// The code set a direction converts with, as a small button that opens the picker: the
// output card's label on the text side, above the decoded text on the Morse side.
AbstractButton {
    id: selector

    required property AppLocalizations texts
    required property int morseCodeSet
    // The light bulb of a recommended set beside the name.
    property bool recommended: false
    property string nameKey: "translatorMorseSetName"
    property string badgeKey: "translatorMorseSetRecommendationBadge"

    signal pickerRequested()

    focusPolicy: Qt.StrongFocus
    padding: 4
    Accessible.role: Accessible.Button
    Accessible.name: texts.morseCodeSetLabel + ": " + texts.text(MorseCodeSets.labelKey(morseCodeSet))
    Keys.onReturnPressed: selector.pickerRequested()
    Keys.onEnterPressed: selector.pickerRequested()
    onClicked: selector.pickerRequested()
    contentItem: RowLayout {
        spacing: 4
        AppIcon {
            objectName: selector.badgeKey
            visible: selector.recommended
            name: "lightbulb"
            color: AppTheme.recommendation
            size: 18
        }
        Label {
            objectName: selector.nameKey
            text: selector.texts.text(MorseCodeSets.labelKey(selector.morseCodeSet))
            color: AppTheme.primary
            font.pixelSize: 13
            font.weight: Font.Medium
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        AppIcon {
            name: "expand_more"
            color: AppTheme.primary
            size: 18
        }
    }
    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: AppTheme.primary
            opacity: selector.pressed ? 0.12 : (selector.hovered ? 0.08 : 0)
        }
        FocusRing {
            control: selector
            radius: 10
        }
    }
}
