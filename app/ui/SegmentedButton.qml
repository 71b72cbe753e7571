pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts

// A single-choice segmented button: outlined segments, the chosen one filled with the
// secondary container and marked with a check (in place of its icon, when it has one).
// Reached with Tab; the arrow keys choose the neighbouring segment.
Item {
    id: control

    // [{text, value}] or [{text, value, icon}]
    property var options: []
    property var currentValue
    property string segmentObjectNamePrefix: "segment-"
    signal activated(var value)

    implicitHeight: 40
    implicitWidth: 320
    activeFocusOnTab: true

    function _step(by) {
        let current = -1;
        for (let i = 0; i < options.length; ++i) {
            if (options[i].value === currentValue)
                current = i;
        }
        const next = Math.max(0, Math.min(options.length - 1, current + by));
        if (next !== current && options.length > 0)
            activated(options[next].value);
    }
    Keys.onLeftPressed: _step(LayoutMirroring.enabled ? 1 : -1)
    Keys.onRightPressed: _step(LayoutMirroring.enabled ? -1 : 1)

    // Only Tab focuses it (segments are tapped, not focused), so any focus is keyboard focus.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        radius: height / 2
        color: "transparent"
        border.width: 3
        border.color: AppTheme.primary
        visible: control.activeFocus
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border.color: AppTheme.outline
        border.width: 1
    }

    Row {
        anchors.fill: parent

        Repeater {
            id: segments
            model: control.options

            delegate: Item {
                id: segment

                required property var modelData
                required property int index
                readonly property bool selected: modelData.value === control.currentValue

                objectName: control.segmentObjectNamePrefix + modelData.value
                width: control.width / Math.max(1, segments.count)
                height: control.height
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.text
                Accessible.checked: selected

                // Qt 6.4 rectangles round all four corners; the fill rounds only the outer ends.
                Canvas {
                    id: fill
                    anchors.fill: parent
                    visible: segment.selected
                    property color fillColor: AppTheme.secondaryContainer
                    // Right to left, the first segment is the rightmost: its right end is the round one.
                    readonly property bool mirrored: segment.LayoutMirroring.enabled
                    onFillColorChanged: requestPaint()
                    onWidthChanged: requestPaint()
                    onHeightChanged: requestPaint()
                    onMirroredChanged: requestPaint()
                    // A hidden canvas may have skipped its paint: the segment chosen later needs one.
                    onVisibleChanged: if (visible) requestPaint()
                    onPaint: {
                        const ctx = getContext("2d");
                        ctx.reset();
                        const r = height / 2;
                        const leading = segment.index === 0;
                        const trailing = segment.index === segments.count - 1;
                        const first = mirrored ? trailing : leading;  // the left end
                        const last = mirrored ? leading : trailing;   // the right end
                        ctx.fillStyle = fillColor;
                        ctx.beginPath();
                        ctx.moveTo(first ? r : 0, 1);
                        ctx.lineTo(last ? width - r : width, 1);
                        if (last)
                            ctx.arc(width - r, r, r - 1, -Math.PI / 2, Math.PI / 2, false);
                        else
                            ctx.lineTo(width, height - 1);
                        ctx.lineTo(first ? r : 0, height - 1);
                        if (first)
                            ctx.arc(r, r, r - 1, Math.PI / 2, 3 * Math.PI / 2, false);
                        else
                            ctx.lineTo(0, 1);
                        ctx.closePath();
                        ctx.fill();
                    }
                }

                Rectangle {
                    // The divider on the segment's leading side.
                    anchors.left: parent.left
                    visible: segment.index > 0
                    width: 1
                    height: parent.height
                    color: AppTheme.outline
                }

                Row {
                    anchors.centerIn: parent
                    spacing: 6
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: segment.selected || name.length > 0
                        name: segment.selected ? "check" : (segment.modelData.icon || "")
                        size: 18
                        color: segment.selected ? AppTheme.secondaryContainerContent : AppTheme.surfaceContent
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: segment.modelData.text
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: segment.selected ? AppTheme.secondaryContainerContent : AppTheme.surfaceContent
                    }
                }

                TapHandler {
                    onTapped: control.activated(segment.modelData.value)
                }
            }
        }
    }
}
