// Shows the code table screen alone, for looking at it: under Xvfb with the xcb platform,
// --screenshot FILE saves the rendered window and quits.
//   code_table_preview [--set N] [--search TEXT] [--size WxH] [--dark] [--play SYMBOL]
//                      [--screenshot FILE]
// --play answers the audio plugin's calls itself (silently) and starts the symbol's sound.
#include "core/audio/audio_playback_client.h"
#include "core/morse/morse_audio_player.h"
#include "engine/method_channel.h"
#include "core/morse/morse_vibration_player.h"
#include "l10n/app_localizations.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

// A static QML plugin has to be referenced from the executable, or the linker may drop it and the
// import below would not find the module.
Q_IMPORT_QML_PLUGIN(Zavrin_UiPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CodeTablePlugin)

using namespace zavrin;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The style has to be chosen before QML that imports Qt Quick Controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QCommandLineParser parser;
    parser.addOption({"set", "Code set index 0-7.", "index", "0"});
    parser.addOption({"search", "Search text.", "text"});
    parser.addOption({"size", "Window size.", "WxH", "420x860"});
    parser.addOption({"dark", "Dark theme."});
    parser.addOption({"play", "Start this symbol's sound.", "symbol"});
    parser.addOption({"screenshot", "Save the window to this PNG and quit.", "file"});
    parser.process(app);
    // The Material style reads this variable when it initialises, so it must be set before the
    // component is created.
    if (parser.isSet("dark"))
        qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark");

    // These objects are declared before the view so that they are destroyed after it; the screen
    // holds plain pointers to them.
    MorseAudioPlayer player;
    MorseVibrationPlayer vibrationPlayer;
    const auto texts = AppLocalizations::load(AppLocale::fromTag(u"en"));

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral(ZAVRIN_QML_IMPORT_DIR));
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nimport QtQuick.Controls.Material\nimport Zavrin.CodeTable\n"
                      "CodeTableScreen { Material.primary: \"#2563EB\"; Material.accent: \"#2563EB\" }",
                      QUrl());
    // Passed at creation so that the values are in place before bindings are first evaluated. A
    // --set text that is no number becomes 0 through toInt().
    QObject *screen = component.createWithInitialProperties({
        {"player", QVariant::fromValue<QObject *>(&player)},
        {"vibrationPlayer", QVariant::fromValue<QObject *>(&vibrationPlayer)},
        {"texts", QVariant::fromValue<QObject *>(texts.get())},
        {"wpm", 15},
        {"effectiveWpm", 15},
        {"extraWordSpace", 0},
        {"frequencyHz", 700},
        {"morseCodeSet", parser.value("set").toInt()},
    });
    if (!screen) {
        qCritical().noquote() << component.errorString();
        return 1;
    }
    if (parser.isSet("search")) {
        if (auto *field = screen->findChild<QObject *>(QStringLiteral("codeTableSearchField")))
            field->setProperty("text", parser.value("search"));
    }
    if (parser.isSet("play")) {
        // Installed before toggleSound() below, so the player's first call already finds a
        // handler.
        MethodChannel(AudioPlaybackClient::channelName).setMethodCallHandler([](QString, QVariant) {
            return immediateReply({});
        });
        QObject *state = screen->property("screenState").value<QObject *>();
        // The table is searched for the symbol because toggleSound() also needs its Morse pattern.
        // A symbol that is not in the current set starts nothing.
        for (const QVariant &entry : state->property("entries").toList()) {
            const QVariantMap map = entry.toMap();
            if (map.value("symbol") == parser.value("play"))
                QMetaObject::invokeMethod(state, "toggleSound", Q_ARG(QString, map.value("symbol").toString()),
                                          Q_ARG(QString, map.value("morse").toString()));
        }
    }
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setContent(QUrl(), &component, screen);
    view.setColor(parser.isSet("dark") ? QColor("#1C1B1F") : QColor("#FFFBFE"));
    // "420x860" splits into 420 and 860. With a missing part, as in "420", value(1) is an empty
    // string and the height becomes 0.
    const QStringList size = parser.value("size").split(u'x');
    view.resize(size.value(0).toInt(), size.value(1).toInt());
    view.show();

    if (parser.isSet("screenshot")) {
        // Soon enough to catch a played symbol before its sound ends.
        QTimer::singleShot(parser.isSet("play") ? 500 : 1500, &app, [&] {
            // The image format follows from the file name's suffix. The program quits whether or
            // not the file could be written.
            view.grabWindow().save(parser.value("screenshot"));
            app.quit();
        });
    }
    return app.exec();
}
