#pragma once

#include "CommandLine.h"
#include "RenderOptions.h"

#include <vector>

namespace zelk::host
{
// Everything zelk-aaxhost's command line can ask for: the module and its
// instance, and the render and parameter options every test host shares.
struct AAXHostOptions : RenderOptions, ParameterOptions
{
    juce::String modulePath;
    juce::String loadChunksPath;
    juce::String saveChunksPath;
    bool openEditor = false;

    // Nothing to do for an instance: the scan report of the registration.
    bool wantsScan() const
    {
        return ! wantsRender() && ! listParameters && settings.empty() && loadChunksPath.isEmpty()
               && saveChunksPath.isEmpty() && ! openEditor;
    }
};

// Parses the arguments after the program name; a first argument that is no
// option is the module. Throws HostError with a one-line message.
AAXHostOptions parseAAXHostOptions (const juce::StringArray& args);

// Whether the command line asks for the editor's window (a bad command line
// shows none).
bool aaxHostShowsWindows (const juce::StringArray& args);

juce::String aaxHostUsage();

// Where the build put Zelk.aaxdll; the default for --module.
juce::String defaultModulePath();
} // namespace zelk::host
