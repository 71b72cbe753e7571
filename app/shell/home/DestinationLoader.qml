import QtQuick
import QtQuick.Layouts

// One destination of the home page's stack: built the first time it is shown, then kept while
// hidden, so that a start shows the current destination without building the others first.
// `prepare()` builds it in the background (over several frames) before it is shown.
Loader {
    id: loader

    readonly property bool shown: StackLayout.isCurrentItem

    active: false
    asynchronous: !shown

    function prepare() {
        active = true;
    }

    onShownChanged: if (shown) active = true
    Component.onCompleted: if (shown) active = true
}
