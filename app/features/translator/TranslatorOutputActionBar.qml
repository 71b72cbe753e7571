import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zavrin.Translator

// The actions on the Morse output: play, flash, vibrate, copy, and the keyboard toggle.
// Narrower than 352 logical pixels it packs the buttons tighter as fixed 44 × 44 squares.
Rectangle {
    id: bar

    required property QtObject texts
    required property TranslatorScreenState screenState
    required property bool keyboardShown

    readonly property bool compact: width < 352
    readonly property bool hasOutput: screenState.hasOutput

    objectName: "translatorOutputActionBar"
    implicitHeight: 64
    color: Material.theme === Material.Dark ? "#1B2030" : "#F3F5FC"

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.compact ? 12 : 20
        anchors.rightMargin: bar.compact ? 12 : 20
        anchors.topMargin: bar.compact ? 10 : 8
        anchors.bottomMargin: bar.compact ? 10 : 8
        spacing: bar.compact ? 4 : 8

        TonalIconButton {
            objectName: "translatorOutputPlayButton"
            compact: bar.compact
            enabled: bar.hasOutput
            readonly property bool busy: bar.screenState.audioPlaying
            icon.source: busy ? "icons/stop.svg" : "icons/play.svg"
            toolTipText: busy ? bar.texts.stop : bar.texts.play
            onClicked: busy ? bar.screenState.stopAudio() : bar.screenState.playMorse()
        }
        TonalIconButton {
            objectName: "translatorOutputFlashButton"
            compact: bar.compact
            enabled: bar.hasOutput
            readonly property bool busy: bar.screenState.flashActive
            icon.source: busy ? "icons/stop.svg" : "icons/flashlight.svg"
            toolTipText: busy ? bar.texts.stop : bar.texts.flashMorse
            onClicked: busy ? bar.screenState.stopTorchFlash() : bar.screenState.flashMorse()
        }
        TonalIconButton {
            objectName: "translatorOutputVibrationButton"
            compact: bar.compact
            enabled: bar.hasOutput
            readonly property bool busy: bar.screenState.vibrationPlaying
            icon.source: busy ? "icons/stop.svg" : "icons/vibration.svg"
            toolTipText: busy ? bar.texts.stop : bar.texts.feedbackVibration
            onClicked: busy ? bar.screenState.stopVibration() : bar.screenState.vibrateMorse()
        }
        TonalIconButton {
            objectName: "translatorOutputCopyButton"
            compact: bar.compact
            enabled: bar.hasOutput
            icon.source: "icons/copy.svg"
            toolTipText: bar.texts.copy
            onClicked: bar.screenState.copyOutput()
        }
        Item {
            Layout.fillWidth: true
        }
        TonalIconButton {
            objectName: "translatorKeyboardToggleButton"
            compact: bar.compact
            icon.source: bar.keyboardShown ? "icons/keyboard_hide.svg" : "icons/keyboard.svg"
            toolTipText: bar.keyboardShown ? bar.texts.hideKeyboard : bar.texts.showKeyboard
            onClicked: bar.screenState.toggleTextInputKeyboard()
        }
    }
}
