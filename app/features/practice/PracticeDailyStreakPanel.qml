pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Practice
import Zavrin.Ui

// The panel that ends both practice screens: the daily streak, the selected mode's totals,
// today's answers against the daily goal, and the reset and monthly history buttons. The
// element names carry the screen's prefix: none for listening, "typing" for tap.
Rectangle {
    id: panel

    required property AppLocalizations texts
    required property PracticeStreakSummary summary
    property string keyPrefix: ""
    // Reset is offered only when the record has something to reset and nothing else runs.
    property bool resetEnabled: false

    signal resetRequested()
    signal historyRequested()

    readonly property color progressColor: summary.goalMet ? AppTheme.success : AppTheme.primary
    // Shown again (its destination or practice chosen, or the window back in front): the day
    // may have changed meanwhile.
    readonly property bool windowActive: Window.active

    onVisibleChanged: if (visible) summary.refresh()
    onWindowActiveChanged: if (windowActive && visible) summary.refresh()

    objectName: PracticeElementKeys.optionalPrefixedKey(keyPrefix, "dailyStreakPanel")
    implicitHeight: content.implicitHeight + 32
    radius: 8
    color: AppTheme.surfaceContainerLow
    border.width: 1
    border.color: AppTheme.outlineVariant

    component StatTile: Rectangle {
        id: tile
        required property string label
        // Already in the language's digits.
        required property string value
        property string valueObjectName

        implicitHeight: tileColumn.implicitHeight + 16
        radius: 8
        color: AppTheme.surfaceContainer

        ColumnLayout {
            id: tileColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 2
            // Explicitly leading, so that numbers too move to the right in a right-to-left layout.
            Label {
                objectName: tile.valueObjectName
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: tile.value
                font.pixelSize: 22
                font.weight: Font.Bold
                color: AppTheme.primary
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: tile.label
                font.pixelSize: 12
                color: AppTheme.surfaceVariantContent
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            AppIcon {
                name: "bar_chart"
                color: AppTheme.primary
            }
            Label {
                Layout.fillWidth: true
                text: panel.texts.dailyStreak
                font.pixelSize: 16
                font.weight: Font.Bold
                color: AppTheme.surfaceContent
                elide: Text.ElideRight
            }
            Rectangle {
                implicitWidth: Math.max(28, streakText.implicitWidth + 16)
                implicitHeight: 24
                radius: height / 2
                color: AppTheme.primaryContainer
                Label {
                    id: streakText
                    objectName: PracticeElementKeys.optionalPrefixedKey(panel.keyPrefix, "dailyStreakStat")
                    anchors.centerIn: parent
                    text: panel.texts.number(panel.summary.dailyStreak)
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    color: AppTheme.primaryContainerContent
                }
            }
            OutlinedButton {
                objectName: PracticeElementKeys.resetProgressButtonKey(panel.keyPrefix)
                iconName: "restart"
                toolTipText: panel.texts.resetProgress
                enabled: panel.resetEnabled
                onClicked: panel.resetRequested()
            }
            OutlinedButton {
                objectName: PracticeElementKeys.prefixedKey(panel.keyPrefix, "monthlyHistoryButton")
                iconName: "calendar_month"
                toolTipText: panel.texts.monthlyHistory
                onClicked: panel.historyRequested()
            }
        }

        // Three tiles in a row while each can be 72 wide, else wrapping.
        Flow {
            id: tiles
            Layout.fillWidth: true
            spacing: 8
            readonly property real tileWidth: Math.max(72, (width - 2 * spacing) / 3)

            StatTile {
                width: tiles.tileWidth
                label: panel.texts.correct
                value: panel.texts.number(panel.summary.correctCount)
                valueObjectName: PracticeElementKeys.optionalPrefixedKey(panel.keyPrefix, "correctStat")
            }
            StatTile {
                width: tiles.tileWidth
                label: panel.texts.wrong
                value: panel.texts.number(panel.summary.wrongCount)
                valueObjectName: PracticeElementKeys.optionalPrefixedKey(panel.keyPrefix, "wrongStat")
            }
            StatTile {
                width: tiles.tileWidth
                label: panel.texts.correctRun
                value: panel.texts.number(panel.summary.correctRun)
                valueObjectName: PracticeElementKeys.optionalPrefixedKey(panel.keyPrefix, "correctRunStat")
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                objectName: PracticeElementKeys.prefixedKey(panel.keyPrefix, "dailyGoalText")
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: panel.texts.dailyGoal(panel.summary.todayCount, panel.summary.dailyGoal)
                font.pixelSize: 14
                color: AppTheme.surfaceContent
                wrapMode: Text.Wrap
            }
            Label {
                objectName: PracticeElementKeys.prefixedKey(panel.keyPrefix, "dailyGoalPercent")
                text: panel.texts.number(panel.summary.goalPercent) + "%"
                font.pixelSize: 14
                font.weight: Font.Bold
                color: panel.progressColor
            }
        }

        RoundedProgressBar {
            objectName: PracticeElementKeys.prefixedKey(panel.keyPrefix, "dailyGoalBar")
            Layout.fillWidth: true
            implicitHeight: 7
            value: panel.summary.goalRatio
            color: panel.progressColor
        }

        Flow {
            Layout.fillWidth: true
            spacing: 12
            Label {
                objectName: PracticeElementKeys.prefixedKey(panel.keyPrefix, "todaySummaryText")
                width: Math.min(implicitWidth, parent.width)
                text: panel.texts.todaySummary(panel.summary.todayCount, panel.summary.todayAccuracyPercent)
                font.pixelSize: 13
                color: AppTheme.surfaceVariantContent
                wrapMode: Text.Wrap
            }
            Label {
                objectName: PracticeElementKeys.prefixedKey(panel.keyPrefix, "lastPracticeText")
                width: Math.min(implicitWidth, parent.width)
                text: panel.texts.lastPractice(panel.summary.hasPracticed ? panel.summary.lastPracticeDateLabel
                                                                          : panel.texts.noPracticeYet)
                font.pixelSize: 13
                color: AppTheme.surfaceVariantContent
                wrapMode: Text.Wrap
            }
        }
    }
}
