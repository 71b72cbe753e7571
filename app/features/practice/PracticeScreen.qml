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
                Label {
                    objectName: "practiceAnswerPattern-" + button.symbol
                    width: parent.width
                    visible: button.answered
                    horizontalAlignment: Text.AlignHCenter
                    text: button.morse
                    font.pixelSize: 18
                    font.weight: Font.Bold
                    font.letterSpacing: 2
                    maximumLineCount: 1
                    color: button.contentColor
                }
            }
        }
    }

    // One weak symbol: the symbol, its pattern and how it went so far.
    component WeakSymbolChip: Rectangle {
        id: chip

        required property var modelData
        required property AppLocalizations texts

        objectName: "practiceWeakSymbol-" + modelData.symbol
        implicitHeight: 74
        radius: 8
        color: AppTheme.surfaceContainer

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            anchors.topMargin: 8
            anchors.bottomMargin: 8
            spacing: 2
            RowLayout {
                spacing: 10
                Label {
                    text: chip.modelData.symbol
                    font.pixelSize: 24
                    font.weight: Font.Black
                    color: AppTheme.surfaceContent
                }
                // Beside the symbol and always read left to right, also in a right-to-left layout.
                Label {
                    Layout.maximumWidth: chip.width - 80
                    text: "\u200E" + chip.modelData.morse
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    font.letterSpacing: 2
                    color: AppTheme.primary
                    elide: Text.ElideRight
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: chip.texts.weakSymbolSummary(chip.modelData.wrong, chip.modelData.accuracyPercent)
                font.pixelSize: 12
                color: AppTheme.surfaceVariantContent
                elide: Text.ElideRight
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
                        enabled: !screenState.isAnswered && !screenState.isResetting
                        onClicked: screenState.chooseAnswer(symbol)
                    }
                }
            }

            // Shown after the first answer on this device, until the next question.
            Rectangle {
                id: hint
                objectName: "practiceNextHint"
                visible: screenState.isAnswered && screenState.showNextHint
                Layout.fillWidth: true
                Layout.topMargin: 18
                implicitHeight: hintRow.implicitHeight + 20
                radius: 12
                color: AppTheme.primaryContainer
                Accessible.role: Accessible.AlertMessage
                Accessible.name: root.texts.listeningAnsweredNextHint

                RowLayout {
                    id: hintRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    spacing: 10
                    AppIcon {
                        name: "arrow_forward"
                        mirrored: root.LayoutMirroring.enabled
                        size: 20
                        color: AppTheme.primaryContainerContent
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        text: root.texts.listeningAnsweredNextHint
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pixelSize: 14
                        color: AppTheme.primaryContainerContent
                    }
                }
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
                    objectName: "practiceStartButton"
                    visible: controls.ready
                    filled: true
                    Layout.fillWidth: true
                    Layout.preferredHeight: 55
                    iconName: "hearing"
                    text: root.texts.startListening
                    enabled: !screenState.isResetting
                    onClicked: screenState.startListening()
                }
                FilledTonalButton {
                    objectName: "practiceNextButton"
                    visible: !controls.ready
                    filled: true
                    Layout.fillWidth: true
                    Layout.preferredHeight: 55
                    iconName: "arrow_forward"
                    iconMirrored: root.LayoutMirroring.enabled
                    text: root.texts.next
                    enabled: screenState.isAnswered && !screenState.isResetting
                    onClicked: screenState.nextQuestion()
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
            Rectangle {
                id: weakPanel
                objectName: "practiceWeakSymbolsPanel"
                readonly property var symbols: screenState.weakSymbols
                readonly property int perRow: width >= 560 ? 4 : 2

                visible: symbols.length > 0
                Layout.fillWidth: true
                Layout.topMargin: 12
                implicitHeight: weakColumn.implicitHeight + 24
                radius: 8
                color: AppTheme.surfaceContainerLow
                border.width: 1
                border.color: AppTheme.outlineVariant

                ColumnLayout {
                    id: weakColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 10

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        AppIcon {
                            name: "target"
                            color: AppTheme.primary
                        }
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignLeft
                            text: root.texts.needsPractice
                            font.pixelSize: 16
                            font.weight: Font.Bold
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: AppTheme.surfaceContent
                        }
                        FilterChip {
                            objectName: "reviewWeakSymbolsChip"
                            text: root.texts.review
                            selected: screenState.isReviewMode
                            enabled: !screenState.isLoading && !screenState.isResetting
                            onClicked: screenState.changeReviewMode(!selected)
                        }
                    }

                    // Rows of perRow tiles sharing the row's width; a shorter last row has wider tiles.
                    Repeater {
                        model: Math.ceil(weakPanel.symbols.length / weakPanel.perRow)
                        delegate: RowLayout {
                            id: tileRow
                            required property int index
                            Layout.fillWidth: true
                            spacing: 10
                            Repeater {
                                model: weakPanel.symbols.slice(tileRow.index * weakPanel.perRow,
                                                               (tileRow.index + 1) * weakPanel.perRow)
                                delegate: WeakSymbolChip {
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    Layout.preferredHeight: 74
                                    texts: root.texts
                                }
                            }
                        }
                    }
                }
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
        sourceComponent: AppDialog {
            id: dialog
            objectName: "practiceResetDialog"
            title: root.texts.resetProgressQuestion
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

            Label {
                objectName: "practiceResetDialogText"
                LayoutMirroring.enabled: AppTheme.rightToLeft
                width: dialog.availableWidth
                text: root.texts.resetPracticeStats(root.texts.text(screenState.modeLabelKey))
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: 14
                color: AppTheme.surfaceVariantContent
            }

            footer: RowLayout {
                LayoutMirroring.enabled: AppTheme.rightToLeft
                LayoutMirroring.childrenInherit: true
                spacing: 8
                Item { Layout.fillWidth: true }
                TextButton {
                    objectName: "practiceResetCancelButton"
                    Layout.bottomMargin: 16
                    text: root.texts.cancel
                    onClicked: dialog.close()
                }
                FilledTonalButton {
                    objectName: "practiceResetConfirmButton"
                    Layout.rightMargin: 16
                    Layout.bottomMargin: 16
                    filled: true
                    text: root.texts.reset
                    onClicked: {
                        dialog.close();
                        screenState.resetProgress();
                    }
                }
            }
        }
    }

    Loader {
        id: historySheet
        active: false
        sourceComponent: PracticeMonthlyHistorySheet {
            texts: root.texts
        }
    }
}
