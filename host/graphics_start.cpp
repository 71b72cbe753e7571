#include "graphics_start.h"

#include <QByteArray>
#include <QtGlobal>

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
        if (!error && driver.filename() == "nouveau")
            return true;
    }
    return false;
}

void skipThreadedOpenGlProbeUnlessNeeded(const std::filesystem::path &drmClassDir)
{
    static const char variable[] = "QT_OPENGL_NO_SANITY_CHECK";
    if (qEnvironmentVariableIsSet(variable) || nouveauDisplayDriverPresent(drmClassDir))
        return;
    qputenv(variable, QByteArrayLiteral("1"));
}

} // namespace zavrin::host
