import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zavrin.CodeTable
import Zavrin.Learn
import Zavrin.Ui
import Zavrin.Home
import Zavrin.Keyer
import Zavrin.Translator

// The app's one screen: app bar with the current destination's title and the More menu,
// the four destinations (all kept alive, one shown) and the navigation bar.
Item {
    id: page

    // The display language's texts, its storage tag and language code, from the app root.
    required property AppLocalizations texts
    required property string localeTag
    required property string languageCode
    // The language sheet's choice; the app root applies and stores it.
    signal localeChangeRequested(string tag)

    readonly property alias homeState: homeState
    readonly property alias scaffold: scaffold

    // One component per destination, in navigation order. Each is created once and kept
    // while hidden; a screen reads the shared objects from `page.homeState` (players, audio
    // settings, code sets) and reports changes through its methods. Until a screen joins
    // the app, its destination shows its title.
    property Component translateDestination: translatorScreen
    property Component tableDestination: codeTableScreen
    property Component learnDestination: learnScreen
    property Component tapDestination: keyerScreen

    readonly property var destinations: [
        { label: texts.navTranslate, icon: "translate", selectedIcon: "translate", objectName: "navTranslate",
          toolTip: texts.navTranslate + "  (" + shortcutLabel(1) + ")" },
        { label: texts.navTable, icon: "grid_view", selectedIcon: "grid_view_filled", objectName: "navTable",
          toolTip: texts.navTable + "  (" + shortcutLabel(2) + ")" },
        { label: texts.navLearn, icon: "school", selectedIcon: "school_filled", objectName: "navLearn",
          toolTip: texts.navLearn + "  (" + shortcutLabel(3) + ")" },
        { label: texts.navTap, icon: "touch_app", selectedIcon: "touch_app_filled", objectName: "navTap",
          toolTip: texts.navTap + "  (" + shortcutLabel(4) + ")" }
    ]

    // "Ctrl+1" as the platform writes it.
    function shortcutLabel(number: int): string {
        return Qt.platform.os === "osx" ? "⌘" + number : "Ctrl+" + number
    }

    // Destinations from the keyboard, and quitting. Plain digits stay free for the Morse
    // keyboard's own keys.
    Repeater {
        model: 4
        delegate: Item {
            id: shortcutHolder
            required property int index
            Shortcut {
                sequences: ["Ctrl+" + (shortcutHolder.index + 1), "Alt+" + (shortcutHolder.index + 1)]
                context: Qt.ApplicationShortcut
                onActivated: homeState.selectDestination(shortcutHolder.index)
            }
        }
    }
    Shortcut {
        sequences: [StandardKey.Quit, "Ctrl+Q"]
        context: Qt.ApplicationShortcut
        onActivated: Qt.quit()
    }

    objectName: "morseHomePage"

    MorseHomePageState {
        id: homeState
        localizations: page.texts
        languageCode: page.languageCode
        onMessage: key => snackBars.show(page.texts.text(key))
        onMailUnavailableDialogRequested: mailUnavailableDialog.open()
        onAboutDialogRequested: versionLine => {
            aboutDialog.active = true;
            aboutDialog.item.versionLine = versionLine;
            aboutDialog.open();
        }
        onWelcomeFeedbackDialogRequested: welcomeDialog.open()
        onFeedbackSheetRequested: feedbackSheet.open()
    }

    Component.onCompleted: homeState.start()

    // The welcome check runs once, after the first frame.
    Connections {
        id: firstFrame
        target: page.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false;
            homeState.maybeShowWelcomeFeedbackDialog();
        }
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.background
    }

    CollapsibleAppBarScaffold {
        id: scaffold
        objectName: "homeScaffold"
        anchors.fill: parent
        revealToken: homeState.destinationSelectionCount

        appBar: Rectangle {
            anchors.fill: parent
            color: AppTheme.surface

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 8
                spacing: 8

                Label {
                    objectName: "appBarTitle"
                    Layout.fillWidth: true
                    text: homeState.currentScreenLabel
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 22
                    color: AppTheme.surfaceContent
                }

                FilledTonalIconButton {
                    id: moreButton
                    objectName: "moreMenuButton"
                    tonal: false
                    iconName: "more_vert"
                    toolTipText: page.texts.more
                    onClicked: {
                        moreMenu.active = true;
                        moreMenu.item.popup(moreButton, AppTheme.rightToLeft ? 0 : moreButton.width - moreMenu.item.width,
                                            moreButton.height + 8);
                    }
                }
            }
        }

        body: StackLayout {
            id: destinations
            objectName: "destinationStack"
            anchors.fill: parent
            currentIndex: homeState.selectedIndex

            DestinationLoader {
                objectName: "translateDestination"
                shown: destinations.currentIndex === 0
                sourceComponent: page.translateDestination
                property string title: homeState.translatorTextToMorse ? page.texts.translatorTitleTextToMorse : page.texts.translatorTitleMorseToText
                property string iconName: "translate"
            }
            DestinationLoader {
                objectName: "tableDestination"
                shown: destinations.currentIndex === 1
                sourceComponent: page.tableDestination
                property string title: page.texts.navTable
                property string iconName: "grid_view"
            }
            DestinationLoader {
                objectName: "learnDestination"
                shown: destinations.currentIndex === 2
                sourceComponent: page.learnDestination
                property string title: page.texts.navLearn
                property string iconName: "school"
            }
            DestinationLoader {
                objectName: "tapDestination"
                shown: destinations.currentIndex === 3
                sourceComponent: page.tapDestination
                property string title: page.texts.navTap
                property string iconName: "touch_app"
            }
        }

        navigationBar: NavigationBar {
            objectName: "navigationBar"
            width: parent ? parent.width : 0
            destinations: page.destinations
            currentIndex: homeState.selectedIndex
            onTapped: index => homeState.selectDestination(index)
        }
    }

    Component {
        id: translatorScreen
        TranslatorScreen {
            id: translator
            objectName: "translatorScreen"
            texts: page.texts
            player: homeState.audioPlayer
            vibrationPlayer: homeState.vibrationPlayer
            manualKeyToneController: homeState.manualKeyTone
            feedbackToneController: homeState.dotDashTone
            messageArea: snackBars
            wpm: homeState.wpm
            frequencyHz: homeState.frequencyHz
            isActive: homeState.selectedIndex === 0
            focusRequest: homeState.translateReselectionCount
            morseCodeSet: homeState.translatorMorseCodeSet
            pinnedMorseCodeSets: homeState.pinnedMorseCodeSets
            onMorseCodeSetChangeRequested: set => homeState.changeTranslatorMorseCodeSet(set)
            onPinMorseCodeSetRequested: set => homeState.pinMorseCodeSet(set)
            onUnpinMorseCodeSetRequested: set => homeState.unpinMorseCodeSet(set)
            onDirectionChangeRequested: textToMorse => homeState.handleTranslatorDirectionChanged(textToMorse)
            onMessage: text => snackBars.show(text)

            ScrollReporter {
                flickable: translator.mainFlickable
                scaffold: page.scaffold
            }
        }
    }

    Component {
        id: codeTableScreen
        CodeTableScreen {
            id: codeTable
            objectName: "codeTableScreen"
            texts: page.texts
            player: homeState.audioPlayer
            vibrationPlayer: homeState.vibrationPlayer
            wpm: homeState.wpm
            frequencyHz: homeState.frequencyHz
            morseCodeSet: homeState.codeTableMorseCodeSet
            onCodeSetChangeRequested: set => homeState.changeCodeTableMorseCodeSet(set)
            onMessage: text => snackBars.show(text)

            ScrollReporter {
                flickable: codeTable.mainFlickable
                scaffold: page.scaffold
            }
        }
    }

    Component {
        id: learnScreen
        LearnScreen {
            id: learn
            objectName: "learnScreen"
            texts: page.texts
            player: homeState.audioPlayer
            vibrationPlayer: homeState.vibrationPlayer
            manualKeyToneController: homeState.manualKeyTone
            feedbackToneController: homeState.dotDashTone
            messageArea: snackBars
            wpm: homeState.wpm
            frequencyHz: homeState.frequencyHz
            isActive: homeState.selectedIndex === 2
            onMessage: text => snackBars.show(text)

            ScrollReporter {
                flickable: learn.mainFlickable
                scaffold: page.scaffold
            }
        }
    }

    Component {
        id: keyerScreen
        KeyerScreen {
            id: keyer
            objectName: "keyerScreen"
            texts: page.texts
            player: homeState.audioPlayer
            vibrationPlayer: homeState.vibrationPlayer
            manualKeyToneController: homeState.manualKeyTone
            feedbackToneController: homeState.dotDashTone
            wpm: homeState.wpm
            frequencyHz: homeState.frequencyHz
            isActive: homeState.selectedIndex === 3
            keyboardRequest: homeState.keyerReselectionCount
            messageArea: snackBars

            ScrollReporter {
                flickable: keyer.mainFlickable
                scaffold: page.scaffold
            }
        }
    }

    Component {
        id: placeholder
        DestinationPlaceholder {
            // The Loader that created it carries the destination's title and icon.
            title: parent ? parent.title : ""
            iconName: parent ? parent.iconName : ""
            scaffold: page.scaffold
        }
    }

    // The menu, sheets and dialogs are made the first time they open and kept after: the page
    // starts sooner and holds less while none is open.
    component OnDemandPopup: Loader {
        active: false
        function open() {
            active = true;
            item.open();
        }
    }

    OnDemandPopup {
        id: moreMenu
        sourceComponent: MoreMenu {
            texts: page.texts
            // Let the menu finish closing before a sheet or dialog takes over.
            onActionChosen: action => Qt.callLater(page.runMoreMenuAction, action)
        }
    }

    function runMoreMenuAction(action) {
        switch (action) {
        case "language": languageSheet.open(); break;
        case "audio": audioSheet.open(); break;
        case "feedback": feedbackSheet.open(); break;
        case "rateThisApp": homeState.rateThisApp(); break;
        case "about": homeState.showAboutDialog(); break;
        }
    }

    OnDemandPopup {
        id: languageSheet
        sourceComponent: LanguageSheet {
            texts: page.texts
            currentLocaleTag: page.localeTag
            onLocaleChosen: tag => page.localeChangeRequested(tag)
        }
    }

    OnDemandPopup {
        id: audioSheet
        sourceComponent: AudioSettingsSheet {
            texts: page.texts
            homeState: homeState
        }
    }

    OnDemandPopup {
        id: feedbackSheet
        sourceComponent: FeedbackSheet {
            texts: page.texts
            homeState: homeState
        }
    }

    OnDemandPopup {
        id: mailUnavailableDialog
        sourceComponent: MailUnavailableDialog {
            texts: page.texts
            onCopyRequested: homeState.copyFeedbackEmail(true)
        }
    }

    OnDemandPopup {
        id: aboutDialog
        sourceComponent: AboutDialog {
            texts: page.texts
        }
    }

    OnDemandPopup {
        id: welcomeDialog
        sourceComponent: WelcomeFeedbackDialog {
            texts: page.texts
            onFinished: sendFeedback => homeState.welcomeFeedbackDialogClosed(sendFeedback)
        }
    }

    // In the overlay, so that a message shows above an open sheet or dialog too. The page's
    // overlay, not the host's own: the host is made before the page enters a window (the app
    // root loads it), and an item without a parent never learns of a window, so its own
    // Overlay.overlay would stay null and the messages would show nowhere.
    SnackBarHost {
        id: snackBars
        objectName: "snackBarHost"
        parent: page.Overlay.overlay
        anchors.bottomMargin: 70
    }
}
