#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace zelk::test
{
// A temporary folder, removed with everything in it.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();

    TempFolder (const TempFolder&) = delete;
    TempFolder& operator= (const TempFolder&) = delete;

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }
    const juce::File& path() const { return folder; }

private:
    juce::File folder;
};

struct HostRun
{
    int exitCode = -1;
    juce::String out;
    juce::String err;

    juce::StringArray errLines() const;
    // The number after "period " in the summary's modulation line, or -1 when
    // the summary says there is none.
    double reportedPeriod() const;
};

// Runs a program (the first item, then its arguments) in the folder and
// collects its output and exit code. HOME is the test binary's temporary
// home, which the child inherits.
HostRun runProgram (const TempFolder& folder, const juce::StringArray& commandLine);

// Runs the built zelk-vst3host with the given arguments in the folder, the
// built Zelk.vst3 passed as --plugin unless withPlugin is false. HOME is the
// test binary's temporary home, which the child inherits.
HostRun runHost (const TempFolder& folder, const juce::StringArray& args, bool withPlugin = true);
} // namespace zelk::test
