import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zavrin.Ui
import Zavrin.Home

// Speed and pitch of played Morse, with a preview. Changes apply at once and last for the run.
ModalBottomSheet {
    id: sheet

    required property AppLocalizations texts
    required property MorseHomePageState homeState

    objectName: "audioSettingsSheet"
    contentHeightHint: content.implicitHeight + 24

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 12

        Label {
            text: sheet.texts.audio
            font.pixelSize: 22
            color: AppTheme.surfaceContent
        }

        Label {
            Layout.topMargin: 4
            text: sheet.texts.wpm
            font.pixelSize: 14
            font.weight: Font.Medium
            color: AppTheme.surfaceVariantContent
        }
        SegmentedButton {
            objectName: "wpmSegmentedButton"
            segmentObjectNamePrefix: "wpmSegment-"
            Layout.fillWidth: true
            options: [{ text: "5", value: 5 }, { text: "10", value: 10 }, { text: "15", value: 15 }, { text: "20", value: 20 }]
            currentValue: sheet.homeState.wpm
            onActivated: value => sheet.homeState.wpm = value
        }

        RowLayout {
            Layout.topMargin: 8
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: sheet.texts.tone
                font.pixelSize: 14
                font.weight: Font.Medium
                color: AppTheme.surfaceVariantContent
            }
            Label {
                objectName: "toneValueLabel"
                text: sheet.homeState.frequencyHz + " Hz"
                font.pixelSize: 14
                color: AppTheme.surfaceContent
            }
        }
        Slider {
            id: tone
            objectName: "toneSlider"
            Layout.fillWidth: true
            from: 400
            to: 1000
            stepSize: 50
            snapMode: Slider.SnapAlways
            value: sheet.homeState.frequencyHz
            Accessible.name: sheet.homeState.frequencyHz + " Hz"
            Material.accent: AppTheme.primary
            onMoved: sheet.homeState.frequencyHz = Math.round(value)

            ToolTip {
                parent: tone.handle
                visible: tone.pressed
                text: Math.round(tone.value) + " Hz"
            }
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
