// The Windows zelk-vst3host loading the Windows Zelk.vst3 under Wine,
// against the Linux host and module: the same pump, the same samples, the
// same identity and parameters, and each other's saved states.
#include "Analysis.h"
#include "WineRig.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

// One transport case: expectedPeriod is the modulation period handed to expectPumpedTone, for
// example a 1/4 sync at 120 bpm gives 60 / 120 = 0.5 s per quarter note.
struct PumpCase
{
    const char* name;
    const char* args;
    double expectedPeriod; // 0: no modulation
};

class WindowsPump : public testing::TestWithParam<PumpCase>
{
};

// The case's arguments are appended after the base ones, adding transport and parameters to a
// steady 1 kHz sine at 0.5 lasting 3 s.
TEST_P (WindowsPump, steadyToneComesOutWithTheExpectedModulation)
{
    const auto c = GetParam();
    const TempFolder folder;
    auto args = splitArgs ("--signal sine --frequency 1000 --amplitude 0.5 --length 3 --output out.wav");
    args.addArray (splitArgs (c.args));

    const auto run = runWindowsHost (folder, args);
    // Wine's stdout and stderr are both printed on failure, and the assertion stops before the
    // missing output file is read.
    ASSERT_EQ (run.exitCode, 0) << run.out << run.err;

    expectPumpedTone (run, folder.file ("out.wav"), c.expectedPeriod);
}

