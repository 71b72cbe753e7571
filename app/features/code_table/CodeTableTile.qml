pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Ui

// One symbol of the table: its code band (symbol, hint, pattern to copy) and the sound,
// flash and vibration buttons.
Rectangle {
    id: tile

    required property string symbol
    required property string morse
    required property string source
    required property AppLocalizations texts
    required property bool playing
    required property bool flashing
    required property bool vibrating
    // The flash's light is on (shown on the flashing tile's lamp).
    property bool lampLit: false
    property bool vibrationAvailable: true

    signal copyRequested()
    signal soundToggled()
    signal flashToggled()
    signal vibrationToggled()

    objectName: "codeTableTile-" + symbol
    // The whole tile is one stop for the keyboard (the grid moves between tiles with the
    // arrows): Enter or Space plays it, Ctrl+C copies its pattern. Its buttons are for the
    // pointer and for screen readers.
    activeFocusOnTab: false
    Accessible.role: Accessible.Button
    Accessible.name: tile.source.length > 0 ? tile.symbol + " (" + tile.source + "), " + tile.morse
                                            : tile.symbol + ", " + tile.morse
    Accessible.onPressAction: tile.soundToggled()
    Keys.onReturnPressed: tile.soundToggled()
    Keys.onEnterPressed: tile.soundToggled()
    Keys.onSpacePressed: event => {
        if (!event.isAutoRepeat)
            tile.soundToggled();
    }
    Keys.onPressed: event => {
        if (event.matches(StandardKey.Copy)) {
            tile.copyRequested();
            event.accepted = true;
        }
    }
    radius: 16
    color: AppTheme.surfaceContainerLow
    border.width: 1
    border.color: AppTheme.outlineVariant

    // The ring of the tile the keyboard is on. The grid takes the focus only from the keyboard
    // (a pointer presses the tile's buttons, which take none), so focus is always shown.
    Rectangle {
        objectName: "codeTableFocusRing-" + tile.symbol
        // Drawn on the tile's own edge: the grid clips anything outside its tiles.
        anchors.fill: parent
        radius: tile.radius
        color: "transparent"
        border.width: 3
        border.color: AppTheme.primary
        visible: tile.activeFocus
        z: 1
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4

        Rectangle {
            objectName: "codeTableCodeBand-" + tile.symbol
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 12
            color: AppTheme.primaryContainer

            SignalLamp {
                objectName: "codeTableFlashLamp-" + tile.symbol
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 4
                size: 16
                visible: tile.flashing
                lit: tile.lampLit
            }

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
                        color: AppTheme.primaryContainerContent
                    }
                    Label {
                        objectName: "codeTableReading-" + tile.symbol
                        Layout.alignment: Qt.AlignHCenter
                        visible: tile.source.length > 0
                        text: tile.source
                        font.pixelSize: 12
                        color: AppTheme.primaryContainerContent
                        opacity: 0.75
                    }
                }

                // The pattern, scaled down to fit one line; tapping it copies it.
                AbstractButton {
                    id: copyButton
                    objectName: "codeTableCopyButton-" + tile.symbol
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    focusPolicy: Qt.NoFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: tile.texts.copy
                    Keys.onReturnPressed: tile.copyRequested()
                    Keys.onEnterPressed: tile.copyRequested()
                    onClicked: tile.copyRequested()

                    AppToolTip {
                        text: tile.texts.copy
                        shown: copyButton.hovered || copyButton.pressed
                    }

                    background: Item {
                        Rectangle {
                            anchors.fill: parent
                            radius: 8
                            color: AppTheme.primaryContainerContent
                            opacity: copyButton.pressed ? 0.12 : (copyButton.hovered ? 0.08 : 0)
                        }
                        FocusRing {
                            control: copyButton
                            radius: 10
                        }
                    }
                    contentItem: Text {
                        objectName: "codeTableMorse-" + tile.symbol
                        text: AppTheme.leftToRight(tile.morse)
                        color: AppTheme.primaryContainerContent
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

            FilledTonalIconButton {
                tonal: false
                iconSize: 22
                objectName: "codeTableAudioButton-" + tile.symbol
                focusPolicy: Qt.NoFocus
                toolTipText: tile.playing ? tile.texts.stop : tile.texts.play
                iconName: tile.playing ? "stop" : "play_arrow"
                active: tile.playing
                onClicked: tile.soundToggled()
            }
            FilledTonalIconButton {
                tonal: false
                iconSize: 22
                objectName: "codeTableFlashButton-" + tile.symbol
                focusPolicy: Qt.NoFocus
                toolTipText: tile.flashing ? tile.texts.stop : tile.texts.flashMorse
                iconName: tile.flashing ? "stop" : "flashlight"
                active: tile.flashing
                onClicked: tile.flashToggled()
            }
            FilledTonalIconButton {
                tonal: false
                iconSize: 22
                objectName: "codeTableVibrationButton-" + tile.symbol
                focusPolicy: Qt.NoFocus
                dimmed: !tile.vibrationAvailable
                toolTipText: tile.vibrating ? tile.texts.stop
                           : tile.vibrationAvailable ? tile.texts.feedbackVibration : tile.texts.vibrationUnavailable
                iconName: tile.vibrating ? "stop" : "vibration"
                active: tile.vibrating
                onClicked: tile.vibrationToggled()
            }
        }
    }
}
