import QtQuick
import QtQuick.Controls

// A plain Material 3 tooltip for the item it is declared in, that appears only after a 5 s
// hover or press, so that quick taps never cover the content. The popup itself is made the
// first time it is due: most controls never show theirs, and a screen full of them starts
// faster and smaller without.
Item {
    id: holder

    property string text
    // true while the pointer rests on (or presses) the owner
    property bool shown: false

    // The popup once made, for tests.
    readonly property alias popup: popupLoader.item

    onShownChanged: if (!shown && popupLoader.item) popupLoader.item.close()

    Timer {
        interval: AppTheme.tooltipDelay
        running: holder.shown
        onTriggered: {
            popupLoader.active = true;
            popupLoader.item.open();
        }
    }

    Loader {
        id: popupLoader
        active: false
        sourceComponent: ToolTip {
            id: tip
            parent: holder.parent
            text: holder.text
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
        }
    }
}
