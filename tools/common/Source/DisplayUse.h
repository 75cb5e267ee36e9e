#pragma once

// Whether a test host's run may reach an X server at all.

namespace zelk::host
{
// A run that opens no window keeps off every X server: JUCE (the host's copy
// and the plug-in's own) would otherwise open the display that DISPLAY
// names, or ":0" when it names none, and the whole process would end with
// that server, in the middle of a render. Points DISPLAY at no server unless
// the run shows windows. Call first thing in main, before JUCE starts and
// before any thread does.
void keepOffTheDisplayUnless (bool showsWindows);
} // namespace zelk::host
