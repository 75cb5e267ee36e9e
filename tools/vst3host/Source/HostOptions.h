#pragma once

#include "RenderOptions.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace zelk::host
{
// Everything the command line can ask for: the plug-in's own options, and
// the render and parameter options every test host shares.
struct HostOptions : RenderOptions, ParameterOptions
{
    juce::String pluginPath;
    juce::String loadStatePath;
    juce::String saveStatePath;

    // The plug-in's own editor: a picture of it (at editorWidth pixels wide,
    // 0 for the size it opens at) and/or a window shown for some seconds.
    juce::String editorSnapshotPath;
    int editorWidth = 0;
    double showEditorSeconds = 0.0;

    // True when the options ask for the plug-in's editor.
    bool wantsEditor() const { return editorSnapshotPath.isNotEmpty() || showEditorSeconds > 0.0; }
};

// Parses the arguments after the program name. Throws HostError with a
// one-line message on anything it cannot accept.
HostOptions parseHostOptions (const juce::StringArray& args);

// Whether the command line asks for the plug-in's editor (a bad command line
// shows none).
bool hostShowsWindows (const juce::StringArray& args);

// The --help text.
juce::String hostUsage();

// Where the build put Zelk.vst3; the default for --plugin.
juce::String defaultPluginPath();
} // namespace zelk::host
