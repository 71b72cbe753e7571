import QtQuick
import Zavrin.Learn

// The home page's Learn destination (listening and tap practice). A file of its own, made
// by URL the first time it is shown, so that the practice types are not loaded at start.
LearnScreen {
    id: learn

    required property MorseHomePage homePage

    objectName: "learnScreen"
    texts: homePage.texts
    player: homePage.homeState.audioPlayer
    vibrationPlayer: homePage.homeState.vibrationPlayer
    manualKeyToneController: homePage.homeState.manualKeyTone
    feedbackToneController: homePage.homeState.dotDashTone
    messageArea: homePage.messageArea
    wpm: homePage.homeState.wpm
    effectiveWpm: homePage.homeState.effectiveWpm
    extraWordSpace: homePage.homeState.extraWordSpace
    frequencyHz: homePage.homeState.frequencyHz
    isActive: homePage.homeState.selectedIndex === 2
    onMessage: text => homePage.messageArea.show(text)

    ScrollReporter {
        flickable: learn.mainFlickable
        scaffold: learn.homePage.scaffold
    }
}
