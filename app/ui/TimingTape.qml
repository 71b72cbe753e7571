pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// Keyed timing above ideal timing, as two strips of key-down marks on one time scale: each
// segment {mark, units, idealUnits}. Left to right in every language, like Morse itself.
Item {
    id: tape

    property var segments: []
    property string keyedLabel
    property string idealLabel
    property color markColor: AppTheme.primary
    property color idealColor: AppTheme.outline
    property color trackColor: AppTheme.surfaceContainerHighest

    readonly property real keyedUnits: total("units")
    readonly property real idealUnits: total("idealUnits")
    readonly property real labelWidth: Math.max(keyedText.implicitWidth, idealText.implicitWidth) + 8
    readonly property real stripWidth: Math.max(0, width - labelWidth)
    readonly property real scale: stripWidth / Math.max(1, keyedUnits, idealUnits)
    readonly property real stripHeight: 18

    function total(field: string): real {
        let sum = 0;
        for (let i = 0; i < segments.length; ++i)
            sum += segments[i][field];
        return sum;
    }

    implicitHeight: 2 * stripHeight + 10
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    Accessible.role: Accessible.Chart

    Label {
        id: keyedText
        y: (tape.stripHeight - height) / 2
        text: tape.keyedLabel
        font.pixelSize: 12
        color: AppTheme.surfaceVariantContent
    }
    Label {
        id: idealText
        y: tape.stripHeight + 10 + (tape.stripHeight - height) / 2
        text: tape.idealLabel
        font.pixelSize: 12
        color: AppTheme.surfaceVariantContent
    }

    Repeater {
        model: [
            { field: "units", y: 0, color: tape.markColor },
            { field: "idealUnits", y: tape.stripHeight + 10, color: tape.idealColor }
        ]
        delegate: Item {
            id: strip
            required property var modelData
            x: tape.labelWidth
            y: modelData.y
            width: tape.stripWidth
            height: tape.stripHeight

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 2
                color: tape.trackColor
            }
            Repeater {
                model: tape.segments.length
                delegate: Rectangle {
                    required property int index
                    readonly property var segment: tape.segments[index]
                    x: {
                        let start = 0;
                        for (let i = 0; i < index; ++i)
                            start += tape.segments[i][strip.modelData.field];
                        return start * tape.scale;
                    }
                    width: Math.max(1, segment[strip.modelData.field] * tape.scale)
                    height: strip.height
                    radius: 3
                    color: strip.modelData.color
                    visible: segment.mark
                }
            }
        }
    }
}
