// Shows the translator in a window of its own, types a text and saves a picture of it: the
// visual check of the screen under Xvfb (QT_QPA_PLATFORM=xcb). Not a test; nothing checks
// the picture but a person.
//   translator_preview OUT.png [--text TEXT] [--width W] [--dark] [--picker] [--add] [--focus]
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_vibration_player.h"
#include "l10n/app_localizations.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

// Loads a small QML window around the translator screen, sets the screen's state from the command
// line, and leaves the rest to two timers. The first, at 300 ms, opens the code set picker if
// asked; the second, at 1500 ms, grabs the window and quits. The picker must therefore come first,
// with time left to be drawn. The state is reached through property and method names given as
// strings, so renaming one in the screen still compiles here but breaks the preview.
Q_IMPORT_QML_PLUGIN(Zavrin_UiPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_TranslatorPlugin)

using namespace zavrin;

namespace {

// The window plays the part of the host application: the screen only asks for another code set,
// and the handler here writes it to codeSet, which is bound back into the screen.
const QByteArray harness = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zavrin.Translator

ApplicationWindow {
    id: window
    required property QtObject texts
    required property QtObject audioPlayer
    required property QtObject vibration
    required property bool dark
    property string codeSet: "international"
    property list<string> pinned: ["cyrillic", "koreanSkats"]
    width: 420
    height: 760
    visible: true
    Material.theme: dark ? Material.Dark : Material.Light
    Material.accent: dark ? "#B0C6FF" : "#2563EB"

    TranslatorScreen {
        objectName: "screen"
        anchors.fill: parent
        texts: window.texts
        player: window.audioPlayer
        vibrationPlayer: window.vibration
        morseCodeSet: window.codeSet
        pinnedMorseCodeSets: window.pinned
        onMorseCodeSetChangeRequested: name => window.codeSet = name
        onMessage: text => console.log("snack bar:", text)
    }
}
)";

// Returns the argument after the name, or the fallback when the name is absent or is the last
// argument.
QString option(const QStringList &args, const QString &name, const QString &fallback = {})
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The style has to be chosen before any QML that imports Qt Quick Controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    const QString out = args.at(1);

    // The texts and both players are declared before the engine, so they are destroyed after it
    // and outlive the QML that refers to them.
    auto texts = AppLocalizations::load(AppLocale::fromTag(u"en"));
    MorseAudioPlayer audio;
    MorseVibrationPlayer vibration;
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral(ZAVRIN_QML_DIR));
    // The window's properties are marked required, so they must be handed over before loadData
    // creates it.
    engine.setInitialProperties({
        {QStringLiteral("texts"), QVariant::fromValue<QObject *>(texts.get())},
        {QStringLiteral("audioPlayer"), QVariant::fromValue<QObject *>(&audio)},
        {QStringLiteral("vibration"), QVariant::fromValue<QObject *>(&vibration)},
        {QStringLiteral("dark"), args.contains(QStringLiteral("--dark"))},
    });
    engine.loadData(harness);
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    window->setWidth(option(args, QStringLiteral("--width"), QStringLiteral("420")).toInt());
    auto *screen = window->findChild<QQuickItem *>(QStringLiteral("screen"));
    QObject *state = screen->property("screenState").value<QObject *>();
    state->setProperty("input", option(args, QStringLiteral("--text")));
    if (args.contains(QStringLiteral("--focus")))
        QMetaObject::invokeMethod(state, "toggleTextInputKeyboard");
    if (args.contains(QStringLiteral("--picker")) || args.contains(QStringLiteral("--add"))) {
        // The delay lets the window come up first. Capturing args by reference works because main
        // stays inside exec while the timer runs.
        QTimer::singleShot(300, [screen, state, &args] {
            if (auto *selector = screen->findChild<QQuickItem *>(QStringLiteral("translatorMorseSetSelectorButton")))
                QMetaObject::invokeMethod(selector, "clicked");
            // Add mode is a mode of the picker, so --add opens the picker as well, even without
            // --picker.
            if (args.contains(QStringLiteral("--add")))
                state->setProperty("pickerAddMode", true);
        });
    }
    QTimer::singleShot(1500, [window, out] {
        window->grabWindow().save(out);
        QCoreApplication::quit();
    });
    return app.exec();
}
