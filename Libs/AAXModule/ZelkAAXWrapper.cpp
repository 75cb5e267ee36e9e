// Zelk's AAX module: JUCE's AAX wrapper compiled against our AAX interface
// library, with the plug-in's settings. JUCE builds its wrapper only for
// Windows and macOS; the settings below let the same source build here
// without touching JUCE's files.

// Debian's JUCE switches AAX off inside juce_CheckSettingMacros.h, which the
// wrapper includes before its own platform check. So the AAX flag reads 0
// until that header has run and true from then on: the header ends by
// defining JUCE_CHECKSETTINGMACROS_H as empty, which turns 1 - 0 - 1 into
// 1 - -1. Until then the Unity flag stands in for it, so that the header's
// check for at least one format passes; no code in this module reads it.
#undef JucePlugin_Build_AAX
#define JucePlugin_Build_AAX (1 - JUCE_CHECKSETTINGMACROS_H - 1)
#undef JucePlugin_Build_Unity
#define JucePlugin_Build_Unity (! JucePlugin_Build_AAX)

// The wrapper's platform check: its macOS build includes it from an .mm file
// that sets this; on Windows the compiler's own macros pass it.
#ifndef JUCE_INCLUDED_AAX_IN_MM
#define JUCE_INCLUDED_AAX_IN_MM 1
#endif

// The package carries the plug-in's name both times the wrapper names it.
#undef JucePlugin_Desc
#define JucePlugin_Desc JucePlugin_Name

// JUCE's wrapper, from the copy that cmake/AaxWrapperMends.cmake makes with
// its restore of the framework's state chunk and its stopped song position
// mended (JUCE's client file only includes it).
#include "juce_AAX_Wrapper.cpp"

#if JUCE_LINUX || JUCE_BSD
namespace juce
{
// JUCE's dispatch of the next pending event of its message thread (windows,
// timers, posted messages), defined with its Linux event loop.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// An X11 window has no window procedure that the host's message loop would
// call, so the editor's idle time dispatches what is pending, a bounded
// number of events at a time, on the message thread only.
void dispatchPendingEditorEvents()
{
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || ! messageManager->isThisTheMessageThread())
        return;

    for (int dispatched = 0; dispatched < 256 && juce::dispatchNextMessageOnSystemQueue (true); ++dispatched)
    {
    }
}

[[maybe_unused]] const bool editorIdleInstalled =
    (AAX_CEffectGUI::SetPlatformIdleProc (&dispatchPendingEditorEvents), true);
} // namespace
#endif

#if ! JucePlugin_Build_AAX || JucePlugin_Build_Unity
#error "JUCE's AAX wrapper was left out"
#endif
