pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// One symbol of the table: its code band (symbol, hint, pattern to copy) and the sound,
// flash and vibration buttons.
Rectangle {
    id: tile

    required property string symbol
    required property string morse
    required property string source
    required property QtObject texts
    required property bool playing
    required property bool flashing
    required property bool vibrating

    signal copyRequested()
    signal soundToggled()
    signal flashToggled()
    signal vibrationToggled()

    readonly property bool dark: Material.theme === Material.Dark

    objectName: "codeTableTile-" + symbol
    radius: 16
    color: dark ? "#1D2430" : "#EEF2FA"
    border.width: 1
    border.color: dark ? "#2E3746" : "#DCE3F0"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4

        Rectangle {
            objectName: "codeTableCodeBand-" + tile.symbol
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 12
            color: tile.dark ? "#25324A" : "#DCE6FB"

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 8
                spacing: 8

                ColumnLayout {
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 0

                    Label {
                        objectName: "codeTableSymbol-" + tile.symbol
                        Layout.alignment: Qt.AlignHCenter
                        text: tile.symbol
                        font.pixelSize: 30
                        font.bold: true
                    }
                    Label {
                        objectName: "codeTableReading-" + tile.symbol
                        Layout.alignment: Qt.AlignHCenter
                        visible: tile.source.length > 0
                        text: tile.source
                        font.pixelSize: 12
                        opacity: 0.75
                    }
                }

                // The pattern, scaled down to fit one line; tapping it copies it.
                AbstractButton {
                    id: copyButton
                    objectName: "codeTableCopyButton-" + tile.symbol
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Accessible.name: tile.texts.copy
                    ToolTip.visible: hovered
                    ToolTip.delay: 5000
                    ToolTip.text: tile.texts.copy
                    onClicked: tile.copyRequested()

                    background: Rectangle {
                        radius: 8
                        color: copyButton.pressed ? Qt.rgba(0.5, 0.5, 0.5, 0.2)
                                                  : (copyButton.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.1) : "transparent")
                    }
                    contentItem: Text {
                        objectName: "codeTableMorse-" + tile.symbol
                        text: tile.morse
                        color: tile.Material.foreground
                        font.pixelSize: 34
                        font.bold: true
                        font.letterSpacing: 2
                        minimumPixelSize: 6
                        fontSizeMode: Text.HorizontalFit
                        wrapMode: Text.NoWrap
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 4

            CodeTableIconButton {
                objectName: "codeTableAudioButton-" + tile.symbol
                label: tile.playing ? tile.texts.stop : tile.texts.play
                icon.source: tile.playing ? "icons/stop.svg" : "icons/play.svg"
                active: tile.playing
                onClicked: tile.soundToggled()
            }
            CodeTableIconButton {
                objectName: "codeTableFlashButton-" + tile.symbol
                label: tile.flashing ? tile.texts.stop : tile.texts.flashMorse
                icon.source: tile.flashing ? "icons/stop.svg" : "icons/flashlight.svg"
                active: tile.flashing
                onClicked: tile.flashToggled()
            }
            CodeTableIconButton {
                objectName: "codeTableVibrationButton-" + tile.symbol
                label: tile.vibrating ? tile.texts.stop : tile.texts.feedbackVibration
                icon.source: tile.vibrating ? "icons/stop.svg" : "icons/vibration.svg"
                active: tile.vibrating
                onClicked: tile.vibrationToggled()
            }
        }
    }
}
