pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Practice
import Zavrin.Ui

// The monthly history: a calendar of one month of a practice's daily record, weeks from
// Monday, with each day's answers, and the details of the chosen day. It shows the record as
// it was when opened; closing it forgets the month and day chosen.
ModalBottomSheet {
    id: sheet

    required property AppLocalizations texts
    property string keyPrefix: ""

    readonly property alias historyState: historyState

    // Opens on today's month and day of the summary's record.
    function show(summary: PracticeStreakSummary) {
        historyState.open(summary);
        scroller.contentY = 0;
        open();
    }

    objectName: PracticeElementKeys.prefixedKey(keyPrefix, "monthlyHistorySheet")
    contentHeightHint: content.implicitHeight + 24

    PracticeMonthlyHistoryState {
        id: historyState
        texts: sheet.texts
    }

    component DayMetric: Rectangle {
        id: metric
        required property string label
        required property string value

        implicitHeight: metricColumn.implicitHeight + 12
        radius: 8
        color: AppTheme.surfaceContainer

        ColumnLayout {
            id: metricColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 0
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: metric.value
                font.pixelSize: 18
                font.weight: Font.Bold
                color: AppTheme.primary
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: metric.label
                font.pixelSize: 12
                color: AppTheme.surfaceVariantContent
                elide: Text.ElideRight
            }
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            x: 20
            width: scroller.width - 40
            spacing: 12

            RowLayout {
                spacing: 8
                AppIcon {
                    name: "calendar_month"
                    color: AppTheme.primary
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    text: sheet.texts.monthlyHistory
                    font.pixelSize: 22
                    color: AppTheme.surfaceContent
                    elide: Text.ElideRight
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                OutlinedButton {
                    objectName: PracticeElementKeys.prefixedKey(sheet.keyPrefix, "monthlyHistoryPrevButton")
                    iconName: "chevron_left"
                    iconMirrored: AppTheme.rightToLeft
                    toolTipText: sheet.texts.previousMonth
                    onClicked: historyState.changeMonth(-1)
                }
                Label {
                    objectName: PracticeElementKeys.prefixedKey(sheet.keyPrefix, "monthlyHistoryTitle")
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: historyState.monthTitle
                    font.pixelSize: 16
                    font.weight: Font.Medium
                    color: AppTheme.surfaceContent
                    elide: Text.ElideRight
                }
                OutlinedButton {
                    objectName: PracticeElementKeys.prefixedKey(sheet.keyPrefix, "monthlyHistoryNextButton")
                    iconName: "chevron_right"
                    iconMirrored: AppTheme.rightToLeft
                    toolTipText: sheet.texts.nextMonth
                    enabled: historyState.hasNextMonth
                    onClicked: historyState.changeMonth(1)
                }
            }

            // Seven equal columns, Monday first; the grid below uses the same columns.
            Grid {
                id: weekdays
                Layout.fillWidth: true
                columns: 7
                columnSpacing: calendar.columnSpacing
                Repeater {
                    model: historyState.weekdayNames
                    delegate: Label {
                        required property string modelData
                        width: calendar.cellWidth
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: AppTheme.surfaceVariantContent
                    }
                }
            }

            Grid {
                id: calendar
                objectName: PracticeElementKeys.prefixedKey(sheet.keyPrefix, "monthlyHistoryGrid")
                Layout.fillWidth: true
                columns: 7
                columnSpacing: 6
                rowSpacing: 6
                readonly property real cellWidth: (width - 6 * columnSpacing) / 7
                // Each cell is 0.82 times as wide as it is high.
                readonly property real cellHeight: cellWidth / 0.82

                Repeater {
                    model: historyState.days
                    delegate: AbstractButton {
                        id: cell

                        required property var modelData
                        required property int index
                        readonly property bool selected: index === historyState.selectedIndex
                        readonly property string look: modelData.look

                        readonly property bool choosable: modelData.inMonth && !modelData.future
                        readonly property color fillColor: look === "outside" || look === "future" ? AppTheme.surfaceContainerLow
                                                         : look === "goalMet" ? AppTheme.successContainer
                                                         : look === "practised" ? AppTheme.primaryContainer
                                                         : AppTheme.surfaceContainerHigh
                        readonly property color lineColor: look === "outside" || look === "future" ? AppTheme.outlineVariant
                                                         : look === "goalMet" ? AppTheme.success
                                                         : look === "practised" ? AppTheme.primary
                                                         : AppTheme.outline
                        readonly property color textColor: look === "goalMet" ? AppTheme.successContainerContent
                                                         : look === "practised" ? AppTheme.primaryContainerContent
                                                         : AppTheme.surfaceContent

                        objectName: PracticeElementKeys.prefixedKey(sheet.keyPrefix, "monthlyHistoryDay-") + index
                        width: calendar.cellWidth
                        height: calendar.cellHeight
                        padding: 2
                        // Days of the neighbouring months and days to come keep their tooltip but
                        // take no tap.
                        focusPolicy: choosable ? Qt.StrongFocus : Qt.NoFocus
                        hoverEnabled: true
                        Accessible.role: choosable ? Accessible.Button : Accessible.StaticText
                        Accessible.name: modelData.accessibleName
                        Keys.onReturnPressed: cell.clicked()
                        Keys.onEnterPressed: cell.clicked()
                        onClicked: historyState.selectDay(index)

                        background: Rectangle {
                            radius: 8
                            color: cell.fillColor
                            opacity: cell.look === "outside" ? 0.6 : 1
                            border.width: cell.selected ? 2 : 1
                            border.color: cell.selected ? AppTheme.primary : cell.lineColor
                            Rectangle {
                                anchors.fill: parent
                                radius: parent.radius
                                color: cell.textColor
                                opacity: !cell.choosable ? 0 : cell.pressed ? 0.12 : (cell.hovered ? 0.08 : 0)
                            }
                            FocusRing {
                                control: cell
                                radius: 12
                            }
                        }

                        contentItem: ColumnLayout {
                            spacing: 0
                            opacity: cell.look === "outside" ? 0.45 : 1
                            Label {
                                Layout.alignment: Qt.AlignHCenter
                                text: cell.modelData.dayLabel
                                font.pixelSize: 11
                                color: cell.textColor
                            }
                            Label {
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                // Days to come are blank: nothing was practised yet.
                                text: cell.modelData.future ? "" : sheet.texts.number(cell.modelData.count)
                                font.pixelSize: 18
                                font.weight: Font.Bold
                                fontSizeMode: Text.Fit
                                minimumPixelSize: 8
                                color: cell.textColor
                            }
                            Label {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                text: cell.modelData.future ? "" : sheet.texts.number(cell.modelData.percent) + "%"
                                font.pixelSize: 10
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 6
                                color: cell.textColor
                            }
                        }

                        AppToolTip {
                            text: cell.modelData.toolTip
                            shown: cell.hovered || cell.pressed
                        }
                    }
                }
            }

            // The chosen day.
            Rectangle {
                objectName: PracticeElementKeys.prefixedKey(sheet.keyPrefix, "monthlyHistoryDayDetail")
                Layout.fillWidth: true
                implicitHeight: detail.implicitHeight + 24
                radius: 12
                color: "transparent"
                border.width: 1
                border.color: AppTheme.outlineVariant

                ColumnLayout {
                    id: detail
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 10

                    Label {
                        objectName: PracticeElementKeys.prefixedKey(sheet.keyPrefix, "monthlyHistorySelectedDate")
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        text: historyState.selectedDateLabel
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        color: AppTheme.surfaceContent
                        elide: Text.ElideRight
                    }

                    Flow {
                        id: metrics
                        Layout.fillWidth: true
                        spacing: 8
                        readonly property real metricWidth: Math.max(72, (width - 3 * spacing) / 4)
                        DayMetric {
                            width: metrics.metricWidth
                            label: sheet.texts.answers
                            value: sheet.texts.number(historyState.selectedCount)
                        }
                        DayMetric {
                            width: metrics.metricWidth
                            label: sheet.texts.correct
                            value: sheet.texts.number(historyState.selectedCorrect)
                        }
                        DayMetric {
                            width: metrics.metricWidth
                            label: sheet.texts.wrong
                            value: sheet.texts.number(historyState.selectedWrong)
                        }
                        DayMetric {
                            width: metrics.metricWidth
                            label: sheet.texts.accuracy
                            value: sheet.texts.number(historyState.selectedAccuracyPercent) + "%"
                        }
                    }

                    Label {
                        objectName: PracticeElementKeys.prefixedKey(sheet.keyPrefix, "monthlyHistoryGoalText")
                        text: sheet.texts.goalProgress(historyState.selectedCount, historyState.dailyGoal)
                        font.pixelSize: 14
                        color: AppTheme.surfaceVariantContent
                    }

                    RoundedProgressBar {
                        objectName: PracticeElementKeys.prefixedKey(sheet.keyPrefix, "monthlyHistoryGoalBar")
                        Layout.fillWidth: true
                        implicitHeight: 8
                        value: historyState.selectedGoalRatio
                        color: historyState.selectedGoalMet ? AppTheme.success : AppTheme.primary
                    }
                }
            }
        }
    }
}
