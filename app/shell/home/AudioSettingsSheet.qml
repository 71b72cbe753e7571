import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zavrin.Ui
import Zavrin.Home

// Speed, spacing and pitch of played Morse, with a preview. Changes apply at once and are
// kept for the next start.
ModalBottomSheet {
    id: sheet

    required property AppLocalizations texts
    required property MorseHomePageState homeState

    objectName: "audioSettingsSheet"
    contentHeightHint: content.implicitHeight + 24

    Flickable {
        id: flickable
        anchors.fill: parent
        contentHeight: content.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}

        // In a low window the sheet scrolls: the control that Tab reaches scrolls into view.
        readonly property Item focusedItem: Window.activeFocusItem
        onFocusedItemChanged: {
            let item = focusedItem;
            while (item && item.parent !== content)
                item = item.parent;
            if (!item)
                return;
            const top = item.y - 8;
            const bottom = item.y + item.height + 8;
            if (top < contentY)
                contentY = Math.max(0, top);
            else if (bottom > contentY + height)
                contentY = Math.min(contentHeight - height, bottom - height);
        }

        ColumnLayout {
            id: content
            x: 24
            width: flickable.width - 48
            spacing: 12

            Label {
                Layout.fillWidth: true
                text: sheet.texts.audio
                font.pixelSize: 22
                color: AppTheme.surfaceContent
            }

            ValueSlider {
                Layout.fillWidth: true
                Layout.topMargin: 4
                label: sheet.texts.characterSpeed
                valueText: sheet.texts.wpmValue(value)
                sliderObjectName: "characterSpeedSlider"
                valueObjectName: "characterSpeedValueLabel"
                from: sheet.homeState.minWpm
                to: sheet.homeState.maxWpm
                value: sheet.homeState.wpm
                onMoved: value => sheet.homeState.wpm = value
            }
            // The app's first four speeds, one tap away.
            SegmentedButton {
                objectName: "wpmSegmentedButton"
                segmentObjectNamePrefix: "wpmSegment-"
                Layout.fillWidth: true
                options: [{ text: "5", value: 5 }, { text: "10", value: 10 }, { text: "15", value: 15 }, { text: "20", value: 20 }]
                currentValue: sheet.homeState.wpm
                onActivated: value => sheet.homeState.wpm = value
            }

            ValueSlider {
                Layout.fillWidth: true
                Layout.topMargin: 8
                label: sheet.texts.effectiveSpeed
                valueText: sheet.texts.wpmValue(value)
                sliderObjectName: "effectiveSpeedSlider"
                valueObjectName: "effectiveSpeedValueLabel"
                from: sheet.homeState.minWpm
                to: sheet.homeState.wpm
                value: sheet.homeState.effectiveWpm
                onMoved: value => sheet.homeState.effectiveWpm = value
            }

            ValueSlider {
                Layout.fillWidth: true
                label: sheet.texts.extraWordSpace
                valueText: sheet.texts.extraWordSpaceUnits(value)
                sliderObjectName: "extraWordSpaceSlider"
                valueObjectName: "extraWordSpaceValueLabel"
                from: 0
                to: sheet.homeState.maxExtraWordSpace
                value: sheet.homeState.extraWordSpace
                onMoved: value => sheet.homeState.extraWordSpace = value
            }

            ValueSlider {
                Layout.fillWidth: true
                Layout.topMargin: 8
                label: sheet.texts.tone
                valueText: sheet.texts.number(value) + " Hz"
                sliderObjectName: "toneSlider"
                valueObjectName: "toneValueLabel"
                from: 400
                to: 1000
                stepSize: 50
                value: sheet.homeState.frequencyHz
                onMoved: value => sheet.homeState.frequencyHz = value
            }

            FilledTonalButton {
                objectName: "audioTestButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                filled: true
                readonly property bool playing: sheet.homeState.audioPlayer.isPlaying
                iconName: playing ? "stop" : "play_arrow"
                text: playing ? sheet.texts.stop : sheet.texts.testSos
                onClicked: playing ? sheet.homeState.stopPreview() : sheet.homeState.playPreview()
            }
        }
    }
}
