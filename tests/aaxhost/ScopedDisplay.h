#pragma once

#include <string>
#include <sys/types.h>

namespace zelk::test
{
// An X display for editor tests: the one in DISPLAY, or else a private Xvfb
// server started for the test and stopped after it.
class ScopedDisplay
{
public:
    ScopedDisplay();
    ~ScopedDisplay();

    ScopedDisplay (const ScopedDisplay&) = delete;
    ScopedDisplay& operator= (const ScopedDisplay&) = delete;

    // The display's name (":99"), empty when none could be had.
    const std::string& name() const noexcept { return display; }

private:
    // Starts Xvfb on the display; its number once ready, empty when it failed.
    std::string startServer (int displayNumber);

    std::string display;
    pid_t server = -1;
};
} // namespace zelk::test
