#pragma once

#include <filesystem>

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

} // namespace zavrin::host
