import QtQuick

// A small round lamp that shows a light going on and off: Flash on a computer, which has no
// torch. Lit in the primary colour with a soft halo; dark and outlined when off. It switches
// at once, with no fade, to keep the Morse timing, and it stays small on purpose: large areas
// flashing several times a second can bring on seizures.
Item {
    id: lamp

    property bool lit: false
    property int size: 20

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: AppTheme.primary
        opacity: lamp.lit ? 0.28 : 0
    }
    Rectangle {
        anchors.centerIn: parent
        width: Math.round(lamp.size * 0.6)
        height: width
        radius: width / 2
        color: lamp.lit ? AppTheme.primary : AppTheme.surfaceContainerHighest
        border.width: 1
        border.color: lamp.lit ? AppTheme.primary : AppTheme.outline
    }
}
