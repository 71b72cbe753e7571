/*
 * Supplies one process-wide HapticFeedback that does nothing, built on first use and shared by
 * reference.
 */
#include "haptic_feedback.h"

namespace zavrin {

HapticFeedback &HapticFeedback::platform()
{
    static HapticFeedback desktop;
    return desktop;
}

} // namespace zavrin
