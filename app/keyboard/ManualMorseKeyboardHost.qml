import QtQuick
import QtQuick.Controls
import Zavrin.Core
import Zavrin.Keyboard
import Zavrin.Ui

// The Morse keyboard a screen embeds. The screen puts its content inside the host and owns
// the pattern: it passes it in as `pattern` and applies the edits the host asks for (mark,
// letterGap, wordGap, backspace, paste, clear). The host adds a spacer below the content so
// that a scrolling screen can bring its end above the keyboard, and docks the keyboard
// panel at the bottom of the window, above everything, while the screen is active.
Item {
    id: host

    required property AppLocalizations texts
    required property MorseAudioPlayer player
    required property MorseVibrationPlayer vibrationPlayer
    required property ManualKeyToneController manualKeyToneController
    required property DotDashToneFeedbackController feedbackToneController
    property int wpm: 15
    property int effectiveWpm: 15
    property int extraWordSpace: 0
    property int frequencyHz: 700
    // The screen is the one shown: only then does the panel exist and take keys.
    property bool isActive: true
    property string pattern
    property bool canInput: true
    property bool initiallyVisible: true
    // Each change while active shows the keyboard.
    property int keyboardRequest: 0
    // The screen answers with the pattern: Ctrl+Enter is its submit (submitRequested), not Play.
    property bool commandEnterSubmits: false
    // The manual key reads marks and gaps against the learner's own measured unit.
    property bool adaptiveReading: false
    // Where messages show; the host keeps its own when none is given.
    property SnackBarHost messageArea: null
    // How much of the panel covers the page's navigation bar (0 on a page without one).
    property real navigationBarOverlap: AppTheme.navigationRailWidth > 0 ? 0 : 70
    // The window's unsafe bottom inset; none on the desktop.
    property real bottomInset: 0
    // Presses on these do not hide the keyboard as taps outside it do.
    property list<Item> ignoredOutsideTapItems

    // Element keys: the eight shared by every screen, and the twelve each screen names.
    property string keyboardKey: "morseKeyboard"
    property string playButtonKey: "morseKeyboardPlayButton"
    property string feedbackAudioButtonKey: "feedbackAudioButton"
    property string phoneFlashSwitchKey: "phoneFlashSwitch"
    property string feedbackVibrationButtonKey: "feedbackVibrationButton"
    property string feedbackMuteButtonKey: "feedbackMuteButton"
    property string textSizeButtonKey: "morseTextSizeButton"
    property string doneButtonKey: "morseKeyboardDoneButton"
    property string scrollSpacerKey: "morseKeyboardScrollSpacer"
    property string copyButtonKey: "morseKeyboardCopyButton"
    property string pasteButtonKey: "morseKeyboardPasteButton"
    property string clearButtonKey: "morseKeyboardClearButton"
    property string inputModeButtonKey: "morseInputModeButton"
    property string manualKeyButtonKey: "manualKeyButton"
    property string dotButtonKey: "morseDotButton"
    property string dashButtonKey: "morseDashButton"
    property string wordGapButtonKey: "morseKeyboardWordGapButton"
    property string letterGapButtonKey: "morseKeyboardLetterGapButton"
    property string manualGapsButtonKey: "morseKeyboardManualGapsButton"
    property string backspaceButtonKey: "morseKeyboardBackspaceButton"

    default property alias content: contentArea.data
    readonly property alias keyboardState: hostState
    readonly property bool keyboardVisible: hostState.keyboardVisible
    // 0 normal, 1 large, 2 extra large: how large the screen shows the pattern.
    readonly property int textSize: hostState.textSize
    readonly property Item panel: panelLoader.item

    // The panel's measures; compact in a window under 500 pixels high.
    readonly property real windowHeight: Window.height > 0 ? Window.height : 860
    readonly property real windowWidth: Window.width > 0 ? Window.width : 420
    readonly property bool compact: windowHeight < 500
    readonly property int rowHeight: compact ? 40 : 48
    readonly property int markRowHeight: compact ? 60 : 92
    readonly property int rowSpacing: compact ? 6 : 8
    readonly property int panelRadius: compact ? 14 : 18
    readonly property int playButtonWidth: windowWidth < 360 ? 88 : (compact ? 96 : 112)
    // Padding above and below the rows, three button rows, the mark row and the spacings.
    readonly property real panelHeight: (compact ? 8 : 12) + 3 * rowHeight + markRowHeight + 3 * rowSpacing
    // What a scrolling screen needs below its content to show its end above the panel.
    readonly property real scrollInset: Math.max(24, panelHeight + bottomInset - navigationBarOverlap + 12)

    function showKeyboard() {
        hostState.showKeyboard();
    }

    signal mark(string mark)
    signal letterGap()
    // Ctrl+Enter where commandEnterSubmits: the screen checks or moves on instead of playing.
    signal submitRequested()
    signal wordGap()
    signal backspace()
    // Replace the whole pattern with this one.
    signal paste(string pattern)
    signal clear()
    signal keyboardVisibilityChanged(bool visible)

    implicitHeight: column.implicitHeight
    implicitWidth: contentArea.implicitWidth

    ManualMorseKeyboardHostState {
        id: hostState
        objectName: "manualMorseKeyboardHostState"
        player: host.player
        vibrationPlayer: host.vibrationPlayer
        manualKeyToneController: host.manualKeyToneController
        feedbackToneController: host.feedbackToneController
        wpm: host.wpm
        effectiveWpm: host.effectiveWpm
        extraWordSpace: host.extraWordSpace
        frequencyHz: host.frequencyHz
        isActive: host.isActive
        pattern: host.pattern
        canInput: host.canInput
        initiallyVisible: host.initiallyVisible
        keyboardRequest: host.keyboardRequest
        commandEnterSubmits: host.commandEnterSubmits
        adaptiveReading: host.adaptiveReading
        onSubmitRequested: host.submitRequested()

        onMark: value => host.mark(value)
        onLetterGap: host.letterGap()
        onWordGap: host.wordGap()
        onBackspace: host.backspace()
        onPaste: value => host.paste(value)
        onClear: host.clear()
        onKeyboardVisibilityChanged: visible => host.keyboardVisibilityChanged(visible)
        onMessage: key => host.messageTarget.show(host.texts.text(key))
        onGuideShowingChanged: {
            if (guideShowing)
                guide.open();
        }
    }

    Component.onCompleted: hostState.start()
    Component.onDestruction: hostState.dispose()

    MorseKeyboardWindowWatcher {
        state: hostState
        content: contentArea
        panel: host.panel
        ignoredItems: {
            const items = [];
            for (let i = 0; i < host.ignoredOutsideTapItems.length; ++i)
                items.push(host.ignoredOutsideTapItems[i]);
            return items;
        }
    }

    Column {
        id: column
        width: host.width

        Item {
            id: contentArea
            width: parent.width
            implicitWidth: childrenRect.width
            height: childrenRect.height
        }

        Item {
            objectName: host.scrollSpacerKey
            width: parent.width
            height: hostState.keyboardVisible ? host.scrollInset : 24
            Behavior on height {
                NumberAnimation { duration: AppTheme.panelResize }
            }
        }
    }

    // Only the active screen's panel exists; it lies in the window's overlay, above the
    // navigation bar and every other element, below sheets and menus.
    Loader {
        id: panelLoader
        // Named apart: inside the panel, `host` is the panel's own property.
        readonly property Item owner: host
        parent: host.Overlay.overlay
        active: hostState.isActive && parent !== null
        z: -1
        anchors.left: parent ? parent.left : undefined
        anchors.right: parent ? parent.right : undefined
        anchors.bottom: parent ? parent.bottom : undefined
        // Beside a navigation rail, under the content rather than across the rail.
        anchors.leftMargin: AppTheme.rightToLeft ? 0 : AppTheme.navigationRailWidth
        anchors.rightMargin: AppTheme.rightToLeft ? AppTheme.navigationRailWidth : 0
        height: item ? item.height : 0

        sourceComponent: MorseKeyboardPanel {
            host: panelLoader.owner
            width: panelLoader.width
        }
    }

    // The messages of a host without a page to show them.
    readonly property SnackBarHost messageTarget: messageArea ? messageArea : ownMessages
    SnackBarHost {
        id: ownMessages
        parent: host.Overlay.overlay
        anchors.bottomMargin: host.navigationBarOverlap
        visible: host.messageArea === null
    }
    // While the panel is up, messages float just above it.
    Binding {
        target: host.messageTarget
        property: "obstruction"
        value: hostState.keyboardVisible ? Math.max(0, host.panelHeight + host.bottomInset - host.navigationBarOverlap) : 0
        when: hostState.isActive
    }

    ManualKeyGuideSheet {
        id: guide
        owner: host
        texts: host.texts
        shortcutLabel: hostState.shortcutLabels.manualKey
        onClosed: hostState.guideClosed(dontShowAgain)
    }
}
