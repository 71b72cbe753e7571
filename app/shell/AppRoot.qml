import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zavrin.Ui
import Zavrin.Home

// The root view: resolves the display language (stored choice, else the system's), themes
// the app light or dark with the desktop's colour scheme and shows the home page.
Page {
    id: root
    objectName: "appRoot"

    title: app.localizations.appTitle

    MainAppState {
        id: app
    }

    Material.theme: app.themeOverride === 1 ? Material.Light
                  : app.themeOverride === 2 ? Material.Dark
                  : app.systemDark ? Material.Dark : Material.Light
    Material.primary: AppTheme.primary
    Material.accent: AppTheme.primary
    Material.background: AppTheme.background
    Material.foreground: AppTheme.surfaceContent

    Binding {
        target: AppTheme
        property: "dark"
        value: root.Material.theme === Material.Dark
    }

    // Sheets, dialogs and menus live in the window's overlay, outside this page: they take
    // their Material theme and colours from the window, which gets the page's.
    Binding {
        when: root.Window.window !== null
        target: root.Window.window
        property: "Material.theme"
        value: root.Material.theme
    }
    Binding {
        when: root.Window.window !== null
        target: root.Window.window
        property: "Material.primary"
        value: root.Material.primary
    }
    Binding {
        when: root.Window.window !== null
        target: root.Window.window
        property: "Material.accent"
        value: root.Material.accent
    }
    Binding {
        when: root.Window.window !== null
        target: root.Window.window
        property: "Material.foreground"
        value: root.Material.foreground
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
