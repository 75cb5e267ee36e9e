#pragma once

#include "Analysis.h"

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace zelk::test
{
// The depth glides in over 0.5 s and the output gain fades in over 0.02 s;
// analyses of a render look at the settled part.
constexpr double settleSeconds = 1.0;

// A temporary folder, removed with everything in it.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();

    TempFolder (const TempFolder&) = delete;
    TempFolder& operator= (const TempFolder&) = delete;

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }
    // The file of that name, holding the bytes (a failed write fails the test).
    juce::File write (const juce::String& name, const juce::MemoryBlock& bytes) const;
    const juce::File& path() const { return folder; }

private:
    juce::File folder;
};

// The words of a command line written as one string (no quoting).
juce::StringArray splitArgs (const juce::String& commandLine);

// XML text nested `depth` elements deep: deep enough, it overflows the stack
// of a reader that recurses per level.
std::string nestedElements (int depth);

// The index of the envelope's window that holds a time.
size_t windowAt (const host::Envelope& envelope, double seconds);

// The envelope's windows from one time to another.
host::Envelope stretchOf (const host::Envelope& envelope, double fromSeconds, double toSeconds);

// Cuts a file short, as an interrupted copy would; false when it cannot.
bool cutFile (const juce::File& file, juce::int64 newSize);

// A state file the host saved: JUCE's VST3 host's own XML, which holds the
// plug-in's component state (base64 in its "IComponent"); null when the file
// is not one the host wrote.
std::unique_ptr<juce::XmlElement> hostStateIn (const juce::File& saved);

// The plug-in's component state in a host state (empty when there is none):
// the plug-in's own state in JUCE's binary XML, the VST3 wrapper's private
// data after it.
juce::MemoryBlock componentStateIn (const juce::XmlElement& hostState);

// The plug-in's own state in a state file the host saved; null when there is
// none.
std::unique_ptr<juce::XmlElement> pluginStateIn (const juce::File& saved);

struct HostRun
{
    int exitCode = -1;
    juce::String out;
    juce::String err;

    juce::StringArray errLines() const;
    // The number after "period " in the summary's modulation line, or -1 when
    // the summary says there is none.
    double reportedPeriod() const;
    // The dip in the summary's modulation line, in percent.
    double reportedDip() const;
    // The current values a --list run printed, by parameter ID.
    juce::StringPairArray listedValues() const;
};

// Runs a built tool with the given arguments in the folder, its output and
// errors collected. HOME is the test binary's temporary home; DISPLAY is the
// test's own, or none at all. With a memory limit, a run that would take far
// more memory than that ends (it fails) instead of exhausting the machine's:
// its address space is limited, or under a sanitizer, which reserves more
// address space than any limit would allow, its largest allocation. A run
// that logs a JUCE assertion (a debug build) fails the calling test. With a
// file size limit, a write that would make any file larger fails (EFBIG), as
// on a disk that fills up.
HostRun runTool (const juce::String& executable, const TempFolder& folder, const juce::StringArray& args,
                 int memoryLimitMegabytes = 0, juce::int64 fileSizeLimitBytes = 0);

// Runs the built zelk-vst3host with the given arguments in the folder, the
// built Zelk.vst3 passed as --plugin unless withPlugin is false. HOME is the
// test binary's temporary home, which the child inherits.
HostRun runHost (const TempFolder& folder, const juce::StringArray& args, bool withPlugin = true,
                 int memoryLimitMegabytes = 0);

// A run that failed as a test host must: the exit code, one line on stderr
// that holds messagePart, and the output file not written.
void expectOneLineFailure (const HostRun& run, int exitCode, const juce::String& messagePart, const juce::File& output);

// The checks on a 3-second stereo render at 48 kHz of a 1 kHz sine at
// amplitude 0.5 (the host's --signal sine): with expectedPeriod > 0 it is
// pumped at that period through the whole depth, as the run's summary says
// too; with 0 it is unmodulated and keeps the input's level in every window.
void expectPumpedTone (const HostRun& run, const juce::File& output, double expectedPeriod);

// A --help run: success, with every option named in the usage.
void expectUsageNames (const HostRun& run, std::initializer_list<const char*> options);
} // namespace zelk::test
