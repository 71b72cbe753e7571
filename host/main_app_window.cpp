#include "main_app_window.h"

#include "generated_plugin_registrant.h"
#include "program_layout.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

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
    // App ends the program through its engine (Qt.quit() from the Quit shortcut). Queued, so
    // that the handler that asked returns before the window goes.
    connect(engine, &QQmlEngine::quit, QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    connect(engine, &QQmlEngine::exit, QCoreApplication::instance(), &QCoreApplication::exit, Qt::QueuedConnection);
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
    // Text as the system's font engine rasterises it: hinted and crisp at a desktop's sizes, and
    // quicker to prepare for the first frame than distance-field glyphs. Set before any text
    // item exists, since items take the default when they are made.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    auto *engine = new QQmlEngine;
    engine->addImportPath(ProgramLayout::ofThisProgram().qmlImportPath);
    // Only compiles and imports: nothing of App is made before awakeFromNib.
    new QQmlComponent(engine, appRoot, QQmlComponent::Asynchronous, engine);
    return engine;
}

void MainAppWindow::awakeFromNib()
{
    const QRect frame = geometry();
    // The plugins go in before App's entry runs its first channel call.
    registerGeneratedPlugins(_plugins);
    _startDriverWarmUp();
    setSource(appRoot);
    setGeometry(frame);
}

void MainAppWindow::bringToFront()
{
    setWindowStates(windowStates() & ~Qt::WindowMinimized);
    show();
    raise();
    requestActivate();
}

void MainAppWindow::_startDriverWarmUp()
{
    if (!graphicsDriverWarmUpUseful(QGuiApplication::platformName(), qgetenv("QT_XCB_GL_INTEGRATION"),
                                    qgetenv("QT_QUICK_BACKEND"), qgetenv("QSG_RHI_BACKEND"))) {
        return;
    }
    // Everything the interface's creation would load with the dynamic loader is loaded first,
    // so that it does not wait behind the driver: App's QML with its modules' plugins (the
    // engine caches the compiled result for setSource) and the image format plugins.
    const QQmlComponent compiled(engine(), appRoot);
    QImageReader::supportedImageFormats();
    _driverWarmUp = std::make_unique<GraphicsDriverWarmUp>();
    // Once a frame is on the screen the window's context holds the driver.
    connect(this, &QQuickWindow::frameSwapped, this, [this] { _driverWarmUp.reset(); },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

} // namespace zavrin::host
