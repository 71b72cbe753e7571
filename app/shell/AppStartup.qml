import QtQuick
import Zavrin.App

// App's entry: start-up first, then the root view. The root view is part of this file's
// compilation, so compiling the entry compiles the whole interface ahead of making it.
Item {
    id: main

    AppEntry {
        id: entry
    }

    Loader {
        anchors.fill: parent
        active: entry.ready
        sourceComponent: rootView
    }

    Component {
        id: rootView
        AppRoot {}
    }
}
