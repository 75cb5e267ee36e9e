#pragma once

// The two built test hosts, for tests that run each of them the same way:
// zelk-vst3host with Zelk.vst3 and zelk-aaxhost with Zelk.aaxdll.

#include "AudioFiles.h"
#include "HostTestSupport.h"

#include <optional>
#include <ostream>

namespace zelk::test
{
struct HostTool
{
    const char* name;
    const char* executable;
};

inline void PrintTo (const HostTool& h, std::ostream* os) { *os << h.name; }

inline const HostTool bothHosts[] = { { "vst3", ZELK_TEST_HOST_EXECUTABLE }, { "aax", ZELK_AAX_HOST_EXECUTABLE } };

// Runs the host in the folder with the arguments and --quiet.
inline HostRun runQuietly (const HostTool& host, const TempFolder& folder, const juce::String& args,
                           int memoryLimitMegabytes = 0, juce::int64 fileSizeLimitBytes = 0)
{
    return runTool (host.executable, folder, splitArgs (args + " --quiet"), memoryLimitMegabytes, fileSizeLimitBytes);
}

// A quiet run that writes its output into the folder, and that output as
// read back; none when the run fails.
struct Render
{
    HostRun run;
    std::optional<host::AudioClip> output;
};

inline Render render (const HostTool& host, const TempFolder& folder, const juce::String& args,
                      const juce::String& outputName = "out.wav")
{
    Render result { runQuietly (host, folder, args + " --output " + outputName), std::nullopt };
    if (result.run.exitCode == 0)
        result.output = host::readAudioFile (folder.file (outputName));
    return result;
}
} // namespace zelk::test
