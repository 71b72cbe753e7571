#pragma once

namespace zavrin {

// The platform's haptic feedback, the fallback when no vibration motor answers. The desktop
// has no haptics, so the default does nothing; the choice of kind is still made by the
// callers and tests watch it through a subclass.
class HapticFeedback {
public:
    virtual ~HapticFeedback() = default;

    // The standard, longer vibration.
    virtual void vibrate() {}
    // A short, strong tap.
    virtual void heavyImpact() {}
    // A dash keyed.
    virtual void mediumImpact() {}
    // The manual key going down.
    virtual void lightImpact() {}
    // A dot keyed, a button of the Morse keyboard pressed, a choice changing (a segment, a
    // picker row).
    virtual void selectionClick() {}

    static HapticFeedback &platform();
};

} // namespace zavrin
