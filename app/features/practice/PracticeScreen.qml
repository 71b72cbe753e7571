import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Practice
import Zavrin.Ui

// Listening practice: plays a symbol, offers its answer buttons, and keeps the records of the
// selected mode and of the days. The logic lives in PracticeScreenState; the Learn screen
// gives the shared player and the audio settings.
FocusScope {
    id: root

    required property AppLocalizations texts
    required property MorseAudioPlayer player
    property int wpm: 15
    property int effectiveWpm: 15
    property int extraWordSpace: 0
    property int frequencyHz: 700
    // Padding of the scrolling list.
    property real leftPadding: 20
    property real topPadding: 12
    property real rightPadding: 20
    property real bottomPadding: 20

    // A short snack-bar text for the home page's snack bar host.
    signal message(string text)

    readonly property alias screenState: screenState
    // The scrollable that the home page's collapsing app bar follows.
    readonly property Flickable mainFlickable: flickable

    objectName: "practiceScreen"

    PracticeScreenState {
        id: screenState
        player: root.player
        wpm: root.wpm
        effectiveWpm: root.effectiveWpm
        extraWordSpace: root.extraWordSpace
        frequencyHz: root.frequencyHz
        texts: root.texts
        scrollViewAttached: true
        onSnackBar: key => root.message(root.texts.text(key))
        onScrollToTopRequested: token => {
            scrollToTop.token = token;
            scrollToTop.restart();
        }
    }

    Component.onCompleted: screenState.start()

    // After Start or Next from the keyboard, the focus goes to the new question's first card
    // (once the cards are made and enabled), not to the top of the window.
    function focusFirstAnswer() {
        Qt.callLater(() => {
            const card = answerCards.count > 0 ? answerCards.itemAt(0) : null;
            if (card && card.enabled)
                card.forceActiveFocus(Qt.TabFocusReason);
            else if (nextButton.visible && nextButton.enabled)
                nextButton.forceActiveFocus(Qt.TabFocusReason);
        });
    }

    NumberAnimation {
        id: scrollToTop
        property int token
        target: flickable
        property: "contentY"
        to: flickable.originY
        duration: screenState.scrollToTopDuration
        easing.type: Easing.OutCubic
        onFinished: screenState.scrollToTopFinished(token)
    }

    // One option of the question: the symbol, and once answered its pattern and whether it
    // was the right one or the user's wrong choice.
    component AnswerButton: AbstractButton {
        id: button

        required property string symbol
        required property string morse
        required property bool answered
        required property bool isAnswer
        required property bool isChosen
        // 0 neutral, 1 the right answer, 2 the user's wrong choice
        readonly property int look: !answered ? 0 : isAnswer ? 1 : isChosen ? 2 : 0

        objectName: "practiceAnswerButton-" + symbol
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        padding: 6
        Accessible.role: Accessible.Button
        Accessible.name: answered && morse.length > 0 ? symbol + ", " + morse : symbol
        Keys.onReturnPressed: button.clicked()
        Keys.onEnterPressed: button.clicked()

        readonly property color contentColor: look === 1 ? AppTheme.successContainerContent
                                            : look === 2 ? AppTheme.errorContainerContent
                                            : AppTheme.surfaceContent

        background: Rectangle {
            radius: 8
            color: button.look === 1 ? AppTheme.successContainer
                 : button.look === 2 ? AppTheme.errorContainer
                 : AppTheme.surface
            border.width: 1
            border.color: button.look === 1 ? AppTheme.success
                        : button.look === 2 ? AppTheme.error
                        : AppTheme.outline
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: button.contentColor
                opacity: !button.enabled ? 0 : button.pressed ? 0.12 : (button.hovered ? 0.08 : 0)
            }
            FocusRing {
                control: button
                radius: 12
            }
        }

        contentItem: Item {
            opacity: button.enabled || button.answered ? 1 : 0.38
            Column {
                anchors.centerIn: parent
                width: parent.width
                spacing: 2
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: button.symbol
                    font.pixelSize: 30
                    font.weight: Font.Bold
                    maximumLineCount: 1
                    color: button.contentColor
                }
                // A Text, not a Label: a Label lays its text out right to left in a right-to-left page
                // whatever the text's own direction, which turns a pattern round.
                Text {
                    objectName: "practiceAnswerPattern-" + button.symbol
                    width: parent.width
                    visible: button.answered
                    horizontalAlignment: Text.AlignHCenter
                    text: AppTheme.leftToRight(button.morse)
                    font.pixelSize: 18
                    font.weight: Font.Bold
                    font.letterSpacing: 2
                    maximumLineCount: 1
                    color: button.contentColor
                }
            }
        }
    }


    Flickable {
        id: flickable
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + root.topPadding + root.bottomPadding
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: root.LayoutMirroring.enabled ? root.rightPadding : root.leftPadding
            y: root.topPadding
            width: flickable.width - root.leftPadding - root.rightPadding
            spacing: 0

            // The answer grid: 4 columns from 560 wide, else 2; each cell 1.8 times as wide as high.
            // A positioner rather than a GridLayout: the columns and cell size follow the
            // column's width, and a GridLayout whose columns change while the column lays it
            // out crashes Qt 6.4's layout engine.
            Grid {
                id: answerGrid
                objectName: "practiceAnswerGrid"
                Layout.fillWidth: true
                columns: column.width >= 560 ? 4 : 2
                columnSpacing: 10
                rowSpacing: 10
                readonly property real cellWidth: (column.width - (columns - 1) * columnSpacing) / columns

                Repeater {
                    id: answerCards
                    model: screenState.options
                    delegate: AnswerButton {
                        required property var modelData
                        width: answerGrid.cellWidth
                        height: answerGrid.cellWidth / 1.8
                        symbol: modelData.symbol
                        morse: modelData.morse
                        answered: screenState.isAnswered
                        isAnswer: modelData.symbol === screenState.answer
                        isChosen: modelData.symbol === screenState.selectedAnswer
                        enabled: !screenState.isAnswered && !screenState.isLoading && !screenState.isResetting
                        onClicked: {
                            // Answered from the keyboard, the focus goes on to Next rather than
                            // falling back to the top of the window with the disabled card.
                            const fromKeyboard = visualFocus;
                            screenState.chooseAnswer(symbol);
                            if (fromKeyboard && nextButton.enabled)
                                nextButton.forceActiveFocus(Qt.TabFocusReason);
                        }
                    }
                }
            }

            // Shown after the first answer on this device, until the next question.
            PracticeNextHint {
                id: hint
                objectName: "practiceNextHint"
                visible: screenState.isAnswered && screenState.showNextHint
                Layout.fillWidth: true
                Layout.topMargin: 18
                text: root.texts.listeningAnsweredNextHint
            }

            // Start, or Next and Listen; then the mode. Every button is 55 high.
            RowLayout {
                id: controls
                objectName: "practiceControlRow"
                readonly property bool ready: !screenState.hasStarted && !screenState.isAnswered
                readonly property bool playing: screenState.audioPlaying
                readonly property bool wideListen: width >= 300
                readonly property bool wideMode: width >= (ready ? 280 : 340)

                Layout.fillWidth: true
                Layout.topMargin: hint.visible ? 8 : 18
                spacing: 10

                FilledTonalButton {
                    id: startButton
                    objectName: "practiceStartButton"
                    visible: controls.ready
                    filled: true
                    Layout.fillWidth: true
                    Layout.preferredHeight: 55
                    iconName: "hearing"
                    text: root.texts.startListening
                    enabled: !screenState.isLoading && !screenState.isResetting
                    onClicked: {
                        const fromKeyboard = visualFocus;
                        screenState.startListening();
                        if (fromKeyboard)
                            root.focusFirstAnswer();
                    }
                }
                FilledTonalButton {
                    id: nextButton
                    objectName: "practiceNextButton"
                    visible: !controls.ready
                    filled: true
                    Layout.fillWidth: true
                    Layout.preferredHeight: 55
                    iconName: "arrow_forward"
                    iconMirrored: root.LayoutMirroring.enabled
                    text: root.texts.next
                    enabled: screenState.isAnswered && !screenState.isResetting
                    onClicked: {
                        const fromKeyboard = visualFocus;
                        screenState.nextQuestion();
                        if (fromKeyboard)
                            root.focusFirstAnswer();
                    }
                }
                OutlinedButton {
                    objectName: "practiceListenButton"
                    visible: !controls.ready
                    Layout.preferredHeight: 55
                    Layout.preferredWidth: controls.wideListen ? implicitWidth : 55
                    iconName: controls.playing ? "stop" : "hearing"
                    text: controls.wideListen ? root.texts.learnListen : ""
                    toolTipText: controls.playing ? root.texts.stop : root.texts.learnListen
                    Accessible.name: toolTipText
                    enabled: controls.playing || !screenState.isLoading
                    onClicked: controls.playing ? screenState.stopAudio() : screenState.playQuestion()
                }
                OutlinedButton {
                    objectName: "practiceModeCycleButton"
                    Layout.preferredHeight: 55
                    Layout.preferredWidth: controls.wideMode ? implicitWidth : 55
                    iconName: controls.wideMode ? "" : "settings"
                    text: controls.wideMode ? root.texts.text(screenState.modeLabelKey) : ""
                    toolTipText: root.texts.changePracticeMode
                    Accessible.name: root.texts.changePracticeMode + ": " + root.texts.text(screenState.modeLabelKey)
                    enabled: !screenState.isLoading && !screenState.isResetting
                    onClicked: screenState.cycleMode()
                }
            }

            // The weakest symbols, with the switch to practise only them.
            PracticeWeakSymbolsPanel {
                Layout.fillWidth: true
                Layout.topMargin: 12
                texts: root.texts
                symbols: screenState.weakSymbols
                reviewOn: screenState.isReviewMode
                reviewEnabled: !screenState.isLoading && !screenState.isResetting
                onReviewToggled: on => screenState.changeReviewMode(on)
            }

            PracticeDailyStreakPanel {
                Layout.fillWidth: true
                Layout.topMargin: 12
                texts: root.texts
                summary: screenState.summary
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

    // The dialog and the sheet are made the first time they open, and kept.
    Loader {
        id: resetDialog
        active: false
        sourceComponent: PracticeResetDialog {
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
        }
    }
}
