import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Course
import Zavrin.Learn
import Zavrin.Practice
import Zavrin.Ui

// The Learn destination: a switch between listening practice, tap practice and the course,
// one of them shown.
// Switching discards the practice left (its records stay saved); the screen keeps its choice
// while the user visits other destinations.
FocusScope {
    id: root

    required property AppLocalizations texts
    required property MorseAudioPlayer player
    // What tap practice's Morse keyboard needs.
    required property MorseVibrationPlayer vibrationPlayer
    required property ManualKeyToneController manualKeyToneController
    required property DotDashToneFeedbackController feedbackToneController
    property SnackBarHost messageArea: null
    property int wpm: 15
    property int effectiveWpm: 15
    property int extraWordSpace: 0
    property int frequencyHz: 700
    // Learn is the destination shown.
    property bool isActive: true

    // A short snack-bar text for the home page's snack bar host.
    signal message(string text)

    readonly property alias learnState: learnState
    // The scrollable that the home page's collapsing app bar follows.
    readonly property Flickable mainFlickable: body.item ? body.item.mainFlickable : null

    objectName: "learnScreen"

    LearnScreenState {
        id: learnState
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SegmentedButton {
            objectName: "learnViewSwitch"
            segmentObjectNamePrefix: "learnViewSegment-"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 12
            options: [
                { text: root.texts.learnListen, value: "listen", icon: "hearing" },
                { text: root.texts.learnType, value: "type", icon: "touch_app" },
                { text: root.texts.learnCourse, value: "course", icon: "school" }
            ]
            currentValue: learnState.view
            onActivated: value => learnState.selectView(value)
        }

        Loader {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: learnState.view === "listen" ? listenView : learnState.view === "type" ? tapView : courseView
        }
    }

    Component {
        id: listenView
        PracticeScreen {
            texts: root.texts
            player: root.player
            wpm: root.wpm
            effectiveWpm: root.effectiveWpm
            extraWordSpace: root.extraWordSpace
            frequencyHz: root.frequencyHz
            onMessage: text => root.message(text)
        }
    }

    Component {
        id: tapView
        TypingPracticeKeyer {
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
            onMessage: text => root.message(text)
        }
    }

    Component {
        id: courseView
        CourseScreen {
            texts: root.texts
            player: root.player
            onMessage: text => root.message(text)
        }
    }
}
