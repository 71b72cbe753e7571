pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes

// A small line of one figure over time, oldest on the left, with its ideal as a dashed line,
// so a learner sees at a glance whether the figure closes in on it. The vertical range holds
// every value and the ideal with a little room. Missing values (undefined) break nothing: the
// line joins the values there are. Time runs left to right in every language, like the other
// charts; the values themselves go to screen readers through the caller's Accessible texts.
Item {
    id: chart

    property var values: []
    property real ideal: 0
    property color lineColor: AppTheme.primary
    property color idealColor: AppTheme.error
    property color axisColor: AppTheme.outlineVariant

    readonly property var points: {
        const result = [];
        for (let i = 0; i < values.length; ++i) {
            if (values[i] !== undefined && values[i] !== null && isFinite(values[i]))
                result.push({ index: i, value: Number(values[i]) });
        }
        return result;
    }
    readonly property real low: {
        let m = ideal;
        for (let i = 0; i < points.length; ++i)
            m = Math.min(m, points[i].value);
        return m - Math.max(0.1, 0.15 * Math.abs(ideal));
    }
    readonly property real high: {
        let m = ideal;
        for (let i = 0; i < points.length; ++i)
            m = Math.max(m, points[i].value);
        return m + Math.max(0.1, 0.15 * Math.abs(ideal));
    }
    readonly property real dotRadius: 3

    function xOf(index: int): real {
        return values.length > 1 ? dotRadius + index * (width - 2 * dotRadius) / (values.length - 1) : width / 2;
    }
    function yOf(value: real): real {
        return high > low ? dotRadius + (high - value) * (height - 2 * dotRadius) / (high - low) : height / 2;
    }

    implicitHeight: 56
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    Accessible.role: Accessible.Chart

    Rectangle {
        anchors.bottom: parent.bottom
        width: chart.width
        height: 1
        color: chart.axisColor
    }

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: chart.idealColor
            strokeWidth: 1.5
            strokeStyle: ShapePath.DashLine
            dashPattern: [3, 3]
            fillColor: "transparent"
            startX: 0
            startY: chart.yOf(chart.ideal)
            PathLine {
                x: chart.width
                y: chart.yOf(chart.ideal)
            }
        }
        ShapePath {
            strokeColor: chart.points.length > 1 ? chart.lineColor : "transparent"
            strokeWidth: 2
            fillColor: "transparent"
            joinStyle: ShapePath.RoundJoin
            PathPolyline {
                path: chart.points.map(p => Qt.point(chart.xOf(p.index), chart.yOf(p.value)))
            }
        }
    }

    Repeater {
        model: chart.points
        delegate: Rectangle {
            required property var modelData
            x: chart.xOf(modelData.index) - chart.dotRadius
            y: chart.yOf(modelData.value) - chart.dotRadius
            width: 2 * chart.dotRadius
            height: width
            radius: chart.dotRadius
            color: chart.lineColor
        }
    }
}
