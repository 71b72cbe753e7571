pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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
    property int effectiveWpm: 15
    property int extraWordSpace: 0
    property int frequencyHz: 700
    // The code set the keyed pattern is read in.
    property int morseCodeSet: 0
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
        morseCodeSet: root.morseCodeSet
        onMessage: key => keyboardHost.messageTarget.show(root.texts.text(key))
    }

    Component.onCompleted: {
        // Play remembers the pattern before the keyboard plays it.
        screenState.attachKeyboard(keyboardHost.keyboardState);
        screenState.start();
    }

    KeyingAnalysisView {
        id: analysisSheet
        owner: root
        texts: root.texts
        keyboard: keyboardHost.keyboardState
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
            effectiveWpm: root.effectiveWpm
            extraWordSpace: root.extraWordSpace
            frequencyHz: root.frequencyHz
            isActive: root.isActive
            keyboardRequest: root.keyboardRequest
            messageArea: root.messageArea
            pattern: screenState.pattern
            // A free pad: the key follows the learner's own speed.
            adaptiveReading: true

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

            Column {
                width: parent.width
                spacing: 12

                PatternPanel {
                    width: parent.width
                    label: root.texts.patternPanelTitle
                    placeholder: !screenState.hasPattern && !keyboardHost.keyboardVisible ? root.texts.tapHereToEnterMorseCode : ""
                    pattern: screenState.pattern
                    hasPattern: screenState.hasPattern
                    focused: keyboardHost.keyboardVisible
                    textSize: keyboardHost.textSize
                    active: root.isActive
                    onTapped: keyboardHost.showKeyboard()
                }

                // What the pattern reads as, and the speed the keying stands for.
                // In a narrow window the speed and the analysis go below the text.
                GridLayout {
                    objectName: "keyerReading"
                    width: parent.width
                    columns: width < 560 ? 2 : 3
                    columnSpacing: 8
                    rowSpacing: 4
                    visible: screenState.hasPattern || keyboardHost.keyboardState.keyedMarkCount > 0

                    Label {
                        objectName: "keyerDecodedText"
                        Layout.fillWidth: true
                        Layout.columnSpan: parent.columns === 3 ? 1 : 2
                        text: screenState.decodedText
                        font.pixelSize: 20
                        color: AppTheme.surfaceContent
                        wrapMode: Text.Wrap
                        // The letters in their own script's direction.
                        horizontalAlignment: Text.AlignLeft
                        Accessible.name: root.texts.keyingDecodedText + ": " + text
                    }
                    Label {
                        objectName: "keyerEstimatedWpm"
                        Layout.fillWidth: parent.columns === 2
                        visible: keyboardHost.keyboardState.keyedMarkCount > 0
                        text: root.texts.wpmValue(Math.round(keyboardHost.keyboardState.keyingWpm))
                        font.pixelSize: 14
                        color: AppTheme.surfaceVariantContent
                        Accessible.name: root.texts.keyingEstimatedSpeed + ": " + text
                    }
                    ActionChip {
                        objectName: "keyerAnalysisButton"
                        iconName: "bar_chart"
                        text: root.texts.keyingAnalyze
                        enabled: keyboardHost.keyboardState.keyedMarkCount > 0
                        onClicked: analysisSheet.open()
                    }
                }

                // The last patterns played, newest first; a tap keys one again.
                Column {
                    objectName: "keyerRecentPatterns"
                    visible: screenState.recentPatterns.length > 0
                    width: parent.width
                    spacing: 6

                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignLeft
                        text: root.texts.recent
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: AppTheme.surfaceVariantContent
                    }
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: screenState.recentPatterns
                            delegate: ActionChip {
                                required property string modelData
                                required property int index
                                objectName: "keyerRecentPattern_" + index
                                maximumWidth: parent.width
                                iconName: "history"
                                // Morse reads left to right in every language.
                                text: AppTheme.leftToRight(modelData)
                                Accessible.name: modelData
                                onClicked: screenState.selectRecentPattern(index)
                            }
                        }
                    }
                }
            }
        }
    }
}
