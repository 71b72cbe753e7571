import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zavrin.Ui
import Zavrin.Home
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

    // Where screens show their messages.
    readonly property alias messageArea: snackBars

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
    // One sequence: the same keys named twice (StandardKey.Quit is Ctrl+Q on Linux) would make
    // every press ambiguous, and an ambiguous shortcut does nothing.
    Shortcut {
        objectName: "quitShortcut"
        sequence: "Ctrl+Q"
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
            aboutDialog.make();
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
                        moreMenu.make();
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

            // A destination chosen from the keyboard (Ctrl+2) leaves the focus in the one now
            // hidden, where Tab cannot move it: the shown one takes it then. A focus outside
            // the destinations (a navigation item) stays where it is.
            function focusShownDestination() {
                const shown = children[currentIndex];
                for (let i = 0; i < children.length; ++i) {
                    if (children[i] !== shown && children[i].activeFocus) {
                        shown.forceActiveFocus();
                        return;
                    }
                }
            }
            onCurrentIndexChanged: Qt.callLater(focusShownDestination)

            // In navigation order. The translator, shown at start, is built with the page. The
            // others are files of this module made by URL the first time each is shown (their
            // types load only then); each gets the page, reads the shared objects from
            // `homePage.homeState` (players, audio settings, code sets) and reports changes
            // through its methods.
            DestinationLoader {
                objectName: "translateDestination"
                shown: destinations.currentIndex === 0
                sourceComponent: translatorScreen
            }
            DestinationLoader {
                objectName: "tableDestination"
                shown: destinations.currentIndex === 1
                screen: Qt.resolvedUrl("CodeTableDestination.qml")
                screenProperties: ({ homePage: page })
            }
            DestinationLoader {
                objectName: "learnDestination"
                shown: destinations.currentIndex === 2
                screen: Qt.resolvedUrl("LearnDestination.qml")
                screenProperties: ({ homePage: page })
            }
            DestinationLoader {
                objectName: "tapDestination"
                shown: destinations.currentIndex === 3
                screen: Qt.resolvedUrl("TapDestination.qml")
                screenProperties: ({ homePage: page })
            }
        }

        navigationBar: NavigationBar {
            objectName: "navigationBar"
            rail: scaffold.wide
            width: parent ? parent.width : 0
            height: rail && parent ? parent.height : implicitHeight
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
            effectiveWpm: homeState.effectiveWpm
            extraWordSpace: homeState.extraWordSpace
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

    // The menu, sheets and dialogs are made the first time they open and kept after: the page
    // starts sooner and holds less while none is open. Each is a file of this module made by
    // URL, so that its types, too, load only then.
    component OnDemandPopup: Loader {
        id: popupLoader
        property url popup
        // Besides the texts, which every one of them takes.
        property var popupProperties: ({})

        active: false

        function make() {
            if (active)
                return;
            setSource(popup, Object.assign({ texts: page.texts }, popupProperties));
            active = true;
        }
        function open() {
            make();
            item.open();
        }

        // A change of language brings a new texts object.
        Binding {
            target: popupLoader.item
            property: "texts"
            value: page.texts
            when: popupLoader.item !== null
        }
    }

    OnDemandPopup {
        id: moreMenu
        popup: Qt.resolvedUrl("MoreMenu.qml")
        // Let the menu finish closing before a sheet or dialog takes over.
        onLoaded: item.actionChosen.connect(action => Qt.callLater(page.runMoreMenuAction, action))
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
        popup: Qt.resolvedUrl("LanguageSheet.qml")
        popupProperties: ({ currentLocaleTag: page.localeTag })
        onLoaded: item.localeChosen.connect(tag => page.localeChangeRequested(tag))

        Binding {
            target: languageSheet.item
            property: "currentLocaleTag"
            value: page.localeTag
            when: languageSheet.item !== null
        }
    }

    OnDemandPopup {
        id: audioSheet
        popup: Qt.resolvedUrl("AudioSettingsSheet.qml")
        popupProperties: ({ homeState: homeState })
    }

    OnDemandPopup {
        id: feedbackSheet
        popup: Qt.resolvedUrl("FeedbackSheet.qml")
        popupProperties: ({ homeState: homeState })
    }

    OnDemandPopup {
        id: mailUnavailableDialog
        popup: Qt.resolvedUrl("MailUnavailableDialog.qml")
        onLoaded: item.copyRequested.connect(() => homeState.copyFeedbackEmail(true))
    }

    OnDemandPopup {
        id: aboutDialog
        popup: Qt.resolvedUrl("AboutDialog.qml")
    }

    OnDemandPopup {
        id: welcomeDialog
        popup: Qt.resolvedUrl("WelcomeFeedbackDialog.qml")
        onLoaded: item.finished.connect(sendFeedback => homeState.welcomeFeedbackDialogClosed(sendFeedback))
    }

    // In the overlay, so that a message shows above an open sheet or dialog too. The page's
    // overlay, not the host's own: the host is made before the page enters a window (the app
    // root loads it), and an item without a parent never learns of a window, so its own
    // Overlay.overlay would stay null and the messages would show nowhere.
    SnackBarHost {
        id: snackBars
        objectName: "snackBarHost"
        parent: page.Overlay.overlay
        anchors.bottomMargin: scaffold.wide ? 0 : 70
    }

    // The overlay's window-wide pieces keep clear of the rail.
    Binding {
        target: AppTheme
        property: "navigationRailWidth"
        value: scaffold.wide ? scaffold.railWidth : 0
    }
}
