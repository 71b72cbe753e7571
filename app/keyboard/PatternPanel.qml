import QtQuick
import QtQuick.Controls
import Zavrin.Ui

// A keyed Morse pattern in an outlined panel, the way every screen that takes Morse input
// shows it: the label floats on the border, the pattern reads left to right in every
// language, and while the keyboard is up a blinking cursor stands after the pattern (after
// its trailing gap too, so that a keyed gap is seen). A tap anywhere on the panel asks for
// the keyboard (`tapped`).
Rectangle {
    id: panel

    property string label
    // Shown instead of an empty pattern while the panel is not focused; none when empty.
    property string placeholder
    property string pattern
    property bool hasPattern: pattern.trim().length > 0
    // The keyboard is up: the border is drawn focused and the cursor shows.
    property bool focused: false
    // 0 normal, 1 large, 2 extra large.
    property int textSize: 0
    // The cursor blinks only while the screen is shown; a hidden one costs nothing.
    property bool active: true

    property string inputKey: "morsePatternInput"
    property string textAreaKey: "morsePatternTextArea"
    property string textKey: "morsePatternText"
    property string cursorKey: "morsePatternCursor"

    signal tapped()

    readonly property real fontSize: 22 * [1, 1.22, 1.44][Math.max(0, Math.min(2, textSize))]
    readonly property real lineHeight: 1.35
    readonly property bool showsPlaceholder: pattern.length === 0 && !focused && placeholder.length > 0

    objectName: inputKey
    implicitHeight: Math.max(92, textArea.implicitHeight + 20 + 12)
    radius: 8
    color: AppTheme.surfaceContainer
    border.width: focused || activeFocus ? 2 : 1
    border.color: focused || activeFocus ? AppTheme.primary : AppTheme.outline
    activeFocusOnTab: true

    Accessible.role: Accessible.EditableText
    Accessible.name: label
    Accessible.description: showsPlaceholder ? placeholder : pattern
    Keys.onReturnPressed: panel.tapped()
    Keys.onEnterPressed: panel.tapped()

    FloatingFieldLabel {
        text: panel.label
        active: panel.focused
    }

    Item {
        id: textArea
        objectName: panel.textAreaKey
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 12
        anchors.rightMargin: 6
        anchors.topMargin: 20
        implicitHeight: Math.max(valueText.contentHeight, cursor.height)

        TextEdit {
            id: valueText
            objectName: panel.textKey
            width: parent.width
            // Morse reads left to right in every language: the mark keeps the dots, dashes
            // and gaps in keyed order within a right-to-left page.
            text: panel.showsPlaceholder ? panel.placeholder : "\u200E" + panel.pattern
            readOnly: true
            activeFocusOnPress: false
            selectByMouse: false
            cursorVisible: false
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font.family: panel.showsPlaceholder ? Qt.application.font.family : "monospace"
            font.pixelSize: panel.fontSize
            font.letterSpacing: 0
            color: panel.hasPattern ? AppTheme.surfaceContent : AppTheme.surfaceVariantContent

            TextLineHeight {
                document: valueText.textDocument
                factor: panel.lineHeight
            }
        }

        // After the pattern and its gaps, centred on the line.
        Rectangle {
            id: cursor
            objectName: panel.cursorKey
            // Read again whenever the text is laid out anew, not only when it changes.
            readonly property rect end: valueText.contentHeight + valueText.width >= 0 && valueText.length >= 0
                                        ? valueText.positionToRectangle(valueText.length) : Qt.rect(0, 0, 0, 0)
            property bool shown: true
            visible: panel.focused
            opacity: shown ? 1 : 0
            x: end.x
            y: end.y + (end.height - height) / 2
            width: 2
            height: panel.fontSize * panel.lineHeight
            radius: 2
            color: valueText.color
            onVisibleChanged: shown = true

            Timer {
                interval: AppTheme.cursorBlink
                repeat: true
                running: cursor.visible && panel.active
                onTriggered: cursor.shown = !cursor.shown
            }
        }
    }

    // Above the text, which would otherwise take the press: the whole panel answers a tap.
    MouseArea {
        anchors.fill: parent
        onClicked: panel.tapped()
    }
}
