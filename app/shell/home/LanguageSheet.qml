pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zavrin.Ui
import Zavrin.Home

// Lets the user pick the display language among the supported locales, with a search.
ModalBottomSheet {
    id: sheet

    required property AppLocalizations texts
    required property string currentLocaleTag
    signal localeChosen(string tag)

    objectName: "languageSheet"

    // The on-screen keyboard's height counts only while the search field has focus.
    property real keyboardInset: search.activeFocus && Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    Behavior on keyboardInset { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }

    height: parent ? options.sheetHeight(parent.height, keyboardInset, parent.width > parent.height) : 480
    contentHeightHint: height - 36

    onOpened: {
        search.text = "";
        list.positionViewAtBeginning();
    }

    LanguageOptionModel {
        id: options
        query: search.text
        currentLocaleTag: sheet.currentLocaleTag
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        TextField {
            id: search
            objectName: "languageSearchField"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            placeholderText: sheet.texts.searchLanguages
            leftPadding: AppTheme.rightToLeft ? 12 : 48
            rightPadding: AppTheme.rightToLeft ? 48 : 12
            AppIcon {
                objectName: "languageSearchIcon"
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: 14
                name: "search"
            }
        }

        ListView {
            id: list
            objectName: "languageList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: options
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: ItemDelegate {
                id: row
                required property string localeTag
                required property string nativeName
                required property string subtitle
                required property bool selected
                required property int index

                objectName: "languageOption-" + localeTag
                width: ListView.view.width
                height: 64
                leftPadding: 16
                rightPadding: 16
                Accessible.name: nativeName

                contentItem: RowLayout {
                    spacing: 16
                    AppIcon {
                        name: row.selected ? "radio_checked" : "radio_unchecked"
                        color: row.selected ? AppTheme.primary : AppTheme.surfaceVariantContent
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: row.nativeName
                            // Right-to-left names would otherwise align to the other edge.
                            horizontalAlignment: Text.AlignLeft
                            font.pixelSize: 16
                            color: AppTheme.surfaceContent
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.subtitle
                            horizontalAlignment: Text.AlignLeft
                            font.pixelSize: 14
                            color: AppTheme.surfaceVariantContent
                            elide: Text.ElideRight
                        }
                    }
                    AppIcon {
                        visible: row.selected
                        name: "check"
                        color: AppTheme.primary
                    }
                }

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: AppTheme.outlineVariant
                    visible: row.index < options.count - 1
                }

                onClicked: {
                    sheet.localeChosen(row.localeTag);
                    sheet.close();
                }
            }
        }
    }
}
