import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Translator
import Zavrin.Ui

// The Translate destination. The home page gives it the players, the audio settings and the
// code-set choices, and takes changes back through the *Requested signals; the logic lives
// in TranslatorScreenState. Text to Morse: a text field, the Morse output and the action
// bar. Morse to text: the pattern keyed on the Morse keyboard and the decoded text; the
// keyboard's own buttons play and copy it.
FocusScope {
    id: root

    required property AppLocalizations texts
    required property MorseAudioPlayer player
    required property MorseVibrationPlayer vibrationPlayer
    required property ManualKeyToneController manualKeyToneController
    required property DotDashToneFeedbackController feedbackToneController
    // Where the Morse keyboard shows its messages, above its panel.
    property SnackBarHost messageArea: null
    property int wpm: 15
    property int effectiveWpm: 15
    property int extraWordSpace: 0
    property int frequencyHz: 700
    property bool isActive: true
    property int focusRequest: 0
    property int morseCodeSet // a MorseCodeSet value; 0 is International
    // MorseCodeSet values, in pinning order
    property var pinnedMorseCodeSets: []

    signal morseCodeSetChangeRequested(int set)
    signal pinMorseCodeSetRequested(int set)
    signal unpinMorseCodeSetRequested(int set)
    signal directionChangeRequested(bool textToMorse)
    // A short snack-bar text for the home page's snack bar host.
    signal message(string text)

    readonly property alias screenState: screenState
    // A text this long is drawn in one piece by the text field whenever anything in the
    // window changes; the field then keeps a layer of its own and a cursor that does not
    // blink, so that it is drawn again only when it changes itself.
    readonly property bool longText: textArea.length > 5000
    // The field's own cursor blink redraws it even with the cursor drawn by TextCursor.
    onLongTextChanged: textArea.cursorVisible = textArea.activeFocus && !longText
    // The scrollable that the home page's collapsing app bar follows.
    readonly property Flickable mainFlickable: flickable
    // Whether the Morse keyboard was up when the Morse direction was last left.
    property bool morseKeyboardVisible: true

    objectName: "translatorScreen"

    TranslatorScreenState {
        id: screenState
        player: root.player
        vibrationPlayer: root.vibrationPlayer
        wpm: root.wpm
        effectiveWpm: root.effectiveWpm
        extraWordSpace: root.extraWordSpace
        frequencyHz: root.frequencyHz
        isActive: root.isActive
        focusRequest: root.focusRequest
        morseCodeSet: root.morseCodeSet
        pinnedMorseCodeSets: root.pinnedMorseCodeSets
        textFieldFocused: textArea.activeFocus

        onSnackBar: key => root.message(root.texts.text(key))
        // The scene graph keeps the vertex buffers it grew for a long text's drawing.
        onDrawingResourcesReleaseRequested: {
            if (root.Window.window)
                root.Window.window.releaseResources();
        }
        onMorseCodeSetChangeRequested: set => root.morseCodeSetChangeRequested(set)
        onPinMorseCodeSetRequested: set => root.pinMorseCodeSetRequested(set)
        onUnpinMorseCodeSetRequested: set => root.unpinMorseCodeSetRequested(set)
        onDirectionChangeRequested: textToMorse => root.directionChangeRequested(textToMorse)
        // After the next frame, so that a field that is just being shown can take it.
        onFocusTextFieldRequested: Qt.callLater(() => textArea.forceActiveFocus())
        onReleaseTextFieldFocusRequested: {
            if (textArea.activeFocus)
                textArea.focus = false
        }
        onInputChanged: {
            if (textArea.text !== input) {
                textArea.text = input
                textArea.cursorPosition = textArea.length
            }
        }
    }

    TranslatorPointerWatcher {
        state: screenState
        screen: root
        textField: inputBox
        actionBar: actionBar
    }

    Flickable {
        id: flickable
        anchors.fill: parent
        contentWidth: width
        contentHeight: screenState.textToMorse ? column.implicitHeight + 20 + 84
                                               : (morseDirection.item ? morseDirection.item.implicitHeight + 40 : 0)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: flickable.width - 40
            spacing: 16
            visible: screenState.textToMorse

            // The text field: an outlined box holding 3 to 8 lines, scrolling beyond that. Its
            // viewport is a whole number of lines high and the text has no padding of its own,
            // so that a scrolled field shows whole lines, never a sliver of one under the border.
            Rectangle {
                id: inputBox
                objectName: "translatorTextField"
                readonly property real lineHeight: fontMetrics.lineSpacing
                readonly property int visibleLines: Math.max(3, Math.min(8, textArea.lineCount))
                Layout.fillWidth: true
                implicitHeight: Math.max(124, visibleLines * lineHeight + 2 * inputScroll.verticalInset)
                radius: 4
                color: "transparent"
                border.width: textArea.activeFocus ? 2 : 1
                border.color: textArea.activeFocus ? AppTheme.primary : AppTheme.outline

                FontMetrics {
                    id: fontMetrics
                    font: textArea.font
                }

                FloatingFieldLabel {
                    text: root.texts.translatorTextLabel
                    active: textArea.activeFocus
                }

                ScrollView {
                    id: inputScroll
                    readonly property int verticalInset: 16
                    anchors.fill: parent
                    anchors.topMargin: verticalInset
                    anchors.bottomMargin: verticalInset
                    anchors.leftMargin: 4
                    anchors.rightMargin: clearButton.visible ? 44 : 4
                    contentWidth: availableWidth
                    layer.enabled: root.longText

                    TextArea {
                        id: textArea
                        objectName: "translatorTextInput"
                        focus: true
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: 16
                        placeholderText: root.texts.textInputHint
                        background: null
                        cursorDelegate: TextCursor {
                            blinking: !root.longText
                        }
                        onCursorVisibleChanged: if (cursorVisible && root.longText) cursorVisible = false
                        topPadding: 0
                        bottomPadding: 0
                        Accessible.name: root.texts.translatorTextLabel
                        onTextChanged: screenState.input = text
                        // A single-purpose text box: Tab leaves it instead of typing a tab.
                        Keys.onPressed: event => {
                            if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                                const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier)
                                const next = textArea.nextItemInFocusChain(forward)
                                if (next)
                                    next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                                event.accepted = true
                            }
                        }
                    }
                }

                FilledTonalIconButton {
                    id: clearButton
                    objectName: "translatorInputClearButton"
                    visible: textArea.length > 0
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 2
                    tonal: false
                    iconName: "close"
                    toolTipText: root.texts.clear
                    onClicked: screenState.clearInput()
                }
            }

            FilledTonalButton {
                id: swapButton
                objectName: "translatorSwapButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.minimumHeight: 42
                iconName: "arrow_downward"
                text: root.texts.swap
                toolTipText: root.texts.swapDirection
                Accessible.description: root.texts.swapDirection
                pressedOverlay: 0.14
                onClicked: screenState.setDirection(!screenState.textToMorse)
            }

            // The output card: the code-set selector as its label, the Morse output and the
            // source it was made from when that differs from what was typed.
            Rectangle {
                id: outputCard
                objectName: "translatorOutputCard"
                Layout.fillWidth: true
                implicitHeight: Math.max(92, outputColumn.implicitHeight + 24)
                radius: 12
                color: AppTheme.surfaceContainer
                border.width: 1
                border.color: AppTheme.outlineVariant

                TapHandler {
                    // The card's top strip belongs to the selector.
                    onTapped: eventPoint => {
                        if (eventPoint.position.y <= 36)
                            root.showPicker()
                    }
                }

                ColumnLayout {
                    id: outputColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    anchors.topMargin: 6
                    spacing: 6

                    MorseCodeSetSelector {
                        id: selector
                        objectName: "translatorMorseSetSelectorButton"
                        Layout.maximumWidth: outputColumn.width
                        texts: root.texts
                        morseCodeSet: screenState.morseCodeSet
                        recommended: screenState.recommendation !== undefined
                        onPickerRequested: root.showPicker()
                    }

                    MorseOutputView {
                        id: outputText
                        objectName: "translatorOutputText"
                        Layout.fillWidth: true
                        text: screenState.output
                        flickable: flickable
                        contentTop: column.y + outputCard.y + outputColumn.y + y
                    }

                    Label {
                        objectName: "translatorMorseSourceText"
                        Layout.fillWidth: true
                        visible: screenState.morseSourceText.length > 0
                        text: root.texts.morseSourceLabel + ": " + screenState.morseSourceText
                        color: AppTheme.surfaceVariantContent
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
            }
        }
        // Morse to text: made while that direction is shown. Its own file, made by URL, so that
        // the Morse keyboard's types load the first time the direction is shown, not at start.
        Loader {
            id: morseDirection
            x: 20
            y: 20
            width: flickable.width - 40
            active: !screenState.textToMorse
            Component.onCompleted: setSource(Qt.resolvedUrl("TranslatorMorseDirection.qml"), { screen: root })
        }
    }

    TranslatorOutputActionBar {
        id: actionBar
        visible: screenState.textToMorse
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        texts: root.texts
        screenState: root.screenState
        keyboardShown: textArea.activeFocus
        onSaveRequested: saveDialog.openFor(screenState.audioFileName())
    }

    // Save audio: where, then the outcome in the snack bar.
    SaveFileDialog {
        id: saveDialog
        objectName: "translatorSaveDialog"
        // The screen is made before it is placed in the window, so the dialog cannot find it.
        parentWindow: root.Window.window
        title: root.texts.saveAudioDialogTitle
        acceptLabel: root.texts.saveAudioSave
        rejectLabel: root.texts.cancel
        nameFilters: screenState.audioSaver.nameFilters
        defaultFolder: screenState.audioSaver.defaultFolder
        existingFile: (file, filterIndex) => screenState.audioSaver.existingTarget(file, filterIndex)
        replaceTitle: root.texts.saveAudioReplaceTitle
        replaceText: root.texts.saveAudioReplaceText
        replaceLabel: root.texts.saveAudioReplace
        onChosen: (file, filterIndex) => screenState.saveAudio(file, filterIndex)
    }
    Connections {
        target: screenState.audioSaver
        function onSaved(path) { root.message(root.texts.saveAudioSavedTo(path)) }
        function onCancelled() { root.message(root.texts.saveAudioCancelled) }
        // An unforeseen failure says the system's own words too.
        function onFailed(textKey, detail) {
            root.message(textKey === "saveAudioFailed" && detail.length > 0 ? root.texts.text(textKey) + " (" + detail + ")"
                                                                           : root.texts.text(textKey))
        }
    }

    // The code-set picker is made the first time it opens.
    property MorseCodeSetPicker picker: null

    // The picker lives in the window's overlay: it closes when this screen is hidden, so that
    // it does not stay open over the destination chosen from the keyboard.
    onVisibleChanged: if (!visible && picker) picker.close()

    function showPicker() {
        if (!picker)
            picker = pickerComponent.createObject(root);
        picker.show();
    }

    Component {
        id: pickerComponent
        MorseCodeSetPicker {
            parent: root.Overlay.overlay
            width: parent ? parent.width : root.width
            texts: root.texts
            screenState: root.screenState
        }
    }
}
