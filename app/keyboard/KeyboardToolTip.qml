import QtQuick
import QtQuick.Controls
import Zavrin.Ui

// A tooltip of the keyboard panel, never shown by a quick tap: it appears once the mouse has
// rested on its control for 5 s and goes when the mouse leaves, or shows for 1.5 s after a
// long press. A press on the control hides it. Screen readers skip it: every control carries
// its own accessible name.
ToolTip {
    id: tip

    // the mouse rests on the control
    property bool hovered: false
    // the control is pressed
    property bool pressed: false

    function showBriefly() {
        hoverTimer.stop();
        open();
        briefTimer.restart();
    }

    timeout: -1
    padding: 8
    onHoveredChanged: {
        if (!hovered && !briefTimer.running)
            close();
    }
    onPressedChanged: {
        if (pressed) {
            briefTimer.stop();
            close();
        }
    }

    contentItem: Text {
        text: tip.text
        font.pixelSize: 12
        color: AppTheme.inverseSurfaceContent
        Accessible.ignored: true
    }
    background: Rectangle {
        radius: 4
        color: AppTheme.inverseSurface
    }

    Timer {
        id: hoverTimer
        interval: AppTheme.tooltipDelay
        running: tip.hovered && !tip.pressed && !tip.visible && tip.text.length > 0
        onTriggered: tip.open()
    }
    Timer {
        id: briefTimer
        interval: AppTheme.longPressToolTipDuration
        onTriggered: tip.close()
    }
}
