import QtQuick
import Zavrin.Keyer

// The home page's Tap destination, the free keyer. A file of its own, made by URL the first
// time it is shown, so that the keyer's types are not loaded at start.
KeyerScreen {
    id: keyer

    required property MorseHomePage homePage

    objectName: "keyerScreen"
    texts: homePage.texts
    player: homePage.homeState.audioPlayer
    vibrationPlayer: homePage.homeState.vibrationPlayer
    manualKeyToneController: homePage.homeState.manualKeyTone
    feedbackToneController: homePage.homeState.dotDashTone
    wpm: homePage.homeState.wpm
    effectiveWpm: homePage.homeState.effectiveWpm
    extraWordSpace: homePage.homeState.extraWordSpace
    frequencyHz: homePage.homeState.frequencyHz
    morseCodeSet: homePage.homeState.translatorMorseCodeSet
    isActive: homePage.homeState.selectedIndex === 3
    keyboardRequest: homePage.homeState.keyerReselectionCount
    messageArea: homePage.messageArea

    ScrollReporter {
        flickable: keyer.mainFlickable
        scaffold: keyer.homePage.scaffold
    }
}
