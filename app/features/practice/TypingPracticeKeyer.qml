import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Keyboard
import Zavrin.Practice
import Zavrin.Ui

// Tap practice: the symbol to key, the pattern keyed so far on the Morse keyboard, Check and
// Next question, then the records as in listening practice. The logic lives in
// TypingPracticeKeyerState; the Learn screen gives the players, tone controllers and speed.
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
    property bool isActive: true
    // Where the keyboard shows its messages; the page's snack bars.
    property SnackBarHost messageArea: null

    // A short snack-bar text for the home page's snack bar host.
    signal message(string text)

    readonly property alias screenState: screenState
    readonly property alias keyboardHost: keyboardHost
    // The scrollable that the home page's collapsing app bar follows.
    readonly property Flickable mainFlickable: flickable

    objectName: "typingPracticeKeyer"

    TypingPracticeKeyerState {
        id: screenState
        wpm: root.wpm
        texts: root.texts
        onSnackBar: key => root.message(root.texts.text(key))
        onTargetPanelScrollRequested: {
            // Fully into view, the least scroll that does it.
            const top = keyboardHost.y + content.y + targetPanel.y;
            const bottom = top + targetPanel.height;
            let to = flickable.contentY;
            if (top < flickable.contentY)
                to = top;
            else if (bottom > flickable.contentY + flickable.height)
                to = bottom - flickable.height;
            scrollToTarget.to = Math.max(flickable.originY, to);
            scrollToTarget.restart();
        }
    }

    Component.onCompleted: screenState.start()

    NumberAnimation {
        id: scrollToTarget
        target: flickable
        property: "contentY"
        duration: 260
        easing.type: Easing.OutCubic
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
        contentHeight: keyboardHost.implicitHeight + 12 + 20
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ManualMorseKeyboardHost {
            id: keyboardHost
            x: 20
            y: 12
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
            messageArea: root.messageArea
            pattern: screenState.pattern
            canInput: screenState.canInput
            keyboardRequest: screenState.keyboardRequest
            // Ctrl+Enter checks, and after the check moves on: no pointer needed.
            commandEnterSubmits: true
            onSubmitRequested: checkOrNext.submit()

            keyboardKey: "typingMorseKeyboard"
            playButtonKey: "typingPlayButton"
            textSizeButtonKey: "typingTextSizeButton"
            doneButtonKey: "typingDoneButton"
            scrollSpacerKey: "typingKeyboardScrollSpacer"
            copyButtonKey: "typingCopyButton"
            pasteButtonKey: "typingPasteButton"
            clearButtonKey: "typingClearButton"
            wordGapButtonKey: "typingWordGapButton"
            letterGapButtonKey: "typingLetterGapButton"
            manualGapsButtonKey: "typingManualGapsButton"
            backspaceButtonKey: "typingBackspaceButton"

            onMark: mark => screenState.addMark(mark)
            onLetterGap: screenState.addLetterGap()
            onWordGap: screenState.addWordGap()
            onBackspace: screenState.backspace()
            onPaste: pattern => screenState.pastePattern(pattern)
            onClear: screenState.clear()

            ColumnLayout {
                id: content
                width: parent.width
                spacing: 0

                // The symbol to key; after the check, the verdict, the expected pattern and the
                // timing, in the result's colours.
                Rectangle {
                    id: targetPanel
                    objectName: "typingTargetPanel"
                    // 0 before the check, 1 right, 2 wrong
                    readonly property int look: !screenState.isAnswered ? 0 : screenState.isCorrect ? 1 : 2
                    readonly property color contentColor: look === 1 ? AppTheme.successContainerContent
                                                        : look === 2 ? AppTheme.errorContainerContent
                                                        : AppTheme.primary
                    Layout.fillWidth: true
                    Layout.preferredHeight: 64
                    radius: 8
                    color: look === 1 ? AppTheme.successContainer : look === 2 ? AppTheme.errorContainer : AppTheme.surface
                    border.width: 1
                    border.color: look === 1 ? AppTheme.success : look === 2 ? AppTheme.error : AppTheme.outlineVariant

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 14
                        anchors.rightMargin: 14
                        spacing: 12

                        Label {
                            text: root.texts.typeSymbol
                            font.pixelSize: 14
                            color: targetPanel.look === 0 ? AppTheme.surfaceVariantContent : targetPanel.contentColor
                        }
                        Label {
                            objectName: "typingTargetSymbol"
                            text: screenState.answer
                            font.pixelSize: 32
                            font.weight: Font.Black
                            color: targetPanel.contentColor
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                        ColumnLayout {
                            visible: screenState.isAnswered
                            spacing: 2
                            RowLayout {
                                Layout.alignment: Qt.AlignRight
                                spacing: 8
                                Label {
                                    objectName: "typingFeedbackText"
                                    text: screenState.isCorrect ? root.texts.correct : root.texts.answer
                                    font.pixelSize: 14
                                    font.weight: Font.Bold
                                    color: targetPanel.contentColor
                                }
                                // A Text, not a Label: a Label lays its text out right to left in a right-to-left page
                                // whatever the text's own direction, which turns a pattern round.
                                Text {
                                    objectName: "typingTargetMorse"
                                    // Morse reads left to right in every language.
                                    text: AppTheme.leftToRight(screenState.expectedMorse)
                                    font.pixelSize: 18
                                    font.weight: Font.Bold
                                    font.letterSpacing: 2
                                    color: targetPanel.contentColor
                                }
                            }
                            Label {
                                objectName: "typingTimingText"
                                visible: screenState.timingPaceKey.length > 0
                                Layout.alignment: Qt.AlignRight
                                Layout.maximumWidth: targetPanel.width / 2
                                text: visible ? root.texts.typingTiming(root.texts.text(screenState.timingPaceKey), screenState.timingScore) : ""
                                font.pixelSize: 12
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                color: targetPanel.contentColor
                            }
                        }
                    }
                }

                PatternPanel {
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    label: root.texts.patternPanelTitle
                    placeholder: !screenState.hasPattern && !keyboardHost.keyboardVisible && screenState.canInput
                                 ? root.texts.tapHereToEnterMorseAnswer : ""
                    pattern: screenState.pattern
                    hasPattern: screenState.hasPattern
                    focused: keyboardHost.keyboardVisible
                    textSize: keyboardHost.textSize
                    active: root.isActive
                    onTapped: keyboardHost.showKeyboard()
                }

                PracticeNextHint {
                    objectName: "typingNextHint"
                    visible: screenState.isAnswered && screenState.showNextHint
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    text: root.texts.typingAnsweredNextHint
                }

                // Check, or Next question once checked; then the mode.
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: screenState.isAnswered && screenState.showNextHint ? 8 : 12
                    spacing: 10

                    FilledTonalButton {
                        id: checkOrNext
                        objectName: screenState.isAnswered ? "typingNextButton" : "typingCheckButton"

                        function submit() {
                            if (enabled)
                                clicked();
                        }

                        filled: true
                        Layout.fillWidth: true
                        Layout.preferredHeight: 55
                        iconName: screenState.isAnswered ? "arrow_forward" : "check"
                        iconMirrored: screenState.isAnswered && root.LayoutMirroring.enabled
                        text: screenState.isAnswered ? root.texts.nextQuestion : root.texts.check
                        toolTipText: text + " (" + keyboardHost.keyboardState.shortcutLabels.playStop + ")"
                        enabled: screenState.isAnswered ? !screenState.isLoading && !screenState.isResetting
                                                        : screenState.canCheck
                        onClicked: screenState.isAnswered ? screenState.nextQuestion() : screenState.checkAnswer()
                    }
                    OutlinedButton {
                        objectName: "typingModeCycleButton"
                        Layout.preferredHeight: 55
                        // The row is as wide as the host; its own width is only known inside the
                        // layout pass, too late for a size it depends on.
                        Layout.preferredWidth: Math.min(implicitWidth, keyboardHost.width * 0.42, 180)
                        text: root.texts.text(screenState.modeLabelKey)
                        toolTipText: root.texts.changePracticeMode
                        Accessible.name: root.texts.changePracticeMode + ": " + text
                        enabled: !screenState.isLoading && !screenState.isResetting
                        onClicked: screenState.cycleMode()
                    }
                    // The timing of what was keyed in this session, against the set speed.
                    FilledTonalIconButton {
                        objectName: "typingAnalysisButton"
                        Layout.preferredHeight: 55
                        Layout.preferredWidth: 55
                        size: 55
                        visible: keyboardHost.keyboardState.keyedMarkCount > 0
                        iconName: "bar_chart"
                        toolTipText: root.texts.keyingAnalyze
                        Accessible.name: root.texts.keyingAnalyze
                        onClicked: analysisSheet.open()
                    }
                }

                ProgressBar {
                    objectName: "typingLoadingBar"
                    visible: screenState.isLoading
                    indeterminate: true
                    Layout.fillWidth: true
                    Layout.topMargin: 10
                }

                PracticeWeakSymbolsPanel {
                    objectName: "typingWeakSymbolsPanel"
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    texts: root.texts
                    symbols: screenState.weakSymbols
                    chipKey: "typingReviewWeakSymbolsChip"
                    tileKeyPrefix: "typingWeakSymbol-"
                    reviewOn: screenState.isReviewMode
                    reviewEnabled: !screenState.isLoading && !screenState.isResetting
                    onReviewToggled: on => screenState.changeReviewMode(on)
                }

                PracticeDailyStreakPanel {
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    texts: root.texts
                    summary: screenState.summary
                    keyPrefix: "typing"
                    resetEnabled: screenState.canReset
                    onResetRequested: {
                        resetDialog.active = true;
                        resetDialog.item.open();
                    }
                    onHistoryRequested: {
                        historySheet.active = true;
                        historySheet.item.show(screenState.summary);
                    }
                }
            }
        }
    }

    // The dialog and the sheet are made the first time they open, and kept.
    Loader {
        id: resetDialog
        active: false
        sourceComponent: PracticeResetDialog {
            keyPrefix: "typing"
            texts: root.texts
            modeLabel: root.texts.text(screenState.modeLabelKey)
            onConfirmed: screenState.resetProgress()
        }
    }

    Loader {
        id: historySheet
        active: false
        sourceComponent: PracticeMonthlyHistorySheet {
            owner: root
            texts: root.texts
            keyPrefix: "typing"
        }
    }
}
