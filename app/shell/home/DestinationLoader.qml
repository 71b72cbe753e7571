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

    // The first control Tab reaches inside, in the order of the tree as Tab's own chain.
    function _firstTabStop(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (!child.visible || !child.enabled)
                continue;
            if (child.activeFocusOnTab)
                return child;
            const inner = _firstTabStop(child);
            if (inner)
                return inner;
        }
        return null;
    }

    // Holding the focus itself (the page hands it over on a switch from the keyboard), the
    // destination passes Tab to its first control: Tab's own chain would start again at the
    // top of the window.
    Keys.onTabPressed: event => {
        const first = item && !item.activeFocus ? _firstTabStop(item) : null;
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason);
        event.accepted = first !== null;
    }

    onShownChanged: if (shown) _build()
    Component.onCompleted: if (shown) _build()
}
