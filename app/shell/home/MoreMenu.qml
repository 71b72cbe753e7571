pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zavrin.Ui
import Zavrin.Home

// The app bar's "More" menu: preferences, support and app sections.
Menu {
    id: menu

    required property AppLocalizations texts
    // "language", "audio", "feedback", "rateThisApp" or "about"
    signal actionChosen(string action)

    objectName: "moreMenu"
    width: 240
    topPadding: 8
    bottomPadding: 8
    Material.background: AppTheme.surfaceContainer
    Material.elevation: 3
    // The menu lives in the window's overlay, outside the mirrored page; its items mirror
    // themselves by the display language's direction.
    locale: AppTheme.locale

    component SectionLabel: MenuItem {
        enabled: false
        height: 30
        font.pixelSize: 12
        font.bold: true
        contentItem: Text {
            leftPadding: 4
            rightPadding: 4
            horizontalAlignment: AppTheme.rightToLeft ? Text.AlignRight : Text.AlignLeft
            text: parent.text
            font: parent.font
            verticalAlignment: Text.AlignVCenter
            color: AppTheme.surfaceVariantContent
        }
        background: null
    }

    component ActionItem: MenuItem {
        id: item
        property string iconName
        property string menuAction
        height: 48
        font.pixelSize: 14
        contentItem: Row {
            spacing: 12
            leftPadding: 4
            rightPadding: 4
            // The menu sits in the window's overlay, outside the mirrored page.
            layoutDirection: AppTheme.rightToLeft ? Qt.RightToLeft : Qt.LeftToRight
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: item.iconName
                color: AppTheme.surfaceVariantContent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: item.text
                font: item.font
                color: AppTheme.surfaceContent
            }
        }
        onTriggered: menu.actionChosen(menuAction)
    }

    SectionLabel { text: menu.texts.preferences }
    ActionItem { objectName: "moreMenuLanguage"; text: menu.texts.language; iconName: "language"; menuAction: "language" }
    ActionItem { objectName: "moreMenuAudio"; text: menu.texts.audioSettings; iconName: "volume_up"; menuAction: "audio" }
    MenuSeparator {}
    SectionLabel { text: menu.texts.support }
    ActionItem { objectName: "moreMenuFeedback"; text: menu.texts.feedback; iconName: "forum"; menuAction: "feedback" }
    MenuSeparator {}
    SectionLabel { text: menu.texts.app }
    ActionItem { objectName: "moreMenuRateApp"; text: menu.texts.rateThisApp; iconName: "rate_review"; menuAction: "rateThisApp" }
    ActionItem { objectName: "moreMenuAbout"; text: menu.texts.about; iconName: "info"; menuAction: "about" }
}
