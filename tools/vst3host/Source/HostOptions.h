#pragma once

#include "RenderOptions.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace zelk::host
{
// Everything the command line can ask for: the plug-in's own options, and
// the render options every test host shares.
struct HostOptions : RenderOptions
{
    bool showHelp = false;

    juce::String pluginPath;
    bool listParameters = false;
    std::vector<ParameterSetting> settings;
    juce::String loadStatePath;
    juce::String saveStatePath;
};

// Parses the arguments after the program name. Throws HostError with a
// one-line message on anything it cannot accept.
HostOptions parseHostOptions (const juce::StringArray& args);

// The --help text.
juce::String hostUsage();

// Where the build put Zelk.vst3; the default for --plugin.
juce::String defaultPluginPath();
} // namespace zelk::host
