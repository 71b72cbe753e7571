pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Keyboard
import Zavrin.Ui

// The learner's fist: speed, dash:dot and gap ratios with their ideals, the spread of dots
// and dashes, histograms of key-down and key-up times in units of the learner's own dot, the
// last word keyed above its ideal timing, and the same figures day by day. Opened from the
// keyer and after a tap practice session; each opening reads the keyboard's record anew.
ModalBottomSheet {
    id: sheet

    required property AppLocalizations texts
    required property ManualMorseKeyboardHostState keyboard
    readonly property alias analysis: analysis
    readonly property var numberLocale: Qt.locale(texts.localeName.replace("-", "_"))

    function fixed(value, decimals: int): string {
        return value === undefined || value === null ? "–" : Number(value).toLocaleString(numberLocale, "f", decimals);
    }
    function percent(value): string {
        return value === undefined || value === null ? "–" : Number(100 * value).toLocaleString(numberLocale, "f", 0) + " %";
    }
    function countsText(counts, binWidth: real): string {
        const parts = [];
        for (let i = 0; i < counts.length; ++i) {
            if (counts[i] > 0)
                parts.push(fixed(i * binWidth, 1) + "–" + fixed((i + 1) * binWidth, 1) + ": " + counts[i]);
        }
        return parts.join(", ");
    }

    objectName: "keyingAnalysisSheet"
    contentHeightHint: Math.min(content.implicitHeight + 24, 720)
    onAboutToShow: analysis.refresh()

    KeyingAnalysis {
        id: analysis
        keyboard: sheet.keyboard
    }

    Flickable {
        id: flickable
        anchors.fill: parent
        contentHeight: content.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            x: 24
            width: parent.width - 48
            spacing: 14

            Label {
                objectName: "keyingAnalysisTitle"
                Layout.fillWidth: true
                text: sheet.texts.keyingAnalysisTitle
                font.pixelSize: 22
                color: AppTheme.surfaceContent
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "keyingAnalysisEmpty"
                Layout.fillWidth: true
                visible: !analysis.hasData
                text: sheet.texts.keyingNoData
                font.pixelSize: 15
                color: AppTheme.surfaceVariantContent
                wrapMode: Text.Wrap
            }

            // The figures, each with its ideal.
            Flow {
                id: figureFlow
                objectName: "keyingFigures"
                // Tiles of one width, as many to a row as fit at about 150 px each.
                readonly property int columns: Math.max(1, Math.floor((width + spacing) / (150 + spacing)))
                readonly property real tileWidth: (width - (columns - 1) * spacing) / columns
                Layout.fillWidth: true
                visible: analysis.hasData
                spacing: 8

                Repeater {
                    model: [
                        { key: "wpm", name: sheet.texts.keyingEstimatedSpeed,
                          value: analysis.wpm === undefined ? "–" : sheet.texts.wpmValue(Math.round(analysis.wpm)), ideal: "" },
                        { key: "dashDot", name: sheet.texts.keyingDashDotRatio,
                          value: sheet.fixed(analysis.dashDotRatio, 2), ideal: sheet.fixed(3, 1) },
                        { key: "elementGap", name: sheet.texts.keyingElementGapRatio,
                          value: sheet.fixed(analysis.elementGapRatio, 2), ideal: sheet.fixed(1, 1) },
                        { key: "letterGap", name: sheet.texts.keyingLetterGapRatio,
                          value: sheet.fixed(analysis.letterGapRatio, 2), ideal: sheet.fixed(3, 1) },
                        { key: "wordGap", name: sheet.texts.keyingWordGapRatio,
                          value: sheet.fixed(analysis.wordGapRatio, 2), ideal: sheet.fixed(7, 1) },
                        { key: "dotSpread", name: sheet.texts.keyingDotSpread,
                          value: sheet.percent(analysis.dotSpread), ideal: "" },
                        { key: "dashSpread", name: sheet.texts.keyingDashSpread,
                          value: sheet.percent(analysis.dashSpread), ideal: "" }
                    ]
                    delegate: Rectangle {
                        id: tile
                        required property var modelData
                        readonly property string idealText: modelData.ideal.length > 0
                                                            ? sheet.texts.keyingIdeal + " " + modelData.ideal : ""
                        objectName: "keyingFigure_" + modelData.key
                        width: figureFlow.tileWidth
                        height: tileColumn.implicitHeight + 16
                        radius: 12
                        color: AppTheme.surfaceContainerHigh
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.name + ": " + modelData.value
                                         + (idealText.length > 0 ? ", " + idealText : "")

                        Column {
                            id: tileColumn
                            x: 12
                            y: 8
                            width: tile.width - 24
                            spacing: 2
                            Label {
                                width: parent.width
                                text: tile.modelData.name
                                font.pixelSize: 12
                                color: AppTheme.surfaceVariantContent
                                wrapMode: Text.Wrap
                            }
                            Label {
                                objectName: "keyingFigureValue_" + tile.modelData.key
                                text: tile.modelData.value
                                font.pixelSize: 20
                                font.bold: true
                                color: AppTheme.surfaceContent
                            }
                            // Kept in place where there is no ideal, so the tiles of a row line up.
                            Label {
                                width: parent.width
                                opacity: tile.idealText.length > 0 ? 1 : 0
                                text: tile.idealText.length > 0 ? tile.idealText : " "
                                font.pixelSize: 12
                                color: AppTheme.surfaceVariantContent
                            }
                        }
                    }
                }
            }

            Repeater {
                model: [
                    { key: "marks", title: sheet.texts.keyingMarks, counts: analysis.markHistogram, markers: [1, 3] },
                    { key: "gaps", title: sheet.texts.keyingGaps, counts: analysis.gapHistogram, markers: [1, 3, 7] }
                ]
                delegate: ColumnLayout {
                    id: histogramBlock
                    required property var modelData
                    Layout.fillWidth: true
                    visible: analysis.hasData
                    spacing: 4
                    Label {
                        Layout.fillWidth: true
                        text: histogramBlock.modelData.title + " (" + sheet.texts.keyingInDots + ")"
                        font.pixelSize: 15
                        font.weight: Font.Medium
                        color: AppTheme.surfaceContent
                        wrapMode: Text.Wrap
                    }
                    DurationHistogram {
                        objectName: "keyingHistogram_" + histogramBlock.modelData.key
                        Layout.fillWidth: true
                        Layout.preferredHeight: 110
                        counts: histogramBlock.modelData.counts
                        binWidth: analysis.binUnits
                        markers: histogramBlock.modelData.markers
                        numberLocale: sheet.numberLocale
                        Accessible.name: histogramBlock.modelData.title
                        Accessible.description: sheet.countsText(counts, binWidth)
                    }
                }
            }

            Label {
                Layout.fillWidth: true
                visible: analysis.tape.length > 0
                text: sheet.texts.keyingLastWord
                font.pixelSize: 15
                font.weight: Font.Medium
                color: AppTheme.surfaceContent
            }
            TimingTape {
                objectName: "keyingTape"
                Layout.fillWidth: true
                visible: analysis.tape.length > 0
                segments: analysis.tape
                keyedLabel: sheet.texts.keyingKeyed
                idealLabel: sheet.texts.keyingIdeal
                Accessible.name: sheet.texts.keyingLastWord
                Accessible.description: {
                    const keyed = [], ideal = [];
                    for (let i = 0; i < segments.length; ++i) {
                        keyed.push(sheet.fixed(segments[i].units, 1));
                        ideal.push(sheet.fixed(segments[i].idealUnits, 0));
                    }
                    return keyedLabel + ": " + keyed.join(" ") + ". " + idealLabel + ": " + ideal.join(" ");
                }
            }

            // Day by day, newest first.
            Label {
                Layout.fillWidth: true
                visible: analysis.days.length > 0
                text: sheet.texts.keyingByDay
                font.pixelSize: 15
                font.weight: Font.Medium
                color: AppTheme.surfaceContent
            }
            // The three ratios over the days, each against its ideal: whether the fist settles.
            Flow {
                objectName: "keyingTrends"
                Layout.fillWidth: true
                visible: analysis.days.length > 1
                spacing: 12

                Repeater {
                    model: [
                        { key: "dashDotRatio", name: sheet.texts.keyingDashDotRatio, ideal: 3 },
                        { key: "letterGapRatio", name: sheet.texts.keyingLetterGapRatio, ideal: 3 },
                        { key: "wordGapRatio", name: sheet.texts.keyingWordGapRatio, ideal: 7 }
                    ]
                    delegate: Column {
                        id: trend
                        required property var modelData
                        readonly property var values: analysis.days.map(day => day[modelData.key])
                        objectName: "keyingTrend_" + modelData.key
                        // Three side by side where they fit, else one per line.
                        width: content.width >= 420 ? (content.width - 2 * 12) / 3 : content.width
                        spacing: 4
                        Accessible.role: Accessible.Chart
                        Accessible.name: modelData.name + ", " + sheet.texts.keyingIdeal + " " + sheet.fixed(modelData.ideal, 1)
                        Accessible.description: values.map(v => sheet.fixed(v, 2)).join(", ")

                        Label {
                            width: parent.width
                            text: trend.modelData.name
                            font.pixelSize: 12
                            color: AppTheme.surfaceVariantContent
                            elide: Text.ElideRight
                        }
                        TrendLine {
                            width: parent.width
                            height: 56
                            values: trend.values
                            ideal: trend.modelData.ideal
                        }
                    }
                }
            }
            Repeater {
                model: analysis.days.slice().reverse()
                delegate: Rectangle {
                    id: dayRow
                    required property var modelData
                    required property int index
                    readonly property string summary: sheet.texts.keyingDashDotRatio + " " + sheet.fixed(modelData.dashDotRatio, 2)
                                                      + " · " + sheet.texts.keyingLetterGapRatio + " "
                                                      + sheet.fixed(modelData.letterGapRatio, 2)
                                                      + " · " + sheet.texts.keyingWordGapRatio + " "
                                                      + sheet.fixed(modelData.wordGapRatio, 2)
                    objectName: "keyingDay_" + index
                    Layout.fillWidth: true
                    implicitHeight: dayColumn.implicitHeight + 12
                    radius: 8
                    color: index % 2 === 0 ? AppTheme.surfaceContainer : "transparent"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: dayDate.text + ", " + dayWpm.text + ", " + summary

                    ColumnLayout {
                        id: dayColumn
                        x: 8
                        y: 6
                        width: parent.width - 16
                        spacing: 2
                        RowLayout {
                            Layout.fillWidth: true
                            Label {
                                id: dayDate
                                Layout.fillWidth: true
                                text: sheet.texts.shortDateLabel(dayRow.modelData.date)
                                font.pixelSize: 14
                                font.weight: Font.Medium
                                color: AppTheme.surfaceContent
                                horizontalAlignment: Text.AlignLeft
                            }
                            Label {
                                id: dayWpm
                                text: dayRow.modelData.wpm === undefined ? "–"
                                                                         : sheet.texts.wpmValue(Math.round(dayRow.modelData.wpm))
                                font.pixelSize: 14
                                color: AppTheme.surfaceContent
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            text: dayRow.summary
                            font.pixelSize: 13
                            color: AppTheme.surfaceVariantContent
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }

            FilledTonalButton {
                objectName: "keyingAnalysisCloseButton"
                Layout.alignment: Qt.AlignRight
                filled: true
                text: sheet.texts.done
                onClicked: sheet.close()
                // Tab lands here from the top: bring it into view below the charts.
                onActiveFocusChanged: if (activeFocus) flickable.contentY = Math.max(0, flickable.contentHeight - flickable.height)
            }
        }
    }
}
