import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zavrin.Ui
import Zavrin.Home

// The root view: resolves the display language (stored choice, else the system's), themes
// the app light or dark with the system and shows the home page.
Page {
    id: root
    objectName: "appRoot"

    title: app.localizations.appTitle

    MainAppState {
        id: app
    }

    Material.theme: app.themeOverride === 1 ? Material.Light
                  : app.themeOverride === 2 ? Material.Dark
                  : Material.System
    Material.primary: AppTheme.primary
    Material.accent: AppTheme.primary
    Material.background: AppTheme.background
    Material.foreground: AppTheme.surfaceContent

    // Material.theme reads back as the resolved Light or Dark.
    Binding {
        target: AppTheme
        property: "dark"
        value: root.Material.theme === Material.Dark
    }
    Binding {
        target: AppTheme
        property: "rightToLeft"
        value: app.rightToLeft
    }
    Binding {
        target: AppTheme
        property: "locale"
        value: Qt.locale(app.localeTag)
    }

    // Arabic and Hebrew read right to left.
    LayoutMirroring.enabled: app.rightToLeft
    LayoutMirroring.childrenInherit: true

    background: Rectangle {
        color: AppTheme.background
        Behavior on color { ColorAnimation { duration: AppTheme.themeAnimation } }
    }

    MorseHomePage {
        anchors.fill: parent
        texts: app.localizations
        localeTag: app.localeTag
        languageCode: app.languageCode
        onLocaleChangeRequested: tag => app.changeLocale(tag)
    }
}
