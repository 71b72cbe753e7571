import QtQuick

// One destination of the home page's stack: built the first time it is shown, then kept while
// hidden, so that a start shows the current destination without building the others first.
// A destination given as `screen` (a QML file) is made from its URL: its types, too, load
// only when it is first shown.
Loader {
    id: loader

    // The stack's current item. Set by the page rather than read from the StackLayout's
    // attached property, whose objects Qt 6.4 leaves behind when the page goes.
    property bool shown: false
    // The screen's file, and the properties it is made with.
    property url screen
    property var screenProperties: ({})

    active: false

    function _build() {
        if (active)
            return;
        if (screen.toString().length > 0)
            setSource(screen, screenProperties);
        active = true;
    }

    onShownChanged: if (shown) _build()
    Component.onCompleted: if (shown) _build()
}
