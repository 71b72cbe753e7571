pragma ComponentBehavior: Bound
import QtQuick
import Zavrin.App

// App's entry: start-up first, then the root view.
Item {
    id: main

    AppEntry {
        id: entry
    }

    Loader {
        anchors.fill: parent
        active: entry.ready
        source: Qt.resolvedUrl("AppRoot.qml")
    }
}
