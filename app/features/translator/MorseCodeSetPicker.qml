pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zavrin.Translator

// The code-set picker sheet: the recommendation, International, the pinned sets and the
// current one; remove buttons unpin, and the add mode pins one of the others. The working
// copy of the pinned sets lives in the screen state, so the sheet only draws it.
Drawer {
    id: sheet

    required property QtObject texts
    required property TranslatorScreenState screenState
    required property color primaryColor
    readonly property color amber: "#F59E0B"

    edge: Qt.BottomEdge
    modal: true
    Overlay.modal: Rectangle {
        color: "#52000000" // the scrim: black at 32 % in both themes
    }
    interactive: opened
    height: Math.min(content.implicitHeight + 24, parent ? parent.height * 0.8 : content.implicitHeight)

    function setName(name: string): string {
        return texts.text(screenState.codeSetNameKey(name))
    }

    function show() {
        screenState.openPicker()
        open()
    }

    background: Rectangle {
        color: Material.theme === Material.Dark ? "#1F2433" : "#F4F6FD"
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
            color: Material.hintTextColor
        }
    }

    component SheetRow: ItemDelegate {
        id: row
        property url leadingIcon
        property color leadingColor: Material.foreground
        property alias trailing: trailingSlot.data
        Layout.fillWidth: true
        implicitHeight: 56
        leftPadding: 24
        rightPadding: 12
        contentItem: RowLayout {
            spacing: 16
            IconImage {
                source: row.leadingIcon
                color: row.leadingColor
                sourceSize.width: 24
                sourceSize.height: 24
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
                    readonly property string setName: modelData.set
                    objectName: "translatorMorseSetOption-" + setName
                    text: modelData.recommended && !modelData.current
                          ? sheet.texts.useMorseCodeSet(sheet.setName(setName))
                          : sheet.setName(setName)
                    leadingIcon: modelData.recommended ? "icons/lightbulb.svg" : "icons/table.svg"
                    leadingColor: modelData.recommended ? sheet.amber
                                                        : (modelData.current ? sheet.primaryColor : Material.foreground)
                    onClicked: {
                        sheet.close()
                        sheet.screenState.chooseMorseSet(setName)
                    }
                    trailing: [
                        IconImage {
                            visible: optionRow.modelData.current
                            source: "icons/check.svg"
                            color: sheet.primaryColor
                            sourceSize.width: 24
                            sourceSize.height: 24
                        },
                        ToolButton {
                            objectName: "translatorMorseSetRemove-" + optionRow.setName
                            visible: optionRow.modelData.removable
                            icon.source: "icons/close.svg"
                            readonly property string label: sheet.texts.removeMorseCodeSet(sheet.setName(optionRow.setName))
                            Accessible.name: label
                            ToolTip.text: label
                            ToolTip.visible: hovered
                            ToolTip.delay: 5000
                            onClicked: sheet.screenState.removeFromPicker(optionRow.setName)
                        }
                    ]
                }
            }
            SheetRow {
                objectName: "translatorMorseSetAddButton"
                visible: !sheet.screenState.pickerAddMode && sheet.screenState.hiddenPickerSets.length > 0
                text: sheet.texts.addMorseCodeSet
                leadingIcon: "icons/add.svg"
                onClicked: sheet.screenState.pickerAddMode = true
            }

            // Add mode.
            SheetRow {
                objectName: "translatorMorseSetBackButton"
                visible: sheet.screenState.pickerAddMode
                text: sheet.texts.morseCodeSetLabel
                leadingIcon: "icons/arrow_back.svg"
                onClicked: sheet.screenState.pickerAddMode = false
            }
            Repeater {
                model: sheet.screenState.pickerAddMode ? sheet.screenState.hiddenPickerSets : []
                delegate: SheetRow {
                    required property string modelData
                    objectName: "translatorMorseSetAddOption-" + modelData
                    text: sheet.setName(modelData)
                    leadingIcon: "icons/add.svg"
                    onClicked: sheet.screenState.addFromPicker(modelData)
                }
            }
            Item {
                implicitHeight: 16
            }
        }
    }
}
