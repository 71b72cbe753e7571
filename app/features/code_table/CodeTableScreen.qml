pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
// The module's own C++ types (CodeTableScreenState) are not seen through the implicit
// import of this file's folder with Qt 6.4 static modules.
import Zavrin.CodeTable
import Zavrin.Core
import Zavrin.Ui

// The Table destination: a set selector, a search field and the grid of the set's symbols.
// The home page owns the players, the audio settings and the chosen set, and passes them in.
Item {
    id: root

    required property MorseAudioPlayer player
    required property MorseVibrationPlayer vibrationPlayer
    required property AppLocalizations texts
    required property int wpm
    required property int effectiveWpm
    required property int extraWordSpace
    required property int frequencyHz
    required property int morseCodeSet // a MorseCodeSet value

    // The user picked another set; the home page stores it and passes it back.
    signal codeSetChangeRequested(int morseCodeSet)
    // A short note for the home page's snack bar.
    signal message(string text)

    readonly property alias screenState: tableState
    // The scrollable that the home page's collapsing app bar follows.
    readonly property Flickable mainFlickable: grid

    CodeTableScreenState {
        id: tableState
        objectName: "codeTableScreenState"
        player: root.player
        vibrationPlayer: root.vibrationPlayer
        wpm: root.wpm
        effectiveWpm: root.effectiveWpm
        extraWordSpace: root.extraWordSpace
        frequencyHz: root.frequencyHz
        morseCodeSet: root.morseCodeSet
        searchText: searchField.text
        onCodeSetChangeRequested: set => root.codeSetChangeRequested(set)
        onMessage: key => root.message(root.texts.text(key))
    }

    ColumnLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        GridLayout {
            id: controls
            readonly property bool sideBySide: body.width >= tableState.controlsRowMinWidth
            Layout.fillWidth: true
            columns: sideBySide ? 2 : 1
            columnSpacing: 12
            rowSpacing: 8

            ComboBox {
                id: setSelector
                objectName: "codeTableMorseSetSelector"
                Layout.preferredWidth: controls.sideBySide ? 220 : -1
                Layout.fillWidth: !controls.sideBySide
                Layout.topMargin: 6
                // The sets in list order: a set's value is its index.
                model: MorseCodeSets.all
                currentIndex: tableState.morseCodeSet
                displayText: root.texts.text(MorseCodeSets.labelKey(tableState.morseCodeSet))
                Accessible.name: root.texts.morseCodeSetLabel
                onActivated: index => tableState.chooseMorseCodeSet(index)

                // An outlined field rather than a raised button, like the search field beside it.
                topInset: 0
                bottomInset: 0
                implicitHeight: 48
                // The longest set name fits the 220 wide field.
                font.pixelSize: 14
                background: Rectangle {
                    radius: 4
                    color: "transparent"
                    border.width: setSelector.activeFocus ? 2 : 1
                    border.color: setSelector.activeFocus ? AppTheme.primary : AppTheme.outline
                }

                delegate: ItemDelegate {
                    id: option
                    required property int index
                    required property int modelData
                    readonly property bool current: modelData === tableState.morseCodeSet
                    objectName: "codeTableMorseSetOption-" + MorseCodeSets.name(modelData)
                    width: ListView.view ? ListView.view.width : implicitWidth
                    text: root.texts.text(MorseCodeSets.labelKey(modelData))
                    highlighted: setSelector.highlightedIndex === index
                    contentItem: RowLayout {
                        spacing: 12
                        Label {
                            Layout.fillWidth: true
                            text: option.text
                            elide: Text.ElideRight
                            color: option.current ? AppTheme.primary : AppTheme.surfaceContent
                            font.weight: option.current ? Font.Medium : Font.Normal
                        }
                        AppIcon {
                            name: "check"
                            size: 20
                            color: AppTheme.primary
                            visible: option.current
                        }
                    }
                }

                // The field's label, sitting on its outline.
                FloatingFieldLabel {
                    text: root.texts.morseCodeSetLabel
                    active: setSelector.activeFocus
                }
            }

            TextField {
                id: searchField
                objectName: "codeTableSearchField"
                Layout.fillWidth: true
                placeholderText: root.texts.search
                Accessible.name: root.texts.search
                leftPadding: AppTheme.rightToLeft ? (clearButton.visible ? 44 : 12) : 40
                rightPadding: AppTheme.rightToLeft ? 40 : (clearButton.visible ? 44 : 12)
                inputMethodHints: Qt.ImhNoPredictiveText

                // The search icon; a tap on it focuses the field.
                AppIcon {
                    anchors.left: parent.left
                    anchors.leftMargin: 13
                    anchors.verticalCenter: parent.verticalCenter
                    name: "search"
                    size: 22
                    color: AppTheme.surfaceVariantContent
                    Accessible.ignored: true
                    TapHandler {
                        onTapped: searchField.forceActiveFocus()
                    }
                }

                FilledTonalIconButton {
                    id: clearButton
                    objectName: "codeTableSearchClearButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: searchField.text.length > 0
                    tonal: false
                    iconSize: 22
                    toolTipText: root.texts.clear
                    iconName: "close"
                    onClicked: searchField.clear()
                }
            }
        }

        GridView {
            id: grid
            objectName: "codeTableGrid"
            readonly property int columns: tableState.columnsForWidth(width)
            readonly property real tileWidth: (width - tableState.tileSpacing * (columns - 1)) / columns

            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // Draggable even when every tile fits.
            boundsBehavior: Flickable.DragOverBounds
            // Cells split the width exactly, so that the grid fits it whichever side it starts
            // from (right to left too); each tile moves within its cell to keep the spacing even.
            cellWidth: width / columns
            cellHeight: tileWidth / tableState.tileAspectRatio(columns) + tableState.tileSpacing
            model: tableState.entries
            ScrollBar.vertical: ScrollBar {}
            // One Tab stop: the focus lands on the current tile, the arrows move it through the
            // grid (mirrored in a right-to-left page) and Tab steps on tile by tile, leaving the
            // grid after the last one.
            activeFocusOnTab: true
            keyNavigationEnabled: true
            keyNavigationWraps: false
            highlightFollowsCurrentItem: false
            currentIndex: 0
            Keys.onTabPressed: event => event.accepted = grid.stepTile(1)
            Keys.onBacktabPressed: event => event.accepted = grid.stepTile(-1)

            function stepTile(step: int): bool {
                const next = currentIndex + step;
                if (next < 0 || next >= count)
                    return false;
                currentIndex = next;
                positionViewAtIndex(next, GridView.Contain);
                return true;
            }

            // Nothing matches the search.
            Label {
                objectName: "codeTableNoMatches"
                anchors.centerIn: parent
                width: parent.width - 48
                visible: grid.count === 0 && searchField.text.trim().length > 0
                text: root.texts.noMatchingSymbols
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 16
                color: AppTheme.surfaceVariantContent
            }

            delegate: Item {
                id: cell
                required property var modelData
                required property int index
                width: grid.cellWidth
                height: grid.cellHeight

                CodeTableTile {
                    focus: cell.GridView.isCurrentItem
                    // Mirrors with the layout: from the right edge in a right-to-left language.
                    anchors.left: parent.left
                    anchors.leftMargin: (cell.index % grid.columns) * tableState.tileSpacing / grid.columns
                    width: grid.tileWidth
                    height: grid.cellHeight - tableState.tileSpacing
                    symbol: cell.modelData.symbol
                    morse: cell.modelData.morse
                    source: cell.modelData.source
                    texts: root.texts
                    playing: tableState.playingSymbol === symbol
                    flashing: tableState.flashingSymbol === symbol
                    vibrating: tableState.vibratingSymbol === symbol
                    lampLit: flashing && tableState.flashLampLit
                    vibrationAvailable: root.vibrationPlayer ? root.vibrationPlayer.available : false
                    onCopyRequested: tableState.copy(morse)
                    onSoundToggled: tableState.toggleSound(symbol, morse)
                    onFlashToggled: tableState.toggleFlash(symbol, morse)
                    onVibrationToggled: tableState.toggleVibration(symbol, morse)
                }
            }
        }
    }
}
