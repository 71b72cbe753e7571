pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Zavrin.Core
import Zavrin.Keyboard
import Zavrin.Ui

// The keyboard panel, docked at the bottom of the window: an action row (copy, paste,
// play, text size, done), the feedback row (feedback choice, input mode), the mark row (dot
// and dash, or the manual key) and the gap row. Built from the host's state; every action
// goes back to it.
Item {
    id: panel

    // The ManualMorseKeyboardHost: its state, texts, element keys and measures. (Typed as an
    // Item: QML types of one module must not name each other both ways.)
    required property Item host
    readonly property ManualMorseKeyboardHostState keyboard: host.keyboardState
    readonly property AppLocalizations texts: host.texts
    readonly property var shortcuts: keyboard.shortcutLabels
    readonly property bool canKey: keyboard.canInput && !keyboard.playing
    // Typed gaps with the dot and dash buttons and the paddles; with the manual key on asking.
    readonly property bool gapButtons: keyboard.inputMode !== 0 || keyboard.manualGapButtonsShown
    // The input mode the mode button switches to: manual key, dot and dash, paddles in turn.
    readonly property int nextInputMode: (keyboard.inputMode + 1) % 3
    readonly property int padding: 8
    readonly property int maximumRowsWidth: 720
    readonly property real cornerRadius: host.panelRadius
    readonly property int topPadding: host.compact ? 4 : 6
    readonly property int bottomPadding: (host.compact ? 4 : 6) + host.bottomInset
    // "Sound", "Flash", "Vibration" or "Off": the current feedback, for accessible names.
    readonly property string currentFeedbackText: [texts.feedbackSound, texts.feedbackFlash, texts.feedbackVibration,
                                                   texts.feedbackOff][keyboard.feedbackSelection]
    readonly property string currentFeedbackLabel: texts.currentFeedbackSemanticsLabel(currentFeedbackText)
    readonly property string feedbackIcon: ["volume_up", "flashlight", "vibration", "block"][keyboard.feedbackSelection]

    function tooltip(label: string, shortcut: string): string {
        return label + " (" + shortcuts[shortcut] + ")";
    }

    objectName: host.keyboardKey
    implicitHeight: topPadding + rows.implicitHeight + bottomPadding
    height: implicitHeight
    // The panel sits in the window's overlay, outside the mirrored page.
    LayoutMirroring.enabled: AppTheme.rightToLeft
    LayoutMirroring.childrenInherit: true

    // Hidden, it slides below the window and fades; it takes no pointer then.
    enabled: keyboard.keyboardVisible
    opacity: keyboard.keyboardVisible ? 1 : 0
    visible: opacity > 0
    transform: Translate {
        y: panel.keyboard.keyboardVisible ? 0 : 1.08 * panel.height
        Behavior on y {
            NumberAnimation { duration: AppTheme.panelSlide; easing.type: Easing.OutCubic }
        }
    }
    Behavior on opacity {
        NumberAnimation { duration: AppTheme.panelFade }
    }
    Behavior on implicitHeight {
        NumberAnimation { duration: AppTheme.panelResize }
    }

    // Presses on the panel's background go nowhere else.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    // Grey like a system keyboard, top corners rounded, a thin line along the top edge.
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillColor: AppTheme.keyboardPanel
            startX: 0; startY: panel.height
            PathLine { x: 0; y: panel.cornerRadius }
            PathQuad { x: panel.cornerRadius; y: 0; controlX: 0; controlY: 0 }
            PathLine { x: panel.width - panel.cornerRadius; y: 0 }
            PathQuad { x: panel.width; y: panel.cornerRadius; controlX: panel.width; controlY: 0 }
            PathLine { x: panel.width; y: panel.height }
        }
        ShapePath {
            strokeWidth: 1
            strokeColor: AppTheme.outlineVariant
            fillColor: "transparent"
            startX: 0.5; startY: panel.cornerRadius
            PathQuad { x: panel.cornerRadius; y: 0.5; controlX: 0.5; controlY: 0.5 }
            PathLine { x: panel.width - panel.cornerRadius; y: 0.5 }
            PathQuad { x: panel.width - 0.5; y: panel.cornerRadius; controlX: panel.width - 0.5; controlY: 0.5 }
        }
    }

    ColumnLayout {
        id: rows
        // In a wide window the keys keep a hand's size, centred, rather than stretching
        // across the screen.
        width: Math.min(panel.width - 2 * panel.padding, panel.maximumRowsWidth)
        x: (panel.width - width) / 2
        y: panel.topPadding
        spacing: panel.host.rowSpacing

        // Copy, paste, play; text size and done at the far end.
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: panel.host.rowHeight
            spacing: 8

            KeyboardIconButton {
                objectName: panel.host.copyButtonKey
                size: panel.host.rowHeight
                iconName: "content_copy"
                toolTipText: panel.tooltip(panel.texts.copy, "copy")
                enabled: panel.keyboard.hasPattern
                onClicked: {
                    panel.keyboard.buttonTapped();
                    panel.keyboard.copyCurrentPattern();
                }
            }
            KeyboardIconButton {
                objectName: panel.host.pasteButtonKey
                size: panel.host.rowHeight
                iconName: "content_paste"
                toolTipText: panel.tooltip(panel.texts.paste, "paste")
                enabled: panel.canKey
                onClicked: {
                    panel.keyboard.buttonTapped();
                    panel.keyboard.pasteCurrentPattern();
                }
            }
            KeyboardKeyButton {
                objectName: panel.host.playButtonKey
                Layout.preferredWidth: panel.host.playButtonWidth
                Layout.preferredHeight: panel.host.rowHeight
                iconName: panel.keyboard.playing ? "stop" : "play_arrow"
                text: panel.keyboard.playing ? panel.texts.stop : panel.texts.play
                toolTipText: panel.tooltip(text, "playStop")
                enabled: panel.keyboard.playing || panel.keyboard.hasPattern
                onClicked: {
                    panel.keyboard.buttonTapped();
                    if (panel.keyboard.playing)
                        panel.keyboard.stopAudio();
                    else
                        panel.keyboard.playCurrentPattern();
                }
            }
            // Flash feedback on a computer: a lamp lit with each flash.
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                SignalLamp {
                    objectName: panel.host.keyboardKey + "FlashLamp"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    visible: panel.keyboard.feedbackSelection === 1 || panel.keyboard.flashLampLit
                    lit: panel.keyboard.flashLampLit
                }
            }
            KeyboardIconButton {
                objectName: panel.host.textSizeButtonKey
                size: panel.host.rowHeight
                iconName: "format_size"
                selected: panel.keyboard.textSize !== 0
                toolTipText: panel.tooltip([panel.texts.morseTextSizeNormal, panel.texts.morseTextSizeLarge,
                                            panel.texts.morseTextSizeExtraLarge][panel.keyboard.textSize], "textSize")
                onClicked: {
                    panel.keyboard.buttonTapped();
                    panel.keyboard.cycleTextSize();
                }
            }
            KeyboardIconButton {
                objectName: panel.host.doneButtonKey
                size: panel.host.rowHeight
                iconName: "keyboard_hide"
                toolTipText: panel.tooltip(panel.texts.done, "done")
                onClicked: {
                    panel.keyboard.buttonTapped();
                    panel.keyboard.hideKeyboard();
                }
            }
        }

        // The feedback choice and the input mode.
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: panel.host.rowHeight
            spacing: 8

            KeyFeedbackSegmentedControl {
                Layout.fillWidth: true
                Layout.fillHeight: true
                keyboard: panel.keyboard
                texts: panel.texts
                shortcuts: panel.shortcuts
                soundKey: panel.host.feedbackAudioButtonKey
                flashKey: panel.host.phoneFlashSwitchKey
                vibrationKey: panel.host.feedbackVibrationButtonKey
                offKey: panel.host.feedbackMuteButtonKey
            }
            KeyboardIconButton {
                objectName: panel.host.inputModeButtonKey
                size: panel.host.rowHeight
                iconName: ["manual_key", "dot_dash", "paddles"][panel.nextInputMode]
                toolTipText: panel.tooltip([panel.texts.useManualKeyInput, panel.texts.useDotDashInput,
                                            panel.texts.keyingUsePaddles][panel.nextInputMode], "inputMode")
                enabled: panel.canKey
                onClicked: {
                    panel.keyboard.buttonTapped();
                    panel.keyboard.toggleInputMode();
                }
            }
        }

        // The marks: dot and dash side by side, or the manual key across the row.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: panel.host.markRowHeight

            RowLayout {
                anchors.fill: parent
                spacing: 8
                visible: panel.keyboard.dotDashMode

                MorseMarkButton {
                    objectName: panel.host.dotButtonKey
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    mark: "."
                    keyboard: panel.keyboard
                    enabled: panel.canKey
                    toolTipText: panel.tooltip(panel.texts.dot, "dot")
                    accessibleName: toolTipText
                }
                MorseMarkButton {
                    objectName: panel.host.dashButtonKey
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    mark: "-"
                    keyboard: panel.keyboard
                    enabled: panel.canKey
                    toolTipText: panel.tooltip(panel.texts.dash, "dash")
                    accessibleName: toolTipText + ". " + panel.currentFeedbackLabel
                    badgeIcon: panel.feedbackIcon
                }
            }

            // The paddles: dot and dash paddles, held to repeat, and the keyer's mode between.
            RowLayout {
                anchors.fill: parent
                spacing: 8
                visible: panel.keyboard.paddleMode

                PaddleButton {
                    objectName: "morseDotPaddle"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    paddle: 0
                    keyboard: panel.keyboard
                    enabled: panel.canKey
                    label: "·"
                    toolTipText: panel.texts.keyingDotPaddle + " (" + panel.texts.keyingLeftCtrl + ", [)"
                }
                KeyboardKeyButton {
                    objectName: "paddleKeyerModeButton"
                    Layout.preferredWidth: panel.host.rowHeight + 16
                    Layout.fillHeight: true
                    text: panel.keyboard.paddleKeyerMode === 0 ? "A" : "B"
                    toolTipText: panel.keyboard.paddleKeyerMode === 0 ? panel.texts.keyingPaddleModeA
                                                                      : panel.texts.keyingPaddleModeB
                    onClicked: {
                        panel.keyboard.buttonTapped();
                        panel.keyboard.selectPaddleKeyerMode(1 - panel.keyboard.paddleKeyerMode);
                    }
                }
                PaddleButton {
                    objectName: "morseDashPaddle"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    paddle: 1
                    keyboard: panel.keyboard
                    enabled: panel.canKey
                    label: "—"
                    toolTipText: panel.texts.keyingDashPaddle + " (" + panel.texts.keyingRightCtrl + ", ])"
                }
            }

            ManualKeyButton {
                objectName: panel.host.manualKeyButtonKey
                anchors.fill: parent
                visible: panel.keyboard.inputMode === 0
                keyboard: panel.keyboard
                enabled: panel.canKey
                toolTipText: panel.tooltip(panel.texts.manualMorseKey, "manualKey")
                accessibleName: toolTipText + ". " + panel.currentFeedbackLabel
                badgeIcon: panel.feedbackIcon
            }
        }

        // Clear all, the gaps, backspace: equal widths, four or three to the row.
        RowLayout {
            id: gapRow
            // From the panel's width, not the row's own: the row's width follows its cells.
            readonly property real cellWidth: Math.floor((rows.width - (panel.gapButtons ? 3 : 2) * spacing)
                                                         / (panel.gapButtons ? 4 : 3))
            Layout.fillWidth: true
            Layout.preferredHeight: panel.host.rowHeight
            spacing: 8

            KeyboardKeyButton {
                objectName: panel.host.clearButtonKey
                Layout.preferredWidth: gapRow.cellWidth
                Layout.fillHeight: true
                iconName: "clear_all"
                toolTipText: panel.tooltip(panel.texts.clearAll, "clearAll")
                enabled: panel.keyboard.hasPattern && panel.canKey
                onClicked: panel.keyboard.tapClearAll()
            }
            KeyboardKeyButton {
                objectName: panel.host.letterGapButtonKey
                visible: panel.gapButtons
                Layout.preferredWidth: gapRow.cellWidth
                Layout.fillHeight: true
                iconName: "space_bar"
                text: panel.texts.letterGapButton
                toolTipText: panel.tooltip(text, panel.keyboard.inputMode !== 0 ? "letterGap" : "manualLetterGap")
                enabled: panel.keyboard.hasPattern && panel.canKey
                onClicked: panel.keyboard.tapLetterGap()
            }
            KeyboardKeyButton {
                objectName: panel.host.wordGapButtonKey
                visible: panel.gapButtons
                Layout.preferredWidth: gapRow.cellWidth
                Layout.fillHeight: true
                iconName: "keyboard_tab"
                iconMirrored: AppTheme.rightToLeft
                text: panel.texts.wordGapButton
                toolTipText: panel.tooltip(text, panel.keyboard.inputMode !== 0 ? "wordGap" : "manualWordGap")
                enabled: panel.keyboard.hasPattern && panel.canKey
                onClicked: panel.keyboard.tapWordGap()
            }
            KeyboardKeyButton {
                objectName: panel.host.manualGapsButtonKey
                visible: !panel.gapButtons
                Layout.preferredWidth: gapRow.cellWidth
                Layout.fillHeight: true
                iconName: "space_bar"
                text: panel.texts.manualGapsButton
                toolTipText: panel.texts.useManualGaps
                enabled: panel.canKey
                onClicked: {
                    panel.keyboard.buttonTapped();
                    panel.keyboard.showManualGapButtons();
                }
            }
            KeyboardKeyButton {
                id: backspaceButton
                objectName: panel.host.backspaceButtonKey
                Layout.preferredWidth: gapRow.cellWidth
                Layout.fillHeight: true
                iconName: "backspace"
                iconMirrored: AppTheme.rightToLeft
                toolTipText: panel.tooltip(panel.texts.backspace, "backspace")
                enabled: panel.keyboard.hasPattern && panel.canKey
                // Deletes on the press and repeats while held.
                onPressedChanged: {
                    if (pressed)
                        panel.keyboard.backspacePressed();
                    else
                        panel.keyboard.backspaceReleased();
                }
                onEnabledChanged: {
                    if (!enabled)
                        panel.keyboard.backspaceReleased();
                }
                Accessible.onPressAction: {
                    panel.keyboard.backspacePressed();
                    panel.keyboard.backspaceReleased();
                }
            }
        }
    }
}
