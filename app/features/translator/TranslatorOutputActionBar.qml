import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Translator
import Zavrin.Ui

// The actions on the Morse output: play, flash, vibrate, copy, save as a sound file, and the
// keyboard toggle. While a file is saved, a bar along the top edge shows how far, and the save
// button cancels it. Narrower than 352 logical pixels it packs the buttons tighter as fixed
// 44 × 44 squares.
Rectangle {
    id: bar

    required property AppLocalizations texts
    required property TranslatorScreenState screenState
    required property bool keyboardShown

    readonly property bool compact: width < 352
    readonly property bool hasOutput: screenState.hasOutput
    readonly property AudioFileSaver saver: screenState.audioSaver

    // The screen asks where to save.
    signal saveRequested()

    objectName: "translatorOutputActionBar"
    implicitHeight: 64
    color: AppTheme.surfaceContainerLow

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.compact ? 12 : 20
        anchors.rightMargin: bar.compact ? 12 : 20
        anchors.topMargin: bar.compact ? 10 : 8
        anchors.bottomMargin: bar.compact ? 10 : 8
        spacing: bar.compact ? 4 : 8

        FilledTonalIconButton {
            size: 48
            objectName: "translatorOutputPlayButton"
            compact: bar.compact
            enabled: bar.hasOutput
            readonly property bool busy: bar.screenState.audioPlaying
            iconName: busy ? "stop" : "play_arrow"
            toolTipText: busy ? bar.texts.stop : bar.texts.play
            onClicked: busy ? bar.screenState.stopAudio() : bar.screenState.playMorse()
        }
        FilledTonalIconButton {
            size: 48
            objectName: "translatorOutputFlashButton"
            compact: bar.compact
            enabled: bar.hasOutput
            readonly property bool busy: bar.screenState.flashActive
            iconName: busy ? "stop" : "flashlight"
            toolTipText: busy ? bar.texts.stop : bar.texts.flashMorse
            onClicked: busy ? bar.screenState.stopTorchFlash() : bar.screenState.flashMorse()
        }
        FilledTonalIconButton {
            size: 48
            objectName: "translatorOutputVibrationButton"
            compact: bar.compact
            enabled: bar.hasOutput
            readonly property bool busy: bar.screenState.vibrationPlaying
            readonly property bool usable: bar.screenState.vibrationPlayer && bar.screenState.vibrationPlayer.available
            dimmed: !usable
            iconName: busy ? "stop" : "vibration"
            toolTipText: busy ? bar.texts.stop : usable ? bar.texts.feedbackVibration : bar.texts.vibrationUnavailable
            onClicked: busy ? bar.screenState.stopVibration() : bar.screenState.vibrateMorse()
        }
        FilledTonalIconButton {
            size: 48
            objectName: "translatorOutputCopyButton"
            compact: bar.compact
            enabled: bar.hasOutput
            iconName: "content_copy"
            toolTipText: bar.texts.copy
            onClicked: bar.screenState.copyOutput()
        }
        FilledTonalIconButton {
            size: 48
            objectName: "translatorOutputSaveButton"
            compact: bar.compact
            enabled: bar.hasOutput || bar.saver.saving
            readonly property bool busy: bar.saver.saving
            iconName: busy ? "close" : "download"
            toolTipText: busy ? bar.texts.saveAudioCancel : bar.texts.saveAudio
            onClicked: busy ? bar.saver.cancel() : bar.saveRequested()
        }
        // Flash on a computer: a lamp beside the output, lit with the flash's timing. While a
        // file is saved, what is happening.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                objectName: "translatorSavingLabel"
                anchors.fill: parent
                anchors.leftMargin: bar.compact ? 4 : 8
                // Where the room is too narrow for its words, the bar along the top says enough.
                visible: bar.saver.saving && !bar.screenState.flashActive && implicitWidth <= width
                text: bar.texts.saveAudioSaving
                color: AppTheme.surfaceVariantContent
                font.pixelSize: 13
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
            }

            SignalLamp {
                objectName: "translatorFlashLamp"
                anchors.left: parent.left
                anchors.leftMargin: bar.compact ? 4 : 8
                anchors.verticalCenter: parent.verticalCenter
                visible: bar.screenState.flashActive
                lit: bar.screenState.flashLampLit
            }
        }
        FilledTonalIconButton {
            size: 48
            objectName: "translatorKeyboardToggleButton"
            compact: bar.compact
            iconName: bar.keyboardShown ? "keyboard_hide" : "keyboard"
            toolTipText: bar.keyboardShown ? bar.texts.hideKeyboard : bar.texts.showKeyboard
            onClicked: bar.screenState.toggleTextInputKeyboard()
        }
    }

    RoundedProgressBar {
        objectName: "translatorSaveProgress"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        implicitHeight: 4
        visible: bar.saver.saving
        value: bar.saver.progress
        Accessible.name: bar.texts.saveAudioSaving
    }
}
