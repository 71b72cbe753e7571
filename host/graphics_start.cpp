/*
 * Prepares OpenGL start-up in two independent ways: an environment variable that spares Qt its
 * probe, and a thread that loads the driver early. That thread opens a display, asks GLX one
 * question, then sleeps with the connection open until release() wakes and joins it.
 */
#include "graphics_start.h"

#include <QByteArray>
#include <QtGlobal>

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <system_error>

namespace zavrin::host {

bool nouveauDisplayDriverPresent(const std::filesystem::path &drmClassDir)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(drmClassDir, error);
    if (error)
        return false;
    for (const auto &entry : entries) {
        // card0, renderD128, card0-HDMI-A-1, ...: each names its device's driver.
        const std::filesystem::path driver = std::filesystem::read_symlink(entry.path() / "device" / "driver", error);
        // Entries without such a link set the error and are passed over; a link ending in
        // "drivers/nouveau" matches by its last part.
        if (!error && driver.filename() == "nouveau")
            return true;
    }
    return false;
}

void skipThreadedOpenGlProbeUnlessNeeded(const std::filesystem::path &drmClassDir)
{
    static const char variable[] = "QT_OPENGL_NO_SANITY_CHECK";
    // A variable set to an empty value counts as set too.
    if (qEnvironmentVariableIsSet(variable) || nouveauDisplayDriverPresent(drmClassDir))
        return;
    qputenv(variable, QByteArrayLiteral("1"));
}

bool graphicsDriverWarmUpUseful(const QString &platformName, const QByteArray &xcbGlIntegration,
                                const QByteArray &quickBackend, const QByteArray &rhiBackend)
{
    return platformName == u"xcb" && (xcbGlIntegration.isEmpty() || xcbGlIntegration == "xcb_glx")
        && quickBackend.isEmpty() && (rhiBackend.isEmpty() || rhiBackend == "opengl");
}

// _thread is declared last, so the mutex, condition and flag exist before _run() uses them.
GraphicsDriverWarmUp::GraphicsDriverWarmUp()
    : _thread([this] { _run(); })
{
}

GraphicsDriverWarmUp::~GraphicsDriverWarmUp()
{
    release();
}

void GraphicsDriverWarmUp::release()
{
    {
        const std::lock_guard lock(_mutex);
        _done = true;
    }
    _released.notify_one();
    // False on a second call, so the destructor may follow an explicit release().
    if (_thread.joinable())
        _thread.join();
}

void GraphicsDriverWarmUp::_run()
{
    // The display named by DISPLAY, as the window's.
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return;
    // The first GLX question about a screen loads the driver for it.
    glXQueryExtensionsString(display, DefaultScreen(display));
    std::unique_lock lock(_mutex);
    // The flag is tested before sleeping, so a release() that came while the driver was loading is
    // not missed.
    _released.wait(lock, [this] { return _done; });
    XCloseDisplay(display);
}

} // namespace zavrin::host
