import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A setting picked from a range of whole numbers: its label with the current value beside it,
// and a slider below. The slider takes keyboard focus: the arrow keys move it by one step
// (left and right mirrored right to left, as the slider is; up always raises it), Page Up and
// Page Down by pageSteps steps, Home and End to its ends. It never keeps a value of its own: `moved` reports the value the user
// picked, and the owner hands it back through `value`.
Column {
    id: root

    required property string label
    // The value as shown beside the label ("25 WPM").
    required property string valueText
    property int value: 0
    property int from: 0
    property int to: 100
    property int stepSize: 1
    property int pageSteps: 5
    // objectNames of the slider and of the value's label, for tests and tools.
    property string sliderObjectName: ""
    property string valueObjectName: ""
    readonly property alias slider: slider

    signal moved(int value)

    function _pick(value) {
        const picked = Math.max(from, Math.min(to, Math.round(value / stepSize) * stepSize));
        if (picked !== root.value)
            root.moved(picked);
    }

    // Positioned by anchors, not a layout: a label that wraps changes its height with its
    // width, which a layout nested in the sheet's layout would not follow.
    Item {
        width: root.width
        height: Math.max(labelText.height, valueLabel.height)
        Label {
            id: labelText
            anchors.left: parent.left
            anchors.right: valueLabel.left
            anchors.rightMargin: 12
            text: root.label
            wrapMode: Text.Wrap
            font.pixelSize: 14
            font.weight: Font.Medium
            color: AppTheme.surfaceVariantContent
        }
        Label {
            id: valueLabel
            objectName: root.valueObjectName
            anchors.right: parent.right
            text: root.valueText
            font.pixelSize: 14
            color: AppTheme.surfaceContent
        }
    }

    Slider {
        id: slider
        objectName: root.sliderObjectName
        width: root.width
        from: root.from
        // A range of one value still draws a slider, at its start and disabled.
        to: Math.max(root.to, root.from + root.stepSize)
        enabled: root.to > root.from
        stepSize: root.stepSize
        snapMode: Slider.SnapAlways
        // Read through the slider's own range, so that the binding runs again when the range
        // changes: a value raised together with the range's end would otherwise stay clamped to
        // the old end.
        value: Math.max(from, Math.min(root.value, to))
        focusPolicy: Qt.StrongFocus
        Material.accent: AppTheme.primary
        Accessible.name: root.label
        Accessible.description: root.valueText
        onMoved: root._pick(value)

        Keys.onPressed: event => {
            const page = root.pageSteps * root.stepSize;
            // Up and down step as on a vertical slider; the horizontal one takes only left and right.
            if (event.key === Qt.Key_Up)
                root._pick(root.value + root.stepSize);
            else if (event.key === Qt.Key_Down)
                root._pick(root.value - root.stepSize);
            else if (event.key === Qt.Key_PageUp)
                root._pick(root.value + page);
            else if (event.key === Qt.Key_PageDown)
                root._pick(root.value - page);
            else if (event.key === Qt.Key_Home)
                root._pick(root.from);
            else if (event.key === Qt.Key_End)
                root._pick(root.to);
            else
                return;
            event.accepted = true;
        }

        FocusRing {
            parent: slider.handle
            control: slider
        }

        ToolTip {
            parent: slider.handle
            visible: slider.pressed
            text: root.valueText
        }
    }
}
