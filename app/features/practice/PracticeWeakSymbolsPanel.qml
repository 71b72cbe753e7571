import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zavrin.Core
import Zavrin.Ui

// The weakest symbols of a practice record in tiles, with the chip that turns review of them
// on and off. Both practices show it, each with its own element keys.
Rectangle {
    id: weakPanel

    required property AppLocalizations texts
    property var symbols: []
    property bool reviewOn: false
    property bool reviewEnabled: true
    // Element keys: listening practice's by default.
    property string chipKey: "reviewWeakSymbolsChip"
    property string tileKeyPrefix: "practiceWeakSymbol-"

    signal reviewToggled(bool on)

    objectName: "practiceWeakSymbolsPanel"
    readonly property int perRow: width >= 560 ? 4 : 2

    visible: symbols.length > 0
    implicitHeight: weakColumn.implicitHeight + 24
    radius: 8
    color: AppTheme.surfaceContainerLow
    border.width: 1
    border.color: AppTheme.outlineVariant

    ColumnLayout {
        id: weakColumn
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppIcon {
                name: "target"
                color: AppTheme.primary
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: weakPanel.texts.needsPractice
                font.pixelSize: 16
                font.weight: Font.Bold
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: AppTheme.surfaceContent
            }
            FilterChip {
                objectName: weakPanel.chipKey
                text: weakPanel.texts.review
                selected: weakPanel.reviewOn
                enabled: weakPanel.reviewEnabled
                onClicked: weakPanel.reviewToggled(!selected)
            }
        }

        // Rows of perRow tiles sharing the row's width; a shorter last row has wider tiles.
        Repeater {
            model: Math.ceil(weakPanel.symbols.length / weakPanel.perRow)
            delegate: RowLayout {
                id: tileRow
                required property int index
                Layout.fillWidth: true
                spacing: 10
                Repeater {
                    model: weakPanel.symbols.slice(tileRow.index * weakPanel.perRow,
                                                   (tileRow.index + 1) * weakPanel.perRow)
                    delegate: WeakSymbolChip {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: 74
                        texts: weakPanel.texts
                keyPrefix: weakPanel.tileKeyPrefix
                    }
                }
            }
        }
    }

    // One weak symbol: the symbol, its pattern and how it went so far.
    component WeakSymbolChip: Rectangle {
        id: chip

        required property var modelData
        required property AppLocalizations texts
        required property string keyPrefix

        objectName: keyPrefix + modelData.symbol
        implicitHeight: 74
        radius: 8
        color: AppTheme.surfaceContainer

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            anchors.topMargin: 8
            anchors.bottomMargin: 8
            spacing: 2
            RowLayout {
                spacing: 10
                Label {
                    text: chip.modelData.symbol
                    font.pixelSize: 24
                    font.weight: Font.Black
                    color: AppTheme.surfaceContent
                }
                // Beside the symbol and always read left to right, also in a right-to-left layout.
                // A Text, not a Label: a Label lays its text out right to left in a right-to-left page
                // whatever the text's own direction, which turns a pattern round.
                Text {
                    Layout.maximumWidth: chip.width - 80
                    text: AppTheme.leftToRight(chip.modelData.morse)
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    font.letterSpacing: 2
                    color: AppTheme.primary
                    elide: Text.ElideRight
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: chip.texts.weakSymbolSummary(chip.modelData.wrong, chip.modelData.accuracyPercent)
                font.pixelSize: 12
                color: AppTheme.surfaceVariantContent
                elide: Text.ElideRight
            }
        }
    }
}
