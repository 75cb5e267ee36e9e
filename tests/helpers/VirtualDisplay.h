#pragma once

#include <string>

namespace zelk::test
{
// A private X server (Xvfb) for the lifetime of the object, with DISPLAY
// pointing at it: tests that open real windows (dialogs, pop-up menus) get a
// screen of their own, never the user's desktop, and can run side by side.
// Throws when the server can't be started, so such a test fails instead of
// skipping. Where windows need no X server it does nothing.
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();

    VirtualDisplay (const VirtualDisplay&) = delete;
    VirtualDisplay& operator= (const VirtualDisplay&) = delete;

    const std::string& name() const { return displayName; }

private:
    std::string displayName;
    std::string oldDisplay;
    bool hadOldDisplay = false;
    long serverProcess = -1;
};
} // namespace zelk::test
