import QtQuick

// One destination of the home page's stack: built the first time it is shown, then kept while
// hidden, so that a start shows the current destination without building the others first.
// `prepare()` builds it in the background (over several frames) before it is shown.
Loader {
    id: loader

    // The stack's current item. Set by the page rather than read from the StackLayout's
    // attached property, whose objects Qt 6.4 leaves behind when the page goes.
    property bool shown: false

    active: false
    asynchronous: !shown

    function prepare() {
        active = true;
    }

    onShownChanged: if (shown) active = true
    Component.onCompleted: if (shown) active = true
}
