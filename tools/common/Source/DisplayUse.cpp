#include "DisplayUse.h"

#include <cstdlib>

namespace zelk::host
{
void keepOffTheDisplayUnless (bool showsWindows)
{
#if defined(__unix__) && ! defined(__APPLE__)
    // A name that no server answers: JUCE then runs without one, silently.
    if (! showsWindows)
        setenv ("DISPLAY", "none", 1);
#else
    // Windows and macOS windows need no X server.
    (void) showsWindows;
#endif
}
} // namespace zelk::host
