#include "main_app_window.h"

#include "generated_plugin_registrant.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>

namespace zavrin::host {

namespace {

const QUrl appRoot(QStringLiteral("qrc:/host/Root.qml"));

} // namespace

// The window's graphics take a good part of the start; App's QML compiles on the engine's
// loader thread meanwhile, so the engine comes first.
MainAppWindow::MainAppWindow()
    : MainAppWindow(_engineLoadingApp())
{
}

MainAppWindow::MainAppWindow(QQmlEngine *engine)
    : QQuickView(engine, nullptr)
{
    // Owned as the view owns an engine it makes itself.
    engine->setParent(this);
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

QQmlEngine *MainAppWindow::_engineLoadingApp()
{
    auto *engine = new QQmlEngine;
    // App's QML module sits beside the program in the build and install trees.
    engine->addImportPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../qml")));
    // Only compiles and imports: nothing of App is made before awakeFromNib.
    new QQmlComponent(engine, appRoot, QQmlComponent::Asynchronous, engine);
    return engine;
}

void MainAppWindow::awakeFromNib()
{
    const QRect frame = geometry();
    // The plugins go in before App's entry runs its first channel call.
    registerGeneratedPlugins(_plugins);
    setSource(appRoot);
    setGeometry(frame);
}

} // namespace zavrin::host
