#include "main_app_window.h"

#include "generated_plugin_registrant.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>

namespace zavrin::host {

MainAppWindow::MainAppWindow()
{
    setTitle(QStringLiteral("Zavrin"));
    setGeometry(QRect(defaultPosition, defaultSize));
    setMinimumSize(QSize(320, 480));
    setResizeMode(QQuickView::SizeRootObjectToView);
}

MainAppWindow::~MainAppWindow()
{
    // App's objects may still call their channels while they are torn down: remove them
    // before the plugins go.
    setSource(QUrl());
    engine()->clearComponentCache();
}

void MainAppWindow::awakeFromNib()
{
    // App's QML module sits beside the program in the build and install trees.
    engine()->addImportPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../qml")));
    const QRect frame = geometry();
    // The plugins go in before App's entry runs its first channel call.
    registerGeneratedPlugins(_plugins);
    setSource(QUrl(QStringLiteral("qrc:/host/Root.qml")));
    setGeometry(frame);
}

} // namespace zavrin::host
