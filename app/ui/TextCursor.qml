import QtQuick

// The text cursor of a TextEdit or TextArea (its cursorDelegate), in the primary colour. It
// blinks unless `blinking` is false: in a very long text each blink draws the whole text
// again, which an idle window should not pay for.
Rectangle {
    id: cursor

    property bool blinking: true

    width: 2
    color: AppTheme.primary
    visible: parent.activeFocus && !parent.readOnly && parent.selectionStart === parent.selectionEnd

    Connections {
        target: cursor.parent
        function onCursorPositionChanged() {
            cursor.opacity = 1;
            blink.restart();
        }
    }

    Timer {
        id: blink
        running: cursor.blinking && cursor.visible && interval > 0
        repeat: true
        interval: Qt.styleHints.cursorFlashTime / 2
        onTriggered: cursor.opacity = cursor.opacity > 0 ? 0 : 1
        onRunningChanged: if (!running) cursor.opacity = 1
    }
}
