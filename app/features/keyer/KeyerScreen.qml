pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zavrin.Core
import Zavrin.Keyboard
import Zavrin.Keyer
import Zavrin.Ui

// The Tap destination: a free Morse pad. The pattern keyed on the Morse keyboard shows in
// a panel; the keyboard plays, copies and pastes it.
FocusScope {
    id: root

    required property AppLocalizations texts
    required property MorseAudioPlayer player
    required property MorseVibrationPlayer vibrationPlayer
    required property ManualKeyToneController manualKeyToneController
    required property DotDashToneFeedbackController feedbackToneController
    property int wpm: 15
    property int frequencyHz: 700
    property bool isActive: true
    // Each change while the destination is shown brings the keyboard back.
    property int keyboardRequest: 0
    // The page's messages; the keyboard shows its own above its panel.
    property SnackBarHost messageArea: null

    readonly property alias screenState: screenState
    readonly property alias keyboardHost: keyboardHost
    // The scrollable that the home page's collapsing app bar follows.
    readonly property Flickable mainFlickable: flickable

    objectName: "keyerScreen"

    TeachingKeyerState {
        id: screenState
    }

    Flickable {
        id: flickable
        anchors.fill: parent
        contentWidth: width
        contentHeight: keyboardHost.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ManualMorseKeyboardHost {
            id: keyboardHost
            x: 20
            y: 20
            width: flickable.width - 40
            texts: root.texts
            player: root.player
            vibrationPlayer: root.vibrationPlayer
            manualKeyToneController: root.manualKeyToneController
            feedbackToneController: root.feedbackToneController
            wpm: root.wpm
            frequencyHz: root.frequencyHz
            isActive: root.isActive
            keyboardRequest: root.keyboardRequest
            messageArea: root.messageArea
            pattern: screenState.pattern

            keyboardKey: "teachingMorseKeyboard"
            playButtonKey: "keyerPlayButton"
            textSizeButtonKey: "morseTextSizeButton"
            doneButtonKey: "keyerDoneButton"
            scrollSpacerKey: "teachingKeyboardScrollSpacer"
            copyButtonKey: "keyerCopyButton"
            pasteButtonKey: "keyerPasteButton"
            clearButtonKey: "keyerClearButton"
            wordGapButtonKey: "keyerWordGapButton"
            letterGapButtonKey: "keyerLetterGapButton"
            manualGapsButtonKey: "keyerManualGapsButton"
            backspaceButtonKey: "keyerBackspaceButton"

            onMark: mark => screenState.addMark(mark)
            onLetterGap: screenState.addLetterGap()
            onWordGap: screenState.addWordGap()
            onBackspace: screenState.backspace()
            onPaste: pattern => screenState.pastePattern(pattern)
            onClear: screenState.clear()

            // The pattern in an outlined panel; a tap on it brings the keyboard back.
            Rectangle {
                id: patternPanel
                objectName: "morsePatternInput"
                readonly property bool focused: keyboardHost.keyboardVisible
                readonly property real fontSize: 22 * [1, 1.22, 1.44][keyboardHost.textSize]
                width: parent.width
                implicitHeight: Math.max(92, patternText.implicitHeight + 32)
                height: implicitHeight
                radius: 8
                color: AppTheme.surfaceContainer
                border.width: focused ? 2 : 1
                border.color: focused ? AppTheme.primary : AppTheme.outline

                Label {
                    x: 12
                    y: -height / 2
                    leftPadding: 4
                    rightPadding: 4
                    text: root.texts.patternPanelTitle
                    font.pixelSize: 12
                    color: patternPanel.focused ? AppTheme.primary : AppTheme.surfaceVariantContent
                    background: Rectangle {
                        color: AppTheme.background
                    }
                }

                TextEdit {
                    id: patternText
                    objectName: "morsePatternText"
                    readonly property bool placeholder: !screenState.hasPattern && !patternPanel.focused
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    anchors.topMargin: 18
                    // Morse reads left to right in every language: the mark keeps the dots,
                    // dashes and spaces in keyed order within a right-to-left page.
                    text: placeholder ? root.texts.tapHereToEnterMorseCode : "\u200E" + screenState.pattern
                    readOnly: true
                    activeFocusOnPress: false
                    selectByMouse: false
                    cursorVisible: false
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.WrapAnywhere
                    font.family: placeholder ? Qt.application.font.family : "monospace"
                    font.pixelSize: placeholder ? 18 : patternPanel.fontSize
                    color: screenState.hasPattern ? AppTheme.surfaceContent : AppTheme.surfaceVariantContent

                    // The blinking cursor after the pattern, its gaps included.
                    Rectangle {
                        objectName: "morsePatternCursor"
                        // Re-read when the text is laid out again, not only when it changes.
                        readonly property rect end: patternText.contentHeight + patternText.width >= 0
                                                    ? patternText.positionToRectangle(patternText.length) : Qt.rect(0, 0, 0, 0)
                        visible: patternPanel.focused && blink.shown
                        x: end.x
                        y: end.y
                        width: 2
                        height: end.height
                        radius: 2
                        color: AppTheme.surfaceContent
                    }
                    Timer {
                        id: blink
                        property bool shown: true
                        interval: AppTheme.cursorBlink
                        repeat: true
                        running: patternPanel.focused && root.isActive
                        onRunningChanged: shown = true
                        onTriggered: shown = !shown
                    }
                }

                TapHandler {
                    onTapped: keyboardHost.showKeyboard()
                }
            }
        }
    }
}
