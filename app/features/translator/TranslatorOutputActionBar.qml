import QtQuick
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Translator
import Zavrin.Ui

// The actions on the Morse output: play, flash, vibrate, copy, and the keyboard toggle.
// Narrower than 352 logical pixels it packs the buttons tighter as fixed 44 × 44 squares.
Rectangle {
    id: bar

    required property AppLocalizations texts
    required property TranslatorScreenState screenState
    required property bool keyboardShown

    readonly property bool compact: width < 352
    readonly property bool hasOutput: screenState.hasOutput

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
        // Flash on a computer: a lamp beside the output, lit with the flash's timing.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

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
}
