import QtQuick
import QtQuick.Controls

// A plain Material 3 tooltip that appears only after a 5 s hover or press, so that quick
// taps never cover the content.
ToolTip {
    id: tip

    // true while the pointer rests on (or presses) the owner
    property bool shown: false

    onShownChanged: if (!shown) close()
    timeout: -1
    padding: 8
    contentItem: Text {
        text: tip.text
        font.pixelSize: 12
        color: AppTheme.inverseSurfaceContent
    }
    background: Rectangle {
        radius: 4
        color: AppTheme.inverseSurface
    }

    Timer {
        interval: AppTheme.tooltipDelay
        running: tip.shown
        onTriggered: tip.open()
    }
}
