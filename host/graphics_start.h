#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace zavrin::host {

// Whether a display device on this machine is driven by nouveau, the one Mesa driver that Qt
// keeps out of threaded OpenGL. `drmClassDir` is the kernel's list of display devices.
bool nouveauDisplayDriverPresent(const std::filesystem::path &drmClassDir = "/sys/class/drm");

// Qt's GLX integration makes and throws away a whole OpenGL context before the window
// exists, only to read the driver's name and decide whether the scene graph may render on a
// thread of its own; it says no only for nouveau and for the Chromium renderer of long-gone
// VirtualBox guest drivers. On a machine without a GPU that context costs about a seventh of
// the start. Skip the question unless a nouveau device is present. Call before the
// application object is made; a value the user set is kept.
void skipThreadedOpenGlProbeUnlessNeeded(const std::filesystem::path &drmClassDir = "/sys/class/drm");

// Whether loading the OpenGL driver ahead of the window pays: only where the window will
// render through GLX on X11, which loads the driver the first time a display asks for it.
// `xcbGlIntegration`, `quickBackend` and `rhiBackend` are the values of the environment
// variables that choose otherwise (QT_XCB_GL_INTEGRATION, QT_QUICK_BACKEND, QSG_RHI_BACKEND).
bool graphicsDriverWarmUpUseful(const QString &platformName, const QByteArray &xcbGlIntegration,
                                const QByteArray &quickBackend, const QByteArray &rhiBackend);

// Loads the OpenGL driver on a thread of its own, through a display connection of its own,
// while the user-interface thread makes the interface. Loading it (Mesa and, without a GPU,
// LLVM) is a good part of the start, and the window would otherwise load it only when it is
// shown, after the interface is made. Start it once the QML modules are loaded: both need the
// dynamic loader, which loads one library at a time. The connection stays open until release
// (or destruction), so that the driver stays loaded until the window's own context holds it.
class GraphicsDriverWarmUp {
public:
    GraphicsDriverWarmUp();
    ~GraphicsDriverWarmUp();
    GraphicsDriverWarmUp(const GraphicsDriverWarmUp &) = delete;
    GraphicsDriverWarmUp &operator=(const GraphicsDriverWarmUp &) = delete;

    // Closes the connection once the driver is loaded; waits for the thread.
    void release();

private:
    void _run();

    std::mutex _mutex;
    std::condition_variable _released;
    bool _done = false;
    std::thread _thread;
};

} // namespace zavrin::host
