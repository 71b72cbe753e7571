pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Course
import Zavrin.Ui

// The Koch course: pick a code set and an unlocked lesson, start a session, type what is heard
// (from the keyboard or the pad of the lesson's symbols), and see the scored result. The logic
// lives in CourseScreenState; the Learn screen gives the shared player.
FocusScope {
    id: root

    required property AppLocalizations texts
    required property MorseAudioPlayer player

    // A short snack-bar text for the home page's snack bar host.
    signal message(string text)

    readonly property alias screenState: screenState
    // The scrollable that the home page's collapsing app bar follows.
    readonly property Flickable mainFlickable: flickable

    objectName: "courseScreen"

    CourseScreenState {
        id: screenState
        player: root.player
        onSnackBar: key => root.message(root.texts.text(key))
        onSessionStarted: {
            typingField.clear();
            typingField.forceActiveFocus();
        }
    }

    Component.onCompleted: screenState.start()

    // A decibel value with its sign, in the language's digits: "+10", "0", "−6".
    function signedNumber(value) {
        return (value > 0 ? "+" : value < 0 ? "\u2212" : "") + root.texts.number(Math.abs(value));
    }

    // A value and its Latin unit kept left to right, so that a right-to-left page does not
    // move the unit in front of the number: "+6 dB".
    function unitValue(number, unit) {
        return "\u2066" + number + " " + unit + "\u2069";
    }

    SaveFileDialog {
        id: saveDialog
        objectName: "courseSaveDialog"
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
        onChosen: (file, filterIndex) => screenState.saveLessonAudio(file, filterIndex)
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
        function onSavingChanged() {
            if (!saveAudioButton.focusWanted)
                return;
            // After the row has changed, so that the button taking the focus is shown.
            Qt.callLater(() => {
                if (screenState.audioSaver.saving) {
                    cancelSave.forceActiveFocus(Qt.TabFocusReason);
                } else {
                    saveAudioButton.focusWanted = false;
                    saveAudioButton.forceActiveFocus(Qt.TabFocusReason);
                }
            });
        }
    }

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        context: Qt.WindowShortcut
        enabled: root.visible && !screenState.isLoading
        onActivated: screenState.toggleSession()
    }

    function lessonLabel(entry) {
        if (entry.kind === "words")
            return root.texts.courseWordsLesson;
        if (entry.kind === "callsigns")
            return root.texts.courseCallsignsLesson;
        return root.texts.courseLesson + " " + root.texts.number(entry.lesson) + " \u00B7 " + entry.newest;
    }

    Flickable {
        id: flickable
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 20
            y: 12
            width: flickable.width - 40
            spacing: 12

            GridLayout {
                Layout.fillWidth: true
                columns: root.width < 520 ? 1 : 2
                columnSpacing: 12
                rowSpacing: 8

                ComboBox {
                    id: codeSetPicker
                    objectName: "courseCodeSetPicker"
                    Layout.fillWidth: true
                    enabled: !screenState.running
                    Accessible.name: root.texts.courseCodeSet
                    model: MorseCodeSets.all.map(set => ({ value: set, text: root.texts.text(MorseCodeSets.labelKey(set)) }))
                    textRole: "text"
                    valueRole: "value"
                    // The sets are listed in the order of their values.
                    currentIndex: screenState.codeSet
                    onActivated: index => screenState.selectCodeSet(index)
                }
                ComboBox {
                    id: lessonPicker
                    objectName: "courseLessonPicker"
                    Layout.fillWidth: true
                    enabled: !screenState.running
                    Accessible.name: root.texts.courseLesson
                    model: screenState.lessons.map(entry => ({ value: entry.lesson, text: root.lessonLabel(entry) }))
                    textRole: "text"
                    valueRole: "value"
                    currentIndex: screenState.lesson - 1
                    onActivated: index => screenState.selectLesson(index + 1)
                }
            }

            GridLayout {
                Layout.fillWidth: true
                columns: root.width < 520 ? 1 : 2
                columnSpacing: 12
                rowSpacing: 8
                SegmentedButton {
                    objectName: "courseMinutes"
                    segmentObjectNamePrefix: "courseMinutes-"
                    Layout.fillWidth: true
                    enabled: !screenState.running
                    options: [1, 2, 5].map(m => ({ value: m, text: root.texts.number(m) + " " + root.texts.courseMinutesShort }))
                    currentValue: screenState.minutes
                    onActivated: value => screenState.selectMinutes(value)
                }
                SegmentedButton {
                    objectName: "courseGroups"
                    segmentObjectNamePrefix: "courseGroups-"
                    Layout.fillWidth: true
                    enabled: !screenState.running
                    options: [
                        { value: 5, text: root.texts.courseGroupsOfFive },
                        { value: 0, text: root.texts.courseGroupsRandom }
                    ]
                    currentValue: screenState.groupLength
                    onActivated: value => screenState.selectGroupLength(value)
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    text: root.texts.courseCharacterSpeed
                    color: AppTheme.surfaceVariantContent
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                SpinBox {
                    objectName: "courseWpm"
                    from: 5
                    to: 60
                    value: screenState.wpm
                    editable: true
                    enabled: !screenState.running
                    Accessible.name: root.texts.courseCharacterSpeed
                    textFromValue: (v, l) => root.texts.wpmValue(v)
                    valueFromText: (t, l) => parseInt(t.replace(/\D/g, "")) || screenState.wpm
                    onValueModified: screenState.selectWpm(value)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    text: root.texts.courseEffectiveSpeed
                    color: AppTheme.surfaceVariantContent
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                SpinBox {
                    objectName: "courseEffectiveWpm"
                    from: 5
                    to: screenState.wpm
                    value: screenState.effectiveWpm
                    editable: true
                    enabled: !screenState.running
                    Accessible.name: root.texts.courseEffectiveSpeed
                    textFromValue: (v, l) => root.texts.wpmValue(v)
                    valueFromText: (t, l) => parseInt(t.replace(/\D/g, "")) || screenState.effectiveWpm
                    onValueModified: screenState.selectEffectiveWpm(value)
                }
            }

            // Band conditions: one line that opens the settings, closed at first.
            TextButton {
                id: bandToggle
                objectName: "courseBandToggle"
                property bool expanded: false
                Layout.fillWidth: true
                iconName: expanded ? "expand_less" : "expand_more"
                text: root.texts.bandConditions + " \u00B7 " + (screenState.bandActive ? root.texts.bandOn : root.texts.bandOff)
                Accessible.role: Accessible.CheckBox
                Accessible.checkable: true
                Accessible.checked: expanded
                onClicked: expanded = !expanded
            }
            GridLayout {
                objectName: "courseBandSettings"
                visible: bandToggle.expanded
                Layout.fillWidth: true
                columns: root.width < 520 ? 1 : 2
                columnSpacing: 12
                rowSpacing: 4
                enabled: !screenState.running

                CourseBandChoice {
                    objectName: "courseBandSnr"
                    label: root.texts.bandNoise
                    options: [{ value: null, text: root.texts.bandOff }].concat(
                                 [20, 15, 10, 6, 3, 0, -3, -6, -10].map(db => ({ value: db, text: root.unitValue(root.signedNumber(db), "dB") })))
                    current: screenState.bandSnrDb === undefined ? null : screenState.bandSnrDb
                    onChosen: value => screenState.selectBandSnr(value)
                }
                CourseBandChoice {
                    objectName: "courseBandFilter"
                    label: root.texts.bandFilter
                    options: [{ value: 0, text: root.texts.bandOff }].concat(
                                 [2400, 500, 250].map(hz => ({ value: hz, text: root.unitValue(root.texts.number(hz), "Hz") })))
                    current: screenState.bandFilterHz
                    onChosen: value => screenState.selectBandFilter(value)
                }
                CourseBandChoice {
                    objectName: "courseBandQsb"
                    label: root.texts.bandFading
                    options: [{ value: 0, text: root.texts.bandOff }].concat(
                                 [5, 10, 15, 20].map(db => ({ value: db, text: root.unitValue(root.texts.number(db), "dB") })))
                    current: screenState.bandQsbDb
                    onChosen: value => screenState.selectBandQsb(value)
                }
                CourseBandChoice {
                    objectName: "courseBandStations"
                    label: root.texts.bandOtherStations
                    options: [0, 1, 2, 3].map(n => ({ value: n, text: root.texts.number(n) }))
                    current: screenState.bandStations
                    onChosen: value => screenState.selectBandStations(value)
                }
                Switch {
                    objectName: "courseBandRandomPitch"
                    Layout.fillWidth: true
                    text: root.texts.bandRandomPitch
                    checked: screenState.bandRandomPitch
                    onToggled: screenState.selectBandRandomPitch(checked)
                }
            }

            FilledTonalButton {
                objectName: "courseStartButton"
                Layout.fillWidth: true
                filled: !screenState.running
                enabled: !screenState.isLoading
                iconName: screenState.running ? "stop" : "play_arrow"
                text: screenState.running ? root.texts.courseStop : root.texts.courseStart
                toolTipText: "Ctrl+Enter"
                onClicked: screenState.toggleSession()
            }

            // The lesson as a sound file: a session drawn at the course's length, speeds and
            // band conditions. While it is written, how far, and a way to stop.
            OutlinedButton {
                id: saveAudioButton
                objectName: "courseSaveAudioButton"
                // The focus goes on to Cancel while the file is written, and comes back.
                property bool focusWanted: false
                Layout.fillWidth: true
                visible: !screenState.audioSaver.saving
                enabled: !screenState.isLoading
                iconName: "download"
                text: root.texts.saveAudioLesson
                onClicked: {
                    focusWanted = activeFocus;
                    saveDialog.openFor(screenState.lessonAudioFileName(root.texts.courseLesson + " " + screenState.lesson));
                }
            }
            RowLayout {
                objectName: "courseSaveProgress"
                Layout.fillWidth: true
                visible: screenState.audioSaver.saving
                spacing: 12
                Label {
                    text: root.texts.saveAudioSaving
                    color: AppTheme.surfaceVariantContent
                    elide: Text.ElideRight
                    Layout.maximumWidth: implicitWidth
                }
                RoundedProgressBar {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 48
                    value: screenState.audioSaver.progress
                    Accessible.name: root.texts.saveAudioSaving
                }
                TextButton {
                    id: cancelSave
                    objectName: "courseSaveCancelButton"
                    text: root.texts.cancel
                    Accessible.description: root.texts.saveAudioCancel
                    onClicked: screenState.audioSaver.cancel()
                }
            }

            TextField {
                id: typingField
                objectName: "courseTypingField"
                Layout.fillWidth: true
                placeholderText: root.texts.courseTypeHere
                Accessible.name: root.texts.courseTypeHere
                font.pixelSize: 20
                // The set's direction, not the page's: Latin groups read left to right in an
                // Arabic page, Hebrew ones right to left in an English page.
                LayoutMirroring.enabled: false
                horizontalAlignment: screenState.rightToLeft ? TextInput.AlignRight : TextInput.AlignLeft
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                onTextChanged: screenState.setTyped(text)
            }

            // The lesson's symbols, for a script the keyboard lacks; each types its symbol.
            Flow {
                objectName: "coursePad"
                Layout.fillWidth: true
                spacing: 6
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                layoutDirection: screenState.rightToLeft ? Qt.RightToLeft : Qt.LeftToRight
                Repeater {
                    model: screenState.padKeys
                    delegate: AbstractButton {
                        id: key
                        required property var modelData
                        objectName: "courseKey-" + modelData.symbol
                        width: 64
                        height: 56
                        focusPolicy: Qt.StrongFocus
                        hoverEnabled: true
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.symbol
                        Keys.onReturnPressed: key.clicked()
                        Keys.onEnterPressed: key.clicked()
                        onClicked: typingField.insert(typingField.length, modelData.symbol)
                        background: Rectangle {
                            radius: 8
                            color: key.modelData.newest ? AppTheme.primaryContainer : AppTheme.surfaceContainer
                            border.width: 1
                            border.color: AppTheme.outlineVariant
                            Rectangle {
                                anchors.fill: parent
                                radius: parent.radius
                                color: AppTheme.surfaceContent
                                opacity: key.pressed ? 0.12 : key.hovered ? 0.08 : 0
                            }
                            FocusRing {
                                control: key
                                radius: 12
                            }
                        }
                        contentItem: Column {
                            spacing: 0
                            Label {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: key.modelData.symbol
                                font.pixelSize: 18
                                elide: Text.ElideRight
                                color: AppTheme.surfaceContent
                            }
                            // A Text, not a Label: a pattern keeps its left-to-right order.
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: AppTheme.leftToRight(key.modelData.morse)
                                font.pixelSize: 12
                                elide: Text.ElideRight
                                color: AppTheme.surfaceVariantContent
                            }
                        }
                    }
                }
            }

            // The scored result.
            ColumnLayout {
                objectName: "courseResult"
                visible: screenState.hasResult
                Layout.fillWidth: true
                spacing: 8

                Label {
                    objectName: "courseAccuracy"
                    text: root.texts.percentCorrect(screenState.accuracyPercent)
                    font.pixelSize: 22
                    font.weight: Font.Bold
                    color: AppTheme.surfaceContent
                }
                Label {
                    objectName: "courseUnlocked"
                    visible: screenState.unlockedNext
                    text: root.texts.courseNextUnlocked
                    color: AppTheme.success
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    // Which line is which: the sent symbols above, what was typed below.
                    Column {
                        Layout.alignment: Qt.AlignTop
                        Label { height: 28; verticalAlignment: Text.AlignVCenter; text: root.texts.courseSent; color: AppTheme.surfaceVariantContent; font.pixelSize: 12 }
                        Label { height: 28; verticalAlignment: Text.AlignVCenter; text: root.texts.courseTyped; color: AppTheme.surfaceVariantContent; font.pixelSize: 12 }
                    }
                    Flow {
                        objectName: "courseResultGroups"
                        Layout.fillWidth: true
                        spacing: 16
                        LayoutMirroring.enabled: false
                        LayoutMirroring.childrenInherit: true
                        layoutDirection: screenState.rightToLeft ? Qt.RightToLeft : Qt.LeftToRight
                        Repeater {
                            model: screenState.resultGroups
                            delegate: Row {
                                id: groupRow
                                required property var modelData
                                spacing: 2
                                layoutDirection: screenState.rightToLeft ? Qt.RightToLeft : Qt.LeftToRight
                                Repeater {
                                    model: groupRow.modelData.marks
                                    delegate: Column {
                                        id: cell
                                        required property var modelData
                                        readonly property string kind: modelData.kind
                                        readonly property color markColor: kind === "right" ? AppTheme.success : AppTheme.error
                                        spacing: 0
                                        Accessible.role: Accessible.StaticText
                                        Accessible.name: kind === "right" ? modelData.sent
                                                       : kind === "wrong" ? modelData.sent + " " + root.texts.courseMarkWrong + " " + modelData.typed
                                                       : kind === "missing" ? modelData.sent + " " + root.texts.courseMarkMissing
                                                       : modelData.typed + " " + root.texts.courseMarkExtra
                                        Label {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            height: 28
                                            text: cell.modelData.sent.length > 0 ? cell.modelData.sent : " "
                                            font.pixelSize: 20
                                            color: AppTheme.surfaceContent
                                        }
                                        Label {
                                            objectName: "courseTypedCell"
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            height: 28
                                            text: cell.kind === "missing" ? "_" : cell.modelData.typed
                                            font.pixelSize: 20
                                            font.weight: cell.kind === "right" ? Font.Normal : Font.Bold
                                            font.underline: cell.kind === "extra"
                                            color: cell.kind === "right" ? AppTheme.surfaceContent : AppTheme.error
                                        }
                                        // ✓ right, ✗ wrong, − missing, + extra
                                        Label {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            text: cell.kind === "right" ? "\u2713" : cell.kind === "wrong" ? "\u2717"
                                                : cell.kind === "missing" ? "\u2212" : "+"
                                            font.pixelSize: 12
                                            color: cell.markColor
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                Label {
                    visible: screenState.resultConfusions.length > 0
                    text: root.texts.courseConfusions
                    font.weight: Font.Bold
                    color: AppTheme.surfaceContent
                }
                Repeater {
                    model: screenState.resultConfusions
                    delegate: Label {
                        required property var modelData
                        text: "\u2068" + modelData.sent + "\u2069 \u2192 \u2068" + modelData.typed + "\u2069 \u00D7"
                              + root.texts.number(modelData.count)
                        color: AppTheme.surfaceContent
                    }
                }
            }

            // The accuracy of the current lesson's last sessions, with the 90 % a lesson needs.
            ColumnLayout {
                objectName: "courseChart"
                visible: screenState.history.length > 0
                Layout.fillWidth: true
                spacing: 4
                Label {
                    text: root.texts.courseAccuracyChart
                    color: AppTheme.surfaceVariantContent
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Column {
                        id: chartScale
                        Layout.preferredHeight: 100
                        Label { height: 50; text: root.texts.number(100); font.pixelSize: 10; color: AppTheme.surfaceVariantContent }
                        Label { height: 50; text: root.texts.number(50); font.pixelSize: 10; color: AppTheme.surfaceVariantContent }
                    }
                    Item {
                        id: plot
                        // Room for the most sessions kept, 20.
                        readonly property real barWidth: Math.max(4, Math.min(24, (width - 4 * 20) / 20))
                        Layout.fillWidth: true
                        Layout.preferredHeight: 100
                        Rectangle {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: 1
                            color: AppTheme.outline
                        }
                        Rectangle {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            y: parent.height * 0.1
                            height: 1
                            color: AppTheme.success
                            opacity: 0.6
                        }
                        Row {
                            anchors.bottom: parent.bottom
                            spacing: 4
                            Repeater {
                                model: screenState.history
                                delegate: Rectangle {
                                    required property var modelData
                                    width: plot.barWidth
                                    height: Math.max(1, plot.height * modelData / 100)
                                    anchors.bottom: parent.bottom
                                    radius: 2
                                    color: modelData >= 90 ? AppTheme.success : AppTheme.primary
                                }
                            }
                        }
                    }
                }
                // The sessions, oldest first, numbered under their bars.
                Row {
                    objectName: "courseChartSessions"
                    Layout.leftMargin: chartScale.width + 4
                    spacing: 4
                    Repeater {
                        model: screenState.history.length
                        delegate: Label {
                            required property int index
                            width: plot.barWidth
                            horizontalAlignment: Text.AlignHCenter
                            text: root.texts.number(index + 1)
                            font.pixelSize: 10
                            color: AppTheme.surfaceVariantContent
                        }
                    }
                }
            }
        }
    }
}
