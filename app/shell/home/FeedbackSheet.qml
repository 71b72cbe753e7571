import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zavrin.Ui
import Zavrin.Home

// Where to send feedback: the address with a copy button, and three kinds of mail.
ModalBottomSheet {
    id: sheet

    required property AppLocalizations texts
    required property MorseHomePageState homeState

    objectName: "feedbackSheet"
    contentHeightHint: content.implicitHeight + 16

    component ActionRow: ItemDelegate {
        id: row
        property string iconName
        property int feedbackAction
        Layout.fillWidth: true
        height: 56
        leftPadding: 24
        contentItem: RowLayout {
            spacing: 16
            AppIcon { name: row.iconName }
            Label {
                Layout.fillWidth: true
                text: row.text
                font.pixelSize: 16
                color: AppTheme.surfaceContent
            }
        }
        onClicked: {
            sheet.close();
            sheet.homeState.launchFeedbackEmail(feedbackAction);
        }
    }

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 4

        Label {
            Layout.leftMargin: 24
            Layout.bottomMargin: 8
            text: sheet.texts.sendFeedback
            font.pixelSize: 22
            color: AppTheme.surfaceContent
        }

        RowLayout {
            objectName: "feedbackEmailInfo"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 16
            spacing: 16
            AppIcon { name: "alternate_email" }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: sheet.homeState.feedbackEmail
                    font.pixelSize: 16
                    color: AppTheme.surfaceContent
                    // An address is one word: it shrinks to fit and never breaks.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    wrapMode: Text.NoWrap
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "feedbackSendToText"
                    Layout.fillWidth: true
                    // The address isolated, so that it keeps its own order in a right-to-left
                    // sentence; lines break between words only, never inside the address.
                    text: sheet.texts.sendTo + " \u2068" + sheet.homeState.feedbackEmail + "\u2069"
                    font.pixelSize: 14
                    color: AppTheme.surfaceVariantContent
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
            FilledTonalButton {
                objectName: "feedbackCopyEmailButton"
                // Leaves the address most of the row; a long label wraps instead.
                Layout.maximumWidth: Math.max(120, sheet.width * 0.45)
                iconName: "content_copy"
                text: sheet.texts.copyEmail
                onClicked: sheet.homeState.copyFeedbackEmail(true)
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 4
            height: 1
            color: AppTheme.outlineVariant
        }

        ActionRow { objectName: "feedbackReportBugAction"; text: sheet.texts.reportBug; iconName: "bug_report"; feedbackAction: 0 }
        ActionRow { objectName: "feedbackRequestFeatureAction"; text: sheet.texts.requestFeature; iconName: "lightbulb"; feedbackAction: 1 }
        ActionRow { objectName: "feedbackContactAction"; text: sheet.texts.contact; iconName: "mail"; feedbackAction: 2 }
    }
}
