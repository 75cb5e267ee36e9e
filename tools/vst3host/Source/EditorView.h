#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <ostream>

namespace zelk::host
{
// The plug-in's own editor, opened through the VST3 module as a DAW opens it
// (createEditorIfNeeded) and shown in a desktop window. Both need a display;
// under no desktop, run them inside xvfb-run.

// Readies the display for the plug-in's windows; hold the result while
// editors are shown. Call it before the plug-in is loaded: the plug-in's
// window system looks the display up once, when it starts.
std::shared_ptr<void> prepareDisplayForEditor();

// Shows the editor at `width` pixels wide (0: the size it opens at), lets it
// draw, and writes what the screen shows of it to `file` as a PNG.
void writeEditorSnapshot (juce::AudioPluginInstance& plugin, const juce::File& file, int width, std::ostream& out);

// Shows the editor in a window for `seconds`.
void showEditor (juce::AudioPluginInstance& plugin, double seconds, std::ostream& out);
} // namespace zelk::host
