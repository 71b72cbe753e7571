pragma ComponentBehavior: Bound
import QtQuick
import Zavrin.Translator
import Zavrin.Ui

// The Morse output, however long, in the scrolling page it sits in: its lines are laid out in
// blocks, and only the blocks on the screen exist as text items (MorseOutputLines), so a long
// output costs what a screenful costs. Selectable within a block; Copy takes the whole output.
Item {
    id: view

    // The page that scrolls this view, and where this view's top lies in its content.
    required property Flickable flickable
    property real contentTop: 0
    property alias text: lines.text
    property color color: AppTheme.surfaceContent
    property color selectionColor: AppTheme.primary

    // Monospace, so that a line holds a fixed number of characters.
    readonly property font font: Qt.font({ family: "monospace", pixelSize: 18 })
    readonly property int linePitch: Math.ceil(metrics.height * 1.35)

    implicitHeight: lines.lineCount * linePitch

    FontMetrics {
        id: metrics
        font: view.font
    }

    MorseOutputLines {
        id: lines
        columns: Math.max(1, Math.floor(view.width / metrics.advanceWidth(".")))
        firstVisibleLine: Math.max(0, Math.floor((view.flickable.contentY - view.contentTop) / view.linePitch))
        visibleLineCount: Math.ceil(view.flickable.height / view.linePitch) + 1
    }

    Repeater {
        model: lines
        delegate: TextEdit {
            id: block
            required property string blockText
            required property int firstLine
            y: firstLine * view.linePitch
            width: view.width
            text: blockText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.NoWrap
            textFormat: TextEdit.PlainText
            font: view.font
            color: view.color
            selectionColor: view.selectionColor

            TextLineHeight {
                document: block.textDocument
                pixels: view.linePitch
            }
        }
    }
}