// The name lambda makes each case's name part of the test name, for example
// Transport/WindowsPump.steadyToneComesOutWithTheExpectedModulation/syncedStopped.
INSTANTIATE_TEST_SUITE_P (
    Transport, WindowsPump,
    testing::Values (PumpCase { "syncedQuarterAt120Playing",
                                "--tempo 120 --playing --set FlushRateSync=1/4 --set FlushDepth=1", 0.5 },
                     PumpCase { "syncedStopped", "--tempo 120 --stopped --set FlushRateSync=1/4 --set FlushDepth=1",
                                0.0 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

struct RenderCase
{
    const char* name;
    const char* args;
};

class SameRender : public testing::TestWithParam<RenderCase>
{
};

// Both hosts render the same input file with the same arguments into the same folder; only the
// output file names differ.
TEST_P (SameRender, windowsOutputMatchesLinuxOutputSampleBySample)
{
    const TempFolder folder;
    writeInput (folder.file ("in.wav"));

    auto args = splitArgs ("--input in.wav --bit-depth 32");
    args.addArray (splitArgs (GetParam().args));

    auto linuxArgs = args;
    linuxArgs.addArray ({ "--output", "linux.wav" });
    const auto linuxRun = runHost (folder, linuxArgs);
    ASSERT_EQ (linuxRun.exitCode, 0) << linuxRun.err;

    auto windowsArgs = args;
    windowsArgs.addArray ({ "--output", "windows.wav" });
    const auto windowsRun = runWindowsHost (folder, windowsArgs);
    ASSERT_EQ (windowsRun.exitCode, 0) << windowsRun.out << windowsRun.err;

    const auto linux = readAudioFile (folder.file ("linux.wav"));
    const auto windows = readAudioFile (folder.file ("windows.wav"));
    // Rate, channel count and length are asserted first, since largestDifference compares renders
    // of the same length.
    ASSERT_EQ (windows.sampleRate, linux.sampleRate);
    ASSERT_EQ (windows.buffer.getNumChannels(), linux.buffer.getNumChannels());
    ASSERT_EQ (windows.buffer.getNumSamples(), linux.buffer.getNumSamples());

    const auto largest = largestDifference (windows, linux);

    // The output must be more than silence for the comparison to mean anything.
    EXPECT_GT (measureLevels (linux.buffer).rms, 0.01f);
    // Only last-bit sine differences between the two C runtimes fit inside sampleTolerance.
    EXPECT_LE (largest, sampleTolerance);
    // The margin goes into the test's recorded properties and onto stdout, so it shows even when
    // the test passes.
    RecordProperty ("largestSampleDifference", juce::String (largest, 10).toStdString());
    std::cout << "largest Windows/Linux sample difference (" << GetParam().name << "): " << largest << std::endl;
}

// The cases cover a playing and a stopped synced transport, a 6/8 song position with a 333-sample
// block size, a free rate using three bands and a shaped curve, and the effect switched off.
INSTANTIATE_TEST_SUITE_P (
    Settings, SameRender,
    testing::Values (
        RenderCase { "syncedQuarterAt120Playing", "--tempo 120 --playing --set FlushRateSync=1/4 --set FlushDepth=1" },
        RenderCase { "syncedStopped", "--tempo 120 --stopped --set FlushRateSync=1/4 --set FlushDepth=1" },
        RenderCase { "syncedEighthIn6Over8FromASongPosition",
                     "--tempo 97 --time-signature 6/8 --position 3.25 --playing --set FlushRateSync=1/8 "
                     "--set FlushDepth=0.8 --block-size 333" },
        RenderCase { "freeRateThreeBandsShapedCurve",
                     "--set FlushSyncOn=Off --set FlushRate=3 --set FlushDepth=0.9 --set LowMidCrossoverFreq=150 "
                     "--set MidHighCrossoverFreq=4000 --set FlushAtackBias=0.3 --set FlushReleaseAngleStart=0.4 "
                     "--set FlushGain=-3" },
        RenderCase { "switchedOff", "--playing --set FlushOn=Off --set FlushDepth=1" }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// The line of a host's summary that starts with `prefix`, up to " from ".
juce::String summaryLine (const HostRun& run, const juce::String& prefix)
{
    // Returns the first matching line only; for example "plug-in: A from B" gives "plug-in: A". An
    // empty result means no line matched.
    for (const auto& line : juce::StringArray::fromLines (run.out))
        if (line.startsWith (prefix))
            return line.upToFirstOccurrenceOf (" from ", false, false).trimEnd();
    return {};
}

TEST (SameModule, identityAndParametersAreTheLinuxModules)
{
    const TempFolder folder;
    // A short silent render with --list makes each host print its summary and parameter table.
    const auto args = splitArgs ("--signal silence --length 0.1 --list");

    const auto linuxRun = runHost (folder, args);
    ASSERT_EQ (linuxRun.exitCode, 0) << linuxRun.err;
    const auto windowsRun = runWindowsHost (folder, args);
    ASSERT_EQ (windowsRun.exitCode, 0) << windowsRun.out << windowsRun.err;

    // The fixed expected text keeps an empty summary from both hosts from passing the comparison
    // on the next line.
    EXPECT_EQ (summaryLine (windowsRun, "plug-in:"), "plug-in: Zelk 1.1 (Norvask)");
    EXPECT_EQ (summaryLine (windowsRun, "plug-in:"), summaryLine (linuxRun, "plug-in:"));

    // The parameter table: every ID, name, default and value.
    const auto table = [] (const HostRun& run)
    {
        // Rows are kept in printed order with trailing whitespace trimmed, so the comparison needs
        // the same order on both hosts.
        juce::StringArray rows;
        for (const auto& line : juce::StringArray::fromLines (run.out))
            if (line.startsWith ("Flush") || line.startsWith ("LowMid") || line.startsWith ("MidHigh")
                || line.startsWith ("Bypass"))
                rows.add (line.trimEnd());
        return rows.joinIntoString ("\n");
    };
    EXPECT_EQ (table (windowsRun), table (linuxRun));
    // Counting 15 rows in the Linux table keeps two empty tables from passing the equality check
    // above.
    EXPECT_EQ (juce::StringArray::fromLines (table (linuxRun)).size(), 15) << table (linuxRun);
}

// The Windows build reads AIFF as well as WAV (it has no FLAC or Ogg Vorbis).
TEST (WindowsHostInput, aiffFileRendersLikeOnLinux)
{
    const TempFolder folder;
    // A 2-second, two-channel 220 Hz sine at 44100 Hz, which is 88200 samples per channel, written
    // as 24-bit AIFF.
    const auto input = generateSignal (SignalKind::sine, 220.0, 0.4, 2.0, 2, 44100.0);
    juce::AiffAudioFormat aiff;
    writeAudioFile (aiff, folder.file ("in.aiff"), input, 24);

    const auto args = splitArgs ("--input in.aiff --bit-depth 32 --playing --set FlushDepth=1");
    auto linuxArgs = args;
    linuxArgs.addArray ({ "--output", "linux.wav" });
    auto windowsArgs = args;
    windowsArgs.addArray ({ "--output", "windows.wav" });

    const auto linuxRun = runHost (folder, linuxArgs);
    ASSERT_EQ (linuxRun.exitCode, 0) << linuxRun.err;
    const auto windowsRun = runWindowsHost (folder, windowsArgs);
    ASSERT_EQ (windowsRun.exitCode, 0) << windowsRun.out << windowsRun.err;

    const auto linux = readAudioFile (folder.file ("linux.wav"));
    const auto windows = readAudioFile (folder.file ("windows.wav"));
    // The Windows output must keep the AIFF's 44100 Hz rate and both outputs its length.
    ASSERT_EQ (windows.sampleRate, 44100.0);
    ASSERT_EQ (windows.buffer.getNumSamples(), input.buffer.getNumSamples());
    ASSERT_EQ (linux.buffer.getNumSamples(), input.buffer.getNumSamples());
    EXPECT_LE (largestDifference (windows, linux), sampleTolerance);
    // The level check shows the compared renders carry signal, not silence.
    EXPECT_GT (measureLevels (windows.buffer).rms, 0.05f);
}

// Debian has no MinGW FLAC: the Windows host says which formats it reads.
TEST (WindowsHostInput, flacFileIsRefusedNamingTheFormatsItReads)
{
    const TempFolder folder;
    const auto input = generateSignal (SignalKind::sine, 220.0, 0.4, 1.0, 2, 48000.0);
    juce::FlacAudioFormat flac;
    writeAudioFile (flac, folder.file ("in.flac"), input, 24);

    const auto run = runWindowsHost (folder, splitArgs ("--input in.flac --output out.wav"));
    // Refusal means exit code 1, the message naming WAV and AIFF, and no output file written.
    EXPECT_EQ (run.exitCode, 1) << run.out << run.err;
    EXPECT_TRUE (run.err.contains ("(not a WAV or AIFF file)")) << run.err;
    EXPECT_FALSE (folder.file ("out.wav").exists());
}

// The parameter table a host prints for a state: with the settings made
// directly, and after loading a state saved by the other platform's build.
const HostRunner linuxHost = [] (const TempFolder& folder, const juce::StringArray& args)
{ return runHost (folder, args); };

// runWindowsHost is passed as a function and becomes a HostRunner; each test saves on one platform
// and loads on the other.
TEST (StateAcrossPlatforms, stateSavedOnWindowsLoadsOnLinux)
{
    expectStateCarriesOver (runWindowsHost, "--save-state", linuxHost, "--load-state");
}

TEST (StateAcrossPlatforms, stateSavedOnLinuxLoadsOnWindows)
{
    expectStateCarriesOver (linuxHost, "--save-state", runWindowsHost, "--load-state");
}
} // namespace
