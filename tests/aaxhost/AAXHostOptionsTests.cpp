// zelk-aaxhost's command line, read directly: its own options, the render
// options it shares with zelk-vst3host, and what makes a scan.
#include "AAXHostOptions.h"
#include "HostError.h"

#include <gtest/gtest.h>

namespace
{
using namespace zelk::host;

TEST (AAXHostCommandLine, readsItsOwnAndTheSharedOptions)
{
    // Options are read both as separate words and as --name=value (--save-chunks), and "-2" after
    // --position is taken as its value, giving a start of -2.
    const auto options =
        parseAAXHostOptions ({ "--module", "Other.aaxdll", "--set", "FlushDepth=1", "--set-normalised",
                               "FlushRate=0.25", "--load-chunks", "in.chunks", "--save-chunks=out.chunks", "--editor",
                               "--signal", "noise", "--tempo", "90", "--stopped", "--position", "-2" });
    EXPECT_EQ (options.modulePath, "Other.aaxdll");
    ASSERT_EQ (options.settings.size(), 2u);
    EXPECT_FALSE (options.settings[0].normalised);
    EXPECT_TRUE (options.settings[1].normalised);
    EXPECT_EQ (options.loadChunksPath, "in.chunks");
    EXPECT_EQ (options.saveChunksPath, "out.chunks");
    EXPECT_TRUE (options.openEditor);
    EXPECT_EQ (options.signal, SignalKind::noise);
    EXPECT_DOUBLE_EQ (options.transport.tempo, 90.0);
    EXPECT_FALSE (options.transport.playing);
    EXPECT_DOUBLE_EQ (options.transport.startPpq, -2.0);
    // A module path given together with other options does not make a scan.
    EXPECT_FALSE (options.wantsScan());
}

TEST (AAXHostCommandLine, onlyTheEditorReachesAnXServer)
{
    // Only a bare --editor shows windows; render options, a lone module path and --editor=yes do
    // not.
    EXPECT_FALSE (aaxHostShowsWindows ({ "--signal", "sine", "--output", "out.wav", "--save-chunks", "s.chunks" }));
    EXPECT_FALSE (aaxHostShowsWindows ({ "Zelk.aaxdll" }));
    EXPECT_FALSE (aaxHostShowsWindows ({ "--editor=yes" }));
    EXPECT_TRUE (aaxHostShowsWindows ({ "--editor" }));
}

TEST (AAXHostCommandLine, aModuleAloneIsAScan)
{
    const auto options = parseAAXHostOptions ({ "some/module.so" });
    EXPECT_EQ (options.modulePath, "some/module.so");
    EXPECT_TRUE (options.wantsScan());
    // Adding --list turns off the scan that a lone module path asks for, and with no arguments at
    // all the module path falls back to defaultModulePath().
    EXPECT_FALSE (parseAAXHostOptions ({ "some/module.so", "--list" }).wantsScan());
    EXPECT_EQ (parseAAXHostOptions ({}).modulePath, defaultModulePath());
}

class BadAAXHostCommandLine : public testing::TestWithParam<std::vector<std::string>>
{
};

// Every argument list here must throw HostError, with a message free of carriage returns and line
// feeds.
TEST_P (BadAAXHostCommandLine, isRefusedWithAOneLineMessage)
{
    juce::StringArray args;
    for (const auto& a : GetParam())
        args.add (a);

    try
    {
        parseAAXHostOptions (args);
        // Reached only if parsing accepted arguments that should have been refused.
        FAIL() << "accepted: " << args.joinIntoString (" ");
    }
    catch (const HostError& e)
    {
        EXPECT_FALSE (juce::String (e.what()).containsAnyOf ("\r\n"));
    }
}

// The refused lists include --module with no value or an empty one, a value on --editor, --set
// without "=value", a tempo written in hex, and a zero among the block sizes.
INSTANTIATE_TEST_SUITE_P (
    Cases, BadAAXHostCommandLine,
    testing::Values (std::vector<std::string> { "--plugin", "Zelk.vst3" }, std::vector<std::string> { "--module" },
                     std::vector<std::string> { "--editor=yes" }, std::vector<std::string> { "--set", "FlushDepth" },
                     std::vector<std::string> { "--tempo", "0x10" }, std::vector<std::string> { "--output", "x.wav" },
                     std::vector<std::string> { "--input", "a.wav", "--signal", "sine" },
                     std::vector<std::string> { "--module", "" },
                     // No AAX host hands the plug-in an empty block or tells it a block size.
                     std::vector<std::string> { "--signal", "sine", "--block-sizes", "512,0" },
                     std::vector<std::string> { "--signal", "sine", "--block-size", "1024", "--fault-oversized-blocks",
                                                "256" }));

// The changes while the render runs are the shared ones: the same reading
// as zelk-vst3host's.
TEST (AAXHostCommandLine, readsTheChangesWhileTheRenderRuns)
{
    const auto options =
        parseAAXHostOptions ({ "--signal", "sine", "--tempo-change", "2=90", "--stop-at", "3", "--start-at", "4=8",
                               "--set-at", "1:FlushGain=-6", "--block-sizes", "256,1024", "--run-first", "44100:2" });
    // The tempo change, the stop and the start make three transport changes. The third, from
    // "4=8", locates to 8.
    ASSERT_EQ (options.transport.changes.size(), 3u);
    EXPECT_DOUBLE_EQ (options.transport.changes[2].locatePpq.value_or (-1.0), 8.0);
    ASSERT_EQ (options.timedSettings.size(), 1u);
    EXPECT_EQ (options.timedSettings[0].setting.id, "FlushGain");
    // "256,1024" gives the block pattern in the order written.
    EXPECT_EQ (options.blockPattern(), (std::vector<int> { 256, 1024 }));
    ASSERT_EQ (options.runsFirst.size(), 1u);
    // In "44100:2", the part before the colon is read as the sample rate.
    EXPECT_DOUBLE_EQ (options.runsFirst[0].sampleRate, 44100.0);
}
} // namespace
