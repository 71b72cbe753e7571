pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Translator
import Zavrin.Ui

// The code-set picker sheet: the recommendation, International, the pinned sets and the
// current one; remove buttons unpin, and the add mode pins one of the others. The working
// copy of the pinned sets lives in the screen state, so the sheet only draws it.
Drawer {
    id: sheet

    required property AppLocalizations texts
    required property TranslatorScreenState screenState

    edge: Qt.BottomEdge
    modal: true
    Overlay.modal: Rectangle {
        color: AppTheme.scrim
    }
    interactive: opened
    height: Math.min(content.implicitHeight + 24, parent ? parent.height * 0.8 : content.implicitHeight)

    function setName(set: int): string {
        return texts.text(MorseCodeSets.labelKey(set))
    }

    function show() {
        screenState.openPicker()
        open()
    }

    background: Rectangle {
        color: AppTheme.surfaceContainerLow
        radius: 28
        Rectangle {
            // Square off the lower corners, which sit on the window's edge.
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
        Rectangle {
            width: 32
            height: 4
            radius: 2
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 12
            color: AppTheme.outline
        }
    }

    component SheetRow: ItemDelegate {
        id: row
        property string leadingIcon
        property color leadingColor: AppTheme.surfaceContent
        property alias trailing: trailingSlot.data
        Layout.fillWidth: true
        implicitHeight: 56
        leftPadding: 24
        rightPadding: 12
        contentItem: RowLayout {
            spacing: 16
            AppIcon {
                name: row.leadingIcon
                color: row.leadingColor
            }
            Label {
                text: row.text
                elide: Text.ElideRight
                maximumLineCount: 1
                Layout.fillWidth: true
                font.pixelSize: 16
            }
            Row {
                id: trailingSlot
            }
        }
    }

    ScrollView {
        // The sheet lives in the window's overlay, outside the mirrored page.
        LayoutMirroring.enabled: AppTheme.rightToLeft
        LayoutMirroring.childrenInherit: true
        anchors.fill: parent
        anchors.topMargin: 24
        contentWidth: availableWidth

        ColumnLayout {
            id: content
            width: parent.width
            spacing: 0

            Label {
                objectName: "translatorMorseSetPickerTitle"
                text: sheet.screenState.pickerAddMode ? sheet.texts.addMorseCodeSet : sheet.texts.morseCodeSetLabel
                font.pixelSize: 22
                leftPadding: 24
                rightPadding: 24
                topPadding: 8
                bottomPadding: 12
                Layout.fillWidth: true
            }

            // Normal mode.
            Repeater {
                model: sheet.screenState.pickerAddMode ? [] : sheet.screenState.pickerRows
                delegate: SheetRow {
                    id: optionRow
                    required property var modelData
                    readonly property int setName: modelData.set
                    objectName: "translatorMorseSetOption-" + MorseCodeSets.name(setName)
                    text: modelData.recommended && !modelData.current
                          ? sheet.texts.useMorseCodeSet(sheet.setName(setName))
                          : sheet.setName(setName)
                    leadingIcon: modelData.recommended ? "lightbulb" : "table"
                    leadingColor: modelData.recommended ? AppTheme.recommendation
                                                        : (modelData.current ? AppTheme.primary : AppTheme.surfaceContent)
                    onClicked: {
                        sheet.close()
                        sheet.screenState.chooseMorseSet(setName)
                    }
                    trailing: [
                        AppIcon {
                            visible: optionRow.modelData.current
                            name: "check"
                            color: AppTheme.primary
                        },
                        FilledTonalIconButton {
                            objectName: "translatorMorseSetRemove-" + MorseCodeSets.name(optionRow.setName)
                            visible: optionRow.modelData.removable
                            tonal: false
                            iconName: "close"
                            toolTipText: sheet.texts.removeMorseCodeSet(sheet.setName(optionRow.setName))
                            onClicked: sheet.screenState.removeFromPicker(optionRow.setName)
                        }
                    ]
                }
            }
            SheetRow {
                objectName: "translatorMorseSetAddButton"
                visible: !sheet.screenState.pickerAddMode && sheet.screenState.hiddenPickerSets.length > 0
                text: sheet.texts.addMorseCodeSet
                leadingIcon: "add"
                onClicked: sheet.screenState.pickerAddMode = true
            }

            // Add mode.
            SheetRow {
                objectName: "translatorMorseSetBackButton"
                visible: sheet.screenState.pickerAddMode
                text: sheet.texts.morseCodeSetLabel
                leadingIcon: "arrow_back"
                onClicked: sheet.screenState.pickerAddMode = false
            }
            Repeater {
                model: sheet.screenState.pickerAddMode ? sheet.screenState.hiddenPickerSets : []
                delegate: SheetRow {
                    required property int modelData
                    objectName: "translatorMorseSetAddOption-" + MorseCodeSets.name(modelData)
                    text: sheet.setName(modelData)
                    leadingIcon: "add"
                    onClicked: sheet.screenState.addFromPicker(modelData)
                }
            }
            Item {
                implicitHeight: 16
            }
        }
    }
}
