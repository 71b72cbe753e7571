import QtQuick
import Zavrin.CodeTable

// The home page's code table. A file of its own, made by URL the first time the table is
// shown, so that the table's types are not loaded at start.
CodeTableScreen {
    id: codeTable

    required property MorseHomePage homePage

    objectName: "codeTableScreen"
    texts: homePage.texts
    player: homePage.homeState.audioPlayer
    vibrationPlayer: homePage.homeState.vibrationPlayer
    wpm: homePage.homeState.wpm
    effectiveWpm: homePage.homeState.effectiveWpm
    extraWordSpace: homePage.homeState.extraWordSpace
    frequencyHz: homePage.homeState.frequencyHz
    morseCodeSet: homePage.homeState.codeTableMorseCodeSet
    onCodeSetChangeRequested: set => homePage.homeState.changeCodeTableMorseCodeSet(set)
    onMessage: text => homePage.messageArea.show(text)

    ScrollReporter {
        flickable: codeTable.mainFlickable
        scaffold: codeTable.homePage.scaffold
    }
}
