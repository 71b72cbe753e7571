import QtQuick
import QtQuick.Layouts
import Zavrin.Keyboard
import Zavrin.Translator
import Zavrin.Ui

// The translator's Morse-to-text direction: the Morse keyboard, the keyed pattern, the swap
// button and the decoded text. The screen makes it by URL while that direction is shown.
ManualMorseKeyboardHost {
    id: keyboardHost

    // The translator screen this direction belongs to.
    required property TranslatorScreen screen
    readonly property TranslatorScreenState translation: screen.screenState

    texts: keyboardHost.screen.texts
    player: keyboardHost.screen.player
    vibrationPlayer: keyboardHost.screen.vibrationPlayer
    manualKeyToneController: keyboardHost.screen.manualKeyToneController
    feedbackToneController: keyboardHost.screen.feedbackToneController
    wpm: keyboardHost.screen.wpm
    effectiveWpm: keyboardHost.screen.effectiveWpm
    extraWordSpace: keyboardHost.screen.extraWordSpace
    frequencyHz: keyboardHost.screen.frequencyHz
    isActive: keyboardHost.screen.isActive
    keyboardRequest: keyboardHost.screen.focusRequest
    messageArea: keyboardHost.screen.messageArea
    pattern: keyboardHost.translation.trimmedInput
    initiallyVisible: keyboardHost.screen.morseKeyboardVisible
    ignoredOutsideTapItems: [morseSwapButton, decodeSet]
    onKeyboardVisibilityChanged: visible => keyboardHost.screen.morseKeyboardVisible = visible

    keyboardKey: "translatorMorseKeyboard"
    playButtonKey: "translatorMorsePlayButton"
    textSizeButtonKey: "translatorMorseTextSizeButton"
    doneButtonKey: "translatorMorseDoneButton"
    scrollSpacerKey: "translatorMorseKeyboardScrollSpacer"
    copyButtonKey: "translatorMorseCopyButton"
    pasteButtonKey: "translatorMorsePasteButton"
    clearButtonKey: "translatorMorseClearButton"
    wordGapButtonKey: "translatorMorseWordGapButton"
    letterGapButtonKey: "translatorMorseLetterGapButton"
    manualGapsButtonKey: "keyerManualGapsButton"
    backspaceButtonKey: "translatorMorseBackspaceButton"

    onMark: mark => keyboardHost.translation.addMorseMark(mark)
    onLetterGap: keyboardHost.translation.addMorseLetterGap()
    onWordGap: keyboardHost.translation.addMorseWordGap()
    onBackspace: keyboardHost.translation.backspaceMorse()
    onPaste: pattern => keyboardHost.translation.pasteMorsePattern(pattern)
    onClear: keyboardHost.translation.clearInput()

    ColumnLayout {
        width: parent.width
        spacing: 16

        PatternPanel {
            Layout.fillWidth: true
            label: keyboardHost.texts.translatorMorseCodeLabel
            placeholder: keyboardHost.translation.trimmedInput.length === 0 && !keyboardHost.keyboardVisible
                         ? keyboardHost.texts.tapHereToEnterMorseCode : ""
            pattern: keyboardHost.translation.input
            hasPattern: keyboardHost.translation.trimmedInput.length > 0
            focused: keyboardHost.keyboardVisible
            textSize: keyboardHost.textSize
            active: keyboardHost.screen.isActive
            onTapped: keyboardHost.showKeyboard()
        }

        FilledTonalButton {
            id: morseSwapButton
            objectName: "translatorSwapButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.minimumHeight: 42
            iconName: "arrow_downward"
            text: keyboardHost.texts.swap
            toolTipText: keyboardHost.texts.swapDirection
            Accessible.description: keyboardHost.texts.swapDirection
            pressedOverlay: 0.14
            onClicked: keyboardHost.translation.setDirection(!keyboardHost.translation.textToMorse)
        }

        // The decoded text, under the label "Text".
        Rectangle {
            objectName: "translatorOutputCard"
            Layout.fillWidth: true
            implicitHeight: Math.max(92, decodeSet.height + 14 + 6 + decoded.implicitHeight + 12)
            radius: 12
            color: AppTheme.surfaceContainer
            border.width: 1
            border.color: AppTheme.outlineVariant

            FloatingFieldLabel {
                text: keyboardHost.texts.translatorTextLabel
            }

            // What the pattern is read with; the same picker as the text side's.
            MorseCodeSetSelector {
                id: decodeSet
                objectName: "translatorDecodeSetSelectorButton"
                nameKey: "translatorDecodeSetName"
                badgeKey: "translatorDecodeSetRecommendationBadge"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.leftMargin: 12
                anchors.topMargin: 14
                width: Math.min(implicitWidth, parent.width - 24)
                texts: keyboardHost.texts
                morseCodeSet: keyboardHost.translation.morseCodeSet
                onPickerRequested: keyboardHost.screen.showPicker()
            }

            TextEdit {
                id: decoded
                objectName: "translatorOutputText"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: decodeSet.bottom
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 6
                text: keyboardHost.translation.output
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                font.pixelSize: 16
                color: AppTheme.surfaceContent
                selectionColor: AppTheme.primaryContainer
                selectedTextColor: AppTheme.primaryContainerContent
            }
        }
    }
}
