pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// A histogram of durations: one bar per bin of `binWidth` units from 0, the last bin taking
// everything longer, and a line at each ideal length (`markers`). Time runs left to right in
// every language, like the Morse it measures. The counts themselves go to screen readers
// through the caller's Accessible.description.
Item {
    id: chart

    // Counts per bin.
    property var counts: []
    property real binWidth: 0.5
    // Ideal lengths, in units, marked with a line and their number.
    property var markers: []
    property color barColor: AppTheme.primary
    property color markerColor: AppTheme.error
    property color axisColor: AppTheme.outline
    // The locale the ideal lengths' numbers are written in (the app's language).
    property var numberLocale: Qt.locale()

    readonly property real units: counts.length * binWidth
    readonly property int maximum: {
        let m = 1;
        for (let i = 0; i < counts.length; ++i)
            m = Math.max(m, counts[i]);
        return m;
    }
    readonly property real labelHeight: 16
    readonly property real plotHeight: height - labelHeight - 2
    readonly property real scale: units > 0 ? width / units : 0

    implicitHeight: 120
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    Accessible.role: Accessible.Chart

    // The bars.
    Repeater {
        model: chart.counts.length
        delegate: Rectangle {
            required property int index
            readonly property int count: chart.counts[index]
            x: index * chart.binWidth * chart.scale + 1
            width: Math.max(1, chart.binWidth * chart.scale - 2)
            height: chart.plotHeight * count / chart.maximum
            y: chart.plotHeight - height
            radius: 2
            color: chart.barColor
            opacity: count > 0 ? 0.85 : 0
        }
    }

    // The axis and its whole units.
    Rectangle {
        y: chart.plotHeight
        width: chart.width
        height: 1
        color: chart.axisColor
    }
    Repeater {
        model: Math.floor(chart.units) + 1
        delegate: Rectangle {
            required property int index
            x: index * chart.scale
            y: chart.plotHeight
            width: 1
            height: 4
            color: chart.axisColor
        }
    }

    // The ideal lengths.
    Repeater {
        model: chart.markers
        delegate: Item {
            id: marker
            required property real modelData
            x: modelData * chart.scale
            height: chart.height
            visible: modelData <= chart.units
            Rectangle {
                x: -1
                width: 2
                height: chart.plotHeight
                color: chart.markerColor
                opacity: 0.8
            }
            Label {
                anchors.horizontalCenter: parent.left
                y: chart.plotHeight + 2
                text: Number(marker.modelData).toLocaleString(chart.numberLocale, "f", 0)
                font.pixelSize: 12
                font.bold: true
                color: chart.markerColor
            }
        }
    }
}
