pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Keyboard
import Zavrin.Ui

// The feedback choice: Sound, Flash, Vib, Off, four equal segments with thin dividers
// between them; the chosen one filled. Nothing can be chosen while playing (then dimmed) or
// while the manual key is held; flash also needs a torch and no check running, and shows an
// hourglass while the check runs. Where nothing can vibrate, vibration stays dimmed: a press
// only says why.
Rectangle {
    id: control

    required property ManualMorseKeyboardHostState keyboard
    required property AppLocalizations texts
    // Shortcut labels by name.
    required property var shortcuts
    // The segments' element keys.
    property string soundKey: "feedbackAudioButton"
    property string flashKey: "phoneFlashSwitch"
    property string vibrationKey: "feedbackVibrationButton"
    property string offKey: "feedbackMuteButton"

    readonly property var segments: [
        { value: 0, label: texts.feedbackSound, tip: texts.feedbackAudio, icon: "volume_up", shortcut: "feedbackSound",
          key: soundKey, current: texts.feedbackSoundSemanticsLabel,
          use: texts.useFeedbackSoundSemanticsLabel },
        { value: 1, label: texts.feedbackFlashShort, tip: texts.feedbackFlash, icon: "flashlight", shortcut: "feedbackFlash",
          key: flashKey, current: texts.feedbackFlashSemanticsLabel,
          use: texts.useFeedbackFlashSemanticsLabel },
        { value: 2, label: texts.feedbackVibrationShort, tip: texts.feedbackVibration, icon: "vibration",
          shortcut: "feedbackVibration", key: vibrationKey,
          current: texts.feedbackVibrationSemanticsLabel, use: texts.useFeedbackVibrationSemanticsLabel },
        { value: 3, label: texts.feedbackOff, tip: texts.muteFeedback, icon: "block", shortcut: "feedbackOff",
          key: offKey, current: texts.feedbackOffSemanticsLabel,
          use: texts.turnFeedbackOffSemanticsLabel }
    ]

    radius: 10
    color: AppTheme.keyboardKey

    Row {
        id: row
        anchors.fill: parent
        anchors.margins: 3

        Repeater {
            model: control.segments

            delegate: AbstractButton {
                id: segment

                required property var modelData
                required property int index
                readonly property bool selected: control.keyboard.feedbackSelection === modelData.value
                readonly property bool isFlash: modelData.value === 1
                readonly property bool flashBlocked: isFlash && (!control.keyboard.flashUsable
                                                                 || control.keyboard.flashCheckRunning)
                readonly property bool vibrationBlocked: modelData.value === 2 && !control.keyboard.vibrationUsable
                readonly property bool previousSelected: index > 0
                                                         && control.keyboard.feedbackSelection === index - 1

                objectName: modelData.key
                width: row.width / 4
                height: row.height
                padding: 2
                focusPolicy: Qt.NoFocus
                enabled: !control.keyboard.playing && !control.keyboard.keyDown && !flashBlocked
                // Dimmed while playing; a held key only disables.
                opacity: control.keyboard.playing || flashBlocked || vibrationBlocked ? 0.38 : 1
                Accessible.role: Accessible.Button
                Accessible.checkable: true
                Accessible.checked: selected
                Accessible.name: isFlash && control.keyboard.flashCheckRunning ? control.texts.feedbackFlashCheckingSemanticsLabel
                               : isFlash && !control.keyboard.flashUsable ? control.texts.feedbackFlashUnavailableSemanticsLabel
                               : vibrationBlocked ? control.texts.vibrationUnavailable
                               : selected ? modelData.current : modelData.use
                onClicked: {
                    control.keyboard.buttonTapped();
                    control.keyboard.selectKeyFeedback(modelData.value);
                }
                onPressAndHold: tip.showBriefly()

                background: Rectangle {
                    radius: 8
                    color: segment.selected ? AppTheme.primaryContainer
                         : segment.pressed ? AppTheme.keyboardKeyPressed : "transparent"
                    // The divider before this segment, unless it touches the chosen one.
                    Rectangle {
                        visible: segment.index > 0 && !segment.selected && !segment.previousSelected
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.leftMargin: -segment.padding / 2 - 1
                        width: 1
                        height: parent.height * 0.5
                        color: AppTheme.outlineVariant
                    }
                }

                contentItem: Item {
                    RowLayout {
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, parent.width)
                        spacing: 4
                        AppIcon {
                            name: segment.isFlash && control.keyboard.flashCheckRunning ? "hourglass" : segment.modelData.icon
                            size: 18
                            color: segment.selected ? AppTheme.primaryContainerContent : AppTheme.surfaceContent
                        }
                        Label {
                            Layout.fillWidth: true
                            text: segment.modelData.label
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 13
                            font.weight: segment.selected ? Font.DemiBold : Font.Normal
                            color: segment.selected ? AppTheme.primaryContainerContent : AppTheme.surfaceContent
                        }
                    }
                }

                KeyboardToolTip {
                    id: tip
                    text: segment.vibrationBlocked ? control.texts.vibrationUnavailable
                          : (segment.selected && segment.modelData.value !== 3
                           ? control.texts.feedback + ": " + segment.modelData.tip : segment.modelData.tip)
                          + " (" + control.shortcuts[segment.modelData.shortcut] + ")"
                    hovered: segment.hovered
                    pressed: segment.pressed
                }
            }
        }
    }
}
