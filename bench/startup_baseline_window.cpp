// The yardstick for Zavrin's start: the smallest Qt Quick Controls window, in the app's window
// size and style, with a label and a button. bench_startup starts it beside Zavrin and compares
// when each shows its first frame and how much memory each holds once idle.
//
// Prints "first-frame" on standard output as soon as its first frame is on the screen.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>

namespace {

const QByteArray window = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ApplicationWindow {
    width: 420
    height: 860
    visible: true
    title: "Baseline"

    ColumnLayout {
        anchors.centerIn: parent
        Label {
            text: "Hello"
            font.pixelSize: 22
        }
        Button {
            text: "Press"
        }
    }
}
)";

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(window);
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *shown = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!shown)
        return 1;
    QObject::connect(
        shown, &QQuickWindow::frameSwapped, &app,
        [] {
            std::fputs("first-frame\n", stdout);
            std::fflush(stdout);
        },
        // On the thread that swapped, as Zavrin reports it.
        Qt::ConnectionType(Qt::SingleShotConnection | Qt::DirectConnection));
    return app.exec();
}
