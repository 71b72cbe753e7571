pragma Singleton
import QtQuick

// The app's Material 3 colour roles, from the seed colour #2563EB, for light and dark.
// The root sets `dark` from the resolved Material theme; every component reads from here.
// Material's "on" colours are named xContent (onSurface -> surfaceContent): QML takes a
// property named "on" + an existing property's name for a signal handler.
QtObject {
    property bool dark: false
    // The display language reads right to left. The root mirrors its page; popups, which
    // live in the window's overlay outside that page, mirror themselves from this.
    property bool rightToLeft: false
    // The display language's locale, for controls in popups that take their direction from it.
    property var locale: Qt.locale()
    // The home page's navigation rail at the window's leading edge, in wide windows; 0 while
    // the destinations are a bar at the bottom. Window-wide pieces in the overlay (the Morse
    // keyboard panel, snack bars) keep clear of the rail and need not leave room for a bar.
    property real navigationRailWidth: 0

    readonly property color seed: "#2563EB"
    readonly property color primary: dark ? "#B3C5FF" : "#2563EB"
    readonly property color primaryContent: dark ? "#002B75" : "#FFFFFF"
    readonly property color primaryContainer: dark ? "#1D3F9E" : "#DBE1FF"
    readonly property color primaryContainerContent: dark ? "#DBE1FF" : "#00174B"
    readonly property color secondaryContainer: dark ? "#3E4759" : "#DCE2F9"
    readonly property color secondaryContainerContent: dark ? "#DCE2F9" : "#151B2C"
    readonly property color surface: dark ? "#131722" : "#FBF8FF"
    readonly property color surfaceContainerLow: dark ? "#1A1E2A" : "#F4F3FB"
    readonly property color surfaceContainer: dark ? "#1F2330" : "#EEEDF5"
    readonly property color surfaceContainerHigh: dark ? "#292D3A" : "#E8E7F0"
    readonly property color surfaceContainerHighest: dark ? "#343845" : "#E2E2EA"
    readonly property color surfaceContent: dark ? "#E3E2EA" : "#1A1B21"
    readonly property color surfaceVariantContent: dark ? "#C5C6D3" : "#444653"
    readonly property color outline: dark ? "#8F909D" : "#757784"
    readonly property color outlineVariant: dark ? "#444653" : "#C5C6D3"
    readonly property color inverseSurface: dark ? "#E3E2EA" : "#2F3037"
    readonly property color inverseSurfaceContent: dark ? "#2F3037" : "#F1F0F8"
    readonly property color inversePrimary: dark ? "#2563EB" : "#B3C5FF"
    readonly property color error: dark ? "#FFB4AB" : "#BA1A1A"
    readonly property color errorContainer: dark ? "#93000A" : "#FFDAD6"
    readonly property color errorContainerContent: dark ? "#FFDAD6" : "#410002"
    // Right answers and met goals: a light green (deep green in the dark theme) with its
    // border and text.
    readonly property color success: dark ? "#6DD58C" : "#1E8E3E"
    readonly property color successContainer: dark ? "#0F5223" : "#C4EED0"
    readonly property color successContainerContent: dark ? "#C4EED0" : "#0A3818"
    // Behind modal sheets and dialogs: black at 32 % in both themes.
    readonly property color scrim: "#52000000"
    // The badge of a recommended code set.
    readonly property color recommendation: "#F59E0B"
    // The page behind the cards and bars.
    readonly property color background: dark ? "#101827" : "#F7F8FA"
    // The Morse keyboard: a grey panel like a system keyboard, with lighter keys on it.
    readonly property color keyboardPanel: dark ? "#2B303B" : "#D1D5DB"
    readonly property color keyboardKey: dark ? "#464C59" : "#FFFFFF"
    readonly property color keyboardKeyPressed: dark ? "#5B6272" : "#E4E7EC"

    // The URL of one of the kit's icons (icons/<name>.svg), for controls that take an icon source.
    // Text that reads left to right inside any paragraph, Morse patterns above all: a
    // left-to-right mark on both sides keeps the dots, dashes and gaps in keyed order even
    // where the surrounding text runs right to left.
    function leftToRight(text: string): string {
        return "\u200E" + text + "\u200E";
    }

    function iconUrl(name: string): url {
        return Qt.resolvedUrl("icons/" + name + ".svg")
    }

    // ms a pointer must rest or press before a tooltip shows
    readonly property int tooltipDelay: 5000
    // ms a press must last to count as a long press, and a tooltip it shows stays
    readonly property int longPressDelay: 500
    readonly property int longPressToolTipDuration: 1500
    // ms between blinks of a text cursor
    readonly property int cursorBlink: 560
    // ms a docked panel takes to slide in or out, to fade, and to change its size
    readonly property int panelSlide: 220
    readonly property int panelFade: 160
    readonly property int panelResize: 240
    // ms of the light/dark cross-fade
    readonly property int themeAnimation: 200
}
