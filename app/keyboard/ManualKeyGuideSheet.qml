pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Ui

// How the manual key works, shown the first time a host's manual key is used: tap for a
// dot, hold for a dash, pause between letters and words, Space as the key. "Don't show
// again" is read when the sheet closes, however it closes.
ModalBottomSheet {
    id: sheet

    required property AppLocalizations texts
    // The manual key's shortcut, as tooltips name it.
    property string shortcutLabel: "Space"
    property bool dontShowAgain: false

    objectName: "manualKeyGuideSheet"
    contentHeightHint: Math.min(guideColumn.implicitHeight + 24, 560)
    onAboutToShow: dontShowAgain = false

    Flickable {
        anchors.fill: parent
        contentHeight: guideColumn.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: guideColumn
            x: 24
            width: parent.width - 48
            spacing: 14

            Label {
                objectName: "manualKeyGuideTitle"
                Layout.fillWidth: true
                text: sheet.texts.manualKeyGuideTitle
                font.pixelSize: 22
                color: AppTheme.surfaceContent
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                text: sheet.texts.manualKeyGuideIntro
                font.pixelSize: 14
                color: AppTheme.surfaceVariantContent
                wrapMode: Text.Wrap
            }

            Repeater {
                model: [
                    { icon: "touch_app", text: sheet.texts.manualKeyGuideTapDot },
                    { icon: "timer", text: sheet.texts.manualKeyGuideHoldDash },
                    { icon: "space_bar", text: sheet.texts.manualKeyGuidePauseGap }
                ]
                delegate: RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 16
                    AppIcon {
                        name: parent.modelData.icon
                        color: AppTheme.primary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: parent.modelData.text
                        font.pixelSize: 15
                        color: AppTheme.surfaceContent
                        wrapMode: Text.Wrap
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                AppIcon {
                    name: "keyboard"
                    color: AppTheme.primary
                }
                Label {
                    text: sheet.texts.manualKeyGuideShortcutLabel
                    font.pixelSize: 15
                    color: AppTheme.surfaceContent
                }
                Label {
                    objectName: "manualKeyGuideShortcutKey"
                    text: sheet.shortcutLabel
                    font.pixelSize: 15
                    font.bold: true
                    color: AppTheme.surfaceContent
                }
                Item {
                    Layout.fillWidth: true
                }
            }

            // The paddles, the third input mode.
            Label {
                objectName: "manualKeyGuidePaddlesTitle"
                Layout.fillWidth: true
                Layout.topMargin: 6
                text: sheet.texts.keyingGuidePaddlesTitle
                font.pixelSize: 17
                font.weight: Font.Medium
                color: AppTheme.surfaceContent
                wrapMode: Text.Wrap
            }
            Repeater {
                model: [
                    { icon: "paddles", text: sheet.texts.keyingGuidePaddlesKeys },
                    { icon: "dot_dash", text: sheet.texts.keyingGuidePaddlesSqueeze }
                ]
                delegate: RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 16
                    AppIcon {
                        name: parent.modelData.icon
                        color: AppTheme.primary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: parent.modelData.text
                        font.pixelSize: 15
                        color: AppTheme.surfaceContent
                        wrapMode: Text.Wrap
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                CheckBox {
                    id: dontShowAgainBox
                    objectName: "manualKeyGuideDontShowAgainCheckbox"
                    checked: sheet.dontShowAgain
                    onToggled: sheet.dontShowAgain = checked
                    Accessible.name: sheet.texts.manualKeyGuideDontShowAgain
                }
                Label {
                    Layout.fillWidth: true
                    text: sheet.texts.manualKeyGuideDontShowAgain
                    font.pixelSize: 15
                    color: AppTheme.surfaceContent
                    wrapMode: Text.Wrap
                    TapHandler {
                        onTapped: sheet.dontShowAgain = !sheet.dontShowAgain
                    }
                }
            }

            FilledTonalButton {
                objectName: "manualKeyGuideGotItButton"
                Layout.alignment: Qt.AlignRight
                filled: true
                text: sheet.texts.manualKeyGuideGotIt
                onClicked: sheet.close()
            }
        }
    }
}
