#include "graphics_start.h"
#include "main_app_window.h"
#include "single_instance.h"

#include "engine/platform_dispatcher.h"

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <atomic>
#include <memory>

namespace {

// Exceptions must not unwind through Qt's event loop: catch them where an event is
// delivered and hand them to App's last-chance hook, which lets the program go on.
class ZavrinApplication final : public QGuiApplication {
public:
    using QGuiApplication::QGuiApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QGuiApplication::notify(receiver, event);
        } catch (...) {
            zavrin::PlatformDispatcher::reportError(std::current_exception());
            return true;
        }
    }
};

// Polls until App's root view is up (visible, with a size) or the time runs out; then checks
// that the window has its icon (an installed program finds its pictures in its resources),
// saves a picture of the window when asked to and quits through App's Quit shortcut, which
// must end the program by itself. Any QML warning since the window was made fails the test:
// part of the interface is broken. Call before App is loaded.
void runSelfTest(zavrin::host::MainAppWindow &window, const QString &screenshotPath)
{
    auto warnings = std::make_shared<QStringList>();
    QObject::connect(window.engine(), &QQmlEngine::warnings, &window, [warnings](const QList<QQmlError> &list) {
        for (const QQmlError &e : list)
            warnings->append(e.toString());
    });
    auto *poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, warnings, screenshotPath, deadline = QDeadlineTimer(20000)] {
        if (window.status() == QQuickView::Error) {
            for (const QQmlError &e : window.errors())
                std::fprintf(stderr, "%s\n", qPrintable(e.toString()));
            QCoreApplication::exit(1);
            return;
        }
        const auto *root = window.rootObject() ? window.rootObject()->findChild<QQuickItem *>(QStringLiteral("appRoot"))
                                               : nullptr;
        if (!warnings->isEmpty()) {
            std::fprintf(stderr, "self-test: QML reported %d warning(s)\n", int(warnings->size()));
            QCoreApplication::exit(1);
            return;
        }
        if (root && root->isVisible() && root->width() > 0 && root->height() > 0) {
            std::fprintf(stdout, "self-test: App is up (%dx%d)\n", int(root->width()), int(root->height()));
            if (window.icon().pixmap(QSize(16, 16)).isNull()) {
                std::fprintf(stderr, "self-test: the window has no icon\n");
                QCoreApplication::exit(1);
                return;
            }
            if (!screenshotPath.isEmpty() && !window.grabWindow().save(screenshotPath)) {
                std::fprintf(stderr, "self-test: cannot save %s\n", qPrintable(screenshotPath));
                QCoreApplication::exit(1);
                return;
            }
            poll->stop();
            QObject *quit = root->findChild<QObject *>(QStringLiteral("quitShortcut"));
            if (!quit || !QMetaObject::invokeMethod(quit, "activated")) {
                std::fprintf(stderr, "self-test: App has no Quit shortcut\n");
                QCoreApplication::exit(1);
                return;
            }
            QTimer::singleShot(10000, &window, [] {
                std::fprintf(stderr, "self-test: the Quit shortcut did not end the program\n");
                QCoreApplication::exit(1);
            });
        } else if (deadline.hasExpired()) {
            std::fprintf(stderr, "self-test: App did not come up\n");
            QCoreApplication::exit(1);
        }
    });
    poll->start(50);
}

// The app icon, as the window's icon: the pictures rendered at each size window managers ask for
// (task bar, switcher, title bar), so that none has to be scaled on the way.
QIcon appIcon()
{
    QIcon icon;
    for (const int size : {ZAVRIN_ICON_SIZES}) {
        icon.addFile(QStringLiteral(":/host/icons/%1x%1/apps/" ZAVRIN_APP_ID ".png").arg(size), QSize(size, size));
    }
    return icon;
}

// Prints "first-frame" on standard output once a frame that holds App's root view is on the
// screen, for start-up measurements (bench_startup).
void reportFirstFrame(zavrin::host::MainAppWindow &window)
{
    struct Frames {
        int prepared = 0;                  // frames whose scene the user-interface thread handed over
        std::atomic<int> firstWithApp{0};
        int swapped = 0;                   // frames on the screen (counted on the render thread)
        bool reported = false;
    };
    auto frames = std::make_shared<Frames>();
    // The user-interface thread waits while a frame is synchronised, so what is there now is
    // what the frame being prepared shows.
    QObject::connect(&window, &QQuickWindow::afterAnimating, &window, [&window, frames] {
        ++frames->prepared;
        if (frames->firstWithApp == 0 && window.rootObject()
            && window.rootObject()->findChild<QQuickItem *>(QStringLiteral("appRoot"))) {
            frames->firstWithApp = frames->prepared;
        }
    });
    // Told on the thread that swapped: a queued signal would wait for the user-interface
    // thread, which is busy with the next frame by then.
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [frames] {
            ++frames->swapped;
            const int first = frames->firstWithApp;
            if (frames->reported || first == 0 || frames->swapped < first)
                return;
            frames->reported = true;
            std::fputs("first-frame\n", stdout);
            std::fflush(stdout);
        },
        Qt::DirectConnection);
}

// Start-up frees much of what it allocates (QML compilation, the first frame's work), but the
// allocator keeps the pages; once the window has been up a moment they go back to the system.
void releaseStartUpMemory(zavrin::host::MainAppWindow &window)
{
#ifdef __GLIBC__
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [] { QTimer::singleShot(2000, [] { malloc_trim(0); }); }, Qt::SingleShotConnection);
#else
    Q_UNUSED(window);
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt's ffmpeg media backend crashes on machines without a sound device.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    zavrin::host::skipThreadedOpenGlProbeUnlessNeeded();

    ZavrinApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zavrin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZAVRIN_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Zavrin"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZAVRIN_APP_ID));
    QGuiApplication::setWindowIcon(appIcon());

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption selfTest(QStringLiteral("self-test"),
                                      QStringLiteral("Load the whole interface, check that it came up, and quit through App's Quit shortcut."));
    parser.addOption(selfTest);
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("With --self-test: save a picture of the window to <file>."),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    const QCommandLineOption reportStart(QStringLiteral("report-start"),
                                         QStringLiteral("Print \"first-frame\" once the first frame of App is on the screen."));
    parser.addOption(reportStart);
    parser.process(app);

    // Started again (a second click on the menu entry) while running with the same data: the
    // running window comes forward and this start ends. The self test and start-up
    // measurements always run a program of their own.
    zavrin::host::SingleInstance instance(zavrin::host::SingleInstance::serverName(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    const bool checkRunning = !parser.isSet(selfTest) && !parser.isSet(reportStart);
    if (checkRunning && instance.claim() == zavrin::host::SingleInstance::Start::AlreadyRunning)
        return 0;

    zavrin::host::MainAppWindow window;
    QObject::connect(&instance, &zavrin::host::SingleInstance::showRequested, &window,
                     &zavrin::host::MainAppWindow::bringToFront);
    // Closing the main window quits the program.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    if (parser.isSet(selfTest))
        runSelfTest(window, parser.value(screenshot));
    if (parser.isSet(reportStart))
        reportFirstFrame(window);
    releaseStartUpMemory(window);
    window.awakeFromNib();
    window.show();
    return app.exec();
}
