// The Windows AAX test host with the Windows Zelk.aaxdll under Wine, against
// the Linux pair.
#include "Analysis.h"
#include "WineRig.h"

#include <gtest/gtest.h>

#include <iostream>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

// Zelk.aaxdll for Windows in the Windows AAX test host: registered,
// instantiated and rendering the 1/4-note pump like the Linux module.
TEST (WindowsAaxModule, rendersThePumpLikeTheLinuxModule)
{
    const TempFolder folder;
    writeInput (folder.file ("in.wav"));
    const auto args = splitArgs ("--input in.wav --bit-depth 32 --tempo 120 --playing --set FlushRateSync=1/4 "
                                 "--set FlushDepth=1");

    auto linuxArgs = args;
    linuxArgs.addArray ({ "--output", "linux.wav" });
    const auto linuxRun = runLinuxAaxHost (folder, linuxArgs);
    ASSERT_EQ (linuxRun.exitCode, 0) << linuxRun.out << linuxRun.err;

    auto windowsArgs = args;
    windowsArgs.addArray ({ "--output", "windows.wav" });
    const auto windowsRun = runWindowsAaxHost (folder, windowsArgs);
    ASSERT_EQ (windowsRun.exitCode, 0) << windowsRun.out << windowsRun.err;

    const auto linux = readAudioFile (folder.file ("linux.wav"));
    const auto windows = readAudioFile (folder.file ("windows.wav"));
    ASSERT_EQ (windows.buffer.getNumChannels(), linux.buffer.getNumChannels());
    ASSERT_EQ (windows.buffer.getNumSamples(), linux.buffer.getNumSamples());

    const auto report = analyseModulation (blockRmsEnvelope (windows.buffer, windows.sampleRate), settleSeconds);
    ASSERT_TRUE (report.periodSeconds.has_value()) << windowsRun.out;
    EXPECT_NEAR (*report.periodSeconds, 0.5, 0.005);

    const auto largest = largestDifference (windows, linux);
    EXPECT_LE (largest, sampleTolerance);
    std::cout << "largest Windows/Linux AAX sample difference: " << largest << std::endl;
}

// State chunks saved by the Windows AAX module restore in the Linux one.
TEST (WindowsAaxModule, chunksSavedOnWindowsLoadOnLinux)
{
    expectStateCarriesOver (runWindowsAaxHost, "--save-chunks", runLinuxAaxHost, "--load-chunks");
}
} // namespace
